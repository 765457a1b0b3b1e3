// Stopping a program a test started: every process it started ends before the stop returns,
// also one that left its parent (as the services a session bus starts do) and writes as it
// ends, and a process that will not end when asked is killed and fails the test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/Processes.h"
#include "support/TempDir.h"

namespace {

// Starts the shell script in a group of its own, and waits until it has made the file ready.
pid_t StartScript(const TempDir& dir, const std::string& script)
{
    const pid_t pid = StartQuietly({"sh", "-c", script.c_str()});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(dir.file("ready")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(std::filesystem::exists(dir.file("ready")));
    return pid;
}

bool GroupRuns(pid_t group)
{
    return kill(-group, 0) == 0;
}

}  // namespace

TEST(StopProcess, WaitsForAProcessThatLeftItsParentToEndAndWrite)
{
    const TempDir dir;
    // The script starts a process that runs on without it and, asked to end, takes a moment
    // before it writes a file, as a settings daemon saves its settings.
    const pid_t pid = StartScript(dir, "(trap 'sleep 0.5; touch " + dir.file("saved") + "; exit 0' TERM; touch "
                                           + dir.file("ready") + "; while :; do sleep 1; done) & exit 0");
    StopProcess(pid);
    EXPECT_FALSE(GroupRuns(pid));
    EXPECT_TRUE(std::filesystem::exists(dir.file("saved")));
}

TEST(StopProcess, KillsWhatDoesNotEndWhenAskedAndFails)
{
    const TempDir dir;
    const pid_t pid = StartScript(dir, "trap '' TERM; touch " + dir.file("ready") + "; while :; do sleep 1; done");
    EXPECT_NONFATAL_FAILURE(StopProcess(pid, SIGTERM, std::chrono::seconds(1)), "still running 1 s after");
    EXPECT_FALSE(GroupRuns(pid));
}
