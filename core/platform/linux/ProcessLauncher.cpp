#include "core/platform/ProcessLauncher.h"

#include "core/platform/Descriptor.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace vexo {

namespace {

using Clock = std::chrono::steady_clock;

void closeDescriptor(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

int openPidDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
        return static_cast<int>(fd);
    }
#else
    (void)pid;
#endif
    return -1;
}

} // namespace

struct LaunchedProcess::State {
    pid_t pid = -1;
    int pidDescriptor = -1; // readable once the tool has ended; -1 on kernels without pidfd
    bool hasExited = false;
    int exitStatus = -1;

    int outputRead = -1;
    int errorRead = -1;
    int wakeRead = -1; // a byte written to wakeWrite stops both readers
    int wakeWrite = -1;

    // Shared by the waiting thread and the two readers; held only to store or
    // take the bytes and the count of finished readers.
    std::mutex lock;
    std::condition_variable readerFinished;
    std::string output;
    std::string error;
    int finishedReaders = 0;
    std::size_t keptBytes = std::string::npos;

    std::thread outputReader;
    std::thread errorReader;
    bool isCollected = false;

    void read(int fd, std::string State::*field)
    {
        std::string bytes;
        std::array<char, 16384> chunk;
        for (;;) {
            pollfd fds[2] = { { fd, POLLIN, 0 }, { wakeRead, POLLIN, 0 } };
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            if (fds[1].revents != 0)
                break;
            if (fds[0].revents == 0)
                continue;
            ssize_t count = ::read(fd, chunk.data(), chunk.size());
            if (count > 0) {
                bytes.append(chunk.data(), static_cast<std::size_t>(count));
                // Only the end is kept; dropped in large steps, so a long
                // output costs linear time.
                if (bytes.size() > keptBytes && bytes.size() - keptBytes >= std::max(keptBytes, chunk.size()))
                    bytes.erase(0, bytes.size() - keptBytes);
                continue;
            }
            if (count < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            break; // end of the pipe, or an error that reading again will not cure
        }
        if (bytes.size() > keptBytes)
            bytes.erase(0, bytes.size() - keptBytes);
        std::lock_guard guard(lock);
        this->*field = std::move(bytes);
        ++finishedReaders;
        readerFinished.notify_all();
    }

    bool reap()
    {
        if (hasExited)
            return true;
        int status = 0;
        pid_t result;
        do {
            result = ::waitpid(pid, &status, WNOHANG);
        } while (result < 0 && errno == EINTR);
        if (result == pid) {
            hasExited = true;
            if (WIFEXITED(status))
                exitStatus = WEXITSTATUS(status);
            else if (WIFSIGNALED(status))
                exitStatus = 128 + WTERMSIG(status);
        } else if (result < 0) {
            // Someone else reaped it (ECHILD): it has ended, status unknown.
            hasExited = true;
        }
        return hasExited;
    }

    void signal(int number)
    {
        // Only before reaping: until then the id cannot belong to anyone else.
        if (hasExited)
            return;
        if (::kill(-pid, number) != 0)
            ::kill(pid, number);
    }

    void stopReaders()
    {
        if (wakeWrite >= 0) {
            char byte = 1;
            while (::write(wakeWrite, &byte, 1) < 0 && errno == EINTR) { }
        }
        if (outputReader.joinable())
            outputReader.join();
        if (errorReader.joinable())
            errorReader.join();
    }

    void closeAll()
    {
        closeDescriptor(pidDescriptor);
        closeDescriptor(outputRead);
        closeDescriptor(errorRead);
        closeDescriptor(wakeRead);
        closeDescriptor(wakeWrite);
    }
};

LaunchedProcess::LaunchedProcess(std::unique_ptr<State> state)
    : state_(std::move(state))
{
}

LaunchedProcess::~LaunchedProcess()
{
    State& s = *state_;
    if (!s.reap()) {
        s.signal(SIGKILL);
        if (!waitForExit(std::chrono::seconds(1))) {
            // It runs as someone we may not signal. Leave a reaper behind so it
            // does not linger as a zombie, rather than block here.
            pid_t pid = s.pid;
            std::thread([pid] {
                int status = 0;
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
            }).detach();
        }
    }
    s.stopReaders();
    s.closeAll();
}

bool LaunchedProcess::waitForExit(std::chrono::milliseconds limit)
{
    State& s = *state_;
    auto deadline = Clock::now() + limit;
    for (;;) {
        if (s.reap())
            return true;
        auto now = Clock::now();
        if (now >= deadline)
            return false;
        auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (s.pidDescriptor >= 0) {
            pollfd fd = { s.pidDescriptor, POLLIN, 0 };
            ::poll(&fd, 1, static_cast<int>(remaining.count()));
        } else {
            std::this_thread::sleep_for(std::min(remaining, std::chrono::milliseconds(10)));
        }
    }
}

bool LaunchedProcess::hasExited() const
{
    return state_->hasExited;
}

void LaunchedProcess::terminate()
{
    state_->signal(SIGTERM);
}

void LaunchedProcess::kill()
{
    state_->signal(SIGKILL);
}

int LaunchedProcess::exitStatus() const
{
    return state_->exitStatus;
}

ProcessOutput LaunchedProcess::collectOutput(std::chrono::milliseconds limit)
{
    State& s = *state_;
    if (!s.isCollected) {
        {
            std::unique_lock guard(s.lock);
            s.readerFinished.wait_for(guard, limit, [&] { return s.finishedReaders == 2; });
        }
        // Something the tool left running may still hold the pipes open.
        s.stopReaders();
        s.isCollected = true;
    }
    std::lock_guard guard(s.lock);
    return { s.output, s.error };
}

LaunchResult launchProcess(
    const std::string& executable, const std::vector<std::string>& arguments, std::size_t keptOutputBytes)
{
    auto state = std::make_unique<LaunchedProcess::State>();
    state->keptBytes = keptOutputBytes;
    int outputPipe[2] = { -1, -1 };
    int errorPipe[2] = { -1, -1 };
    int wakePipe[2] = { -1, -1 };
    auto fail = [&](int error) {
        for (int* fd : { &outputPipe[0], &outputPipe[1], &errorPipe[0], &errorPipe[1], &wakePipe[0], &wakePipe[1] })
            closeDescriptor(*fd);
        return LaunchResult { nullptr, error, posix::errorText(error) };
    };
    // Close-on-exec everywhere: no other child of this program inherits the
    // pipes, and the tool gets only its own ends, as 1 and 2.
    if (::pipe2(outputPipe, O_CLOEXEC) != 0 || ::pipe2(errorPipe, O_CLOEXEC) != 0 || ::pipe2(wakePipe, O_CLOEXEC) != 0)
        return fail(errno);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, outputPipe[1], 1);
    ::posix_spawn_file_actions_adddup2(&actions, errorPipe[1], 2);

    // Signals this program ignores or blocks must not stay ignored in the tool.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int number : { SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2 })
        sigaddset(&defaults, number);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> storage;
    storage.reserve(arguments.size() + 1);
    storage.push_back(executable);
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    int spawnError = ::posix_spawn(&pid, executable.c_str(), &actions, &attributes, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    closeDescriptor(outputPipe[1]);
    closeDescriptor(errorPipe[1]);
    if (spawnError != 0)
        return fail(spawnError);

    state->pid = pid;
    state->pidDescriptor = openPidDescriptor(pid);
    state->outputRead = outputPipe[0];
    state->errorRead = errorPipe[0];
    state->wakeRead = wakePipe[0];
    state->wakeWrite = wakePipe[1];
    std::unique_ptr<LaunchedProcess> process(new LaunchedProcess(std::move(state)));
    LaunchedProcess::State& s = *process->state_;
    try {
        s.outputReader = std::thread([&s] { s.read(s.outputRead, &LaunchedProcess::State::output); });
        s.errorReader = std::thread([&s] { s.read(s.errorRead, &LaunchedProcess::State::error); });
    } catch (const std::system_error& error) {
        // The destructor kills and reaps the tool and closes the pipes.
        process.reset();
        return LaunchResult { nullptr, error.code().value(), error.what() };
    }
    return LaunchResult { std::move(process), 0, {} };
}

ProcessWaitEnd waitOrStop(LaunchedProcess& process, Clock::time_point deadline,
    const std::function<bool()>& isCancelled, std::chrono::milliseconds terminationGrace)
{
    constexpr auto waitSlice = std::chrono::milliseconds(250);
    constexpr auto afterKillLimit = std::chrono::seconds(1);
    std::optional<ProcessWaitEnd> ending;
    Clock::time_point askedAt;
    bool wasKilled = false;
    while (!process.waitForExit(waitSlice)) {
        const auto now = Clock::now();
        if (ending) {
            if (!wasKilled && now - askedAt >= terminationGrace) {
                process.kill();
                wasKilled = true;
                askedAt = now;
            } else if (wasKilled && now - askedAt >= afterKillLimit) {
                break; // it will not end for us; the process object reaps it later
            }
            continue;
        }
        if (isCancelled && isCancelled())
            ending = ProcessWaitEnd::cancelled;
        else if (now >= deadline)
            ending = ProcessWaitEnd::timedOut;
        if (ending) {
            process.terminate();
            askedAt = now;
        }
    }
    return ending.value_or(ProcessWaitEnd::exited);
}

} // namespace vexo
