// A recording's files written again whole from the recording's copy: a file taken from its
// folder is put back, one whose write or sync failed is written again, and one that cannot
// be written yet is held until it can.

#include "recording/RecordingFiles.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned kCreateNew = CFile::modeCreate | CFile::modeCreateNew | CFile::modeReadWrite;

// Makes a file new under the place's own name, or where that is taken under the next free
// name of its stem. Throws CFileException when none can be made.
std::unique_ptr<CFile> MakeAtFreeName(const sRecordingPlace& place)
{
    for (int number = 0; number <= kLastStemNumber; ++number) {
        const std::string candidate = number == 0 ? place.name : NumberedStem(place.stem, number) + place.extension;
        if (number > 0 && candidate == place.name)
            continue;
        try {
            return std::make_unique<CFile>(RecordingFilePath(place.folder, candidate), kCreateNew);
        } catch (const CFileException& e) {
            if (e.Cause() != EEXIST || number == kLastStemNumber)
                throw;
        }
    }
    throw CFileException(EEXIST, RecordingFilePath(place.folder, place.name), "no free name for");
}

// Whether the open file still has a name in some folder. A file removed everywhere only
// takes room on the disk, which the file written again may need.
bool IsRemovedEverywhere(const CFile& file)
{
    struct stat st {};
    return file.IsOpen() && ::fstat(file.GetHandle(), &st) == 0 && st.st_nlink == 0;
}

}  // namespace

// A file whose write or sync failed is written again over itself: the same bytes over what
// reached the disk, the rest after them; where even that fails, or the file was taken from
// its path, a new file takes its place.
bool CRecordingFiles::Mend(sFile& file, std::uint64_t total)
{
    const bool there = file.open && file.open->IsOpen() && file.open->IsAtPath();
    Answered();
    if (there && file.whole)
        return true;
    if (there) {
        const bool rewritten = Try(file, [&] {
            const std::string start = Start(file.type, file.durable);
            file.open->WriteAt(start.data(), start.size(), 0);
            WriteSeconds(file.type, *file.open, 0, total);
            file.open->SetLength(LengthFor(file.type, total));
            file.open->WriteOut();
        });
        if (rewritten) {
            file.seconds = total;
            file.whole = true;
            file.unsynced = true;
            return true;
        }
        file.own = file.open->Identity();
    } else {
        file.own.reset();
    }
    return PutBack(file, total);
}

// The place keeps the name the new file got. Where the recording's own file still stands at
// the place (a write to it failed), the new one takes over its name once it is whole.
bool CRecordingFiles::PutBack(sFile& file, std::uint64_t total)
{
    // A share that went away may come back as a plain local folder: a recording let go makes
    // nothing there, since its seconds are written elsewhere or not wanted.
    if (m_letGo && m_letGo())
        return false;
    if (file.open && IsRemovedEverywhere(*file.open))
        file.open->Abort();
    try {
        std::unique_ptr<CFile> made = WriteWhole(file, total);
        const std::string path = RecordingFilePath(file.place.folder, file.place.name);
        if (file.own && made->GetFilePath() != path && FileIdentityAt(path) == file.own) {
            made->MoveTo(path);
            if (!SyncFolder(file.place.folder))
                throw CFileException(errno, file.place.folder, "cannot bring to the disk the folder of");
        }
        file.place.name = made->GetFilePath().substr(made->GetFilePath().rfind('/') + 1);
        file.open = std::move(made);
    } catch (const CFileException&) {
        return false;
    }
    file.seconds = file.durable = total;
    file.whole = true;
    file.unsynced = false;
    file.own.reset();
    return true;
}

// First the seconds, then (for the EDF file) the header that counts them, each synced; the
// folder's entry before the header. On any failure the file is removed again and the
// CFileException thrown on, so that no part of a file is ever left behind.
std::unique_ptr<CFile> CRecordingFiles::WriteWhole(const sFile& file, std::uint64_t total) const
{
    MakeFolders(file.place.folder);
    std::unique_ptr<CFile> made = MakeAtFreeName(file.place);
    Answered();
    try {
        const std::string start = Start(file.type, 0);
        made->WriteAt(start.data(), start.size(), 0);
        WriteSeconds(file.type, *made, 0, total);
        made->Sync();
        Answered();
        if (!SyncFolder(file.place.folder))
            throw CFileException(errno, file.place.folder, "cannot bring to the disk the folder of");
        Answered();
        if (file.type == kEdfFileType) {
            const std::string header = Start(file.type, total);
            made->WriteAt(header.data(), header.size(), 0);
            made->Sync();
            Answered();
        }
    } catch (const CFileException&) {
        if (made->IsAtPath())
            ::unlink(made->GetFilePath().c_str());
        throw;
    }
    return made;
}

// The file is let go: what its header counts stays on the disk, and where the file is still
// at its place, it is remembered as the recording's own, for the file written again to
// replace.
void CRecordingFiles::Hold(sFile& file)
{
    if (file.open) {
        CutBack(file);
        file.own = file.open->IsAtPath() ? file.open->Identity() : std::nullopt;
        file.open.reset();
    }
    file.held = true;
}

// After a failure: the file goes back to the seconds its header on the disk counts, and for
// the EDF file that header is written again, so that its size and header agree wherever the
// medium lets them.
void CRecordingFiles::CutBack(sFile& file)
{
    if (!file.open || !file.open->IsOpen())
        return;
    file.open->TrySetLength(LengthFor(file.type, file.durable));
    if (file.type == kEdfFileType && file.durable > 0) {
        try {
            const std::string header = Start(kEdfFileType, file.durable);
            file.open->WriteAt(header.data(), header.size(), 0);
            file.open->Sync();
        } catch (const CFileException&) {
        }
    }
    file.seconds = file.durable;
    file.whole = false;
}

bool CRecordingFiles::PutBackHeld(const std::string* folder)
{
    const std::uint64_t total = m_copy->Seconds();
    for (sFile& f : m_files) {
        if (!f.held)
            continue;
        if (folder)
            f.place.folder = *folder;
        // A file written whole is on the disk already: closing it can lose nothing more, once it
        // is still the file at its path after its last sync.
        bool whole = false;
        for (int attempt = 0; attempt < kTries && !whole; ++attempt) {
            if (!PutBack(f, total))
                return false;
            whole = f.open->OpensAtPath();
        }
        if (!whole)
            return false;
        f.open->Abort();
        f.open.reset();
        f.held = false;
    }
    return true;
}
