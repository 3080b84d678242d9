#include "core/engine/apps/FlatpakUninstall.h"

#include "core/engine/apps/LinuxApplications.h"
#include "core/format/TextCase.h"
#include "core/format/Utf8.h"
#include "core/platform/ProcessLauncher.h"

#include <algorithm>

namespace vexo::FlatpakUninstall {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Once the tool has ended, what it started may hold its pipes a little longer.
constexpr auto outputDrainLimit = 2s;
// A message longer than this is cut: the report shows it in a line or two.
constexpr std::size_t longestMessage = 1000;
// Of a failing tool's output only the end is kept: the final error is there,
// and a tool that writes without end must not grow this program.
constexpr std::size_t keptOutputBytes = 8 * 1024;

// Valid UTF-8 with the control characters (line feeds and tabs aside) left out.
std::string readable(const std::string& bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7f)
            continue;
        text += c;
    }
    if (!format::isValidUtf8(text)) {
        // Non-UTF-8 bytes become "?", so the message stays readable text.
        std::string repaired;
        for (const char c : text)
            repaired += static_cast<unsigned char>(c) < 0x80 ? c : '?';
        text = std::move(repaired);
    }
    return text;
}

// The end of a long message, where a tool writes its final error.
std::string shortened(std::string text)
{
    if (text.size() <= longestMessage)
        return text;
    std::size_t cut = text.size() - longestMessage;
    // Never in the middle of a character.
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
        ++cut;
    return "\u2026" + text.substr(cut);
}

} // namespace

std::vector<std::string> arguments(const std::string& id, bool isSystemInstallation)
{
    return { "uninstall", "--noninteractive", isSystemInstallation ? "--system" : "--user", id };
}

std::string failureText(int exitStatus, const std::string& errorOutput)
{
    std::string text(format::trimmed(readable(errorOutput)));
    if (!text.empty())
        return shortened(std::move(text));
    return "flatpak uninstall failed (exit " + std::to_string(exitStatus) + ").";
}

Result run(const std::string& tool, const std::string& id, bool isSystemInstallation,
    const std::function<bool()>& isCancelled, const Limits& limits)
{
    // The id is checked here, right before it becomes an argument, whatever
    // the caller checked: nothing else may ever reach the command line.
    if (!EngineUninstaller::linuxapps::isValidFlatpakID(id))
        return { Result::Kind::failed, "Not a valid Flatpak application id." };
    if (!tool.starts_with('/'))
        return { Result::Kind::failed, "Flatpak is not installed, so the application cannot be uninstalled." };
    const auto cancelled = [&isCancelled] { return isCancelled && isCancelled(); };
    if (cancelled())
        return { Result::Kind::cancelled, "Stopped before Flatpak uninstalled it." };

    LaunchResult launched = launchProcess(tool, arguments(id, isSystemInstallation), keptOutputBytes);
    if (!launched.process)
        return { Result::Kind::failed, "Could not start flatpak: " + launched.error };
    LaunchedProcess& process = *launched.process;

    switch (waitOrStop(process, Clock::now() + limits.timeLimit, cancelled, limits.terminationGrace)) {
    case ProcessWaitEnd::cancelled:
        return { Result::Kind::cancelled, "Stopped before Flatpak uninstalled it." };
    case ProcessWaitEnd::timedOut:
        return { Result::Kind::failed, "Flatpak did not finish uninstalling it in time, so it was stopped." };
    case ProcessWaitEnd::exited:
        break;
    }
    const ProcessOutput output = process.collectOutput(outputDrainLimit);
    if (process.exitStatus() == 0)
        return { Result::Kind::uninstalled, {} };
    const std::string& said
        = format::trimmed(output.standardError).empty() ? output.standardOutput : output.standardError;
    return { Result::Kind::failed, failureText(process.exitStatus(), said) };
}

} // namespace vexo::FlatpakUninstall
