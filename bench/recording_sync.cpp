// What bringing every recorded second to the disk costs, and who pays for it. In a folder
// (default: a new temporary one), for a number of seconds (default 20), one second handed
// over every interval (default 1000 ms):
//   - the window thread's share of each second: the wall and CPU time of the recording
//     manager's Append on the calling thread, which is all the window's thread spends on it,
//     and of Close at the stop;
//   - the recording's own thread: how long after the stop its files are whole on the disk;
//   - the disk round of one second alone (the CSV rows and the EDF record written and synced,
//     then the EDF header counting them written and synced), as the recording's thread runs it;
//   - the memory that seconds waiting for a slow medium take, per hour of them.
// For a slow medium, run it in a FUSE folder whose syncs wait, for example:
//   tools/fuse-folder/fuse_folder.py /tmp/backing /tmp/slow --sync-delay-ms 3000 &
//   build/release/bench/recording_sync /tmp/slow 20

#include "recording/RecordingFiles.h"
#include "recording/WaveLog.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BenchTiming.h"

namespace {

double ThreadCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Print(const char* what, const sTiming& t)
{
    std::printf("  %-56s median %9.3f ms   worst %9.3f ms\n", what, t.median, t.worst);
}

std::vector<float> BenchSecond()
{
    std::vector<float> second(CRecordingCopy::kSecondValues);
    for (std::size_t i = 0; i < second.size(); ++i)
        second[i] = static_cast<float>(i % 128) - 64.0f;
    return second;
}

// The window's thread: Append once an interval, then Close, while the recording's thread
// writes beside it.
void WindowShare(const std::string& folder, int seconds, int intervalMs)
{
    const std::vector<float> second = BenchSecond();
    CWaveLog log(folder);
    log.SetFileTypes(3);
    log.Open();
    log.SetRecorderName("TQR27012345");
    std::vector<double> wall, cpu;
    for (int s = 0; s < seconds; ++s) {
        const double cpuBefore = ThreadCpuMilliseconds();
        const auto start = BenchClock::now();
        log.Append(second.data(), 2, 128);
        wall.push_back(Milliseconds(BenchClock::now() - start));
        cpu.push_back(ThreadCpuMilliseconds() - cpuBefore);
        std::this_thread::sleep_until(start + std::chrono::milliseconds(intervalMs));
    }
    Print("window thread: Append, wall time per second", Summarise(wall));
    Print("window thread: Append, CPU time per second", Summarise(cpu));
    const auto stop = BenchClock::now();
    log.Close();
    const double closeMs = Milliseconds(BenchClock::now() - stop);
    std::printf("  %-56s %9.3f ms\n", "window thread: Close at the stop", closeMs);
    const int whole = log.WaitForFiles();
    std::printf("  %-56s %9.3f ms%s\n", "recording thread: stop to files whole on the disk",
                Milliseconds(BenchClock::now() - stop), whole == 1 ? "" : "   (failed)");
    for (const std::string& name : {log.GetEdfFileName(), log.GetCsvFileName()})
        std::filesystem::remove(folder + "/" + name);
}

// The recording's thread alone: one round for each second added.
void DiskRound(const std::string& folder, int seconds)
{
    const std::vector<float> second = BenchSecond();
    auto copy = std::make_shared<CRecordingCopy>(std::time(nullptr));
    copy->SetRecorderId("TQR27012345");
    sRecordingSpec spec;
    spec.folder = folder;
    spec.fileTypes = kEdfFileType | kCsvFileType;
    spec.automaticNames = false;
    spec.edfName = "bench-round.edf";
    spec.csvName = "bench-round.csv";
    CRecordingFiles files(spec, copy);
    if (files.Make() != CRecordingFiles::eMade::Made) {
        std::printf("  cannot make the recording files in %s\n", folder.c_str());
        return;
    }
    bool brought = true;
    const std::vector<double> rounds = TimeEach(seconds, [&] {
        copy->AddSecond(second.data());
        brought = files.Bring({}) && brought;
    });
    Print("recording thread: disk round of one second", Summarise(rounds));
    if (!brought || !files.Close())
        std::printf("  the disk failed\n");
    std::filesystem::remove(folder + "/bench-round.edf");
    std::filesystem::remove(folder + "/bench-round.csv");
}

// What an hour of seconds takes in the recording's copy, where they wait for the medium.
void MemoryPerHour()
{
    const std::vector<float> second = BenchSecond();
    const std::size_t before = mallinfo2().uordblks;
    {
        CRecordingCopy copy;
        for (int s = 0; s < 3600; ++s)
            copy.AddSecond(second.data());
        const double megabytes = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        std::printf("  %-56s %9.2f MB\n", "memory of one hour of seconds in the copy", megabytes);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string folder = argc > 1 ? argv[1] : "";
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    const int intervalMs = argc > 3 ? std::atoi(argv[3]) : 1000;
    bool temporary = false;
    if (folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "velquin-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = pattern;
        temporary = true;
    }
    std::printf("recording sync: %d seconds, one every %d ms, in %s\n", seconds, intervalMs, folder.c_str());
    WindowShare(folder, seconds, intervalMs);
    DiskRound(folder, seconds);
    MemoryPerHour();
    if (temporary)
        std::filesystem::remove_all(folder);
    return 0;
}
