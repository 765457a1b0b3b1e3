// Stopping a program a test started: every process it started ends before the stop returns,
// also one that left its parent (as the services a session bus starts do) and writes as it
// ends, and a process that will not end when asked is killed and fails the test. A test
// process that ends without stopping what it started leaves nothing running.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/Processes.h"
#include "support/TempDir.h"

namespace {

// Starts the shell script in a group of its own, and waits until it has made the file ready
// in the folder.
pid_t StartScript(const std::string& folder, const std::string& script)
{
    const pid_t pid = StartQuietly({"sh", "-c", script.c_str()});
    const std::string ready = folder + "/ready";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(std::filesystem::exists(ready));
    return pid;
}

bool GroupRuns(pid_t group)
{
    return kill(-group, 0) == 0;
}

// This binary started again by the last test below, with VELQUIN_LEFT_RUNNING set: it starts a
// script and ends as a crash ends a test process, without stopping it.
[[maybe_unused]] const bool kLeavesRunning = [] {
    if (const char* folder = std::getenv("VELQUIN_LEFT_RUNNING")) {
        const std::string ready = std::string(folder) + "/ready";
        StartScript(folder, "echo $$ > " + ready + ".new && mv " + ready + ".new " + ready + "; while :; do sleep 1; done");
        _exit(0);
    }
    return false;
}();

}  // namespace

TEST(StopProcess, WaitsForAProcessThatLeftItsParentToEndAndWrite)
{
    const TempDir dir;
    // The script starts a process that runs on without it and, asked to end, takes a moment
    // before it writes a file, as a settings daemon saves its settings.
    const pid_t pid = StartScript(dir.str(), "(trap 'sleep 0.5; touch " + dir.file("saved") + "; exit 0' TERM; touch "
                                                 + dir.file("ready") + "; while :; do sleep 1; done) & exit 0");
    StopProcess(pid);
    EXPECT_FALSE(GroupRuns(pid));
    EXPECT_TRUE(std::filesystem::exists(dir.file("saved")));
}

TEST(StopProcess, KillsWhatDoesNotEndWhenAskedAndFails)
{
    const TempDir dir;
    const pid_t pid = StartScript(dir.str(), "trap '' TERM; touch " + dir.file("ready") + "; while :; do sleep 1; done");
    EXPECT_NONFATAL_FAILURE(StopProcess(pid, SIGTERM, std::chrono::seconds(1)), "still running 1 s after");
    EXPECT_FALSE(GroupRuns(pid));
}

TEST(StopProcess, WhatATestProcessLeavesRunningEndsWithIt)
{
    const TempDir dir;
    setenv("VELQUIN_LEFT_RUNNING", dir.str().c_str(), 1);
    EXPECT_TRUE(RunForOutput({"/proc/self/exe"}));
    unsetenv("VELQUIN_LEFT_RUNNING");
    pid_t left = 0;
    std::ifstream(dir.file("ready")) >> left;
    ASSERT_GT(left, 0);
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, left, 0));
    pollfd wait{ended, POLLIN, 0};
    EXPECT_TRUE(ended < 0 || poll(&wait, 1, 30000) == 1) << "what the test process left still runs";
    if (ended >= 0)
        close(ended);
    StopProcess(left);  // reaps it
}
