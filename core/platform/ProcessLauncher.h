#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo {

// Everything a tool wrote to its standard output and standard error.
struct ProcessOutput {
    std::string standardOutput;
    std::string standardError;
};

class LaunchedProcess;

struct LaunchResult {
    std::unique_ptr<LaunchedProcess> process; // absent when the launch failed
    int errorNumber = 0; // errno of a failed launch (ENOENT: no such tool)
    std::string error; // the system's description of that error
};

// Starts the tool at the absolute path `executable` with `arguments` as its
// argv[1...] (argv[0] is the executable). The arguments are handed over as
// they are: no shell sees them, and PATH is never searched. Of each of its
// two outputs only the last `keptOutputBytes` are kept (a tool that writes
// without end must not grow this program); by default everything.
LaunchResult launchProcess(const std::string& executable, const std::vector<std::string>& arguments,
    std::size_t keptOutputBytes = std::string::npos);

// A tool started by `launchProcess`. Its standard input is /dev/null; its
// standard output and standard error are each read to their end on a thread
// of their own from the moment it starts, so a chatty tool never blocks on a
// full pipe. The tool runs in a session of its own: asking it to end reaches
// whatever it started as well.
//
// Destroying the object while the tool still runs kills it; the object never
// waits without a bound, and no descriptor outlives it.
class LaunchedProcess {
public:
    ~LaunchedProcess();
    LaunchedProcess(const LaunchedProcess&) = delete;
    LaunchedProcess& operator=(const LaunchedProcess&) = delete;

    // Waits at most `limit` for the tool to end. True once it has ended; its
    // exit status is known from then on.
    bool waitForExit(std::chrono::milliseconds limit);
    bool hasExited() const;

    // Asks the tool and everything it started to end (SIGTERM).
    void terminate();
    // Ends the tool and everything it started at once (SIGKILL). A tool that
    // runs as another user may refuse both; callers then stop waiting for it.
    void kill();

    // The exit status once the tool has ended: its own status, 128 plus the
    // signal number when a signal ended it, -1 when unknown.
    int exitStatus() const;

    // Waits at most `limit` for both pipes to reach their end, then stops
    // reading and returns what was read. Later calls return the same bytes.
    ProcessOutput collectOutput(std::chrono::milliseconds limit);

    struct State;

private:
    explicit LaunchedProcess(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;

    friend LaunchResult launchProcess(
        const std::string& executable, const std::vector<std::string>& arguments, std::size_t keptOutputBytes);
};

// How waitOrStop() ended.
enum class ProcessWaitEnd {
    exited, // the tool ended by itself; its exit status is known
    cancelled, // isCancelled said so; the tool was asked to end
    timedOut, // the deadline passed; the tool was asked to end
};

// Waits for the tool in quarter-second slices. Once `isCancelled` says so or
// `deadline` passes, asks it to end, kills it after `terminationGrace`, and
// stops waiting a second later: a tool running as another user may ignore
// both, and the caller must still go on.
ProcessWaitEnd waitOrStop(LaunchedProcess& process, std::chrono::steady_clock::time_point deadline,
    const std::function<bool()>& isCancelled, std::chrono::milliseconds terminationGrace);

} // namespace vexo
