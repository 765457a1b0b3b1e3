// The EDF header: how a header is filled for writing and how the getters read it.

#include "recording/DeviceName.h"
#include "recording/EdfFields.h"
#include "recording/EdfFile.h"

#include <cstdio>
#include <cstring>

using namespace edf;

namespace {

// Values that every header of the program carries, EEG first.
constexpr const char* kLabels[2] = {"EEG", "EMG"};
// Indexed by signal like kLabels. FillFields writes entry s into signal s's dimension field, and
// GetEegDimension and GetEmgDimension read it back trimmed.
constexpr const char* kDimensions[2] = {"uV", "uV"};
constexpr const char* kPrefilters[2] = {"HP:0.3Hz LP:40Hz", "HP:0.3Hz LP:44Hz"};

// "dd.mm.yy" or "hh.mm.ss" of three numbers.
std::string TwoDigitTriple(int a, int b, int c)
{
    // The tm fields and tm_year % 100 keep each value to two digits, so the text is 8 characters:
    // 9, 7, 30 gives "09.07.30".
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", a, b, c);
    return text;
}

// Reads three numbers separated by points from an 8-character date or time field.
bool ReadTriple(const char* header, Field f, int& a, int& b, int& c)
{
    // Zeroed and one byte longer than the 8-character field, so sscanf always sees a terminated
    // copy.
    char text[9] = {};
    std::memcpy(text, header + f.offset, f.width);
    // Only three parsed numbers count. %02d takes at most two digits each, so "12.30.45" gives 12,
    // 30, 45, and a blank field fails.
    return std::sscanf(text, "%02d.%02d.%02d", &a, &b, &c) == 3;
}

}  // namespace

// An empty clock falls back to SystemWallClock, so FillHeader can always call m_clock.
CEdfFile::CEdfFile(const std::string& path, unsigned flags, WallClock clock)
    : CFile(path, flags), m_clock(clock ? std::move(clock) : WallClock(SystemWallClock))
{
}

void CEdfFile::SetDeviceName(const char* name)
{
    // FillFields later keeps only the printable ASCII prefix of these bytes, at most 11
    // characters.
    m_deviceName = DeviceNameBytes(name);
}

void CEdfFile::FillHeader(Header& image, std::uint64_t recordCount, int samplesPerRecord) const
{
    // One reading of the clock gives both start fields, so they always name the same second.
    const bool startMissing = image[kStartDate.offset] == '\0';
    // The clock is read only when the image has no start yet. Otherwise the start already in the
    // image stays and 0 is never used.
    const std::time_t reading = startMissing ? m_clock() : 0;
    FillFields(image, m_deviceName, startMissing ? &reading : nullptr, recordCount, samplesPerRecord);
}

std::array<char, kEdfHeaderBytes> CEdfFile::OwnHeader(const std::string& deviceName, std::time_t clockReading,
                                                      std::uint64_t recordCount, int samplesPerRecord)
{
    // All zero, so FillFields takes the start fields from clockReading.
    Header image{};
    FillFields(image, deviceName, &clockReading, recordCount, samplesPerRecord);
    return image;
}

void CEdfFile::FillFields(Header& image, const std::string& deviceName, const std::time_t* clockReading,
                          std::uint64_t recordCount, int samplesPerRecord)
{
    char* h = image.data();
    PutField(h, kVersion, "0");
    PutField(h, kPatient, "");
    // At most 11 printable ASCII characters of the name, then "_ON". GetRecordingId reads back
    // only those first 11 characters.
    PutField(h, kRecording, PrintableAsciiPrefix(deviceName, 11) + "_ON");
    if (clockReading) {
        // The start is one second before the reading: a reading at 10:00:00 local time gives the
        // start 09:59:59.
        const std::time_t start = *clockReading - 1;
        std::tm local{};
        localtime_r(&start, &local);
        // tm_mon counts from 0 and tm_year from 1900, so the month gets +1 and the year keeps its
        // last two digits, which GetStartDateTime maps back.
        PutField(h, kStartDate, TwoDigitTriple(local.tm_mday, local.tm_mon + 1, local.tm_year % 100));
        PutField(h, kStartTime, TwoDigitTriple(local.tm_hour, local.tm_min, local.tm_sec));
    }
    PutField(h, kHeaderBytes, static_cast<long long>(kEdfHeaderBytes));
    PutField(h, kReserved, "");
    // HeaderFor passes the count of whole records in the file, so this field matches the file's
    // length.
    PutField(h, kRecordCount, static_cast<long long>(recordCount));
    PutField(h, kRecordDuration, 1LL);
    PutField(h, kSignalCount, 2LL);
    for (int s = 0; s < 2; ++s) {
        PutField(h, OfSignal(kLabel, s), kLabels[s]);
        PutField(h, OfSignal(kTransducer, s), kLabels[s]);
        PutField(h, OfSignal(kDimension, s), kDimensions[s]);
        // Each signal's physical range is symmetric around zero. kOwnPhysicalMax[s] is also the
        // scale EncodeRecords uses for that signal's samples.
        PutField(h, OfSignal(kPhysicalMin, s), static_cast<long long>(-kOwnPhysicalMax[s]));
        PutField(h, OfSignal(kPhysicalMax, s), static_cast<long long>(kOwnPhysicalMax[s]));
        PutField(h, OfSignal(kDigitalMin, s), static_cast<long long>(kOwnDigitalMin));
        PutField(h, OfSignal(kDigitalMax, s), static_cast<long long>(kOwnDigitalMax));
        PutField(h, OfSignal(kPrefilter, s), kPrefilters[s]);
        // Both signals get the same number of samples per record.
        PutField(h, OfSignal(kSamplesPerRecord, s), static_cast<long long>(samplesPerRecord));
        PutField(h, OfSignal(kSignalReserved, s), "");
    }
}

std::string CEdfFile::GetRecordingId() const
{
    // Only the first 11 bytes of the recording field, where the device name's prefix sits before
    // "_ON".
    return TrimmedLatin1(FieldText(m_header.data(), Field{kRecording.offset, 11}));
}

std::time_t CEdfFile::GetStartDateTime() const
{
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadTriple(m_header.data(), kStartDate, day, month, year)
        || !ReadTriple(m_header.data(), kStartTime, hour, minute, second))
        return 0;
    // A negative year is refused before the century is added.
    if (year < 0)
        return 0;
    // Two-digit years: 85-99 are 1985-1999, the rest 2000-2084.
    year += year >= 85 ? 1900 : 2000;
    // Day 31 passes for every month; mktime then normalizes, so 31.04 becomes the first of May.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0
        || minute > 59 || second < 0 || second > 59)
        return 0;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime decide whether daylight saving applies at that local time.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // mktime's failure value -1 becomes 0, the same result as an unreadable field.
    return t == static_cast<std::time_t>(-1) ? 0 : t;
}

int CEdfFile::GetRecordCount() const
{
    // Like the other numeric getters, this reads the image last read by ReadSignal, not the header
    // last written.
    return ParseLeadingInt(FieldText(m_header.data(), kRecordCount));
}

int CEdfFile::GetRecordDuration() const
{
    return ParseLeadingInt(FieldText(m_header.data(), kRecordDuration));
}

int CEdfFile::GetSignalCount() const
{
    return ParseLeadingInt(FieldText(m_header.data(), kSignalCount));
}

std::string CEdfFile::GetEegDimension() const
{
    return TrimmedLatin1(FieldText(m_header.data(), OfSignal(kDimension, 0)));
}

std::string CEdfFile::GetEmgDimension() const
{
    return TrimmedLatin1(FieldText(m_header.data(), OfSignal(kDimension, 1)));
}

int CEdfFile::GetEegPhysicalMax() const
{
    return ParseLeadingInt(FieldText(m_header.data(), OfSignal(kPhysicalMax, 0)));
}

int CEdfFile::GetEmgPhysicalMax() const
{
    return ParseLeadingInt(FieldText(m_header.data(), OfSignal(kPhysicalMax, 1)));
}

int CEdfFile::GetEegDigitalMax() const
{
    return ParseLeadingInt(FieldText(m_header.data(), OfSignal(kDigitalMax, 0)));
}

int CEdfFile::GetEmgDigitalMax() const
{
    return ParseLeadingInt(FieldText(m_header.data(), OfSignal(kDigitalMax, 1)));
}

int CEdfFile::GetEegSamplesPerRecord() const
{
    return ParseLeadingInt(FieldText(m_header.data(), OfSignal(kSamplesPerRecord, 0)));
}

int CEdfFile::GetEmgSamplesPerRecord() const
{
    return ParseLeadingInt(FieldText(m_header.data(), OfSignal(kSamplesPerRecord, 1)));
}
