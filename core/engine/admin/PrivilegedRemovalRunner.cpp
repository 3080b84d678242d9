/*
 * Hands a list of paths to a separate helper process that removes them with raised rights, then
 * sorts the paths into removed, skipped and failed. Control runs from remove, which filters the
 * entries and writes the list file, through the stored script function to runThroughTool, which
 * picks a command line, starts it and waits. What comes back is either the helper's status lines,
 * parsed once for statuses and once for reasons, or an error text for the user. The list file and
 * the digest must come from the same bytes, since the helper refuses a list that does not match.
 */
#include "core/engine/admin/PrivilegedRemovalRunner.h"

#include "core/format/Utf8.h"
#include "core/platform/PathLookup.h"
#include "core/platform/ProcessLauncher.h"

#include <cerrno>
#include <unistd.h>
#include <unordered_set>

namespace vexo {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Once the tool has ended, what it left running may keep its pipes open.
constexpr auto outputDrainLimit = 10s;

constexpr const char* listChangedText
    = "The list of items changed before it could be removed, so nothing was removed. Please scan again.";
constexpr const char* noPromptPrefix = "Could not show the administrator prompt: ";
constexpr const char* notPreparedPrefix = "Could not prepare the administrator step: ";
// Starts in lower case because it is shown only after noPromptPrefix.
constexpr const char* noHelperText = "the administrator helper (remove-system-items) is missing, or users other "
                                    "than root could change it. Install the program again.";

// One invalid byte empties the whole text, not just its line. For the helper's output that means
// no statuses at all, so remove asks the disk about each path; for error output, describedFailure
// falls back to the exit status.
std::string decodedOrEmpty(std::string bytes)
{
    return format::isValidUtf8(bytes) ? std::move(bytes) : std::string();
}

// White space and line breaks in the Unicode sense: the separators, the ASCII
// controls TAB to CR, and NEL.
bool isWhiteSpaceOrBreak(char32_t c)
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

// Decodes the code point of a valid UTF-8 sequence of `length` bytes.
char32_t codePointAt(std::string_view text, std::size_t start, std::size_t length)
{
    auto lead = static_cast<unsigned char>(text[start]);
    // The mask strips the length bits of the lead byte: 0x1f for two bytes, 0x0f for three, 0x07
    // for four. E2 80 A8 gives 2, then 0x80, then 0x2028. A single byte is taken whole, as the
    // mask would cut off its bit 0x40.
    char32_t value = length == 1 ? lead : lead & (0xff >> (length + 1));
    for (std::size_t k = 1; k < length; ++k)
        value = (value << 6) | (static_cast<unsigned char>(text[start + k]) & 0x3f);
    return value;
}

// Holds only for the first byte of a valid sequence; a continuation byte such as 0x80 would be
// taken for the start of two bytes.
std::size_t sequenceLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
}

// Expects valid UTF-8 (anything else was decoded to the empty text before).
std::string trimmed(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        // The cap keeps codePointAt from reading past the end of the text.
        std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(text[begin])), text.size() - begin);
        if (!isWhiteSpaceOrBreak(codePointAt(text, begin, length)))
            break;
        begin += length;
    }
    std::size_t end = text.size();
    // Going backwards, the length is not known in advance: continuation bytes (10xxxxxx) are
    // stepped over until the lead byte is found. Stopping at `begin` makes a text of nothing but
    // white space come out empty.
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xc0) == 0x80)
            --start;
        if (!isWhiteSpaceOrBreak(codePointAt(text, start, end - start)))
            break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

// The tool's own words win; the exit status is named only when they are blank. Status 71 with no
// error output reads "The administrator step failed (exit 71)."
PrivilegedRemovalRunner::ScriptOutcome describedFailure(int exitStatus, std::string_view errorOutput)
{
    std::string text = trimmed(errorOutput);
    if (!text.empty())
        return PrivilegedRemovalRunner::ScriptOutcome::failed(std::move(text));
    return PrivilegedRemovalRunner::ScriptOutcome::failed(
        "The administrator step failed (exit " + std::to_string(exitStatus) + ").");
}

std::string missingToolText(const std::string& tool, const char* package)
{
    return std::string(noPromptPrefix) + tool + " is not installed (Debian package \u201c" + package + "\u201d).";
}

// Removes the runner's own working folder on every way out.
class WorkingFolderCleanup {
public:
    // Nothing is passed for a folder the caller supplied, and the destructor then leaves that
    // folder alone.
    explicit WorkingFolderCleanup(std::optional<std::string> folder)
        : folder_(std::move(folder))
    {
    }
    ~WorkingFolderCleanup()
    {
        if (folder_)
            PrivilegedRemoval::removeWorkingFolder(*folder_);
    }
    // A copy would delete the folder as soon as the first of the two objects is destroyed, while
    // the other still counts on it.
    WorkingFolderCleanup(const WorkingFolderCleanup&) = delete;
    WorkingFolderCleanup& operator=(const WorkingFolderCleanup&) = delete;

private:
    std::optional<std::string> folder_;
};

} // namespace

// The lambda holds its own copies of the timeout and the options, so it does not depend on the
// constructor's arguments, and it always asks for elevation.
PrivilegedRemovalRunner::PrivilegedRemovalRunner(
    double timeout, std::string temporaryDirectory, PrivilegedToolOptions options)
    : runScript([timeout, options](
                    const std::string& listPath, const std::string& digest, const CancellationTest& isCancelled) {
        return runThroughTool(listPath, digest, true, timeout, isCancelled, options);
    })
    , temporaryDirectory(std::move(temporaryDirectory))
    , permittedRoots(options.permittedRoots)
{
}

// Takes any function in place of the tool, and its outcome is handled in the same way. An empty
// function is accepted too: remove then reports a failure instead of calling it.
PrivilegedRemovalRunner::PrivilegedRemovalRunner(
    ScriptFunction runScript, std::string temporaryDirectory, std::vector<std::string> permittedRoots)
    : runScript(std::move(runScript))
    , temporaryDirectory(std::move(temporaryDirectory))
    , permittedRoots(std::move(permittedRoots))
{
}

// Once the script function has been called for, each distinct path ends up in exactly one of
// removed, skipped and failed. On an earlier return, through cancellation or failed preparation,
// the permitted entries are in none of the three and only the refused ones are listed.
PrivilegedRemoval::Result PrivilegedRemovalRunner::remove(const std::vector<PrivilegedRemoval::Entry>& entries,
    const std::optional<std::string>& workingDirectory, const CancellationTest& isCancelled) const
{
    using PrivilegedRemoval::Entry;
    PrivilegedRemoval::Result result;

    std::unordered_set<std::string> seenPaths;
    std::vector<Entry> permitted;
    for (const Entry& entry : entries) {
        // The first entry for a path counts; a later one is dropped along with its numbers, so
        // nothing is handed over or counted twice.
        if (!seenPaths.insert(entry.path).second)
            continue;
        // The helper applies this test again to each line. Here it also keeps line breaks out of
        // the list, where each path must take exactly one line.
        if (PrivilegedRemoval::isPermitted(entry.path, permittedRoots))
            permitted.push_back(entry);
        else
            result.skipped.push_back(entry);
    }
    if (permitted.empty() && result.skipped.empty()) {
        result.message = "Nothing needed administrator rights.";
        return result;
    }
    // All entries were refused: the skipped list says so, and no prompt is shown.
    if (permitted.empty())
        return result;
    // Asked before anything is written, so a run cancelled this early leaves no folder behind.
    if (isCancelled && isCancelled()) {
        result.wasCancelled = true;
        return result;
    }

    std::string folder;
    std::optional<std::string> ownFolder;
    // A folder from the caller is used as it stands: it is neither created nor removed here.
    if (workingDirectory) {
        folder = *workingDirectory;
    } else {
        std::string base = temporaryDirectory.empty() ? std::string("/tmp") : temporaryDirectory;
        folder = base + "/" + PrivilegedRemoval::newWorkingFolderName();
        if (auto error = PrivilegedRemoval::makeWorkingFolder(folder)) {
            result.message = notPreparedPrefix + *error;
            return result;
        }
        // Set only after the folder was made. Any sooner, and a path that makeWorkingFolder
        // refused because something already stood there would be deleted by the cleanup.
        ownFolder = folder;
    }
    // Lives until the function returns, so the list file is still in place while the helper reads
    // it, and each return below takes the folder away.
    WorkingFolderCleanup cleanup(ownFolder);

    std::vector<std::string> paths;
    paths.reserve(permitted.size());
    for (const Entry& entry : permitted)
        paths.push_back(entry.path);
    std::string body = PrivilegedRemoval::listBody(paths);
    if (auto error = PrivilegedRemoval::writeListFile(folder, body)) {
        result.message = notPreparedPrefix + *error;
        return result;
    }
    // Computed from the text in memory, not read back from the file: if the file is altered after
    // the write, the digests differ and the helper removes nothing.
    std::string digest = PrivilegedRemoval::digest(body);
    // The helper answers an empty digest as it does a changed list, so going on would give the
    // user the wrong reason.
    if (digest.empty()) {
        result.message.emplace(notPreparedPrefix).append("the list's digest could not be computed.");
        return result;
    }

    std::string listPath = folder + "/" + std::string(PrivilegedRemoval::listFileName);
    // Built piece by piece: GCC 12 takes the concatenation for an overflow at -O2.
    ScriptOutcome outcome; // failed, until the tool says otherwise
    if (runScript)
        outcome = runScript(listPath, digest, isCancelled);
    else
        outcome.text.assign(noPromptPrefix).append("no way to run the script.");

    switch (outcome.kind) {
    case ScriptOutcome::Kind::finished: {
        auto statuses = parseStatuses(outcome.text);
        result.failureReasons = parseReasons(outcome.text);
        // Walks the entries, not the statuses: the input order is kept, and a status for a path
        // that was not asked about changes none of the lists.
        for (const Entry& entry : permitted) {
            auto found = statuses.find(entry.path);
            if (found != statuses.end()) {
                switch (found->second) {
                case Status::ok:
                    result.removed.push_back(entry);
                    break;
                case Status::skipped:
                    result.skipped.push_back(entry);
                    break;
                case Status::failed:
                    result.failed.push_back(entry);
                    break;
                }
                continue;
            }
            // No word from the helper about this path: the disk decides. Only a
            // path that is surely not there counts as removed.
            (isGone(entry.path) ? result.removed : result.failed).push_back(entry);
        }
        break;
    }
    // Here and in the two cases below no status lines are read and the disk is not consulted; all
    // permitted entries count as failed.
    case ScriptOutcome::Kind::failed:
        result.failed = permitted;
        result.message = outcome.text;
        break;
    case ScriptOutcome::Kind::timedOut:
        result.failed = permitted;
        result.timedOut = true;
        result.message = "Nobody answered the administrator prompt, so the system locations were left as they were.";
        break;
    case ScriptOutcome::Kind::cancelled:
        result.failed = permitted;
        result.wasCancelled = true;
        break;
    }
    return result;
}

// Runs the command to its end, to the deadline or to a cancellation, whichever comes first.
// Standard output is used only after exit status 0; any other status is explained from standard
// error.
PrivilegedRemovalRunner::ScriptOutcome PrivilegedRemovalRunner::runThroughTool(const std::string& listPath,
    const std::string& digest, bool elevated, double timeout, const CancellationTest& isCancelled,
    const PrivilegedToolOptions& options)
{
    const ToolCommand command = toolCommand(listPath, digest, elevated, options);
    // An empty executable is how toolCommand says that no helper passed its checks.
    if (command.executable.empty()) {
        // Built piece by piece: GCC 12 takes the concatenation for an overflow at -O2.
        ScriptOutcome outcome;
        outcome.text.assign(noPromptPrefix).append(noHelperText);
        return outcome;
    }
    LaunchResult launched = launchProcess(command.executable, command.arguments);
    if (!launched.process) {
        // With elevation the executable is the elevation tool, so "no such file" means that tool
        // is absent. Without it the executable is the helper itself, and the launcher's own error
        // is given.
        if (launched.errorNumber == ENOENT && elevated)
            return ScriptOutcome::failed(missingToolText(command.executable, "pkexec"));
        return ScriptOutcome::failed(noPromptPrefix + launched.error);
    }
    LaunchedProcess& process = *launched.process;

    // The timeout is in seconds and may be a fraction: 1.5 gives 1500 ms. One deadline covers the
    // prompt and the removal together, and the steady clock keeps it unaffected by changes to the
    // system time.
    const auto deadline
        = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    switch (waitOrStop(process, deadline, isCancelled, options.terminationGrace)) {
    case ProcessWaitEnd::cancelled:
        return ScriptOutcome::cancelled();
    case ProcessWaitEnd::timedOut:
        return ScriptOutcome::timedOut();
    case ProcessWaitEnd::exited:
        break;
    }

    ProcessOutput output = process.collectOutput(outputDrainLimit);
    if (process.exitStatus() == 0)
        return ScriptOutcome::finished(decodedOrEmpty(std::move(output.standardOutput)));
    return outcomeForExit(process.exitStatus(), decodedOrEmpty(std::move(output.standardError)), elevated);
}

// Tries the installed helper first, then the built one under the same ownership test, then the
// built one merely for holding the mark. An empty command means none would do.
ToolCommand PrivilegedRemovalRunner::toolCommand(
    const std::string& listPath, const std::string& digest, bool elevated, const PrivilegedToolOptions& options)
{
    // List path and digest come first, in the order the helper copy script's callers use, followed
    // by the extra arguments from the options.
    std::vector<std::string> helperArguments { listPath, digest };
    helperArguments.insert(helperArguments.end(), options.helperArguments.begin(), options.helperArguments.end());
    // Expects at least one argument, the program to run. Elevated, {helper, list, digest} all go
    // to the elevation tool; otherwise the helper becomes the executable and {list, digest}
    // remain.
    auto through = [&](std::vector<std::string> arguments) -> ToolCommand {
        if (!elevated) {
            std::string executable = std::move(arguments.front());
            arguments.erase(arguments.begin());
            return { std::move(executable), std::move(arguments) };
        }
        return { options.elevationTool, std::move(arguments) };
    };
    auto withArguments = [&](const std::string& helper) {
        std::vector<std::string> arguments { helper };
        arguments.insert(arguments.end(), helperArguments.begin(), helperArguments.end());
        return arguments;
    };

    if (!options.installedHelper.empty()
        && PrivilegedRemoval::isCurrentHelperFile(options.installedHelper, options.installedHelperOwner))
        return through(withArguments(options.installedHelper));
    if (options.builtHelper.empty())
        return {};
    // A build folder root could trust as it trusts an installation (built
    // by root, say) runs its helper in place.
    if (PrivilegedRemoval::isCurrentHelperFile(options.builtHelper, options.installedHelperOwner))
        return through(withArguments(options.builtHelper));
    const std::string helperDigest = PrivilegedRemoval::helperFileDigest(options.builtHelper);
    // Empty when the file could not be read, lacks the mark or could not be hashed.
    if (helperDigest.empty())
        return {};
    // Without elevation the helper gains no rights, so it runs in place with no copy made.
    if (!elevated)
        return through(withArguments(options.builtHelper));
    // Anyone who can write the build folder could swap the helper between
    // this read and pkexec's start: root runs a copy only it can write,
    // checked against the digest of what was read here.
    std::vector<std::string> arguments { "/bin/sh", "-c", PrivilegedRemoval::helperCopyScript(), "sh",
        options.builtHelper, helperDigest };
    // The second "sh" above becomes $0, the helper $1 and its digest $2. The script shifts those
    // two off and passes the rest, starting with the list path, to the copy.
    arguments.insert(arguments.end(), helperArguments.begin(), helperArguments.end());
    return through(std::move(arguments));
}

// Without elevation 126 is an ordinary failure, as there was no dialog to dismiss.
PrivilegedRemovalRunner::ScriptOutcome PrivilegedRemovalRunner::outcomeForExit(
    int exitStatus, std::string_view errorOutput, bool elevated)
{
    if (exitStatus == 0)
        return ScriptOutcome::finished({});
    // pkexec answers 126 when the password dialog was dismissed; the helper
    // itself never exits with it.
    if (elevated && exitStatus == 126)
        return ScriptOutcome::cancelled();
    // The helper's listChangedStatus. Its other statuses, such as 71 for an unreadable list, go on
    // to describedFailure.
    if (exitStatus == 72)
        return ScriptOutcome::failed(listChangedText);
    return describedFailure(exitStatus, errorOutput);
}

// Goes by the message, since osascript puts the error number of the script in its text; its own
// exit status serves only as the last resort. AppleScript's -128 means the user cancelled.
PrivilegedRemovalRunner::ScriptOutcome PrivilegedRemovalRunner::outcomeForOsascriptExit(
    int exitStatus, std::string_view errorOutput)
{
    if (errorOutput.find("(-128)") != std::string_view::npos)
        return ScriptOutcome::cancelled();
    if (errorOutput.find("(72)") != std::string_view::npos || errorOutput.find("status 72") != std::string_view::npos)
        return ScriptOutcome::failed(listChangedText);
    return describedFailure(exitStatus, errorOutput);
}

std::string PrivilegedRemovalRunner::appleScriptCommand(bool elevated)
{
    // The shell script arrives as an argument instead of being pasted into the source, and `quoted
    // form of` makes each value a single shell word. The bare "sh" fills $0, so the list path is
    // $1 and the digest $2.
    static constexpr const char* handler
        = "on run argv\n"
          "  set scriptText to item 1 of argv\n"
          "  set listPath to item 2 of argv\n"
          "  set expectedDigest to item 3 of argv\n"
          "  return do shell script \"/bin/sh -c \" & quoted form of scriptText"
          " & \" sh \" & quoted form of listPath & \" \" & quoted form of expectedDigest";
    std::string command = handler;
    if (elevated)
        command += " with administrator privileges";
    // By default `do shell script` turns line feeds in the output into carriage returns; this
    // clause keeps them as the command wrote them.
    command += " without altering line endings\nend run";
    return command;
}

namespace {

// Calls `takeLine` with each line of `output`: every Unicode line break ends
// a line, CR LF is one break.
template <typename LineFunction> void forEachLine(std::string_view output, const LineFunction& takeLine)
{
    // `start` is where the current line begins and `i` the byte being looked at. Going byte by
    // byte cannot split a character, because in valid UTF-8 the lead bytes 0xc2 and 0xe2 never
    // occur inside another sequence.
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < output.size()) {
        auto byte = static_cast<unsigned char>(output[i]);
        std::size_t breakLength = 0;
        if (byte == '\n' || byte == '\v' || byte == '\f')
            breakLength = 1;
        else if (byte == '\r')
            breakLength = (i + 1 < output.size() && output[i + 1] == '\n') ? 2 : 1;
        else if (byte == 0xc2 && i + 1 < output.size() && static_cast<unsigned char>(output[i + 1]) == 0x85)
            breakLength = 2; // NEL
        else if (byte == 0xe2 && i + 2 < output.size() && static_cast<unsigned char>(output[i + 1]) == 0x80
            && (static_cast<unsigned char>(output[i + 2]) == 0xa8 || static_cast<unsigned char>(output[i + 2]) == 0xa9))
            breakLength = 3; // line and paragraph separators
        if (breakLength == 0) {
            ++i;
            continue;
        }
        // The break itself is left out: for "ok", TAB, "/a", CR, LF the line is bytes 0 to 4 and
        // the next one starts at 7.
        takeLine(output.substr(start, i - start));
        i += breakLength;
        start = i;
    }
    // What follows the last break is passed on too, so output without a final line feed loses
    // nothing. After a final break, or for empty output, this is an empty line, which `takeLine`
    // must accept.
    takeLine(output.substr(start));
}

} // namespace

std::unordered_map<std::string, std::string> PrivilegedRemovalRunner::parseReasons(std::string_view output)
{
    std::unordered_map<std::string, std::string> reasons;
    // A reason waits here only for the next line that is not empty, since the helper prints "why"
    // directly before its "fail".
    std::optional<std::string> pending;
    forEachLine(output, [&](std::string_view line) {
        if (line.empty())
            return;
        if (line.starts_with("why\t")) {
            pending = std::string(line.substr(4));
        } else if (line.starts_with("fail\t") && pending) {
            reasons.insert_or_assign(std::string(line.substr(5)), std::move(*pending));
            pending.reset();
        } else {
            // Any other line drops the waiting reason, so it cannot stick to a later path: "why"
            // then "ok" then "fail" leaves the failed path without one.
            pending.reset();
        }
    });
    return reasons;
}

std::unordered_map<std::string, PrivilegedRemovalRunner::Status> PrivilegedRemovalRunner::parseStatuses(
    std::string_view output)
{
    std::unordered_map<std::string, Status> statuses;
    auto takeLine = [&](std::string_view line) {
        // Splits at the first TAB only, so a path that itself holds a TAB stays whole. Lines with
        // an unknown word, "why" among them, are passed over.
        std::size_t tab = line.find('\t');
        if (line.empty() || tab == std::string_view::npos)
            return;
        std::string_view word = line.substr(0, tab);
        Status status;
        if (word == "ok")
            status = Status::ok;
        else if (word == "skip")
            status = Status::skipped;
        else if (word == "fail")
            status = Status::failed;
        else
            return;
        // If a path is named more than once, its last status counts.
        statuses.insert_or_assign(std::string(line.substr(tab + 1)), status);
    };

    forEachLine(output, takeLine);
    return statuses;
}

} // namespace vexo
