#pragma once
// Reading and writing plain files in place, with the program's safety rules: nothing
// blocks on a FIFO or a device planted where a plain file is expected, no open for
// writing follows a symbolic link at the file's own name, and a file created here is
// readable and writable by its owner only. (Whole-file rewrites: AtomicFile.h.)
// Failures are errno values (0 = success).
#include <filesystem>
#include <string>
#include <string_view>

namespace kb {

struct FileBytes {
    std::string bytes;
    int error = 0;
};

// Far above any file the program reads for itself: its menu file at the 1000-entry
// maximum is well under 2 MB.
inline constexpr size_t kReadLimitBytes = 32u * 1024 * 1024;

// Whether a symbolic link at the file's own name is followed.
enum class AtLink { Follow, Refuse };

// The whole content of a plain file (a folder gives EISDIR, a device or FIFO EINVAL, a
// file larger than `limit` EFBIG, a link refused ELOOP). Never blocks on a FIFO or device
// at the name.
FileBytes ReadPlainFile(const std::filesystem::path& file, size_t limit = kReadLimitBytes,
                        AtLink atLink = AtLink::Follow);

// Whether anything at all (or what cannot be told from something) stands at `path`; a link
// is not followed.
bool Occupied(const std::filesystem::path& path);

// What reading `file` whole would fail with, without reading it: 0 when it could be read;
// else as ReadPlainFile (ENOENT, EACCES, EISDIR, EINVAL, EFBIG ...).
int CheckReadable(const std::filesystem::path& file, size_t limit = kReadLimitBytes);

// Whether `file` could be written anew: 0 when its folder exists and may be written and
// the file itself is no folder; else ENOENT, ENOTDIR, EACCES or EISDIR.
int CheckWritableAnew(const std::filesystem::path& file);

// Writes into an existing plain file or a new one, from its start without shortening it
// (InPlace) or after its end (Append). The folder must exist.
class PlainFileWriter {
public:
    enum class Mode { InPlace, Append };

    PlainFileWriter() = default;
    PlainFileWriter(PlainFileWriter&& other) noexcept;
    PlainFileWriter& operator=(PlainFileWriter&& other) noexcept;
    PlainFileWriter(const PlainFileWriter&) = delete;
    PlainFileWriter& operator=(const PlainFileWriter&) = delete;
    // Writes what is buffered and closes.
    ~PlainFileWriter();

    // On failure the writer is not open and `error` says why.
    static PlainFileWriter Open(const std::filesystem::path& file, Mode mode, int& error);

    bool IsOpen() const { return fd_ >= 0; }
    // Buffers the bytes; the first failed write is kept for Close.
    void Write(std::string_view bytes);
    // Writes what is buffered and closes; the first failure, or 0.
    int Close();

private:
    void Flush();

    int fd_ = -1;
    std::string pending_;
    int error_ = 0;
};

}  // namespace kb
