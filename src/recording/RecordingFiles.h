#pragma once
// A recording's files as the recording's own thread keeps them: it makes them, brings the
// seconds of the recording's copy to the disk in an order that keeps them whole after a
// power cut, writes a file again whole from the copy where it was taken from its folder or
// a write or sync of it failed, closes them, and holds them where they cannot be written
// yet. Any call may wait on the medium as long as the medium takes, so none of it runs on
// the window's thread. File errors never escape; the results tell what was done.
//
// The CSV file always goes first (made, written, synced, put back, closed), so that an EDF
// header never counts a second whose rows are not on the disk.

#include "platform/File.h"
#include "recording/RecordingCopy.h"
#include "recording/RecordingPath.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// File type bits of the saved-file settings.
inline constexpr int kEdfFileType = 1;
inline constexpr int kCsvFileType = 2;

// What a recording's files are to be: the saved-file settings as they were when it opened.
struct sRecordingSpec {
    std::string folder;
    int fileTypes = kEdfFileType;
    bool automaticNames = true;
    // The user's names, where automaticNames is false.
    std::string edfName;
    std::string csvName;
    // The recording's start, whose local time names automatic files.
    std::time_t start = 0;
    // What stood under the user's names when the user agreed to replace it.
    std::optional<sFileIdentity> replaceEdf;
    std::optional<sFileIdentity> replaceCsv;
};

class CRecordingFiles {
public:
    enum class eMade {
        Made,     // the files of the chosen types are there (or no type is chosen)
        Refused,  // the user's names cannot be used or are taken: nothing is to be kept
        Failed,   // the folder or the files could not be made: written whole later, or held
    };

    // answered is called each time a call to the medium has returned. Once letGo says so (the
    // recording's seconds are another's to write, or given up), no file or folder is made any
    // more: a file missing from its path is not put back, and the files are held instead.
    CRecordingFiles(sRecordingSpec spec, std::shared_ptr<const CRecordingCopy> copy,
                    std::function<void()> answered = {}, std::function<bool()> letGo = {});
    ~CRecordingFiles();
    CRecordingFiles(const CRecordingFiles&) = delete;
    CRecordingFiles& operator=(const CRecordingFiles&) = delete;

    // Makes the folder with its parents and the files of the chosen types, each made new. An
    // automatic name that is taken gives way to the next free one of its stem ("<stem>_2",
    // ...), both files keeping one stem; a user's name that is taken refuses the recording,
    // unless it names the very file the user agreed to replace, which goes first.
    eMade Make();
    // Takes over the files of a recording that could not finish them: not made yet, under these
    // names (the first names of the chosen types where they are empty) in the folder given, so
    // that Close makes and writes them whole. A recording without a second has none.
    eMade TakeOver(const std::string& edfName, const std::string& csvName);
    // Brings every second of the copy, and the replaced seconds again, to the disk. First each
    // file taken from its path is put back and each file whose write or sync failed is written
    // again whole; then the seconds not in the files yet are written, both files' data written
    // out, the folder's entries synced the first time, the CSV rows and the EDF records synced,
    // and only then the EDF header that counts them written and synced. False when that could
    // not be done, after a few tries; each file is then cut back to what its header counts.
    bool Bring(const std::vector<std::size_t>& replaced);
    // The last Bring, then the files closed. A recording without a second leaves no file of its
    // own. A file is closed as whole only while it is still the file at its path after its last
    // sync: one taken meanwhile is put back first, within the same tries. A file that could not
    // be brought whole is held (nothing of it stays open): false.
    bool Close(const std::vector<std::size_t>& replaced = {});
    // Writes each held file again whole, into folder where one is given, until it is still the
    // file at its path after its last sync; false while one is still held.
    bool PutBackHeld(const std::string* folder);
    bool IsHeld() const;
    // The file name of the file of this type as it was last made; empty when there is none.
    std::string NameOf(int fileType) const;

private:
    struct sFile {
        int type = kCsvFileType;
        sRecordingPlace place;
        std::unique_ptr<CFile> open;
        // Whole seconds the open file holds, and how many of them its header on the disk
        // counts (for the CSV file: how many reached the disk).
        std::uint64_t seconds = 0;
        std::uint64_t durable = 0;
        // False once a write or sync of it failed: written again whole before anything else.
        bool whole = true;
        // Written to since its last sync.
        bool unsynced = false;
        // It could not be written: PutBackHeld writes it again.
        bool held = false;
        // The recording's own file left at the place, which the file written again replaces.
        std::optional<sFileIdentity> own;
    };
    enum class eTaken { Made, Taken, Failed };
    // Rounds tried before a failure is given up: enough for a file put back after a write that
    // found it gone, and one written again after a write that failed.
    static constexpr int kTries = 3;

    sRecordingPlace PlaceOf(const std::string& name, const std::string& stem) const;
    void Answered() const;
    // Makes both chosen files under these names; Taken where one of the names is taken.
    eTaken MakeFiles(const std::string& edfName, const std::string& csvName, const std::string& stem);
    // Rounds until one succeeds; with last, also until both files are still at their paths
    // after it.
    bool Bring(const std::vector<std::size_t>& replaced, bool last);
    bool Round(const std::vector<std::size_t>& replaced, std::uint64_t total);
    // One step on a file; false, with the file marked to be written again whole, on failure.
    bool Try(sFile& file, const std::function<void()>& step);
    void WriteNew(sFile& file, const std::vector<std::size_t>& replaced, std::uint64_t total);
    // Puts back a file taken away, writes one that failed again in place, or where that fails
    // too writes it anew; true when the file holds the total seconds, whole, afterwards.
    bool Mend(sFile& file, std::uint64_t total);
    bool PutBack(sFile& file, std::uint64_t total);
    // A new file at the place, under its own name or the next free name of its stem, holding
    // total seconds, synced with its folder's entry; removed again where that fails (throws).
    std::unique_ptr<CFile> WriteWhole(const sFile& file, std::uint64_t total) const;
    void Hold(sFile& file);
    void CutBack(sFile& file);

    // The byte layout of the files: what stands before the seconds (the EDF header counting
    // headerCount records, the CSV header lines), where the seconds start, and the length of
    // a file that holds seconds whole seconds (0 for none).
    std::string Start(int fileType, std::uint64_t headerCount) const;
    std::uint64_t DataStart(int fileType) const;
    std::uint64_t LengthFor(int fileType, std::uint64_t seconds) const;
    // Writes count seconds of the copy from first on at their places in the file.
    void WriteSeconds(int fileType, CFile& file, std::uint64_t first, std::uint64_t count) const;

    sRecordingSpec m_spec;
    std::shared_ptr<const CRecordingCopy> m_copy;
    std::function<void()> m_answered;
    std::function<bool()> m_letGo;
    std::vector<sFile> m_files;  // the CSV file first
    bool m_folderSynced = false;
};
