// A recording on a FUSE folder that behaves as network shares do: files removed on the far side
// while it records (the files still open read as empty there, so only the recording's own copy
// can put them back), and a medium whose syncs hang.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "recording/WaveLog.h"
#include "support/CalendarTime.h"
#include "support/FuseFolder.h"
#include "support/RecordingReaders.h"
#include "support/TempDir.h"

namespace {

// Every second from the first, in both files of the recording in folder: second k's samples
// are all k.
void ExpectEverySecond(const std::string& folder, int seconds)
{
    const recfiles::sEdf edf = recfiles::ReadEdf(folder + "/20190307_102030.edf");
    ASSERT_TRUE(edf.ok) << folder;
    ASSERT_EQ(edf.recordCount, seconds);
    ASSERT_EQ(edf.StoredRecords(), seconds);
    for (int sec = 0; sec < seconds; ++sec)
        ASSERT_NEAR(edf.Physical(sec, 0, 127), sec, 1.5 * edf.Step(0)) << "second " << sec;
    const recfiles::sCsv csv = recfiles::ReadCsv(folder + "/20190307_102030.csv");
    ASSERT_EQ(csv.eeg.size(), 128u * seconds);
    for (int sec = 0; sec < seconds; ++sec)
        ASSERT_EQ(csv.eeg[128u * static_cast<std::size_t>(sec)], sec) << "second " << sec;
}

void Store(CWaveLog& log, int from, int to)
{
    for (int sec = from; sec < to; ++sec) {
        std::vector<float> second(256, static_cast<float>(sec));
        ASSERT_EQ(log.Append(second.data(), 2, 128), 1) << sec;
    }
}

// Ends any hang of the medium as it goes: declared after a log, it lets the log's threads end
// when a test fails while the medium hangs.
struct Answering {
    const FuseFolder& medium;
    ~Answering() { medium.SetSyncWait(0); }
};

// Until no recording is being finished, or a minute has passed: false then.
bool Finished(CWaveLog& log)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (log.IsFinishing() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !log.IsFinishing();
}

}  // namespace

TEST(FuseFolder, FilesRemovedOnTheFarSideArePutBackWithEverySecond)
{
    TempDir dir;
    FuseFolder folder(dir);
    if (!folder.IsMounted())
        GTEST_SKIP() << "no FUSE folder: /dev/fuse or python3-fusepy is missing";

    CWaveLog log(folder.mountPoint + "/night", [] { return LocalTime(2019, 3, 7, 10, 20, 31); });
    log.SetFileTypes(3);
    ASSERT_EQ(log.Open(), 1);
    // More than any piece of a file written again before the removal, and some seconds after.
    constexpr int kBefore = 600, kSeconds = 610;
    Store(log, 0, kBefore);
    ASSERT_EQ(log.WaitForFiles(), 1);
    std::filesystem::remove(dir.file("backing/night/20190307_102030.edf"));
    std::filesystem::remove(dir.file("backing/night/20190307_102030.csv"));
    Store(log, kBefore, kSeconds);
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    ExpectEverySecond(dir.file("backing/night"), kSeconds);
}

// The last writes after the close waiting on the medium. Files removed on the far side
// meanwhile are put back whole before the recording counts as finished; where a plain file
// took the folder's place, nothing can be put back there, so the recording fails once and goes
// to the folder the user picked while it was still being written. A medium that does not
// answer at all leaves the recording to the folder picked then, written while it still hangs.
TEST(FuseFolder, TheLastWritesReachTheFolderOrTheOnePickedWhateverHappensMeanwhile)
{
    enum eMeanwhile { FilesRemoved, FolderTaken, MediumHangs };
    for (const eMeanwhile meanwhile : {FilesRemoved, FolderTaken, MediumHangs}) {
        SCOPED_TRACE(meanwhile);
        TempDir dir;
        FuseFolder medium(dir);
        if (!medium.IsMounted())
            GTEST_SKIP() << "no FUSE folder: /dev/fuse or python3-fusepy is missing";
        CWaveLog log(medium.mountPoint + "/night", [] { return LocalTime(2019, 3, 7, 10, 20, 31); });
        // A medium that hangs counts as not answering at once.
        const Answering answering{medium};
        if (meanwhile == MediumHangs)
            log.SetTimes({.stuckAfter = std::chrono::milliseconds(0)});
        // Read once WaitForFiles has returned: the recording's thread has posted them by then.
        std::vector<int> errors;
        log.SetReportSink([&errors](const sRecordingReport& r) {
            if (r.error != 0)
                errors.push_back(r.error);
        });
        log.SetFileTypes(3);
        ASSERT_EQ(log.Open(), 1);
        constexpr int kSeconds = 30;
        Store(log, 0, kSeconds);
        ASSERT_EQ(log.WaitForFiles(), 1);

        medium.SetSyncWait(3600 * 1000);
        ASSERT_EQ(log.Close(), 1);
        while (!medium.SyncWaits())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::string night = medium.backing + "/night", elsewhere = dir.file("elsewhere");
        if (meanwhile != FilesRemoved)
            log.SetFolder(elsewhere);
        if (meanwhile == FolderTaken) {
            std::filesystem::remove_all(night);
            std::ofstream(night) << "not a folder";
        } else if (meanwhile == FilesRemoved) {
            std::filesystem::remove(night + "/20190307_102030.edf");
            std::filesystem::remove(night + "/20190307_102030.csv");
        }
        if (meanwhile != MediumHangs)
            medium.SetSyncWait(0);
        ASSERT_TRUE(Finished(log));
        ASSERT_EQ(log.WaitForFiles(), 1);
        EXPECT_EQ(medium.SyncWaits(), meanwhile == MediumHangs);
        log.SetReportSink(nullptr);
        EXPECT_EQ(errors, meanwhile == FolderTaken ? std::vector<int>{13} : std::vector<int>{});
        ExpectEverySecond(meanwhile == FilesRemoved ? night : elsewhere, kSeconds);
    }
}
