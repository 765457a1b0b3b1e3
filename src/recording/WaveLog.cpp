// The recording manager: settings, starting and closing recordings, and the recordings being
// finished or held.

#include "recording/WaveLog.h"

#include "recording/DeviceName.h"

#include <algorithm>
#include <utility>

// An empty clock falls back to SystemWallClock, so Open can always call m_clock.
CWaveLog::CWaveLog(std::string defaultFolder, WallClock clock)
    : m_folder(std::move(defaultFolder)), m_clock(clock ? std::move(clock) : WallClock(SystemWallClock))
{
}

CWaveLog::~CWaveLog()
{
    // The sink is cut before anything is waited on, so no recording's thread reports to it while
    // the manager is being destroyed.
    m_reports->Set(nullptr);
    // Close moves the running recording into m_closed, so the loop below waits for it as well.
    Close();
    for (const std::shared_ptr<CRecording>& recording : m_closed) {
        // A held recording waits for a retry that can no longer come.
        recording->WaitUntilSettled();
        if (recording->IsHeld())
            recording->GiveUp();
        else
            recording->Join();
    }
}

void CWaveLog::SetReportSink(std::function<void(const sRecordingReport&)> sink)
{
    m_reports->Set(std::move(sink));
}

int CWaveLog::Open(int secondsEarlier)
{
    Close();
    ClearPending();
    // One clock reading names the files and dates the EDF header, so the two always agree.
    const std::time_t now = m_clock() - std::max(secondsEarlier, 0);
    m_start = now - 1;
    sRecordingSpec spec;
    spec.folder = m_folder;
    // Only the EDF and CSV bits reach the recording; any other bit of m_fileTypes is ignored here.
    spec.fileTypes = m_fileTypes & (kEdf | kCsv);
    spec.automaticNames = m_namingMode == 1;
    spec.edfName = m_edfFileName;
    spec.csvName = m_csvFileName;
    spec.start = m_start;
    // std::exchange empties the permission, so it is used up by this Open whether or not a file is
    // replaced.
    spec.replaceEdf = std::exchange(m_replaceEdf, std::nullopt);
    spec.replaceCsv = std::exchange(m_replaceCsv, std::nullopt);
    if (spec.automaticNames) {
        // The names the files take unless another file has them; the recording's thread tells
        // the names it really made.
        const std::string stem = AutomaticFileStem(m_start);
        if (spec.fileTypes & kEdf)
            m_edfFileName = stem + ".edf";
        if (spec.fileTypes & kCsv)
            m_csvFileName = stem + ".csv";
    }
    // The copy is dated now, which is one second later than m_start.
    auto copy = std::make_shared<CRecordingCopy>(now);
    copy->SetRecorderId(m_recorderId);
    // The number is raised before use, so the first recording is 1 and 0 stays free to mean "none"
    // in OpenRecording.
    m_open = std::make_shared<CRecording>(++m_lastNumber, std::move(spec), std::move(copy), m_reports, m_times);
    // The types are fixed for this recording, so a later SetFileTypes does not change how Append,
    // AppendAt and the lengths treat it.
    m_openTypes = m_fileTypes & (kEdf | kCsv);
    m_openSeconds = 0;
    if (m_namingMode == 1) {
        m_named = m_open;
        // With the version reset to 0, TakeNames picks up this recording's first names as soon as
        // its version differs from 0.
        m_namesTaken = 0;
    }
    m_open->Start();
    return 1;
}

std::optional<sFileIdentity> CWaveLog::UserFileAt(int fileType) const
{
    // Any type other than kCsv is looked up under the EDF name, in the current folder.
    return FileIdentityAt(RecordingFilePath(m_folder, fileType == kCsv ? m_csvFileName : m_edfFileName));
}

void CWaveLog::PermitReplacing(std::optional<sFileIdentity> edf, std::optional<sFileIdentity> csv)
{
    m_replaceEdf = std::move(edf);
    m_replaceCsv = std::move(csv);
}

int CWaveLog::Close()
{
    ClearPending();
    if (m_open) {
        m_open->Close();
        m_closed.push_back(std::exchange(m_open, nullptr));
        m_openTypes = 0;
        m_openSeconds = 0;
    }
    // This runs on every Close, even when no recording was running.
    RetryHeld();
    return 1;
}

void CWaveLog::SetRecorderName(const char* name)
{
    m_recorderId = DeviceNameBytes(name);
    if (m_open)
        m_open->Copy().SetRecorderId(m_recorderId);
}

unsigned CWaveLog::OpenRecording() const
{
    return m_open ? m_open->Number() : 0;
}

void CWaveLog::Reap()
{
    // Only finished recordings are joined and dropped. The named one gives up its final names
    // before m_named lets go of it.
    std::erase_if(m_closed, [this](const std::shared_ptr<CRecording>& recording) {
        if (!recording->IsFinished())
            return false;
        recording->Join();
        if (recording == m_named) {
            TakeNames();
            m_named.reset();
        }
        return true;
    });
}

bool CWaveLog::IsFinishing()
{
    // Reaping first keeps finished recordings from counting as still finishing.
    Reap();
    return !m_closed.empty();
}

bool CWaveLog::IsHeld()
{
    return std::any_of(m_closed.begin(), m_closed.end(), [](const auto& r) { return r->IsHeld(); });
}

void CWaveLog::RetryHeld()
{
    for (const std::shared_ptr<CRecording>& recording : m_closed)
        recording->Retry();
}

void CWaveLog::SetFolder(const std::string& folder)
{
    m_folder = folder;
    // The element is taken by reference so that TakeOver can put the successor in its slot.
    for (std::shared_ptr<CRecording>& recording : m_closed) {
        if (recording->IsStuck())
            TakeOver(recording, folder);
        else
            recording->Retry(&folder);
    }
}

void CWaveLog::TakeOverStuck()
{
    for (std::shared_ptr<CRecording>& recording : m_closed)
        if (const std::optional<std::string> folder = recording->PickedFolder(); folder && recording->IsStuck())
            TakeOver(recording, *folder);
}

// What the recording handed over writes once its medium answers again stays in its own files
// there: the one that takes over makes files of its own.
void CWaveLog::TakeOver(std::shared_ptr<CRecording>& recording, const std::string& folder)
{
    // The successor is made before the old recording is handed over. Names are taken from the old
    // one before m_named moves on, so its last names stay until the successor reports its own.
    std::shared_ptr<CRecording> next = recording->Successor(folder);
    recording->HandOver();
    if (recording == m_named) {
        TakeNames();
        m_named = next;
        m_namesTaken = 0;
    }
    recording = std::move(next);
    recording->Start();
}

void CWaveLog::GiveUp()
{
    // Recordings() includes the running one. Every reference is dropped afterwards, m_named too,
    // so TakeNames stops following a recording that was given up.
    for (const std::shared_ptr<CRecording>& recording : Recordings())
        recording->GiveUp();
    m_open.reset();
    m_closed.clear();
    m_named.reset();
}

std::vector<std::shared_ptr<CRecording>> CWaveLog::Recordings() const
{
    std::vector<std::shared_ptr<CRecording>> all = m_closed;
    if (m_open)
        all.push_back(m_open);
    return all;
}

int CWaveLog::WaitForFiles()
{
    // Waits first, then takes names and reaps. Returns 0 if the running recording failed or a
    // closed one is still held.
    for (const std::shared_ptr<CRecording>& recording : Recordings())
        recording->WaitUntilSettled();
    TakeNames();
    Reap();
    const bool failed = (m_open && m_open->HasFailed()) || IsHeld();
    return failed ? 0 : 1;
}

void CWaveLog::TakeNames() const
{
    // Comparing versions skips the work when nothing changed. The fields are mutable so that the
    // const getters can refresh them.
    if (!m_named || m_named->NamesVersion() == m_namesTaken)
        return;
    m_namesTaken = m_named->NamesVersion();
    const std::string edf = m_named->NameOf(kEdf), csv = m_named->NameOf(kCsv);
    // The name of a type that is not recorded keeps its old value.
    if (!edf.empty())
        m_edfFileName = edf;
    if (!csv.empty())
        m_csvFileName = csv;
}

std::string CWaveLog::GetEdfFileName() const
{
    TakeNames();
    return m_edfFileName;
}

std::string CWaveLog::GetCsvFileName() const
{
    TakeNames();
    return m_csvFileName;
}

int CWaveLog::Fail()
{
    // Every pending value is dropped, including values added in the same call.
    ClearPending();
    return 0;
}

void CWaveLog::ClearPending()
{
    m_pendingEeg.clear();
    m_pendingEmg.clear();
}
