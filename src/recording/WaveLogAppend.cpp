// The recording manager: handing seconds to the running recording, and late seconds that
// replace stored ones.

#include "recording/WaveLog.h"

#include "recording/DeviceName.h"
#include "recording/EdfFile.h"
#include "recording/WaveCsvFile.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kRecord = CWaveLog::kRecordSamples;
// Each record is 2 channels × 128 samples × 2 bytes = 512 bytes. Each CSV second is 128 rows × 27
// bytes = 3456 bytes.
constexpr std::uint64_t kEdfRecordBytes = 2 * kRecord * 2;
constexpr std::uint64_t kCsvSecondBytes = kRecord * kCsvRowBytes;

// One second as the recording keeps it: 128 EEG values, then 128 EMG values.
std::array<float, 2 * kRecord> SecondOf(const float* eeg, const float* emg)
{
    std::array<float, 2 * kRecord> second{};
    std::copy_n(eeg, kRecord, second.begin());
    std::copy_n(emg, kRecord, second.begin() + kRecord);
    return second;
}

}  // namespace

int CWaveLog::Append(const float* samples, unsigned channels, int count)
{
    if (!RecordsFiles())
        return 1;
    // A null samples pointer is accepted only when count is 0.
    if (channels != 2 || count < 0 || (count > 0 && !samples))
        return Fail();
    // The caller's buffer holds count EEG values followed by count EMG values.
    m_pendingEeg.insert(m_pendingEeg.end(), samples, samples + count);
    m_pendingEmg.insert(m_pendingEmg.end(), samples + count, samples + 2 * count);
    // Only the EEG size is checked, because both vectors always grow by the same count.
    if (m_pendingEeg.size() < static_cast<std::size_t>(kRecord))
        return 1;
    if (!m_open || m_openTypes == 0)
        return Fail();
    // Each call hands over at most one second. With 100 pending and 200 appended, 300 are pending,
    // one second leaves, and 172 stay for later calls.
    const auto second = SecondOf(m_pendingEeg.data(), m_pendingEmg.data());
    // The second goes into the copy before the thread is told, and m_openSeconds feeds
    // GetEdfLength and GetCsvLength.
    m_open->Copy().AddSecond(second.data());
    m_open->SecondsAdded();
    ++m_openSeconds;
    m_pendingEeg.erase(m_pendingEeg.begin(), m_pendingEeg.begin() + kRecord);
    m_pendingEmg.erase(m_pendingEmg.begin(), m_pendingEmg.begin() + kRecord);
    return 1;
}

int CWaveLog::AppendAt(const float* samples, unsigned channels, int count, std::uint64_t edfPosition,
                       std::uint64_t csvPosition)
{
    if (!RecordsFiles())
        return 1;
    // A late second is always a whole one; anything less cannot replace a record.
    if (channels != 2 || count < kRecord || !samples || !m_open || m_openTypes == 0)
        return 0;
    // The second's place among the stored ones, from the file that is recorded.
    std::uint64_t offset = 0, start = 0, secondBytes = 0;
    // When both types are recorded, the EDF position decides and csvPosition is ignored.
    if (m_openTypes & kEdf) {
        offset = edfPosition;
        start = kEdfHeaderBytes;
        secondBytes = kEdfRecordBytes;
    } else {
        offset = csvPosition;
        start = CsvHeaderBytes();
        secondBytes = kCsvSecondBytes;
    }
    // An EDF offset of kEdfHeaderBytes + 1024 gives index 2, while kEdfHeaderBytes + 100 is off a
    // record boundary and is refused.
    if (offset < start || (offset - start) % secondBytes != 0)
        return 0;
    const std::uint64_t index = (offset - start) / secondBytes;
    // EMG starts count values in, and only the first 128 values of each channel are used.
    const auto second = SecondOf(samples, samples + count);
    if (!m_open->Copy().ReplaceSecond(index, second.data()))
        return 0;
    m_open->SecondReplaced(index);
    return 1;
}

std::uint64_t CWaveLog::CsvHeaderBytes() const
{
    // The header length depends on the running copy's recorder id, cut to its printable ASCII
    // prefix of at most 11 characters. The callers check m_open first.
    return CWaveCsvFile::HeaderLines(PrintableAsciiPrefix(m_open->Copy().RecorderId(), 11), kRecord).size();
}

std::uint64_t CWaveLog::GetEdfLength() const
{
    if (!m_open || !(m_openTypes & kEdf) || m_openSeconds == 0)
        return 0;
    // With 3 seconds the length is kEdfHeaderBytes + 1536.
    return kEdfHeaderBytes + m_openSeconds * kEdfRecordBytes;
}

std::uint64_t CWaveLog::GetCsvLength() const
{
    if (!m_open || !(m_openTypes & kCsv) || m_openSeconds == 0)
        return 0;
    // With 3 seconds the length is the header plus 10368.
    return CsvHeaderBytes() + m_openSeconds * kCsvSecondBytes;
}
