#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Removing a Flatpak application through the flatpak program: an argument
// vector, never a shell line, with a validated id.
namespace vexo::FlatpakUninstall {

// uninstall --noninteractive --user|--system <id>
std::vector<std::string> arguments(const std::string& id, bool isSystemInstallation);

struct Result {
    enum class Kind {
        uninstalled, // the tool exited with status 0
        failed, // `text` says why: the tool's error output, or what kept it from running
        cancelled, // stopped while the tool ran; it was asked to end
    };
    Kind kind = Kind::failed;
    std::string text;

    bool operator==(const Result&) const = default;
};

struct Limits {
    std::chrono::milliseconds timeLimit = std::chrono::minutes(10);
    std::chrono::milliseconds terminationGrace = std::chrono::seconds(5);
};

// Runs `tool` (an absolute path) with arguments(id, ...) and waits for it in
// quarter-second slices. A stop, or the time limit passing, asks it to end
// and kills it after the grace; the call never hangs. An id that is not a
// valid Flatpak application id is refused before anything runs.
Result run(const std::string& tool, const std::string& id, bool isSystemInstallation,
    const std::function<bool()>& isCancelled, const Limits& limits = {});

// The user's text for a tool that ended with `exitStatus` and wrote
// `errorOutput` (its standard error, else its standard output): that output
// with control characters dropped and at most a few lines long (its end, where
// the final error is), or a generic text naming the status when it wrote
// nothing. Only the last few kilobytes of the tool's output are ever kept.
std::string failureText(int exitStatus, const std::string& errorOutput);

} // namespace vexo::FlatpakUninstall
