// A recording on a FUSE folder that behaves as network shares do: files removed on the far side
// while it records (the files still open read as empty there, so only the recording's own copy
// can put them back), and a medium whose syncs hang.

#include <gtest/gtest.h>

#include <filesystem>

#include "recording/WaveLog.h"
#include "support/CalendarTime.h"
#include "support/FuseFolder.h"
#include "support/RecordingReaders.h"
#include "support/TempDir.h"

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
    for (int sec = 0; sec < kSeconds; ++sec) {
        if (sec == kBefore) {
            ASSERT_EQ(log.WaitForFiles(), 1);
            std::filesystem::remove(dir.file("backing/night/20190307_102030.edf"));
            std::filesystem::remove(dir.file("backing/night/20190307_102030.csv"));
        }
        std::vector<float> second(256, static_cast<float>(sec));
        ASSERT_EQ(log.Append(second.data(), 2, 128), 1) << sec;
    }
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);

    const recfiles::sEdf edf = recfiles::ReadEdf(dir.file("backing/night/20190307_102030.edf"));
    ASSERT_TRUE(edf.ok);
    ASSERT_EQ(edf.recordCount, kSeconds);
    ASSERT_EQ(edf.StoredRecords(), kSeconds);
    for (int sec = 0; sec < kSeconds; ++sec)
        ASSERT_NEAR(edf.Physical(sec, 0, 127), sec, 1.5 * edf.Step(0)) << "second " << sec;
    const recfiles::sCsv csv = recfiles::ReadCsv(dir.file("backing/night/20190307_102030.csv"));
    ASSERT_EQ(csv.eeg.size(), 128u * kSeconds);
    for (int sec = 0; sec < kSeconds; ++sec)
        ASSERT_EQ(csv.eeg[128u * static_cast<std::size_t>(sec)], sec) << "second " << sec;
}
