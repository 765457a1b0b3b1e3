#pragma once
// The recording's own copy of every second it stored: 128 EEG and then 128 EMG values a
// second (1 KB), with what the file headers need. The files are written from it, by the
// recording's own thread, while the window adds seconds to it; so is a file written again
// whole, from the first second on, wherever the file on disk was taken away or a write
// failed: the open file itself cannot be trusted for that, since on network and FUSE folders
// a file removed on the far side reads as empty. Safe to use from several threads.

#include <array>
#include <cstddef>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>

class CRecordingCopy {
public:
    static constexpr std::size_t kSecondValues = 2 * 128;

    // clockReading is the clock's reading that dated the recording (its start is one second
    // before it), as the EDF header takes it.
    explicit CRecordingCopy(std::time_t clockReading = 0) : m_clockReading(clockReading) {}

    std::time_t ClockReading() const { return m_clockReading; }
    // The receiver name bytes the headers carry. Set before the first second: the CSV file
    // takes them with its first row, so they stay as they are from then on.
    std::string RecorderId() const;
    void SetRecorderId(std::string id);

    // Adds one second: 128 EEG values, then 128 EMG values.
    void AddSecond(const float* second);
    // Puts a late second in place of the stored second index; false when there is none.
    bool ReplaceSecond(std::size_t index, const float* second);
    std::size_t Seconds() const;
    // Copies the values of count seconds from first on, each EEG then EMG, to out.
    void CopySeconds(std::size_t first, std::size_t count, float* out) const;

private:
    const std::time_t m_clockReading;
    mutable std::mutex m_mutex;
    std::string m_recorderId;
    // One block a second, so that a long night grows without ever being copied whole.
    std::deque<std::array<float, kSecondValues>> m_seconds;
};
