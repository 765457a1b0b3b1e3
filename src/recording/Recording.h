#pragma once
// One recording, with a thread of its own that owns its files. The window's thread hands it
// each second (into the recording's copy) and each late second, asks it to close, to try
// again when it is held, or to write it into another folder, and goes on at once: the
// thread does the disk work however long the medium takes, and reports what the window must
// know through the reports line. Seconds the medium has not taken yet wait in the copy and
// go out together in the next round.

#include "recording/RecordingCopy.h"
#include "recording/RecordingFiles.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct sRecordingReport {
    // The recording's number, as CWaveLog::OpenRecording gave it.
    unsigned recording = 0;
    // 12: its files could not be made; 13: its data could not be saved (each once per
    // recording); 0: it was written whole, or it is held now.
    int error = 0;
};

// How long a recording waits on its own.
struct sRecordingTimes {
    // Between tries of a held recording's files, so that it reaches a medium that can take it
    // again (room made, the medium back) with nobody at the computer.
    std::chrono::milliseconds retryHeld{5000};
    // A medium that has not answered a write or sync of the files for this long may never
    // answer again (a share whose server has gone): a folder the user picks then takes the
    // recording.
    std::chrono::milliseconds stuckAfter{10000};
};

// Where the recordings' threads send their reports: one function, set from the window's
// thread and called from theirs. Once cut (set to nothing), nothing reaches it any more.
class CRecordingReports {
public:
    void Set(std::function<void(const sRecordingReport&)> sink);
    void Post(const sRecordingReport& report);

private:
    std::mutex m_mutex;
    std::function<void(const sRecordingReport&)> m_sink;
};

class CRecording : public std::enable_shared_from_this<CRecording> {
public:
    CRecording(unsigned number, sRecordingSpec spec, std::shared_ptr<CRecordingCopy> copy,
               std::shared_ptr<CRecordingReports> reports, sRecordingTimes times = {});
    ~CRecording();
    CRecording(const CRecording&) = delete;
    CRecording& operator=(const CRecording&) = delete;

    // Starts the thread: it makes the files at once.
    void Start();
    unsigned Number() const { return m_number; }
    CRecordingCopy& Copy() { return *m_copy; }

    // The window's requests; each returns at once.
    void SecondsAdded();
    void SecondReplaced(std::size_t index);
    void Close();
    // Tries the held files again, in folder where one is given (also for later, should the
    // recording become held).
    void Retry(const std::string* folder = nullptr);
    // Stops the thread after what it is doing now; nothing it has not written is written, and
    // nothing is reported any more.
    void GiveUp();
    // Another recording takes over this one's seconds (Successor): its thread finishes what it
    // can of the files it has open once its medium answers again, quietly, makes none anew,
    // and ends where it would be held.
    void HandOver();
    // A recording that takes over this one's seconds and file names, closed, to write them
    // whole into folder once started, under those names or the next free ones of their stems,
    // or to be held there. It tells no failure: this one's, where it had one, was told already.
    std::shared_ptr<CRecording> Successor(const std::string& folder) const;

    // Its files are closed whole, or it had nothing to keep: the thread ends.
    bool IsFinished() const;
    // Its files could not be written, after it was closed; they wait for Retry.
    bool IsHeld() const;
    bool HasFailed() const;
    // A write or sync of its files has not returned for the times' stuckAfter.
    bool IsStuck() const;
    // The folder picked for it (by Retry) that it has not used yet.
    std::optional<std::string> PickedFolder() const;
    // The file name of a type as last made, and a number that changes with the names.
    std::string NameOf(int fileType) const;
    unsigned NamesVersion() const;

    // Waits until the thread has done what it was handed (tests and benchmarks; never the
    // window's thread).
    void WaitUntilSettled() const;
    // Ends the thread of a finished recording.
    void Join();

private:
    void Run();
    // Under the lock: whether the thread has something to do.
    bool HasWork() const;
    void TakeNames(const CRecordingFiles& files);
    // The medium answered: a call to it returned.
    void Answered();
    // Given up or handed over: its thread makes no file any more.
    bool IsLetGo() const;

    const unsigned m_number;
    const sRecordingSpec m_spec;
    const std::shared_ptr<CRecordingCopy> m_copy;
    const std::shared_ptr<CRecordingReports> m_reports;
    const sRecordingTimes m_times;
    // It takes over another recording's files (Successor).
    bool m_takesOver = false;
    std::atomic<std::chrono::steady_clock::rep> m_answered;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::size_t> m_replaced;
    std::size_t m_brought = 0;
    bool m_closing = false;
    bool m_retry = false;
    std::optional<std::string> m_folder;
    bool m_givenUp = false;
    bool m_handedOver = false;
    bool m_busy = true;
    bool m_reporting = false;
    bool m_refused = false;
    bool m_failed = false;
    bool m_held = false;
    bool m_finished = false;
    std::string m_edfName;
    std::string m_csvName;
    unsigned m_namesVersion = 0;
    std::thread m_thread;
};
