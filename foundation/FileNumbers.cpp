/*
 * Keeps a table of open files by number and routes every read, write and close through it. Reading
 * loads the whole file into memory at open, and a position then walks through it. Writing anew
 * collects the bytes in memory and commits them at close, while in-place and append writes go
 * straight to a PlainFileWriter. An open first checks the name and refuses any file already open
 * for writing. It then takes the lowest free number and enters the file in the table only after
 * its open step succeeded.
 */
#include "foundation/FileNumbers.h"

#include <array>
#include <cerrno>
#include <memory>

#include "foundation/NumberText.h"
#include "platform/App.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/SafeFile.h"

namespace kb {
namespace fs = std::filesystem;

namespace {

// Slot 0 is never used, so numbers run from 1 to this value and the array has one extra slot.
constexpr int kHighestFileNumber = 255;

struct OpenFile {
    FileAccess access = FileAccess::Read;
    std::u16string shownPath;  // as the caller named it, for the failure box
    fs::path target;           // absolute and normal: what "already open" compares
    std::string data;          // reading: the whole content; WriteReplace: the new content
    size_t pos = 0;
    PlainFileWriter writer;  // WriteInPlace, Append
};

bool IsWriting(const OpenFile& f) { return f.access != FileAccess::Read; }
bool IsReading(const OpenFile& f) { return f.access == FileAccess::Read; }
bool IsReplacing(const OpenFile& f) {
    return f.access == FileAccess::WriteReplace || f.access == FileAccess::WriteTransient;
}

class FileTable {
public:
    OpenFile* Find(int number) {
        if (number < 1 || number > kHighestFileNumber) return nullptr;
        return slots_[number].get();
    }
    int FreeNumber() const {
        for (int n = 1; n <= kHighestFileNumber; ++n)
            if (!slots_[n]) return n;
        return -1;
    }
    void Put(int number, std::unique_ptr<OpenFile> file) { slots_[number] = std::move(file); }
    std::unique_ptr<OpenFile> Take(int number) { return std::move(slots_[number]); }
    // Any writing file with the same normalized path blocks a new open of either kind, while two
    // reads of one file may coexist.
    bool OpenForWriting(const fs::path& key) const {
        for (const auto& f : slots_)
            if (f && IsWriting(*f) && f->target == key) return true;
        return false;
    }
    // A file still being written anew is given up: the old one stays rather than a half
    // written one taking its place. What was appended or written in place stays written.
    void CloseAll() {
        for (auto& slot : slots_) slot.reset();
    }

private:
    std::array<std::unique_ptr<OpenFile>, kHighestFileNumber + 1> slots_{};
};

FileTable& Table() {
    static FileTable table;
    return table;
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

fs::path FolderOf(const fs::path& p) { return p.has_parent_path() ? p.parent_path() : fs::path("."); }

// Builds the comparison key: the absolute path, or the path as given when making it absolute
// fails, with "." and ".." resolved lexically. Thus "a/./b" and "a/b" compare equal, without
// following links.
fs::path KeyOf(const fs::path& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    return (ec ? p : abs).lexically_normal();
}

// The failure number for an errno.
int FailureNumber(int err, const fs::path& p, FileAccess access) {
    switch (err) {
        case ENOENT:
            // Reading a missing file in an existing folder is "file not found"; a missing
            // folder on the way is "path not found".
            return access == FileAccess::Read && IsFolder(FolderOf(p))
                       ? FileError::FileNotFound
                       : FileError::PathNotFound;
        case ENOTDIR: return FileError::PathNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return FileError::PermissionDenied;
        case EMFILE:
        case ENFILE: return FileError::TooManyFiles;
        case ENAMETOOLONG: return FileError::BadFileName;
        case ENOSPC:
        case EDQUOT: return FileError::DiskFull;
        default: return FileError::PathFileAccess;
    }
}

void Write(int fileNumber, std::string_view bytes) {
    OpenFile* f = Table().Find(fileNumber);
    if (!f || !IsWriting(*f)) return;
    // Replacing files only grow their in-memory content; nothing reaches the disk until FileClose.
    if (IsReplacing(*f))
        f->data.append(bytes);
    else
        f->writer.Write(bytes);
}

}  // namespace

FileOpenResult OpenFileNumber(std::u16string_view path, FileAccess access) {
    // An empty path, or one holding a NUL character, is refused before the filesystem sees it.
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return {-1, FileError::BadFileName};
    const fs::path p = folders::ToPath(path);
    auto file = std::make_unique<OpenFile>();
    file->access = access;
    file->shownPath = path;
    file->target = KeyOf(p);
    // The already-open test comes before the free-number test, so a busy file reports AlreadyOpen
    // even when the table is full.
    if (Table().OpenForWriting(file->target)) return {-1, FileError::AlreadyOpen};
    const int number = Table().FreeNumber();
    if (number < 0) return {-1, FileError::TooManyFiles};

    int err = 0;
    switch (access) {
        case FileAccess::Read: {
            FileBytes read = ReadPlainFile(p);
            err = read.error;
            file->data = std::move(read.bytes);
            break;
        }
        case FileAccess::WriteReplace:
        // Write-anew opens write no content here; the bytes reach the file only at FileClose.
        case FileAccess::WriteTransient: err = CheckWritableAnew(p); break;
        case FileAccess::WriteInPlace:
            file->writer = PlainFileWriter::Open(p, PlainFileWriter::Mode::InPlace, err);
            break;
        case FileAccess::Append: file->writer = PlainFileWriter::Open(p, PlainFileWriter::Mode::Append, err); break;
    }
    // On failure the prepared OpenFile is dropped and the number stays free.
    if (err != 0) return {-1, FailureNumber(err, p, access)};
    Table().Put(number, std::move(file));
    return {static_cast<int16_t>(number), 0};
}

std::u16string FileLineInput(int fileNumber) {
    OpenFile* f = Table().Find(fileNumber);
    if (!f || !IsReading(*f) || f->pos >= f->data.size()) return {};
    const size_t start = f->pos;
    size_t cr = f->data.find('\r', start);
    if (cr == std::string::npos) cr = f->data.size();
    // Skips the CR, and an LF right after it, so the next line starts after the break. With no CR
    // left, pos lands one past the end, which the end tests still treat as the end.
    f->pos = cr + 1;
    if (f->pos < f->data.size() && f->data[f->pos] == '\n') ++f->pos;
    return FromAnsi(std::string_view(f->data).substr(start, cr - start));
}

bool FileAtEnd(int fileNumber) {
    OpenFile* f = Table().Find(fileNumber);
    return !f || !IsReading(*f) || f->pos >= f->data.size();
}

std::string FileGetBytes(int fileNumber, size_t count) {
    OpenFile* f = Table().Find(fileNumber);
    if (!f || !IsReading(*f) || f->pos >= f->data.size()) return {};
    // substr clips count to what is left, and pos advances by the bytes actually returned.
    std::string bytes = f->data.substr(f->pos, count);
    f->pos += bytes.size();
    return bytes;
}

size_t FileLength(int fileNumber) {
    OpenFile* f = Table().Find(fileNumber);
    return f && IsReading(*f) ? f->data.size() : 0;
}

void FilePrintLine(int fileNumber, std::u16string_view text) {
    Write(fileNumber, ToAnsi(text));
    Write(fileNumber, "\r\n");
}

void FilePrint(int fileNumber, std::u16string_view text) { Write(fileNumber, ToAnsi(text)); }

void FilePutBytes(int fileNumber, std::string_view bytes) { Write(fileNumber, bytes); }

int FileClose(int fileNumber) {
    if (!Table().Find(fileNumber)) return 0;
    // The slot is emptied before anything is written, so the number is free again even when
    // writing fails.
    std::unique_ptr<OpenFile> f = Table().Take(fileNumber);
    if (!IsWriting(*f)) return 0;
    // Transient files skip the flush to disk but are still replaced in one step.
    const Flush flush = f->access == FileAccess::WriteTransient ? Flush::No : Flush::ToDisk;
    // Replacing files are written whole with owner-only permission 0600; the others just close
    // their writer. Either way the result is an errno value, 0 on success, which FailureNumber
    // then maps.
    const int err = IsReplacing(*f) ? WriteFileAtomically(f->target, f->data, 0600, flush).value() : f->writer.Close();
    if (err == 0) return 0;
    const int number = FailureNumber(err, f->target, f->access);
    ShowFileFailure(f->shownPath, number);
    return number;
}

void FileCloseAll() { Table().CloseAll(); }

int16_t ShowFileFailure(std::u16string_view path, int number) {
    std::u16string text;
    if (number == FileError::AlreadyOpen) {
        text = std::u16string(path) + u" は、既に開かれています。";
    } else if (number == FileError::PathNotFound) {
        text = std::u16string(path) + u" のパスが見つからないです。「書き込み時」";
    } else {
        text = u"#System Error for Write " + std::u16string(path) + u"!(" + NumberToText(number) + u")";
    }
    // Cancel ends the program at once with exit code 0; OK falls through to return -1.
    if (MsgBox(text, MsgButtons::OKCancel, MsgIcon::Critical) == MsgResult::Cancel) app::EndProgram(0);
    return -1;
}

}  // namespace kb
