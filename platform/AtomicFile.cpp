#include "platform/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FolderSweep.h"
#include "platform/SafeFile.h"
#include "platform/WriteSteps.h"

namespace kb {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporarySuffix = ".XXXXXX";

std::error_code Failure(int error) { return std::error_code(error, std::generic_category()); }

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

using write_steps::Kind;

// The error of a step, or 0: the armed fault first, then the call itself. A step that
// succeeded is told as `done` (read after the call: a name the call fills in is whole).
template <typename Call>
int Step(const write_steps::Done& done, Call call) {
    if (int injected = write_steps::Take()) return injected;
    if (call() != 0) return errno;
    write_steps::Did(done);
    return 0;
}

int WriteAll(int fd, std::string_view path, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        if (int injected = write_steps::Take()) return injected;
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        write_steps::Did({Kind::Write, path, {}, std::string_view(p, static_cast<std::size_t>(n))});
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

std::error_code WriteTemporaryFor(const fs::path& file, std::string_view bytes, mode_t newFileMode, fs::path& temporary,
                                  Flush flush) {
    mode_t mode = newFileMode & 07777;
    struct stat old {};
    if (::lstat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;

    std::string name = "." + file.filename().native() + std::string(kTemporarySuffix);
    std::string temp = (FolderOf(file) / name).native();
    int fd = -1;
    // O_EXCL, mode 0600: nobody else can open it meanwhile.
    if (int error = Step({Kind::CreateFile, temp}, [&] { return (fd = ::mkstemp(temp.data())) < 0 ? -1 : 0; }))
        return Failure(error);

    int error = WriteAll(fd, temp, bytes);
    if (!error) error = Step({Kind::SetMode, temp}, [&] { return ::fchmod(fd, mode); });
    if (!error && flush != Flush::No) error = Step({Kind::SyncFile, temp}, [&] { return ::fsync(fd); });
    if (::close(fd) != 0 && !error) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return Failure(error);
    }
    temporary = temp;
    return {};
}

bool IsTemporaryFor(const fs::path& temporary, const fs::path& file) {
    const std::string name = temporary.filename().native();
    return FolderOf(temporary) == FolderOf(file) && FileNameOfTemporary(name) == file.filename().native();
}

std::optional<std::string_view> FileNameOfTemporary(std::string_view name) {
    // "." + the file's name + "." + six characters.
    if (name.size() < 1 + kTemporarySuffix.size() + 1 || name.front() != '.') return std::nullopt;
    if (name[name.size() - kTemporarySuffix.size()] != '.') return std::nullopt;
    return name.substr(1, name.size() - 1 - kTemporarySuffix.size());
}

std::error_code RenameFile(const fs::path& from, const fs::path& to) {
    return Failure(
        Step({Kind::Rename, from.native(), to.native()}, [&] { return ::rename(from.c_str(), to.c_str()); }));
}

std::error_code RemoveFile(const fs::path& file) {
    int error = Step({Kind::Remove, file.native()}, [&] { return ::unlink(file.c_str()); });
    return Failure(error == ENOENT ? 0 : error);
}

std::error_code SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failure(errno);
    int error = Step({Kind::SyncFolder, folder.native()}, [&] { return ::fsync(fd); });
    ::close(fd);
    // Some file systems cannot flush a folder: what they hold is then as safe as it gets.
    return Failure(error == EINVAL || error == EROFS ? 0 : error);
}

std::error_code WriteFileAtomically(const fs::path& file, std::string_view bytes, mode_t newFileMode, Flush flush) {
    fs::path temporary;
    if (auto error = WriteTemporaryFor(file, bytes, newFileMode, temporary, flush)) return error;
    if (auto error = RenameFile(temporary, file)) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The new content is in place; a folder that cannot be flushed only leaves the rename
    // less sure to outlive a power loss, unless the name must be sure.
    if (flush == Flush::ToDiskWithItsName) return SyncFolder(FolderOf(file));
    if (flush == Flush::ToDisk) SyncFolder(FolderOf(file));
    return {};
}

namespace {
constexpr std::string_view kCopyAside = ".damaged";
}  // namespace

fs::path CopyAsideName(const fs::path& file, int number) {
    fs::path copy = file;
    copy += kCopyAside;
    if (number > 1) copy += std::string("-").append(std::to_string(number));
    return copy;
}

namespace {

// Renames without replacing what stands at `to` (EEXIST then). A file system that cannot
// refuse in the rename itself gets a hard link and the removal of the old name.
std::error_code RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    return Failure(Step({Kind::Rename, from.native(), to.native()}, [&] {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
        if (::link(from.c_str(), to.c_str()) != 0) return -1;
        return ::unlink(from.c_str());
    }));
}

// Puts `file` (by `place`, which renames it to a name that must be free) under the first
// free name of its copies aside, or takes the first one `same` accepts as it is.
template <typename Place, typename Same>
std::error_code PutAside(const fs::path& file, fs::path& copy, Place place, Same same) {
    for (int number = 1; number <= kMostCopiesAside; ++number) {
        const fs::path candidate = CopyAsideName(file, number);
        std::error_code error = place(candidate);
        if (!error) {
            copy = candidate;
            SyncFolder(FolderOf(file));
            return {};
        }
        if (error != std::errc::file_exists) return error;
        if (same(candidate)) {
            copy = candidate;
            return {};
        }
    }
    return Failure(EEXIST);
}

}  // namespace

bool IsCopyAsideName(std::string_view name, std::string_view fileName) {
    if (!name.starts_with(fileName)) return false;
    name.remove_prefix(fileName.size());
    if (!name.starts_with(kCopyAside)) return false;
    name.remove_prefix(kCopyAside.size());
    if (name.empty()) return true;
    if (name.size() < 2 || name.front() != '-' || name[1] == '0') return false;
    return std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::error_code KeepCopyAside(const fs::path& file, std::string_view bytes, fs::path& copy) {
    fs::path temporary;
    if (auto error = WriteTemporaryFor(CopyAsideName(file, 1), bytes, 0600, temporary)) return error;
    bool placed = false;
    const std::error_code error = PutAside(
        file, copy,
        [&](const fs::path& candidate) {
            std::error_code renamed = RenameWithoutReplacing(temporary, candidate);
            placed = !renamed;
            return renamed;
        },
        [&](const fs::path& candidate) {
            const FileBytes held = ReadPlainFile(candidate, bytes.size(), AtLink::Refuse);
            return held.error == 0 && held.bytes == bytes;
        });
    // Not needed when an earlier copy holds the bytes already, or no copy could be made.
    if (!placed) ::unlink(temporary.c_str());
    return error;
}

std::error_code MoveAside(const fs::path& file, fs::path& copy) {
    return PutAside(
        file, copy, [&](const fs::path& candidate) { return RenameWithoutReplacing(file, candidate); },
        [](const fs::path&) { return false; });
}

std::error_code MoveToFreeName(const fs::path& from, const fs::path& to) {
    if (auto error = RenameWithoutReplacing(from, to)) return error;
    return SyncFolder(FolderOf(to));
}

namespace {

// Whether `name` is the name of a temporary file of a file whose name `ownName` accepts.
bool IsOwnTemporaryName(std::string_view name, const std::function<bool(std::string_view)>& ownName) {
    const auto file = FileNameOfTemporary(name);
    return file && ownName(*file);
}

}  // namespace

void RemoveStaleTemporaries(const TemporarySweep& sweep, std::chrono::seconds age) {
    const fs::path folder = sweep.below.empty() ? sweep.base : sweep.base / sweep.below;
    const auto now = std::chrono::system_clock::now();
    SweepPlainFiles(sweep.base, sweep.below,
                    {[&sweep](std::string_view name) { return IsOwnTemporaryName(name, sweep.ownName); },
                     [&](std::string_view name, std::chrono::system_clock::time_point written) {
                         return now - written > age && !(sweep.keep && sweep.keep(folder / name));
                     }});
}

}  // namespace kb
