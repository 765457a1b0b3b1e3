#pragma once
// The recording manager: holds the saved-file settings (output folder, file types, naming
// mode, the user's two file names) and, during a measurement, the running recording. It
// collects the samples of each second and hands every whole second to the recording;
// operations return 1 for success and 0 for failure.
//
// A recording's files have one owner, a thread of the recording's own (CRecording): it makes,
// writes, syncs, puts back and closes them from the recording's copy of every second (1 KB a
// second), so that a slow, hung or network folder never holds up the caller, which is the
// window's thread. Every second reaches the disk before the EDF header counts it; a file
// taken from its folder, or whose write or sync failed, is written again whole from the
// copy; a recording that cannot be written is held in memory and tried again every few
// seconds on its own, at every Close, at every Open, at RetryHeld, and in the folder that
// SetFolder names, until it can be. A recording whose medium does not answer any more is
// written whole into the folder picked for it by another thread. What goes wrong comes back
// later as a report (SetReportSink), once per recording.

#include "recording/Clock.h"
#include "recording/Recording.h"
#include "recording/RecordingPath.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CWaveLog {
public:
    // File type bits.
    static constexpr int kEdf = kEdfFileType;
    static constexpr int kCsv = kCsvFileType;
    // Samples of each channel in one record: one second.
    static constexpr int kRecordSamples = 128;

    // defaultFolder is the output folder until SetFolder changes it (the program passes its
    // documents folder + "/" + the product name). The clock gives the start time of each
    // recording: its file names and the EDF header's start date and time.
    explicit CWaveLog(std::string defaultFolder, WallClock clock = SystemWallClock);
    // Waits for the recordings still being written (give them up first to not wait); held
    // recordings are given up.
    virtual ~CWaveLog();
    CWaveLog(const CWaveLog&) = delete;
    CWaveLog& operator=(const CWaveLog&) = delete;

    // Where the recordings report, from their own threads: a failure of a recording (error 12,
    // its files could not be made; 13, its data could not be saved), once each, and a change
    // that shows in IsFinishing or IsHeld (error 0). The sink must only take the report (post
    // it to the window, say): it runs on a recording's thread. nullptr cuts the line.
    void SetReportSink(std::function<void(const sRecordingReport&)> sink);

    // Starts a recording, after closing the running one: its thread makes the folder (with its
    // parents) and the files of the chosen types at once. The recording starts the second
    // before the clock's time, or secondsEarlier seconds before that when its first second
    // arrived that much earlier. Every file is made new: a recording never writes into a
    // file it did not make. An automatic name that is taken gives way to the next free one of
    // the same stem ("<stem>_2", "<stem>_3", ...), the EDF and CSV file keeping one stem; a
    // user's name that is taken refuses the recording (report 12), unless PermitReplacing
    // allowed that very file to go. Returns 1; whatever fails comes as a report.
    virtual int Open(int secondsEarlier = 0);
    // What stands under the user's name of the file type (kEdf or kCsv) now; nothing when
    // the name is free. The window reads it before it asks whether to replace it.
    std::optional<sFileIdentity> UserFileAt(int fileType) const;
    // The user agreed to replace these files, as UserFileAt named them when the question was
    // asked: the next Open removes each, if it is still the same file then, before making
    // its own. Anything else under those names is left alone. Each Open uses up the
    // permission.
    void PermitReplacing(std::optional<sFileIdentity> edf, std::optional<sFileIdentity> csv);
    // The start of the recording as the last Open decided it (its file names and the EDF
    // header's start date and time).
    std::time_t GetStartTime() const { return m_start; }
    // Hands the running recording over to be finished: its thread brings every second to the
    // disk and closes the files, removing those of a recording that holds nothing, or holds
    // them where they cannot be written. The held recordings are tried again too. Returns 1.
    virtual int Close();
    // Keeps the receiver name for the file headers (EDF recording field, CSV machine type):
    // of the running recording, when it has no second yet, and of the ones that follow.
    void SetRecorderName(const char* name);
    // Takes count EEG values followed by count EMG values (channels must be 2) and hands one
    // second to the running recording once 128 of each are pending; later values stay
    // pending. With no file chosen (RecordsFiles false) it keeps nothing and returns 1.
    // 0, with the pending values dropped, for values that are not two channels, or when no
    // recording is running.
    virtual int Append(const float* samples, unsigned channels, int count);
    // Puts the first 128 EEG and 128 EMG values of samples (count values per channel) in place
    // of the second whose record starts at edfPosition and whose rows start at csvPosition
    // (as GetEdfLength and GetCsvLength gave them); pending values stay as they are. 0 when
    // no stored second starts there.
    int AppendAt(const float* samples, unsigned channels, int count, std::uint64_t edfPosition,
                 std::uint64_t csvPosition);
    // Length in bytes that the running recording's file of that type has once it holds every
    // second handed over: 0 when it holds none, or the type is not recorded.
    std::uint64_t GetEdfLength() const;
    std::uint64_t GetCsvLength() const;

    // The number of the running recording, which its reports carry; 0 when none runs.
    unsigned OpenRecording() const;
    // Whether a closed recording is still being written, or is held.
    bool IsFinishing();
    // Whether a closed recording could not be written and waits (see RetryHeld).
    bool IsHeld();
    // Tries the held recordings again.
    void RetryHeld();
    // Writes each closed recording whose medium has not answered for a while into the folder
    // picked for it (by SetFolder) while it was still being written, where one was. For the
    // window to call every little while: a medium that stops answering cannot say so.
    void TakeOverStuck();
    // How long the recordings wait on their own (tests shorten it).
    void SetTimes(const sRecordingTimes& times) { m_times = times; }
    // Stops every recording's thread after what it is doing now: what is not written yet is
    // lost. For the end of the program, once the user has agreed.
    void GiveUp();
    // Waits until every recording's thread has done what it was handed (tests and benchmarks,
    // never the window). 0 when a recording has failed and is not whole on the disk now.
    int WaitForFiles();

    std::string GetFolder() const { return m_folder; }
    // Also the folder that the held recordings are written into from now on (tried at once),
    // and those whose medium does not answer any more: they are written whole into it by a
    // thread of their own, and the one that waits on the medium is left to finish its
    // own files quietly, should the medium ever answer.
    void SetFolder(const std::string& folder);
    int GetFileTypes() const { return m_fileTypes; }
    // Whether the file types choose any file: only the EDF and CSV bits count, so a stored
    // value with neither means no files, as 0 does.
    bool RecordsFiles() const { return (m_fileTypes & (kEdf | kCsv)) != 0; }
    void SetFileTypes(int types) { m_fileTypes = types; }
    int GetNamingMode() const { return m_namingMode; }
    void SetNamingMode(int mode) { m_namingMode = mode; }
    // With automatic names, the names the last recording's files were made under.
    std::string GetEdfFileName() const;
    void SetEdfFileName(const std::string& name) { m_edfFileName = name; }
    std::string GetCsvFileName() const;
    void SetCsvFileName(const std::string& name) { m_csvFileName = name; }

private:
    // The files' lengths for the seconds handed over.
    std::uint64_t CsvHeaderBytes() const;
    // Ends the threads of the finished recordings and forgets them.
    void Reap();
    // Takes the names of the last automatic recording's files where they changed.
    void TakeNames() const;
    std::vector<std::shared_ptr<CRecording>> Recordings() const;
    // Puts a recording that takes over in place of this closed one, writing into folder.
    void TakeOver(std::shared_ptr<CRecording>& recording, const std::string& folder);
    int Fail();
    void ClearPending();

    std::vector<float> m_pendingEeg;
    std::vector<float> m_pendingEmg;
    std::string m_folder;
    int m_fileTypes = kEdf;
    int m_namingMode = 1;
    mutable std::string m_edfFileName;
    mutable std::string m_csvFileName;
    std::string m_recorderId;
    std::optional<sFileIdentity> m_replaceEdf;
    std::optional<sFileIdentity> m_replaceCsv;
    WallClock m_clock;
    std::time_t m_start = 0;

    std::shared_ptr<CRecordingReports> m_reports = std::make_shared<CRecordingReports>();
    sRecordingTimes m_times;
    // The running recording, its file types and seconds; the closed ones not finished yet.
    std::shared_ptr<CRecording> m_open;
    int m_openTypes = 0;
    std::uint64_t m_openSeconds = 0;
    std::vector<std::shared_ptr<CRecording>> m_closed;
    unsigned m_lastNumber = 0;
    // The recording whose file names the name settings follow (automatic names), and the
    // version of its names last taken.
    mutable std::shared_ptr<CRecording> m_named;
    mutable unsigned m_namesTaken = 0;
};
