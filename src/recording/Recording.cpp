#include "recording/Recording.h"

#include <utility>

void CRecordingReports::Set(std::function<void(const sRecordingReport&)> sink)
{
    std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
}

void CRecordingReports::Post(const sRecordingReport& report)
{
    std::lock_guard lock(m_mutex);
    if (m_sink)
        m_sink(report);
}

CRecording::CRecording(unsigned number, sRecordingSpec spec, std::shared_ptr<CRecordingCopy> copy,
                       std::shared_ptr<CRecordingReports> reports, sRecordingTimes times)
    : m_number(number), m_spec(std::move(spec)), m_copy(std::move(copy)), m_reports(std::move(reports)),
      m_times(times), m_answered(std::chrono::steady_clock::now().time_since_epoch().count())
{
}

CRecording::~CRecording()
{
    if (m_thread.joinable()) {
        // The last owner may be the thread itself, of a recording given up.
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
}

void CRecording::Start()
{
    // The thread keeps the recording for as long as it runs, also once given up.
    m_thread = std::thread([self = shared_from_this()] { self->Run(); });
}

void CRecording::SecondsAdded()
{
    std::lock_guard lock(m_mutex);
    m_changed.notify_all();
}

void CRecording::SecondReplaced(std::size_t index)
{
    std::lock_guard lock(m_mutex);
    m_replaced.push_back(index);
    m_changed.notify_all();
}

void CRecording::Close()
{
    std::lock_guard lock(m_mutex);
    m_closing = true;
    m_changed.notify_all();
}

void CRecording::Retry(const std::string* folder)
{
    std::lock_guard lock(m_mutex);
    m_retry = true;
    if (folder)
        m_folder = *folder;
    m_changed.notify_all();
}

void CRecording::GiveUp()
{
    {
        std::lock_guard lock(m_mutex);
        m_givenUp = true;
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.detach();
}

void CRecording::HandOver()
{
    {
        std::lock_guard lock(m_mutex);
        m_handedOver = true;
    }
    if (m_thread.joinable())
        m_thread.detach();
}

bool CRecording::IsFinished() const
{
    std::lock_guard lock(m_mutex);
    return m_finished;
}

bool CRecording::IsHeld() const
{
    std::lock_guard lock(m_mutex);
    return m_held;
}

bool CRecording::HasFailed() const
{
    std::lock_guard lock(m_mutex);
    return m_failed;
}

bool CRecording::IsStuck() const
{
    // Read under the lock, so that a turn that has just begun counts from its own start.
    std::lock_guard lock(m_mutex);
    const std::chrono::steady_clock::time_point answered{std::chrono::steady_clock::duration(m_answered.load())};
    return m_busy && !m_finished && !m_givenUp && !m_handedOver
           && std::chrono::steady_clock::now() - answered >= m_times.stuckAfter;
}

std::optional<std::string> CRecording::PickedFolder() const
{
    std::lock_guard lock(m_mutex);
    return m_folder;
}

std::shared_ptr<CRecording> CRecording::Successor(const std::string& folder) const
{
    sRecordingSpec spec = m_spec;
    spec.folder = folder;
    auto next = std::make_shared<CRecording>(m_number, std::move(spec), m_copy, m_reports, m_times);
    std::lock_guard lock(m_mutex);
    next->m_takesOver = true;
    next->m_edfName = m_edfName;
    next->m_csvName = m_csvName;
    next->m_failed = next->m_closing = true;
    return next;
}

bool CRecording::IsLetGo() const
{
    std::lock_guard lock(m_mutex);
    return m_givenUp || m_handedOver;
}

void CRecording::Answered()
{
    m_answered = std::chrono::steady_clock::now().time_since_epoch().count();
}

std::string CRecording::NameOf(int fileType) const
{
    std::lock_guard lock(m_mutex);
    return fileType == kCsvFileType ? m_csvName : m_edfName;
}

unsigned CRecording::NamesVersion() const
{
    std::lock_guard lock(m_mutex);
    return m_namesVersion;
}

void CRecording::WaitUntilSettled() const
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_reporting && (m_finished || m_givenUp || (!m_busy && !HasWork())); });
}

void CRecording::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool CRecording::HasWork() const
{
    if (m_finished)
        return false;
    if (m_held)
        return m_retry || m_folder.has_value();
    if (m_closing)
        return true;
    if (m_failed || m_refused)
        return false;
    return !m_replaced.empty() || m_copy->Seconds() > m_brought;
}

void CRecording::TakeNames(const CRecordingFiles& files)
{
    std::string edf = files.NameOf(kEdfFileType), csv = files.NameOf(kCsvFileType);
    if (edf != m_edfName || csv != m_csvName) {
        m_edfName = std::move(edf);
        m_csvName = std::move(csv);
        ++m_namesVersion;
    }
}

// Each turn takes what the window has handed over since the last one, does the disk work
// with the lock released, and reports what changed: a failure once, and the end of the
// recording or its being held. Reports go out with the lock released, once the state they
// tell of is set. A held recording takes a turn on its own every little while too.
void CRecording::Run()
{
    CRecordingFiles files(m_spec, m_copy, [this] { Answered(); }, [this] { return IsLetGo(); });
    // A recording that takes over starts closed, under the names it was given.
    const CRecordingFiles::eMade made = m_takesOver ? files.TakeOver(m_edfName, m_csvName) : files.Make();
    std::unique_lock lock(m_mutex);
    if (m_givenUp)
        return;
    TakeNames(files);
    if (made != CRecordingFiles::eMade::Made) {
        m_failed = true;
        m_refused = made == CRecordingFiles::eMade::Refused;
        const bool quiet = m_handedOver;
        lock.unlock();
        if (!quiet)
            m_reports->Post({m_number, 12});
        lock.lock();
    }
    for (;;) {
        m_busy = false;
        m_changed.notify_all();
        const auto ready = [this] { return m_givenUp || HasWork(); };
        if (!m_held)
            m_changed.wait(lock, ready);
        else if (!m_changed.wait_for(lock, m_times.retryHeld, ready))
            m_retry = true;
        if (m_givenUp)
            return;
        m_busy = true;
        Answered();
        const std::vector<std::size_t> replaced = std::exchange(m_replaced, {});
        const bool closing = m_closing;
        const bool held = m_held;
        const bool failed = m_failed;
        m_retry = false;
        const std::optional<std::string> folder = held ? std::exchange(m_folder, std::nullopt) : std::nullopt;
        const std::size_t seen = m_copy->Seconds();
        lock.unlock();

        bool finished = false, nowHeld = held, nowFailed = failed;
        if (m_refused) {
            // Nothing of a refused recording is kept.
            finished = closing;
        } else if (held) {
            finished = files.PutBackHeld(folder ? &*folder : nullptr);
            nowHeld = !finished;
        } else if (closing) {
            finished = files.Close(replaced);
            nowHeld = !finished;
            nowFailed = failed || !finished;
        } else if (!failed) {
            nowFailed = !files.Bring(replaced);
        }

        lock.lock();
        // A recording handed over ends where it would be held, since another holds its seconds.
        if (m_givenUp || (m_handedOver && nowHeld))
            return;
        TakeNames(files);
        m_brought = seen;
        m_held = nowHeld;
        m_failed = nowFailed;
        m_finished = finished;
        // Whoever waits for the thread to settle waits for its reports too.
        const bool quiet = m_handedOver;
        m_reporting = true;
        lock.unlock();
        if (!quiet && nowFailed && !failed)
            m_reports->Post({m_number, 13});
        if (!quiet && (finished || nowHeld != held))
            m_reports->Post({m_number, 0});
        lock.lock();
        m_reporting = false;
        if (finished) {
            m_busy = false;
            m_changed.notify_all();
            return;
        }
    }
}
