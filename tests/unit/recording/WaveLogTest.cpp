// The recording manager: names and folders, the pending samples, late seconds, failures
// in the middle of a recording and closing whatever is open.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "DiskLog.h"
#include "EdfLibCheck.h"
#include "RecordingTestSupport.h"
#include "recording/RecordingPath.h"
#include "recording/WaveLog.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const char kReceiver[] = "TQR27012345\x01\x02rest of the name";

// One second of samples, EEG then EMG, all EEG values eeg and all EMG values emg.
std::vector<float> Second(float eeg, float emg, int count = 128)
{
    std::vector<float> s(2 * count, eeg);
    std::fill(s.begin() + count, s.end(), emg);
    return s;
}

// The errors the recordings report, as the window would get them.
struct Reports {
    explicit Reports(CWaveLog& log) : log(log)
    {
        log.SetReportSink([this](const sRecordingReport& r) {
            if (r.error != 0)
                errors.push_back(r.error);
        });
    }
    ~Reports() { log.SetReportSink(nullptr); }
    CWaveLog& log;
    // Read once WaitForFiles has returned: the recordings' threads have posted them by then.
    std::vector<int> errors;
};

// The first sample of each channel of every second in a CSV file's rows.
std::vector<std::string> FirstRows(const std::string& csv, std::size_t header)
{
    std::vector<std::string> rows;
    for (std::size_t at = header; at + 3456 <= csv.size(); at += 3456)
        rows.push_back(csv.substr(at, 27));
    return rows;
}

std::string Row(double eeg, double emg)
{
    char row[32];
    std::snprintf(row, sizeof row, "%12.5f,%12.5f\r\n", eeg, emg);
    return row;
}

// Opens a recording and waits for its files: 1 when they were made.
int Opened(CWaveLog& log)
{
    log.Open();
    return log.WaitForFiles();
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(WaveLog, StartsWithTheDefaultSettings)
{
    CWaveLog log("/home/user/Documents/Velquin");
    EXPECT_EQ(log.GetFolder(), "/home/user/Documents/Velquin");
    EXPECT_EQ(log.GetFileTypes(), 1);
    EXPECT_EQ(log.GetNamingMode(), 1);
    EXPECT_EQ(log.GetEdfFileName(), "");
    EXPECT_EQ(log.GetCsvFileName(), "");
    EXPECT_EQ(log.GetEdfLength(), 0u);
    EXPECT_EQ(log.GetCsvLength(), 0u);
    EXPECT_EQ(RecordingFilePath("/home/user/Documents/Velquin", "a.edf"), "/home/user/Documents/Velquin/a.edf");
    EXPECT_EQ(RecordingFilePath("/data/", "a.edf"), "/data/a.edf");
}

// Only bits 0 (EDF) and 1 (CSV) choose files; a stored value with neither measures without
// files, as 0 does.
TEST(WaveLog, NoFileTypesWritesNothing)
{
    for (int types : {0, 4, 8, 12, -4}) {
        TempDir dir;
        const std::string folder = dir.file("out");
        CWaveLog log(folder, FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
        log.SetFileTypes(types);
        ASSERT_EQ(log.Open(), 1) << types;
        ASSERT_EQ(log.WaitForFiles(), 1);
        EXPECT_TRUE(fs::is_directory(folder));
        const auto s = Second(1.0f, 2.0f);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(log.Append(s.data(), 2, 128), 1) << types;
        EXPECT_EQ(log.AppendAt(s.data(), 2, 128, 768, 52), 1) << types;
        EXPECT_EQ(log.Close(), 1);
        EXPECT_EQ(log.WaitForFiles(), 1);
        EXPECT_TRUE(FilesIn(folder).empty()) << types;
        EXPECT_EQ(log.GetFileTypes(), types);
    }
}

// Values beyond a whole second stay pending for the next call, in order.
TEST(WaveLog, AppendKeepsWhatIsBeyondOneSecond)
{
    TempDir dir;
    CWaveLog log(dir.str(), FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
    log.SetFileTypes(2);
    ASSERT_EQ(log.Open(), 1);
    std::vector<float> values(3 * 128);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(i);
    // 300 values per channel, then the remaining 84: EEG i, EMG 1000 + i.
    const auto block = [&](int from, int count) {
        std::vector<float> b(values.begin() + from, values.begin() + from + count);
        for (int i = 0; i < count; ++i)
            b.push_back(1000.0f + values[static_cast<std::size_t>(from + i)]);
        return b;
    };
    const auto first = block(0, 300), rest = block(300, 84);
    ASSERT_EQ(log.Append(first.data(), 2, 300), 1);
    ASSERT_EQ(log.Append(rest.data(), 2, 0), 1);
    ASSERT_EQ(log.Append(rest.data(), 2, 84), 1);
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    const std::string csv = ReadWholeFile(dir.file(log.GetCsvFileName()));
    const std::size_t header = csv.size() - 3 * 3456;
    ASSERT_EQ(csv.size() % 27, header % 27);
    for (int i = 0; i < 3 * 128; ++i) {
        char row[32];
        std::snprintf(row, sizeof row, "%12.5f,%12.5f\r\n", double(i), 1000.0 + i);
        ASSERT_EQ(csv.substr(header + 27 * static_cast<std::size_t>(i), 27), row) << i;
    }
}

TEST(WaveLog, AutomaticNamesAndHeaderShareTheSecondBeforeOpen)
{
    TempDir dir;
    // The folder's parents do not exist yet either.
    const std::string folder = dir.file("Documents/Velquin");
    CWaveLog log(folder, FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
    log.SetFileTypes(3);
    ASSERT_EQ(log.Open(), 1);
    log.SetRecorderName(kReceiver);
    EXPECT_EQ(log.GetEdfFileName(), "20190307_102030.edf");
    EXPECT_EQ(log.GetCsvFileName(), "20190307_102030.csv");
    const auto s = Second(10.0f, -20.0f);
    ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
    EXPECT_EQ(log.GetEdfLength(), 768u + 512u);
    EXPECT_EQ(log.GetCsvLength(), 52u + 3456u);
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"20190307_102030.csv", "20190307_102030.edf"}));
    const std::string edf = ReadWholeFile(folder + "/20190307_102030.edf");
    EXPECT_EQ(edf.substr(88, 14), "TQR27012345_ON");
    EXPECT_EQ(edf.substr(168, 16), "07.03.1910.20.30");
    EXPECT_EQ(ReadWholeFile(folder + "/20190307_102030.csv").substr(0, 26), "#MachineType,TQR27012345\r\n");
}

// Opened again under an earlier start before any second was stored: the empty files of the
// first start go; files that already hold a record stay.
TEST(WaveLog, NoEmptyFileIsLeftByOpeningAgainOrClosing)
{
    TempDir dir;
    CWaveLog log(dir.str(), FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
    log.SetFileTypes(3);
    ASSERT_EQ(log.Open(), 1);
    EXPECT_EQ(log.GetStartTime(), LocalTime(2019, 3, 7, 10, 20, 30));
    ASSERT_EQ(log.Open(2), 1);
    EXPECT_EQ(log.GetStartTime(), LocalTime(2019, 3, 7, 10, 20, 28));
    ASSERT_EQ(log.WaitForFiles(), 1);
    EXPECT_EQ(FilesIn(dir.str()), (std::vector<std::string>{"20190307_102028.csv", "20190307_102028.edf"}));
    const auto s = Second(1.0f, 2.0f);
    ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    EXPECT_EQ(ReadWholeFile(dir.file("20190307_102028.edf")).substr(168, 16), "07.03.1910.20.28");
    // Closed without a record, the files of a recording that stored nothing go too; the
    // one that holds a second stays.
    ASSERT_EQ(log.Open(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    EXPECT_EQ(FilesIn(dir.str()).size(), 4u);
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    EXPECT_EQ(FilesIn(dir.str()), (std::vector<std::string>{"20190307_102028.csv", "20190307_102028.edf"}));
    EXPECT_EQ(fs::file_size(dir.file("20190307_102028.edf")), 768u + 512u);
}

TEST(WaveLog, AutomaticNameAtMidnightBelongsToThePreviousDay)
{
    TempDir dir;
    std::time_t now = LocalTime(2019, 3, 8, 0, 0, 0);
    CWaveLog log(dir.str(), [&now] { return now++; });
    ASSERT_EQ(log.Open(), 1);
    const auto s = Second(0.0f, 0.0f);
    ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    EXPECT_EQ(log.GetEdfFileName(), "20190307_235959.edf");
    EXPECT_EQ(ReadWholeFile(dir.file("20190307_235959.edf")).substr(168, 16), "07.03.1923.59.59");
}

TEST(WaveLog, CsvOnlyRecordingCarriesTheRecorderId)
{
    TempDir dir;
    CWaveLog log(dir.str(), FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
    log.SetFileTypes(2);
    const auto s = Second(0.0f, 0.0f);

    // Before any receiver name the id is empty, never stray bytes.
    ASSERT_EQ(log.Open(), 1);
    ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    EXPECT_EQ(ReadWholeFile(dir.file(log.GetCsvFileName())).substr(0, 15), "#MachineType,\r\n");

    log.SetNamingMode(0);
    log.SetCsvFileName("named.csv");
    ASSERT_EQ(log.Open(), 1);
    log.SetRecorderName(kReceiver);
    ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    EXPECT_EQ(ReadWholeFile(dir.file("named.csv")).substr(0, 26), "#MachineType,TQR27012345\r\n");
}

TEST(WaveLog, UserNamesReplaceOnlyTheFilesTheUserAgreedTo)
{
    TempDir dir;
    WriteWholeFile(dir.file("mine.edf"), std::string(5000, 'x'));
    WriteWholeFile(dir.file("mine.csv"), "old");
    CWaveLog log(dir.str(), FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
    log.SetFileTypes(3);
    log.SetNamingMode(0);
    // The user agrees to replace what stands under the names of these types now.
    const auto agree = [&log](int types) {
        log.PermitReplacing((types & CWaveLog::kEdf) ? log.UserFileAt(CWaveLog::kEdf) : std::nullopt,
                            (types & CWaveLog::kCsv) ? log.UserFileAt(CWaveLog::kCsv) : std::nullopt);
    };

    log.SetEdfFileName("same.name");
    log.SetCsvFileName("same.name");
    EXPECT_EQ(Opened(log), 0);
    log.SetEdfFileName("sub/x.edf");
    log.SetCsvFileName("mine.csv");
    EXPECT_EQ(Opened(log), 0);
    // A name longer than the file system takes is refused before anything is made.
    log.SetEdfFileName(std::string(252, 'a') + ".edf");
    EXPECT_EQ(Opened(log), 0);
    // Refused names touch no file.
    EXPECT_EQ(ReadWholeFile(dir.file("mine.csv")), "old");

    // Taken names that the user did not agree to replace fail the Open and stay as they were.
    log.SetEdfFileName("mine.edf");
    EXPECT_EQ(Opened(log), 0);
    agree(CWaveLog::kEdf);
    EXPECT_EQ(Opened(log), 0);
    EXPECT_EQ(ReadWholeFile(dir.file("mine.csv")), "old");
    EXPECT_EQ(FilesIn(dir.str()), (std::vector<std::string>{"mine.csv"}));

    // A file that took the name after the user agreed is another file: it stays.
    WriteWholeFile(dir.file("mine.edf"), "agreed");
    agree(CWaveLog::kEdf | CWaveLog::kCsv);
    fs::rename(dir.file("mine.edf"), dir.file("agreed"));
    WriteWholeFile(dir.file("mine.edf"), "came later");
    EXPECT_EQ(Opened(log), 0);
    EXPECT_EQ(ReadWholeFile(dir.file("mine.edf")), "came later");
    fs::remove(dir.file("agreed"));

    agree(CWaveLog::kEdf | CWaveLog::kCsv);
    ASSERT_EQ(Opened(log), 1);
    const auto s = Second(0.0f, 0.0f);
    ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    EXPECT_EQ(ReadWholeFile(dir.file("mine.edf")).size(), 768u + 512u);
    EXPECT_EQ(ReadWholeFile(dir.file("mine.csv")).size(), 52u - 11u + 3456u);
    EXPECT_EQ(log.GetEdfFileName(), "mine.edf");
    // The permission went with that Open: the next one finds the names taken.
    EXPECT_EQ(Opened(log), 0);
}

// Files left under the automatic names (a copy, a clock set back, the hour repeated at the
// end of daylight saving time) stay byte for byte; the recording takes the next free stem,
// the same for its EDF and its CSV file.
TEST(WaveLog, TakenAutomaticNamesGiveWayToTheNextFreeStem)
{
    struct Case {
        const char* what;
        std::vector<std::string> taken;
        int types;
        std::string stem;
    } cases[] = {
        {"both taken", {"20190307_102030.edf", "20190307_102030.csv"}, 3, "20190307_102030_2"},
        {"only the csv taken", {"20190307_102030.csv"}, 3, "20190307_102030_2"},
        {"a folder under the edf name", {"20190307_102030.edf/"}, 3, "20190307_102030_2"},
        {"several taken", {"20190307_102030.edf", "20190307_102030_2.edf", "20190307_102030_3.csv"}, 3,
         "20190307_102030_4"},
        {"the other type's name is free to take", {"20190307_102030.csv"}, 1, "20190307_102030"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        for (const std::string& name : c.taken) {
            if (name.back() == '/')
                fs::create_directory(dir.file(name));
            else
                WriteWholeFile(dir.file(name), "left over " + name);
        }
        CWaveLog log(dir.str(), FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
        log.SetFileTypes(c.types);
        ASSERT_EQ(log.Open(), 1);
        const auto s = Second(3.0f, 4.0f);
        ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
        ASSERT_EQ(log.Close(), 1);
        ASSERT_EQ(log.WaitForFiles(), 1);
        for (const std::string& name : c.taken) {
            if (name.back() != '/') {
                EXPECT_EQ(ReadWholeFile(dir.file(name)), "left over " + name);
            }
        }
        EXPECT_EQ(log.GetEdfFileName(), c.stem + ".edf");
        EXPECT_EQ(ReadWholeFile(dir.file(c.stem + ".edf")).size(), 768u + 512u);
        // The name keeps the start: so does the header.
        EXPECT_EQ(ReadWholeFile(dir.file(c.stem + ".edf")).substr(168, 16), "07.03.1910.20.30");
        if (c.types & CWaveLog::kCsv) {
            EXPECT_EQ(log.GetCsvFileName(), c.stem + ".csv");
            EXPECT_EQ(ReadWholeFile(dir.file(c.stem + ".csv")).size(), 52u - 11u + 3456u);
        }
        EXPECT_EQ(FilesIn(dir.str()).size(), c.taken.size() + (c.types == 3 ? 2 : 1));
    }
}

// Two recordings starting in the same second in one folder (two windows, each with its own
// receiver) never share a file: each gets a pair of its own.
TEST(WaveLog, TwoRecordingsOpeningInTheSameSecondGetFilesOfTheirOwn)
{
    for (int round = 0; round < 20; ++round) {
        TempDir dir;
        std::vector<std::unique_ptr<CWaveLog>> logs;
        for (int i = 0; i < 2; ++i) {
            logs.push_back(std::make_unique<CWaveLog>(dir.str(), FixedClock(LocalTime(2019, 3, 7, 10, 20, 31))));
            logs.back()->SetFileTypes(3);
        }
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < logs.size(); ++i) {
            threads.emplace_back([&, i] {
                ready.fetch_add(1);
                while (ready.load() < 2) {
                }
                CWaveLog& log = *logs[i];
                const auto s = Second(i == 0 ? 100.0f : -200.0f, 1.0f);
                if (log.Open() == 1)
                    for (int k = 0; k < 3; ++k)
                        log.Append(s.data(), 2, 128);
                log.Close();
                log.WaitForFiles();
            });
        }
        for (auto& t : threads)
            t.join();
        ASSERT_EQ(FilesIn(dir.str()), (std::vector<std::string>{"20190307_102030.csv", "20190307_102030.edf",
                                                                 "20190307_102030_2.csv", "20190307_102030_2.edf"}));
        ASSERT_NE(logs[0]->GetEdfFileName(), logs[1]->GetEdfFileName());
        for (std::size_t i = 0; i < logs.size(); ++i) {
            const std::string edf = ReadWholeFile(dir.file(logs[i]->GetEdfFileName()));
            ASSERT_EQ(edf.size(), 768u + 3 * 512u) << round;
            EXPECT_EQ(Int16At(edf, 768 + 2 * 512), i == 0 ? 1092 : -2185) << round;
            // Each CSV file is the one of its own EDF file.
            EXPECT_EQ(fs::path(logs[i]->GetCsvFileName()).stem(), fs::path(logs[i]->GetEdfFileName()).stem());
            EXPECT_EQ(ReadWholeFile(dir.file(logs[i]->GetCsvFileName())).size(), 52u - 11u + 3 * 3456u) << round;
        }
    }
}

TEST(WaveLog, PendingSamplesMakeWholeRecordsAndLateSecondsLeaveThemAlone)
{
    TempDir dir;
    CWaveLog log(dir.str(), FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
    log.SetFileTypes(3);
    ASSERT_EQ(log.Open(), 1);
    log.SetRecorderName(kReceiver);
    const auto half = Second(100.0f, 200.0f, 64);
    ASSERT_EQ(log.Append(half.data(), 2, 64), 1);
    EXPECT_EQ(log.GetEdfLength(), 0u);
    ASSERT_EQ(log.Append(half.data(), 2, 64), 1);
    EXPECT_EQ(log.GetEdfLength(), 768u + 512u);
    EXPECT_EQ(log.GetCsvLength(), 52u + 3456u);

    const auto zero = Second(0.0f, 0.0f);
    ASSERT_EQ(log.Append(zero.data(), 2, 128), 1);
    const std::uint64_t edfAt = log.GetEdfLength() - 512;
    const std::uint64_t csvAt = log.GetCsvLength() - 3456;

    // Half a second is pending while the late second arrives.
    const auto quarter = Second(-1.0f, -2.0f, 64);
    ASSERT_EQ(log.Append(quarter.data(), 2, 64), 1);
    const auto late = Second(750.0f, 10619.0f);
    ASSERT_EQ(log.AppendAt(late.data(), 2, 128, edfAt, csvAt), 1);
    EXPECT_EQ(log.GetEdfLength(), 768u + 2 * 512u);
    ASSERT_EQ(log.Append(quarter.data(), 2, 64), 1);
    EXPECT_EQ(log.GetEdfLength(), 768u + 3 * 512u);
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);

    const std::string edf = ReadWholeFile(dir.file(log.GetEdfFileName()));
    EXPECT_EQ(edf.substr(236, 8), "3       ");
    EXPECT_EQ(Int16At(edf, edfAt), 8192);
    EXPECT_EQ(Int16At(edf, edfAt + 256), 8192);
    EXPECT_EQ(Int16At(edf, 768 + 2 * 512), Int16At(edf, 768 + 2 * 512 + 2 * 127));
    const std::string csv = ReadWholeFile(dir.file(log.GetCsvFileName()));
    EXPECT_EQ(csv.substr(csvAt, 27), "   750.00000, 10619.00000\r\n");
    EXPECT_EQ(csv.substr(csvAt + 3456, 27), "    -1.00000,    -2.00000\r\n");
}

TEST(WaveLog, AFolderThatCannotBeMadeFailsTheOpen)
{
    TempDir dir;
    WriteWholeFile(dir.file("plain"), "x");
    CWaveLog log(dir.file("plain/sub"), FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
    log.Open();
    EXPECT_EQ(log.WaitForFiles(), 0);
    EXPECT_EQ(log.Close(), 1);
    EXPECT_EQ(log.WaitForFiles(), 1);
}

TEST(WaveLog, CloseClosesWhateverIsOpen)
{
    TempDir dir;
    std::time_t now = LocalTime(2019, 3, 7, 10, 20, 31);
    CWaveLog log(dir.str(), [&now] { return now; });
    log.SetFileTypes(3);
    ASSERT_EQ(log.Open(), 1);
    const auto s = Second(0.0f, 0.0f);
    ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
    // A second Open without Close closes the first recording's files.
    now += 60;
    ASSERT_EQ(log.Open(), 1);
    ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
    log.SetFileTypes(0);
    EXPECT_EQ(log.Close(), 1);
    EXPECT_EQ(log.WaitForFiles(), 1);
    EXPECT_EQ(log.GetEdfLength(), 0u);
    EXPECT_EQ(log.GetCsvLength(), 0u);
    EXPECT_EQ(ReadWholeFile(dir.file("20190307_102030.edf")).size(), 768u + 512u);
    EXPECT_EQ(ReadWholeFile(dir.file("20190307_102130.csv")).size(), 52u - 11u + 3456u);
}

// The files taken from their paths while recording (the folder removed or moved away, the
// file removed, another file under its name) are written again whole from the recording's own
// copy before the next second is written, and at the close; late seconds go into the files
// put back. A name someone else took gives way to the next free one of the stem. Where
// nothing can be put back (a plain file took the folder's name, also before the first second)
// the recording fails, once, and is held, to be put back at a later Close that can. Nothing
// that is not the recording's own is written into or removed. The files hold more seconds
// than two pieces of a file written again, so a put-back that stops short or skips shows.
TEST(WaveLog, FilesTakenFromTheirPathsArePutBackWholeOrHeld)
{
    constexpr int kBefore = 600;
    const auto removeFolder = [](const std::string& f, const std::string&) { fs::remove_all(f); };
    const auto plainFileForFolder = [](const std::string& f, const std::string&) {
        fs::remove_all(f);
        WriteWholeFile(f, "not a folder");
    };
    const struct {
        const char* what;
        std::function<void(const std::string& folder, const std::string& edf)> take;
        int before;
        bool held;
    } cases[] = {
        {"folder removed", removeFolder, kBefore, false},
        {"folder moved away",
         [](const std::string& f, const std::string&) {
             fs::remove_all(f + ".old");
             fs::rename(f, f + ".old");
         },
         kBefore, false},
        {"file removed", [](const std::string&, const std::string& e) { fs::remove(e); }, kBefore, false},
        {"another file took the file's name",
         [](const std::string&, const std::string& e) {
             fs::remove(e);
             WriteWholeFile(e, "someone else's " + e);
         },
         kBefore, false},
        {"a plain file took the folder's name", plainFileForFolder, kBefore, true},
        {"a plain file took the folder's name before the first second", plainFileForFolder, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string folder = dir.file("out/night");
        CWaveLog log(folder, FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
        Reports reports(log);
        log.SetFileTypes(3);
        ASSERT_EQ(log.Open(), 1);
        log.SetRecorderName(kReceiver);
        std::vector<std::string> others;
        const auto take = [&] {
            ASSERT_EQ(log.WaitForFiles(), 1);
            const std::string edf = folder + "/" + log.GetEdfFileName();
            c.take(folder, edf);
            if (fs::is_regular_file(edf))
                others.push_back(edf);
        };
        int seconds = 0;
        std::vector<std::uint64_t> edfAt, csvAt;
        const auto store = [&](int count) {
            for (int k = 0; k < count; ++k, ++seconds) {
                const auto s = Second(static_cast<float>(seconds), static_cast<float>(-seconds));
                ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
                edfAt.push_back(log.GetEdfLength() - 512);
                csvAt.push_back(log.GetCsvLength() - 3456);
            }
        };
        store(c.before);
        take();
        store(2);
        if (c.held) {
            EXPECT_EQ(log.WaitForFiles(), 0);
            // Closed, and closed again, the recording stays held while the folder cannot be.
            for (int close = 0; close < 2; ++close) {
                EXPECT_EQ(log.Close(), 1);
                EXPECT_EQ(log.WaitForFiles(), 0);
            }
            EXPECT_EQ(ReadWholeFile(folder), "not a folder");
            fs::remove(folder);
        } else {
            // A late second of before the take, then the file taken again just before the close.
            const auto late = Second(750.0f, 10619.0f);
            ASSERT_EQ(log.AppendAt(late.data(), 2, 128, edfAt[1], csvAt[1]), 1);
            take();
        }
        ASSERT_EQ(log.Close(), 1);
        ASSERT_EQ(log.WaitForFiles(), 1);
        EXPECT_EQ(reports.errors, c.held ? std::vector<int>{13} : std::vector<int>{});
        for (const std::string& other : others)
            EXPECT_EQ(ReadWholeFile(other), "someone else's " + other);

        const std::string edf = ReadWholeFile(folder + "/" + log.GetEdfFileName());
        ASSERT_EQ(edf.size(), 768u + seconds * 512u);
        EXPECT_EQ(edf.substr(236, 8), (std::to_string(seconds) + "        ").substr(0, 8));
        EXPECT_EQ(edf.substr(168, 16), "07.03.1910.20.30");
        const bool lateStored = !c.held && seconds > 1;
        for (int sec = 0; sec < seconds; ++sec)
            ASSERT_EQ(Int16At(edf, 768 + 512 * static_cast<std::size_t>(sec)),
                      sec == 1 && lateStored ? 8192 : (sec * 8192 + 375) / 750)
                << sec;
        const std::string csv = ReadWholeFile(folder + "/" + log.GetCsvFileName());
        ASSERT_EQ(csv.size(), 52u + seconds * 3456u);
        const std::vector<std::string> rows = FirstRows(csv, 52);
        for (int sec = 0; sec < seconds; ++sec)
            ASSERT_EQ(rows[static_cast<std::size_t>(sec)], sec == 1 && lateStored ? Row(750, 10619) : Row(sec, -sec))
                << sec;
    }
}

// Each second's EDF record and CSV rows reach the disk (a sync of the file after they were
// written) before an EDF header counts it, the folder's entry of each file made or put back
// before a header counts a record, and at the close nothing written is left unsynced: whatever moment a
// power cut comes, the header on the disk never counts a record that is not there. No file
// is synced while the other holds data not yet written out (one file system journal may
// commit the other's length before its data). Files put back keep that order too.
TEST(WaveLog, EverySecondReachesTheDiskBeforeTheHeaderCountsIt)
{
    TempDir dir;
    const std::string folder = dir.file("night");
    CWaveLog log(folder, FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
    log.SetFileTypes(3);
    DiskLog disk;
    ASSERT_EQ(log.Open(), 1);
    log.SetRecorderName(kReceiver);
    for (int sec = 0; sec < 40; ++sec) {
        const auto s = Second(static_cast<float>(sec), 1.0f);
        ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
        if (sec == 20) {
            // Both files gone at once, with a second waiting for them.
            ASSERT_EQ(log.WaitForFiles(), 1);
            fs::remove_all(folder);
        }
        if (sec == 30) {
            ASSERT_EQ(log.AppendAt(s.data(), 2, 128, 768 + 5 * 512, 52 + 5 * 3456), 1);
        }
    }
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);

    std::map<std::string, std::uint64_t> durable;
    std::map<std::string, bool> dirty;
    std::string csv;
    // Each file's path, and whether its folder's entries were synced since it was made.
    std::map<std::string, std::string> pathOf;
    std::map<std::string, bool> entered;
    int counted = 0;
    const std::vector<sDiskOp> ops = disk.Ops();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const sDiskOp& op = ops[i];
        if (op.kind == sDiskOp::FolderSync) {
            for (const auto& [file, path] : pathOf)
                entered[file] = entered[file] || fs::path(path).parent_path() == op.path;
            continue;
        }
        pathOf[op.file] = op.path;
        if (op.intoEmptyFile)
            durable[op.file] = entered[op.file] = 0;
        if (op.kind == sDiskOp::Sync) {
            durable[op.file] = op.size;
            for (const auto& [file, unwritten] : dirty)
                EXPECT_TRUE(file == op.file || !unwritten) << "sync at " << i << " with data of " << file << " not out";
        } else if (op.path.ends_with(".csv")) {
            csv = op.file;
        }
        dirty[op.file] = op.kind == sDiskOp::Write;
        if (op.headerCount < 1 || !op.path.ends_with(".edf"))
            continue;
        ++counted;
        const auto k = static_cast<std::uint64_t>(op.headerCount);
        EXPECT_GE(durable[op.file], 768 + 512 * k) << "EDF header at " << i << " counts " << k;
        EXPECT_GE(durable[csv], 52 + 3456 * k) << "EDF header at " << i << " counts " << k;
        EXPECT_TRUE(entered[op.file] && entered[csv]) << "EDF header at " << i << " before the folder's entries";
    }
    EXPECT_GT(counted, 1);
    for (const std::string& path : {folder + "/" + log.GetEdfFileName(), folder + "/" + log.GetCsvFileName()}) {
        const auto last = std::find_if(ops.rbegin(), ops.rend(), [&](const sDiskOp& op) { return op.path == path; });
        ASSERT_NE(last, ops.rend()) << path;
        EXPECT_EQ(last->kind, sDiskOp::Sync) << "written after its last sync: " << path;
        EXPECT_EQ(last->size, fs::file_size(path)) << path;
    }
}

// A sync that fails is never taken for success: the file whose sync failed is written again
// whole over itself, before its header counts more, and the recording goes on without a
// second lost or a second file. A sync interrupted by a signal is only asked again. A medium
// that keeps failing fails the recording, once, and holds it; it reaches the folder the user
// picks next, under its own names.
TEST(WaveLog, AFailedSyncWritesTheFileAgainWholeOrHoldsTheRecording)
{
    const struct {
        const char* what;
        const char* file;
        int error, count, skip;
        bool rewritten, held;
    } cases[] = {
        {"a CSV sync fails", ".csv", EIO, 1, 0, true, false},
        {"two CSV syncs in a row fail", ".csv", EIO, 2, 0, true, false},
        {"the sync of the EDF records fails", ".edf", EIO, 1, 0, true, false},
        {"the sync of the EDF header fails", ".edf", EIO, 1, 1, true, false},
        {"a sync is interrupted", ".csv", EINTR, 1, 0, false, false},
        {"every CSV sync fails", ".csv", EIO, -1, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        CWaveLog log(dir.file("night"), FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
        Reports reports(log);
        log.SetFileTypes(3);
        DiskLog disk;
        ASSERT_EQ(log.Open(), 1);
        log.SetRecorderName(kReceiver);
        constexpr int kSeconds = 21;
        for (int sec = 0; sec < kSeconds - 1; ++sec) {
            const auto s = Second(static_cast<float>(sec), 1.0f);
            ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
        }
        ASSERT_EQ(log.WaitForFiles(), 1);
        const std::string failing = dir.file("night/20190307_102030") + c.file;
        const std::optional<sFileIdentity> before = FileIdentityAt(failing);
        const std::size_t failedFrom = disk.Ops().size();
        disk.FailSyncsOf(c.file, c.error, c.count, c.skip);
        const auto last = Second(kSeconds - 1.0f, 1.0f);
        ASSERT_EQ(log.Append(last.data(), 2, 128), 1);
        EXPECT_EQ(log.WaitForFiles(), c.held ? 0 : 1);
        std::string folder = dir.file("night");
        if (c.held) {
            EXPECT_EQ(log.Close(), 1);
            EXPECT_EQ(log.WaitForFiles(), 0);
            disk.FailSyncsOf({});
            folder = dir.file("elsewhere");
            log.SetFolder(folder);
        }
        ASSERT_EQ(log.Close(), 1);
        ASSERT_EQ(log.WaitForFiles(), 1);
        EXPECT_EQ(reports.errors, c.held ? std::vector<int>{13} : std::vector<int>{});
        EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"20190307_102030.csv", "20190307_102030.edf"}));
        if (!c.held) {
            EXPECT_EQ(FileIdentityAt(failing)->inode, before->inode);
        }

        const std::vector<sDiskOp> ops = disk.Ops();
        const std::uint64_t wholeBytes = c.file == std::string(".edf") ? 512u * kSeconds : 3456u * kSeconds;
        const bool wholeWrite = std::any_of(ops.begin() + static_cast<std::ptrdiff_t>(failedFrom), ops.end(),
                                            [&](const sDiskOp& op) {
                                                return op.kind == sDiskOp::Write && op.path.ends_with(c.file)
                                                       && op.size == wholeBytes;
                                            });
        EXPECT_EQ(wholeWrite, c.rewritten);
        const std::string edf = ReadWholeFile(folder + "/20190307_102030.edf");
        ASSERT_EQ(edf.size(), 768u + kSeconds * 512u);
        EXPECT_EQ(edf.substr(236, 8), std::to_string(kSeconds) + "      ");
        EXPECT_EQ(Int16At(edf, 768 + 512 * (kSeconds - 1)), ((kSeconds - 1) * 8192 + 375) / 750);
        const std::string csv = ReadWholeFile(folder + "/20190307_102030.csv");
        ASSERT_EQ(csv.size(), 52u + kSeconds * 3456u);
        EXPECT_EQ(FirstRows(csv, 52).back(), Row(kSeconds - 1, 1));
    }
}

// A recording that stored nothing removes its files at the close, but only its own: an
// empty file that took the name meanwhile stays.
TEST(WaveLog, CloseRemovesOnlyItsOwnEmptyFiles)
{
    TempDir dir;
    CWaveLog log(dir.str(), FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
    log.SetFileTypes(3);
    ASSERT_EQ(log.Open(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    fs::remove(dir.file("20190307_102030.edf"));
    WriteWholeFile(dir.file("20190307_102030.edf"), "");
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    EXPECT_EQ(FilesIn(dir.str()), std::vector<std::string>{"20190307_102030.edf"});
}

TEST(WaveLog, RecordingWithLateSecondsReadsBackInEdfLib)
{
    TempDir dir;
    CWaveLog log(dir.str(), FixedClock(LocalTime(2019, 3, 7, 10, 20, 31)));
    ASSERT_EQ(log.Open(), 1);
    log.SetRecorderName(kReceiver);
    std::vector<float> eeg, emg;
    std::vector<std::uint64_t> positions;
    for (int sec = 0; sec < 30; ++sec) {
        // Seconds 10 and 11 were missing and are stored as zeros first.
        const bool missing = sec == 10 || sec == 11;
        const auto s = missing ? Second(0.0f, 0.0f) : Second(sec * 3.0f - 40.0f, -sec * 50.0f);
        ASSERT_EQ(log.Append(s.data(), 2, 128), 1);
        positions.push_back(log.GetEdfLength() - 512);
        eeg.insert(eeg.end(), 128, sec * 3.0f - 40.0f);
        emg.insert(emg.end(), 128, -sec * 50.0f);
    }
    for (int sec : {11, 10}) {
        const auto s = Second(sec * 3.0f - 40.0f, -sec * 50.0f);
        ASSERT_EQ(log.AppendAt(s.data(), 2, 128, positions[sec], 0), 1);
    }
    ASSERT_EQ(log.Close(), 1);
    ASSERT_EQ(log.WaitForFiles(), 1);
    ExpectEdfLibReads(dir.file(log.GetEdfFileName()), LocalTime(2019, 3, 7, 10, 20, 30), "TQR27012345_ON", eeg,
                      emg);
}
