/*
 * Opens, checks, reads and writes plain files on top of OpenPlain. OpenPlain opens without
 * blocking, refuses anything but a regular file, then clears the non-blocking flag. ReadPlainFile
 * reads the whole file under a size limit and returns either all of the bytes or none along with
 * an errno. PlainFileWriter buffers writes, flushes them at 64 KiB or on Close, and keeps the
 * first write error for Close.
 */
#include "platform/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace kb {
namespace fs = std::filesystem;

namespace {

constexpr size_t kFlushAt = 64 * 1024;

// Opens without blocking on a FIFO or a device, and keeps plain files only.
int OpenPlain(const fs::path& p, int flags, int& error) {
    // O_NONBLOCK keeps open from hanging on a FIFO with no writer. Mode 0600 applies only when
    // O_CREAT creates the file.
    int fd = ::open(p.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // If fstat fails, st stays zeroed, so the error given is EINVAL rather than fstat's errno.
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

int CheckReadable(const fs::path& file, size_t limit) {
    int error = 0;
    int fd = OpenPlain(file, O_RDONLY, error);
    if (fd < 0) return error;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (static_cast<unsigned long long>(st.st_size) > limit)
        error = EFBIG;
    ::close(fd);
    return error;
}

FileBytes ReadPlainFile(const fs::path& file, size_t limit, AtLink atLink) {
    FileBytes result;
    limit = std::min(limit, std::numeric_limits<size_t>::max() / 2);  // one byte over it must not wrap
    int fd = OpenPlain(file, O_RDONLY | (atLink == AtLink::Refuse ? O_NOFOLLOW : 0), result.error);
    if (fd < 0) return result;
    // Read straight into a buffer of the size the file has now, one byte over so that its
    // end shows without growing; a file that grows meanwhile grows the buffer. The size is
    // checked as the bytes come.
    struct stat st {};
    const size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    std::string& bytes = result.bytes;
    // A 10-byte file gets a buffer of max(10, 4095) + 1 = 4096 bytes; a 5000-byte file gets 5001.
    // The extra byte lets a read of 0 show the end without the buffer growing.
    bytes.resize(std::min(std::max<size_t>(expected, 4095), limit) + 1);
    size_t used = 0;
    for (;;) {
        // A file that grows while it is read fills the buffer, which then doubles up to limit + 1,
        // one byte past the limit, so going over the limit is still seen.
        if (used == bytes.size()) bytes.resize(std::min(bytes.size() * 2, limit + 1));
        ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n > 0) {
            used += static_cast<size_t>(n);
            if (used > limit) {
                result.error = EFBIG;
                // Setting used to 0 on any failure leaves the bytes empty, so partial content is
                // never returned with an error.
                used = 0;
                break;
            }
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            result.error = errno;
            used = 0;
            break;
        }
    }
    bytes.resize(used);
    ::close(fd);
    return result;
}

int CheckWritableAnew(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return errno;
    // A file that does not exist yet passes; only a folder at the name fails.
    if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;
    return 0;
}

// Members start at their defaults (fd_ = -1), so the Close inside the assignment does nothing
// here.
PlainFileWriter::PlainFileWriter(PlainFileWriter&& other) noexcept { *this = std::move(other); }

PlainFileWriter& PlainFileWriter::operator=(PlainFileWriter&& other) noexcept {
    if (this != &other) {
        // Flushes and closes this writer's own file before taking over the other's.
        Close();
        fd_ = other.fd_;
        pending_ = std::move(other.pending_);
        error_ = other.error_;
        // With its fd_ set to -1, the moved-from writer's destructor and Close do nothing.
        other.fd_ = -1;
    }
    return *this;
}

PlainFileWriter::~PlainFileWriter() { Close(); }

PlainFileWriter PlainFileWriter::Open(const fs::path& file, Mode mode, int& error) {
    error = 0;
    PlainFileWriter w;
    // O_CREAT without O_TRUNC writes over an existing file from its start and keeps any longer
    // tail. O_NOFOLLOW refuses a symbolic link at the name.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | (mode == Mode::Append ? O_APPEND : 0);
    w.fd_ = OpenPlain(file, flags, error);
    return w;
}

void PlainFileWriter::Write(std::string_view bytes) {
    if (fd_ < 0) return;
    pending_.append(bytes);
    if (pending_.size() >= kFlushAt) Flush();
}

void PlainFileWriter::Flush() {
    size_t done = 0;
    // Once error_ is set, the remaining buffered bytes are dropped unwritten, because pending_ is
    // cleared either way.
    while (done < pending_.size() && error_ == 0) {
        ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n >= 0)
            done += static_cast<size_t>(n);
        else if (errno != EINTR)
            error_ = errno;
    }
    pending_.clear();
}

int PlainFileWriter::Close() {
    if (fd_ < 0) return 0;
    Flush();
    int error = error_;
    // A close error is reported only when no write failed earlier.
    if (::close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    // Resetting error_ makes a later Close on this writer return 0.
    error_ = 0;
    return error;
}

bool Occupied(const std::filesystem::path& path) {
    struct stat st {};
    // Any lstat failure other than ENOENT counts as occupied; for example, EACCES on the folder
    // means the path cannot be told free.
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace kb
