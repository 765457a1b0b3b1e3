// A recording's files: making them, bringing the seconds to the disk, closing them.

#include "recording/RecordingFiles.h"

#include "recording/DeviceName.h"
#include "recording/EdfFile.h"
#include "recording/WaveCsvFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kRecord = 128;
constexpr std::uint64_t kEdfSecondBytes = 2 * kRecord * 2;
constexpr std::uint64_t kCsvSecondBytes = kRecord * kCsvRowBytes;
// Seconds written in one go: a long night written again goes out in pieces of this size.
constexpr std::uint64_t kChunkSeconds = 256;
constexpr unsigned kCreateNew = CFile::modeCreate | CFile::modeCreateNew | CFile::modeReadWrite;

// Removes the file of this recording: only while its path still names it.
void RemoveOwnFile(const CFile& file)
{
    if (file.IsAtPath())
        ::unlink(file.GetFilePath().c_str());
}

}  // namespace

CRecordingFiles::CRecordingFiles(sRecordingSpec spec, std::shared_ptr<const CRecordingCopy> copy,
                                 std::function<void()> answered, std::function<bool()> letGo)
    : m_spec(std::move(spec)), m_copy(std::move(copy)), m_answered(std::move(answered)), m_letGo(std::move(letGo))
{
}

CRecordingFiles::~CRecordingFiles() = default;

void CRecordingFiles::Answered() const
{
    if (m_answered)
        m_answered();
}

sRecordingPlace CRecordingFiles::PlaceOf(const std::string& name, const std::string& stem) const
{
    const std::filesystem::path path(name);
    return {m_spec.folder, name, stem.empty() ? path.stem().string() : stem, path.extension().string()};
}

CRecordingFiles::eMade CRecordingFiles::Make()
{
    // A folder that cannot be made shows up as a file that cannot be made below.
    MakeFolders(m_spec.folder);
    Answered();
    const bool edf = (m_spec.fileTypes & kEdfFileType) != 0;
    const bool csv = (m_spec.fileTypes & kCsvFileType) != 0;
    if (!edf && !csv)
        return eMade::Made;
    if (m_spec.automaticNames) {
        const std::string stem = AutomaticFileStem(m_spec.start);
        for (int number = 1; number <= kLastStemNumber; ++number) {
            const std::string name = NumberedStem(stem, number);
            const eTaken made = MakeFiles(name + ".edf", name + ".csv", stem);
            if (made != eTaken::Taken)
                return made == eTaken::Made ? eMade::Made : eMade::Failed;
        }
        return eMade::Failed;
    }
    if ((edf && !IsPlainFileName(m_spec.edfName, m_spec.folder))
        || (csv && !IsPlainFileName(m_spec.csvName, m_spec.folder))
        // Both writers on one file would destroy each other's data.
        || (edf && csv && m_spec.edfName == m_spec.csvName))
        return eMade::Refused;
    // The file the user agreed to replace goes first; anything that came under the name
    // since the question stays and refuses the recording below.
    const struct {
        bool chosen;
        const std::string& name;
        const std::optional<sFileIdentity>& agreed;
    } files[] = {{edf, m_spec.edfName, m_spec.replaceEdf}, {csv, m_spec.csvName, m_spec.replaceCsv}};
    for (const auto& f : files) {
        const std::string path = RecordingFilePath(m_spec.folder, f.name);
        if (f.chosen && f.agreed && FileIdentityAt(path) == f.agreed && ::unlink(path.c_str()) != 0 && errno != ENOENT)
            return eMade::Refused;
    }
    const eTaken made = MakeFiles(m_spec.edfName, m_spec.csvName, {});
    if (made == eTaken::Taken)
        m_files.clear();
    return made == eTaken::Made ? eMade::Made : made == eTaken::Taken ? eMade::Refused : eMade::Failed;
}

CRecordingFiles::eMade CRecordingFiles::TakeOver(const std::string& edfName, const std::string& csvName)
{
    m_files.clear();
    if (m_copy->Seconds() == 0)
        return eMade::Made;
    const std::string stem = m_spec.automaticNames ? AutomaticFileStem(m_spec.start) : std::string();
    for (const int type : {kCsvFileType, kEdfFileType}) {
        if (!(m_spec.fileTypes & type))
            continue;
        const bool edf = type == kEdfFileType;
        const std::string& given = edf ? edfName : csvName;
        const std::string first = m_spec.automaticNames ? stem + (edf ? ".edf" : ".csv")
                                  : edf                 ? m_spec.edfName
                                                        : m_spec.csvName;
        sFile& file = m_files.emplace_back();
        file.type = type;
        file.place = PlaceOf(given.empty() ? first : given, stem);
    }
    return eMade::Made;
}

// The places are kept whatever happens, so that files that could not be made are made there
// later; a name that is taken leaves nothing of its own behind.
CRecordingFiles::eTaken CRecordingFiles::MakeFiles(const std::string& edfName, const std::string& csvName,
                                                   const std::string& stem)
{
    m_files.clear();
    for (const int type : {kCsvFileType, kEdfFileType}) {
        if (m_spec.fileTypes & type) {
            sFile& file = m_files.emplace_back();
            file.type = type;
            file.place = PlaceOf(type == kEdfFileType ? edfName : csvName, stem);
        }
    }
    // The EDF file is made first, so that a CSV file of another recording under the same
    // name shows up as taken with the EDF file already made.
    std::reverse(m_files.begin(), m_files.end());
    eTaken made = eTaken::Made;
    for (sFile& f : m_files) {
        try {
            f.open = std::make_unique<CFile>(RecordingFilePath(f.place.folder, f.place.name), kCreateNew);
        } catch (const CFileException& e) {
            made = e.Cause() == EEXIST ? eTaken::Taken : eTaken::Failed;
            break;
        }
    }
    std::reverse(m_files.begin(), m_files.end());
    if (made == eTaken::Taken) {
        // The two files of a recording share their name: the one made under a name whose
        // other file is taken goes again.
        for (sFile& f : m_files)
            if (f.open) {
                RemoveOwnFile(*f.open);
                f.open.reset();
            }
    }
    return made;
}

std::string CRecordingFiles::NameOf(int fileType) const
{
    for (const sFile& f : m_files)
        if (f.type == fileType)
            return f.place.name;
    return {};
}

bool CRecordingFiles::Bring(const std::vector<std::size_t>& replaced)
{
    return Bring(replaced, false);
}

// A file taken from its path while the last round waited on the medium (a server, a clean-up
// job) is let go and put back by the next round.
bool CRecordingFiles::Bring(const std::vector<std::size_t>& replaced, bool last)
{
    const std::uint64_t total = m_copy->Seconds();
    const auto atTheirPaths = [this] {
        bool all = true;
        for (sFile& f : m_files)
            if (!f.open->OpensAtPath()) {
                f.open.reset();
                all = false;
            }
        return all;
    };
    for (int attempt = 0; attempt < kTries; ++attempt)
        if (Round(replaced, total) && (!last || atTheirPaths()))
            return true;
    for (sFile& f : m_files)
        CutBack(f);
    return false;
}

bool CRecordingFiles::Try(sFile& file, const std::function<void()>& step)
{
    bool done = true;
    try {
        step();
    } catch (const CFileException&) {
        file.whole = false;
        done = false;
    }
    Answered();
    return done;
}

bool CRecordingFiles::Round(const std::vector<std::size_t>& replaced, std::uint64_t total)
{
    // Each file is checked, and put back or written again, before any second is written.
    for (sFile& f : m_files)
        if (!Mend(f, total))
            return false;
    // The data of both files go out before any of their new lengths reach the disk: the file
    // system may write one file's length with the other's sync (ext4 keeps one journal), and
    // a length written before its data leaves zeros at the end of the file.
    for (sFile& f : m_files)
        if (!Try(f, [&] {
                WriteNew(f, replaced, total);
                if (f.unsynced)
                    f.open->WriteOut();
            }))
            return false;
    // The folder's entries of the files made, once.
    if (!m_folderSynced) {
        const bool synced = SyncFolder(m_spec.folder);
        Answered();
        if (!synced) {
            for (sFile& f : m_files)
                f.whole = false;
            return false;
        }
        m_folderSynced = true;
    }
    // Then the CSV rows and the EDF records with their lengths, and right after them the
    // header that counts them: until it is synced the EDF file holds more records than its
    // header counts, never fewer. A file that holds nothing new since its last sync (one just
    // put back, which was synced whole) is not synced again: on a slow medium each sync costs.
    for (sFile& f : m_files)
        if (f.unsynced && !Try(f, [&] {
                f.open->Sync();
                f.unsynced = false;
                if (f.type == kCsvFileType)
                    f.durable = f.seconds;
            }))
            return false;
    for (sFile& f : m_files)
        if (f.type == kEdfFileType && f.durable != f.seconds && !Try(f, [&] {
                const std::string header = Start(kEdfFileType, f.seconds);
                f.open->WriteAt(header.data(), header.size(), 0);
                f.open->Sync();
                f.durable = f.seconds;
            }))
            return false;
    return true;
}

// The seconds that came since the last round, and the late ones that replace seconds the
// file holds. A write that fails leaves the file's length where it was.
void CRecordingFiles::WriteNew(sFile& file, const std::vector<std::size_t>& replaced, std::uint64_t total)
{
    if (file.seconds >= total && replaced.empty())
        return;
    file.unsynced = true;
    try {
        if (file.seconds == 0 && total > 0) {
            const std::string start = Start(file.type, 0);
            file.open->WriteAt(start.data(), start.size(), 0);
        }
        for (const std::size_t index : replaced)
            if (index < file.seconds)
                WriteSeconds(file.type, *file.open, index, 1);
        WriteSeconds(file.type, *file.open, file.seconds, total - std::min(file.seconds, total));
    } catch (const CFileException&) {
        file.open->TrySetLength(LengthFor(file.type, file.seconds));
        throw;
    }
    file.seconds = std::max(file.seconds, total);
}

bool CRecordingFiles::Close(const std::vector<std::size_t>& replaced)
{
    if (m_copy->Seconds() == 0) {
        // No reader can open an empty file, and opening again under a corrected start must
        // not leave one under the old name.
        for (sFile& f : m_files)
            if (f.open) {
                RemoveOwnFile(*f.open);
                f.open.reset();
            }
        return true;
    }
    const bool brought = Bring(replaced, true);
    for (sFile& f : m_files) {
        if (!brought || !f.open) {
            Hold(f);
            continue;
        }
        // Closing may report what the medium could not take (network folders do).
        const std::optional<sFileIdentity> own = f.open->Identity();
        try {
            f.open->Close();
            f.open.reset();
            Answered();
        } catch (const CFileException&) {
            Hold(f);
            f.own = own;
        }
    }
    return !IsHeld() || (brought && PutBackHeld(nullptr));
}

bool CRecordingFiles::IsHeld() const
{
    return std::any_of(m_files.begin(), m_files.end(), [](const sFile& f) { return f.held; });
}

std::string CRecordingFiles::Start(int fileType, std::uint64_t headerCount) const
{
    if (fileType == kEdfFileType) {
        const auto header = CEdfFile::OwnHeader(m_copy->RecorderId(), m_copy->ClockReading(), headerCount, kRecord);
        return std::string(header.begin(), header.end());
    }
    return CWaveCsvFile::HeaderLines(PrintableAsciiPrefix(m_copy->RecorderId(), 11), kRecord);
}

std::uint64_t CRecordingFiles::DataStart(int fileType) const
{
    return fileType == kEdfFileType ? kEdfHeaderBytes : Start(fileType, 0).size();
}

std::uint64_t CRecordingFiles::LengthFor(int fileType, std::uint64_t seconds) const
{
    if (seconds == 0)
        return 0;
    return DataStart(fileType) + seconds * (fileType == kEdfFileType ? kEdfSecondBytes : kCsvSecondBytes);
}

void CRecordingFiles::WriteSeconds(int fileType, CFile& file, std::uint64_t first, std::uint64_t count) const
{
    const std::uint64_t secondBytes = fileType == kEdfFileType ? kEdfSecondBytes : kCsvSecondBytes;
    const std::uint64_t dataStart = DataStart(fileType);
    std::vector<float> values;
    for (std::uint64_t done = 0; done < count;) {
        const std::uint64_t n = std::min(kChunkSeconds, count - done);
        values.assign(n * CRecordingCopy::kSecondValues, 0.0f);
        m_copy->CopySeconds(first + done, n, values.data());
        std::string bytes;
        if (fileType == kEdfFileType) {
            const auto records = CEdfFile::EncodeRecords(values.data(), n, 2, kRecord);
            bytes.assign(records.begin(), records.end());
        } else {
            for (std::uint64_t s = 0; s < n; ++s) {
                const float* second = values.data() + s * CRecordingCopy::kSecondValues;
                bytes += CWaveCsvFile::FormatRows(second, second + kRecord, kRecord);
            }
        }
        file.WriteAt(bytes.data(), bytes.size(), dataStart + (first + done) * secondBytes);
        Answered();
        done += n;
    }
}
