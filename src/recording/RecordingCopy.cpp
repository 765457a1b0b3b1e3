/*
 * Holds a recording's seconds, each kSecondValues floats, behind one mutex, so one thread can add
 * or replace seconds while another counts and copies them. Seconds only grow at the end, and the
 * recorder id is fixed once the first arrives.
 */
#include "recording/RecordingCopy.h"

#include <algorithm>

std::string CRecordingCopy::RecorderId() const
{
    std::lock_guard lock(m_mutex);
    return m_recorderId;
}

void CRecordingCopy::SetRecorderId(std::string id)
{
    std::lock_guard lock(m_mutex);
    if (m_seconds.empty())
        m_recorderId = std::move(id);
}

void CRecordingCopy::AddSecond(const float* second)
{
    std::lock_guard lock(m_mutex);
    std::copy_n(second, kSecondValues, m_seconds.emplace_back().begin());
}

bool CRecordingCopy::ReplaceSecond(std::size_t index, const float* second)
{
    std::lock_guard lock(m_mutex);
    if (index >= m_seconds.size())
        return false;
    std::copy_n(second, kSecondValues, m_seconds[index].begin());
    return true;
}

std::size_t CRecordingCopy::Seconds() const
{
    std::lock_guard lock(m_mutex);
    return m_seconds.size();
}

void CRecordingCopy::CopySeconds(std::size_t first, std::size_t count, float* out) const
{
    std::lock_guard lock(m_mutex);
    // Stops at the last stored second, so a range past the end copies only what exists.
    for (std::size_t s = first; s < first + count && s < m_seconds.size(); ++s)
        out = std::copy(m_seconds[s].begin(), m_seconds[s].end(), out);
}
