#pragma once
// One recording, with a thread of its own that owns its files. The window's thread hands it
// each second (into the recording's copy) and each late second, asks it to close, to try
// again when it is held, or to write it into another folder, and goes on at once: the
// thread does the disk work however long the medium takes, and reports what the window must
// know through the reports line. Seconds the medium has not taken yet wait in the copy and
// go out together in the next round.

#include "recording/RecordingCopy.h"
#include "recording/RecordingFiles.h"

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
               std::shared_ptr<CRecordingReports> reports);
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
    // Stops the thread after what it is doing now; nothing it has not written is written.
    void GiveUp();

    // Its files are closed whole, or it had nothing to keep: the thread ends.
    bool IsFinished() const;
    // Its files could not be written, after it was closed; they wait for Retry.
    bool IsHeld() const;
    bool HasFailed() const;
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

    const unsigned m_number;
    const sRecordingSpec m_spec;
    const std::shared_ptr<CRecordingCopy> m_copy;
    const std::shared_ptr<CRecordingReports> m_reports;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::size_t> m_replaced;
    std::size_t m_brought = 0;
    bool m_closing = false;
    bool m_retry = false;
    std::optional<std::string> m_folder;
    bool m_givenUp = false;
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
