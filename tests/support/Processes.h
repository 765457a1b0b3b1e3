#pragma once
// Programs that tests start beside themselves: servers that run until the test stops them
// (an X server, a window manager, a compositor), and tools run to the end for their output.
//
// A started program leads a process group of its own, and what it starts stays in that group,
// also the services a session bus starts for it, which leave their parent. The test process
// adopts every process of theirs whose parent ends (it is their subreaper), so none is left to
// init, and stopping a program waits until its whole group has ended: nothing a test started
// runs on after it, or writes into the test's folders once they are removed.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace process_detail {
// Makes the test process the parent of every process that its children start and leave.
inline void AdoptOrphans()
{
    static const bool adopting = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
    (void)adopting;
}

// A guard process, told each group started here and each group stopped, through a pipe that
// only the test process holds. Once the pipe closes, the test process has ended, however it
// ended (a crash, an abort, killed at its time-out), and the guard kills the groups that were
// not stopped. The pipe's end, or -1 without a guard.
inline int Guard()
{
    static const int told = [] {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return -1;
        const pid_t guard = fork();
        if (guard == 0) {
            // Only what is safe in the child of a process with threads: no allocation.
            setpgid(0, 0);
            const int quiet = open("/dev/null", O_RDWR);
            dup2(quiet, STDIN_FILENO);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            // No pipe of the test process stays open here, as one that is read to its end.
            close_range(3, static_cast<unsigned>(fds[0]) - 1, 0);
            close_range(static_cast<unsigned>(fds[0]) + 1, ~0U, 0);
            pid_t running[1024] = {};
            for (pid_t group = 0; read(fds[0], &group, sizeof group) == sizeof group;)
                for (pid_t& slot : running)
                    if (group > 0 ? slot == 0 : slot == -group) {
                        slot = group > 0 ? group : 0;
                        break;
                    }
            for (const pid_t group : running)
                if (group > 0)
                    kill(-group, SIGKILL);
            _exit(0);
        }
        close(fds[0]);
        if (guard < 0)
            close(fds[1]);
        return guard < 0 ? -1 : fds[1];
    }();
    return told;
}

// Tells the guard of a group started (its number) or stopped (the number negated).
inline void TellGuard(pid_t group)
{
    if (const int guard = Guard(); guard >= 0) {
        [[maybe_unused]] const ssize_t written = write(guard, &group, sizeof group);
    }
}

// In a child after fork: a process group of its own, standard output to out (or discarded),
// errors discarded, then the command; never returns.
[[noreturn]] inline void Exec(const std::vector<const char*>& command, int out, const char* folder)
{
    setpgid(0, 0);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(out >= 0 ? out : quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    if (folder && chdir(folder) != 0)
        _exit(127);
    std::vector<char*> argv;
    for (const char* word : command)
        argv.push_back(const_cast<char*>(word));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Forks a child that leads a process group of its own from the start.
inline pid_t Fork()
{
    AdoptOrphans();
    Guard();
    const pid_t pid = fork();
    if (pid > 0) {
        setpgid(pid, pid);
        TellGuard(pid);
    }
    return pid;
}

struct sMember {
    pid_t pid;
    std::string name;
};

// The processes of a group that have not ended, once the group's ended children of this
// process are reaped (an ended process whose parent lives on is left to it).
inline std::vector<sMember> LivingMembers(pid_t group)
{
    while (waitpid(-group, nullptr, WNOHANG) > 0) {
    }
    std::vector<sMember> living;
    DIR* processes = opendir("/proc");
    while (const dirent* entry = processes ? readdir(processes) : nullptr) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // "pid (name) state ppid pgrp …"; the name may hold spaces and parentheses.
        char buffer[1024];
        const int file = open(("/proc/" + pid + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t size = file >= 0 ? read(file, buffer, sizeof buffer) : -1;
        if (file >= 0)
            close(file);
        const std::string stat(buffer, size > 0 ? static_cast<std::size_t>(size) : 0);
        const std::size_t nameStart = stat.find('('), nameEnd = stat.rfind(')');
        if (nameStart == std::string::npos || nameEnd == std::string::npos || nameEnd < nameStart)
            continue;
        std::istringstream rest(stat.substr(nameEnd + 1));
        char state = 0;
        long parent = 0, memberOf = 0;
        if (rest >> state >> parent >> memberOf && memberOf == group && state != 'Z' && state != 'X')
            living.push_back({std::atoi(pid.c_str()), stat.substr(nameStart + 1, nameEnd - nameStart - 1)});
    }
    if (processes)
        closedir(processes);
    return living;
}

// Waits until every process of the group has ended, at most until the deadline; the ones
// still running then.
inline std::vector<sMember> WaitForGroupEnd(pid_t group, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const std::vector<sMember> living = LivingMembers(group);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (living.empty()) {
            // Those that ended since they were reaped.
            while (waitpid(-group, nullptr, WNOHANG) > 0) {
            }
            return living;
        }
        if (left.count() <= 0)
            return living;
        // Until one of them ends: then the others are looked at again, with any process that
        // joined the group meanwhile.
        const int ended = static_cast<int>(syscall(SYS_pidfd_open, living.front().pid, 0));
        if (ended >= 0) {
            pollfd wait{ended, POLLIN, 0};
            poll(&wait, 1, static_cast<int>(left.count()));
            close(ended);
        } else if (errno != ESRCH) {
            // A kernel without process descriptors: looked at again shortly.
            poll(nullptr, 0, 10);
        }
    }
}
}  // namespace process_detail

// Stops a program started here with every process of its group, and reaps it: sends the group
// the signal, then waits until all of them have ended. A process still running after the
// grace time is killed, and the test fails naming it; nothing to do for pid 0.
inline void StopProcess(pid_t pid, int signal = SIGTERM, std::chrono::seconds grace = std::chrono::seconds(30))
{
    if (pid <= 0)
        return;
    using process_detail::WaitForGroupEnd;
    kill(-pid, signal);
    kill(-pid, SIGCONT);  // a stopped process takes the signal only once it runs again
    const std::vector<process_detail::sMember> hung = WaitForGroupEnd(pid, std::chrono::steady_clock::now() + grace);
    if (hung.empty()) {
        process_detail::TellGuard(-pid);
        return;
    }
    kill(-pid, SIGKILL);
    const bool killed = WaitForGroupEnd(pid, std::chrono::steady_clock::now() + std::chrono::seconds(30)).empty();
    if (killed)
        process_detail::TellGuard(-pid);
    std::string names;
    for (const process_detail::sMember& m : hung)
        names += " " + m.name + " (" + std::to_string(m.pid) + ")";
    ADD_FAILURE() << "still running " << grace.count() << " s after " << strsignal(signal) << ":" << names
                  << (killed ? "; killed" : "; not even SIGKILL ended them");
}

// Whether a program started here has ended; it is left unreaped, for StopProcess.
inline bool HasEnded(pid_t pid)
{
    siginfo_t ended{};
    return pid > 0 && waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0
        && ended.si_pid == pid;
}

// Starts a command line in a process group of its own (so that what it starts stops with it),
// its output discarded; its pid, or 0 when it could not be started.
inline pid_t StartQuietly(const std::vector<const char*>& command)
{
    const pid_t pid = process_detail::Fork();
    if (pid == 0)
        process_detail::Exec(command, -1, nullptr);
    return pid > 0 ? pid : 0;
}

// Runs a command line to its end in the folder (or here); what it wrote to its standard output
// when it ended with status 0, else none. Whatever it left running is stopped.
inline std::optional<std::string> RunForOutput(const std::vector<const char*>& command, const char* folder = nullptr)
{
    // Only the command's standard output holds the pipe, so that it ends when the command and
    // whatever the command left running have closed that.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t pid = process_detail::Fork();
    if (pid == 0) {
        close(fds[0]);
        process_detail::Exec(command, fds[1], folder);
    }
    close(fds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; pid > 0 && (n = read(fds[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            output.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    close(fds[0]);
    // Its status, with the process left unreaped until its group is stopped, so that no other
    // process can take its number meanwhile.
    siginfo_t ended{};
    const bool ok = pid > 0 && waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) == 0
        && ended.si_code == CLD_EXITED && ended.si_status == 0;
    StopProcess(pid);
    return ok ? std::optional<std::string>(output) : std::nullopt;
}
