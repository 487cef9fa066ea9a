/*
 * Takes and tests flock locks through a descriptor opened on the folder itself. The lock lasts as
 * long as that descriptor, which a FolderLock owns alone and hands on when moved, so closing it in
 * the destructor or in a move-assignment lets go.
 */
#include "platform/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace kb {

std::optional<FolderLock> FolderLock::Take(const std::filesystem::path& folder, std::chrono::milliseconds patience,
                                           int& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    // Never blocks, so that patience bounds the wait: EWOULDBLOCK and EINTR try again every 20 ms
    // until giveUp, and any other error ends at once. With a patience of 100 ms there are roughly
    // six tries.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() >= giveUp) {
            ::close(fd);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Cleared so that a caller sees 0 after success, even when earlier tries failed.
    error = 0;
    return FolderLock(fd, folder);
}

bool FolderLock::TakenByAnother(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int result;
    do result = ::flock(fd, LOCK_SH | LOCK_NB);
    while (result != 0 && errno == EINTR);
    // A shared try is refused with EWOULDBLOCK only while another holds the lock exclusively; an
    // open or flock error counts as not taken.
    const bool taken = result != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return taken;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), folder_(std::move(other.folder_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        folder_ = std::move(other.folder_);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kb
