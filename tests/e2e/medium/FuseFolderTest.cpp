// A recording on a FUSE folder that behaves as network shares do: files removed on the far side
// (the files still open read as empty there, so only the recording's own copy can put them
// back), a folder taken, and a medium whose syncs hang.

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

void Store(CWaveLog& log, int from, int to)
{
    for (int sec = from; sec < to; ++sec) {
        std::vector<float> second(256, static_cast<float>(sec));
        ASSERT_EQ(log.Append(second.data(), 2, 128), 1) << sec;
    }
}

// The threads this process runs now.
std::size_t Threads()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

}  // namespace

// Files removed on the far side while recording, just before the close on a share that
// remembers what it saw (as sshfs does), or while the last writes after the close wait on the
// medium, are put back whole before the recording counts as finished. Where a plain file
// took the folder's place meanwhile, nothing can be put back there: the recording is held, and
// goes to the folder the user picked while it was still being written. A medium that does
// not answer at all leaves the recording to the folder picked then, written while it still
// hangs; once the medium answers again, nothing is made on it anew. Each time the files hold
// every second from the first.
TEST(FuseFolder, EverySecondReachesTheFolderOrTheOnePickedWhateverHappensToTheMedium)
{
    enum eMeanwhile { FilesRemoved, FolderTaken, MediumHangs };
    enum eWhen { WhileRecording, BeforeTheClose, DuringTheLastWrites };
    const struct {
        const char* what;
        eMeanwhile meanwhile;
        eWhen when;
        int before, seconds;  // stored before it happens, and in all
    } cases[] = {
        // More than any piece of a file written again before the removal, and some seconds after.
        {"files removed while recording", FilesRemoved, WhileRecording, 600, 610},
        {"files removed just before the close", FilesRemoved, BeforeTheClose, 30, 30},
        {"files removed during the last writes", FilesRemoved, DuringTheLastWrites, 30, 31},
        {"the folder replaced by a file during the last writes", FolderTaken, DuringTheLastWrites, 30, 31},
        {"the medium hangs for good", MediumHangs, DuringTheLastWrites, 30, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        CWaveLog log(dir.file("mounted/night"), [] { return LocalTime(2019, 3, 7, 10, 20, 31); });
        // Unmounted before the log goes, so that a medium that still hangs when a check fails
        // lets the log's threads end.
        FuseFolder medium(dir, c.when == BeforeTheClose ? 20000 : 0);
        if (!medium.IsMounted())
            GTEST_SKIP() << "no FUSE folder: /dev/fuse or python3-fusepy is missing";
        // A medium that hangs counts as not answering at once.
        if (c.meanwhile == MediumHangs)
            log.SetTimes({.stuckAfter = std::chrono::milliseconds(0)});
        log.SetFileTypes(3);
        const std::size_t threadsBefore = Threads();
        ASSERT_EQ(log.Open(), 1);
        Store(log, 0, c.before);
        ASSERT_EQ(log.WaitForFiles(), 1);
        const std::string night = medium.backing + "/night", elsewhere = dir.file("elsewhere");
        if (c.when == DuringTheLastWrites) {
            medium.SetSyncWait(3600 * 1000);
            Store(log, c.before, c.seconds);
            ASSERT_EQ(log.Close(), 1);
            while (!medium.SyncWaits())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else if (c.when == BeforeTheClose) {
            // Looked at through the share, which then remembers them.
            ASSERT_TRUE(std::filesystem::exists(medium.mountPoint + "/night/20190307_102030.csv"));
            ASSERT_TRUE(std::filesystem::exists(medium.mountPoint + "/night/20190307_102030.edf"));
        }
        if (c.meanwhile != FilesRemoved)
            log.SetFolder(elsewhere);
        if (c.meanwhile == FolderTaken) {
            std::filesystem::remove_all(night);
            std::ofstream(night) << "not a folder";
        } else if (c.meanwhile == FilesRemoved) {
            std::filesystem::remove(night + "/20190307_102030.edf");
            std::filesystem::remove(night + "/20190307_102030.csv");
        }
        if (c.when != DuringTheLastWrites) {
            Store(log, c.before, c.seconds);
            ASSERT_EQ(log.Close(), 1);
        }
        if (c.meanwhile != MediumHangs)
            medium.SetSyncWait(0);
        // Until no recording is being finished, or a minute has passed.
        for (int wait = 0; wait < 6000 && log.IsFinishing(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_FALSE(log.IsFinishing());
        ASSERT_EQ(log.WaitForFiles(), 1);
        EXPECT_EQ(medium.SyncWaits(), c.meanwhile == MediumHangs);

        const std::string folder = c.meanwhile == FilesRemoved ? night : elsewhere;
        // Under their own names, or where the share still remembers those, the next free ones.
        const recfiles::sEdf edf = recfiles::ReadEdf(folder + "/" + log.GetEdfFileName());
        ASSERT_TRUE(edf.ok);
        ASSERT_EQ(edf.recordCount, c.seconds);
        ASSERT_EQ(edf.StoredRecords(), c.seconds);
        for (int sec = 0; sec < c.seconds; ++sec)
            ASSERT_NEAR(edf.Physical(sec, 0, 127), sec, 1.5 * edf.Step(0)) << "second " << sec;
        const recfiles::sCsv csv = recfiles::ReadCsv(folder + "/" + log.GetCsvFileName());
        ASSERT_EQ(csv.eeg.size(), 128u * c.seconds);
        for (int sec = 0; sec < c.seconds; ++sec)
            ASSERT_EQ(csv.eeg[128u * static_cast<std::size_t>(sec)], sec) << "second " << sec;
        if (c.meanwhile == MediumHangs) {
            // The medium answers again with the files gone: the recording given to the other
            // folder is not put back here, on what may be a share that came back empty.
            std::filesystem::remove(night + "/20190307_102030.edf");
            std::filesystem::remove(night + "/20190307_102030.csv");
            medium.SetSyncWait(0);
            for (int wait = 0; wait < 6000 && Threads() > threadsBefore; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_EQ(Threads(), threadsBefore);
            EXPECT_TRUE(std::filesystem::is_empty(night));
        }
    }
}
