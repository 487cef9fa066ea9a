#pragma once
// Whole-file rewrites that never leave a half-written file behind: the new content goes
// to a temporary file in the same folder, is flushed to the disk, and then takes the old
// file's place in one rename, after which the folder is flushed too. A reader sees either
// the old content or the new, never a mix, and after a power loss the disk holds one of
// the two.
//
// The temporary file is named "." + the file's name + "." + six random characters. One
// that a killed program left behind is removed at a later start by
// RemoveStaleTemporaries, and only when it is old enough that no writer can still be at
// work on it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <sys/types.h>
#include <system_error>

namespace kb {

// Whether a rewrite waits for the disk. A file read once right after it is written, and of
// no use after a power loss, need not. A file that must be on the disk, name and all, before
// anything else changes fails its rewrite when its folder cannot be flushed either.
enum class Flush { ToDisk, ToDiskWithItsName, No };

// Writes `bytes` as the whole new content of `file`. A new file gets `newFileMode`; an
// existing one keeps its permission bits. A symbolic link standing in the file's place is
// replaced, never followed. The folder must exist. On failure the old file is untouched.
std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                    mode_t newFileMode = 0600, Flush flush = Flush::ToDisk);

// The steps of such a rewrite, for a change that puts several files in place at once
// (FileCommit.h).

// Writes and flushes the new content of `file` into a fresh temporary file beside it,
// whose path goes to `temporary`. On failure no temporary file is left.
std::error_code WriteTemporaryFor(const std::filesystem::path& file, std::string_view bytes, mode_t newFileMode,
                                  std::filesystem::path& temporary, Flush flush = Flush::ToDisk);
// Whether `temporary` is named as WriteTemporaryFor names one for `file`, in its folder.
bool IsTemporaryFor(const std::filesystem::path& temporary, const std::filesystem::path& file);
// The name of the file that a file named `name` is a temporary file of, as WriteTemporaryFor
// names them (part of `name`); nothing when it is not named as one.
std::optional<std::string_view> FileNameOfTemporary(std::string_view name);
std::error_code RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// A file that is not there counts as removed.
std::error_code RemoveFile(const std::filesystem::path& file);
// Flushes the folder's entries (names created, renamed or removed) to the disk.
std::error_code SyncFolder(const std::filesystem::path& folder);

// A file the program could not trust is kept aside beside it, under file + ".damaged" or,
// when that name is taken by something else, the next free one of ".damaged-2",
// ".damaged-3" ... A copy aside never replaces anything: an earlier copy is the only one
// of what the file held then.

// Copies enough for a person to have brought the same file back many times; past that the
// file is not copied (EEXIST), and is then protected as a file that cannot be read.
constexpr int kMostCopiesAside = 100;
// The name of the `number`-th copy aside of `file`, from 1 to kMostCopiesAside.
std::filesystem::path CopyAsideName(const std::filesystem::path& file, int number);
// Whether `name` is one of the names a copy aside of the file named `fileName` takes.
bool IsCopyAsideName(std::string_view name, std::string_view fileName);

// Keeps `bytes`, the content of `file`, aside under the first of its copies' names that is
// free or already holds those very bytes; `copy` is set to it. Flushed to the disk.
std::error_code KeepCopyAside(const std::filesystem::path& file, std::string_view bytes, std::filesystem::path& copy);
// Moves `file` itself (whatever it is: a link stays a link) to the first of its copies'
// names that is free; `copy` is set to it.
std::error_code MoveAside(const std::filesystem::path& file, std::filesystem::path& copy);
// Renames `from` to `to` unless something stands there (EEXIST then), and flushes the
// folder: for a copy's name decided beforehand.
std::error_code MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to);

// A folder whose old temporary files are to go, and which of them.
struct TemporarySweep {
    std::filesystem::path base;   // the user's folder it lies in (or is), reached as it is
    std::filesystem::path below;  // the folders from `base` down to it ("" for `base` itself): no link
    std::function<bool(std::string_view fileName)> ownName;  // the files whose temporary files it takes
    // The temporary files it leaves all the same (content a change may still wait for).
    std::function<bool(const std::filesystem::path& temporary)> keep = nullptr;
};

// Removes the plain files of the sweep's folder that are temporary files of a rewrite of a
// file whose name `ownName` accepts, that `keep` does not hold, and that were last written
// more than `age` ago. A folder that a link stands for below its base is not looked into.
void RemoveStaleTemporaries(const TemporarySweep& sweep, std::chrono::seconds age = std::chrono::minutes(5));

}  // namespace kb
