#pragma once
// The shell's file operations: copy, move, rename and delete a file or a folder tree,
// deletion optionally into the user's trash (the freedesktop.org trash under the user's
// data folder), from which it can be restored.
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace kb::shell {

enum class FileOperation { Move = 1, Copy = 2, Delete = 3, Rename = 4 };

// The operation flags that mean something here.
namespace FileOperationFlag {
constexpr uint16_t NoConfirmation = 0x10;  // an existing target is replaced
constexpr uint16_t AllowUndo = 0x40;       // deletion goes to the trash
}  // namespace FileOperationFlag

// Runs one operation on `from` (and `to`, unless deleting). A copy or move onto an
// existing folder goes into it. An existing target file or folder is replaced only with
// NoConfirmation: there is nobody to confirm it here, so it is left alone otherwise.
// Renaming never replaces. The result says why nothing (or only part) was done.
std::error_code RunFileOperation(FileOperation operation, const std::filesystem::path& from,
                                 const std::filesystem::path& to, uint16_t flags);

// Moves a file or folder into the user's trash.
std::error_code MoveToTrash(const std::filesystem::path& item);

}  // namespace kb::shell
