/*
 * Carries out shell file operations: copy, move, rename and delete. RunFileOperation checks that
 * the source exists and dispatches. Copy and Move resolve their final target through Target, which
 * clears a taken target only under NoConfirmation. Delete with AllowUndo goes to MoveToTrash
 * instead. MoveToTrash reserves a trash name by creating its info file exclusively, writes the
 * path and date, then moves the item with flags 0, so nothing there is replaced. The info file is
 * removed if the move fails.
 */
#include "platform/ShellFileOperation.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "platform/Folders.h"

namespace kb::shell {
namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& p) {
    std::error_code ec;
    // symlink_status counts a dangling link as present. A status error yields a type that exists()
    // treats as absent.
    return fs::exists(fs::symlink_status(p, ec));
}

// Copy or move: the final target, or nothing when the item already stands there (a copy
// or move onto itself leaves it as it is); an error when the target is taken and may not
// be replaced, or cannot be cleared.
std::error_code Target(const fs::path& from, const fs::path& to, uint16_t flags, std::optional<fs::path>& target) {
    std::error_code ec;
    target = to;
    // A folder target receives the item under its own name: from /a/x to /b gives /b/x. The
    // equivalent check keeps a folder moved onto itself from being aimed inside itself.
    if (fs::is_directory(to, ec) && !fs::equivalent(from, to, ec)) target = to / from.filename();
    if (!Exists(*target)) return {};
    // The same file at the target means there is nothing to do; the reset target tells callers to
    // return success.
    if (fs::equivalent(from, *target, ec)) {
        target.reset();
        return {};
    }
    if (!(flags & FileOperationFlag::NoConfirmation)) return std::make_error_code(std::errc::file_exists);
    // remove_all clears the taken target; its error, if any, is what the caller returns.
    fs::remove_all(*target, ec);
    return ec;
}

std::error_code Copy(const fs::path& from, const fs::path& to, uint16_t flags) {
    std::optional<fs::path> target;
    if (auto ec = Target(from, to, flags, target); ec || !target) return ec;
    std::error_code ec;
    // copy_symlinks copies links as links rather than their targets.
    fs::copy(from, *target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    return ec;
}

std::error_code Move(const fs::path& from, const fs::path& to, uint16_t flags) {
    std::optional<fs::path> target;
    if (auto ec = Target(from, to, flags, target); ec || !target) return ec;
    std::error_code ec;
    fs::rename(from, *target, ec);
    // Any result other than a cross-device failure, success included, is final.
    if (ec != std::errc::cross_device_link) return ec;
    // Another file system: copy, then remove the original only once the copy is whole.
    ec.clear();
    fs::copy(from, *target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (!ec) fs::remove_all(from, ec);
    return ec;
}

// The trash's "Path=" value: the absolute path with every byte outside the unreserved
// set and "/" percent-encoded.
std::string EscapedPath(const std::string& path) {
    // Each escaped byte becomes "%" followed by two uppercase hex digits: a space gives "%20", and
    // the byte 0xE9 gives "%E9".
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        }
    }
    return out;
}

}  // namespace

std::error_code MoveToTrash(const fs::path& item) {
    std::error_code ec;
    // lexically_normal removes "." and ".." parts, so the recorded path is plain.
    const fs::path absolute = fs::absolute(item, ec).lexically_normal();
    if (ec) return ec;
    if (!Exists(absolute)) return std::make_error_code(std::errc::no_such_file_or_directory);
    const fs::path trash = folders::UserDataFolder() / "Trash";
    fs::create_directories(trash / "files", ec);
    if (!ec) fs::create_directories(trash / "info", ec);
    if (ec) return ec;
    fs::permissions(trash, fs::perms::owner_all, fs::perm_options::replace, ec);

    // The info file is created first and exclusively: it reserves the name in the trash.
    const std::string base = absolute.filename().string();
    std::string name = base;
    std::FILE* info = nullptr;
    // Tries the names base, base.2, base.3 and so on up to base.9999. Mode "wx" fails when that
    // info file already exists.
    for (int n = 2; n < 10000; ++n) {
        info = std::fopen((trash / "info" / (name + ".trashinfo")).c_str(), "wx");
        // A name is kept only if no item with it already lies in files; otherwise the reservation
        // is undone and the next name is tried.
        if (info && !Exists(trash / "files" / name)) break;
        if (info) {
            std::fclose(info);
            fs::remove(trash / "info" / (name + ".trashinfo"), ec);
            info = nullptr;
        }
        name = base + "." + std::to_string(n);
    }
    if (!info) return std::make_error_code(std::errc::file_exists);

    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    // Local time without a zone, to the second.
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::fprintf(info, "[Trash Info]\nPath=%s\nDeletionDate=%s\n", EscapedPath(absolute.string()).c_str(), date);
    const bool written = std::fclose(info) == 0;

    // Flags 0 make Move report file_exists instead of replacing anything already there.
    ec = written ? Move(absolute, trash / "files" / name, 0) : std::make_error_code(std::errc::io_error);
    if (ec) {
        std::error_code ignored;
        // Removing the info file frees the reserved name when the item stayed where it was.
        fs::remove(trash / "info" / (name + ".trashinfo"), ignored);
    }
    return ec;
}

std::error_code RunFileOperation(FileOperation operation, const fs::path& from, const fs::path& to,
                                 uint16_t flags) {
    if (from.empty() || !Exists(from)) return std::make_error_code(std::errc::no_such_file_or_directory);
    std::error_code ec;
    switch (operation) {
        case FileOperation::Copy: return Copy(from, to, flags);
        case FileOperation::Move: return Move(from, to, flags);
        case FileOperation::Rename:
            // Rename refuses any existing target and never replaces it.
            if (Exists(to)) return std::make_error_code(std::errc::file_exists);
            fs::rename(from, to, ec);
            return ec;
        case FileOperation::Delete:
            // Without AllowUndo the item is removed for good, recursively.
            if (flags & FileOperationFlag::AllowUndo) return MoveToTrash(from);
            fs::remove_all(from, ec);
            return ec;
    }
    // Reached only for an operation value outside the enum.
    return std::make_error_code(std::errc::invalid_argument);
}

}  // namespace kb::shell
