#pragma once
// An advisory lock on a folder, held while the object lives. The system lets go of it
// when the process ends however it ends, so a killed holder never leaves a stale lock.
#include <chrono>
#include <filesystem>
#include <optional>

namespace kb {

class FolderLock {
public:
    // Takes the lock on `folder`, trying again for up to `patience` while another holds
    // it. Nothing when it stays taken (`error` EWOULDBLOCK) or the folder cannot be opened.
    static std::optional<FolderLock> Take(const std::filesystem::path& folder, std::chrono::milliseconds patience,
                                          int& error);

    // Whether another holds the lock on `folder` now: looked at with a shared hold that lets
    // go at once, so that any number of lookers never keep each other out.
    static bool TakenByAnother(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    const std::filesystem::path& Folder() const { return folder_; }

private:
    FolderLock(int fd, std::filesystem::path folder) : fd_(fd), folder_(std::move(folder)) {}
    int fd_ = -1;
    std::filesystem::path folder_;
};

}  // namespace kb
