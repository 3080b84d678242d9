#pragma once

#include "core/engine/admin/PrivilegedRemoval.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vexo {

// How the administrator helper is started. The defaults are the
// application's; tests pass a fake elevation tool, their own roots, the
// build's test helper and a short grace.
struct PrivilegedToolOptions {
    // Asks for the administrator password and runs its arguments as root.
    std::string elevationTool = "/usr/bin/pkexec";
    std::vector<std::string> permittedRoots = PrivilegedRemoval::permittedRoots;
    // How long a tool that was asked to end may take before it is killed.
    std::chrono::milliseconds terminationGrace = std::chrono::seconds(10);
    // Where an installed program keeps its helper; empty when there is none.
    // The elevation tool runs that file (so the prompt can be the program's
    // own) only while it is this program's helper and only root, or
    // `installedHelperOwner`, can change it (PrivilegedRemoval::isCurrentHelperFile).
    std::string installedHelper {};
    uid_t installedHelperOwner = 0;
    // The helper the build wrote beside a program run from its build folder;
    // empty for an installed program.
    std::string builtHelper {};
    // Given to the helper after the list and the digest: the roots, for the
    // build's test helper. The installed helper takes none.
    std::vector<std::string> helperArguments {};
};

// The program and arguments of one start of the helper.
struct ToolCommand {
    std::string executable;
    std::vector<std::string> arguments;

    friend bool operator==(const ToolCommand&, const ToolCommand&) = default;
};

// Runs the administrator step: writes the list file, starts the helper once
// behind the administrator prompt, waits for it with cancellation and a
// time-out, and sorts every entry into removed, skipped or failed.
struct PrivilegedRemovalRunner {
    // What the helper reported for one path.
    enum class Status { ok, skipped, failed };

    struct ScriptOutcome {
        enum class Kind {
            finished, // the tool exited with status 0; `text` is its standard output
            failed, // the step failed; `text` is for the user
            cancelled, // the prompt was dismissed, or the run was stopped while the tool ran
            timedOut, // the tool was still running when the time-out passed
        };
        Kind kind = Kind::failed;
        std::string text;

        static ScriptOutcome finished(std::string output) { return { Kind::finished, std::move(output) }; }
        static ScriptOutcome failed(std::string text) { return { Kind::failed, std::move(text) }; }
        static ScriptOutcome cancelled() { return { Kind::cancelled, {} }; }
        static ScriptOutcome timedOut() { return { Kind::timedOut, {} }; }

        friend bool operator==(const ScriptOutcome&, const ScriptOutcome&) = default;
    };

    using CancellationTest = std::function<bool()>;
    // May be called from any thread.
    using ScriptFunction = std::function<ScriptOutcome(
        const std::string& listPath, const std::string& digest, const CancellationTest& isCancelled)>;

    // The application's runner: the helper runs as root through the elevation
    // tool `options` name, for at most `timeout` seconds. Working folders are
    // made inside `temporaryDirectory` ($TMPDIR, else /tmp; the caller reads it).
    PrivilegedRemovalRunner(double timeout, std::string temporaryDirectory, PrivilegedToolOptions options = {});

    // A runner over any way of running the helper. `permittedRoots` must be
    // the roots the helper itself was given.
    PrivilegedRemovalRunner(ScriptFunction runScript, std::string temporaryDirectory,
        std::vector<std::string> permittedRoots = PrivilegedRemoval::permittedRoots);

    ScriptFunction runScript;
    std::string temporaryDirectory;
    std::vector<std::string> permittedRoots;

    // One run of the step. Blocks until it has ended. Without a
    // `workingDirectory` the runner makes a private one and always removes it
    // afterwards; a given folder is used as it is and left in place.
    PrivilegedRemoval::Result remove(const std::vector<PrivilegedRemoval::Entry>& entries,
        const std::optional<std::string>& workingDirectory, const CancellationTest& isCancelled) const;

    // Starts the helper over the list (toolCommand) and waits in 0.25 s
    // slices; on a stop or after `timeout` seconds asks the tool to end, kills
    // it after the grace, and never hangs.
    static ScriptOutcome runThroughTool(const std::string& listPath, const std::string& digest, bool elevated,
        double timeout, const CancellationTest& isCancelled, const PrivilegedToolOptions& options = {});

    // How the helper starts, as root with `elevated`, else as this user:
    // - `pkexec <installed helper> <list> <digest>` while the installed
    //   helper may be used; unelevated, the same without pkexec;
    // - else, from a build folder, `pkexec <built helper> <list> <digest>`
    //   when root could trust the built helper where it lies (the installed
    //   helper's rules), or else `pkexec /bin/sh -c <helperCopyScript> sh
    //   <built helper> <its digest> <list> <digest>`, which runs a checked
    //   copy; unelevated, the built helper itself;
    // - no executable when there is no helper to run.
    // The helper's arguments follow the digest. Reads the helper files, so it
    // runs off the GUI thread.
    static ToolCommand toolCommand(
        const std::string& listPath, const std::string& digest, bool elevated, const PrivilegedToolOptions& options);

    // The exit of a tool run, as the user reads it. `elevated` gives the
    // elevation tool's own status 126 (prompt dismissed) its meaning; the
    // helper's 72 (list changed) holds either way.
    static ScriptOutcome outcomeForExit(int exitStatus, std::string_view errorOutput, bool elevated);

    // The same reading for the macOS tool, by the markers in its error output.
    static ScriptOutcome outcomeForOsascriptExit(int exitStatus, std::string_view errorOutput);

    // The AppleScript command that carries the script on macOS.
    static std::string appleScriptCommand(bool elevated);

    // The status lines of the helper's standard output: path to status, a
    // later line for a path replacing an earlier one.
    static std::unordered_map<std::string, Status> parseStatuses(std::string_view output);

    // The reasons the helper gave for the paths it could not remove: a "why"
    // line, TAB and the text, just before the path's "fail" line.
    static std::unordered_map<std::string, std::string> parseReasons(std::string_view output);
};

} // namespace vexo
