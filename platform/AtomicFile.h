#pragma once
// Whole-file rewrites that never leave a half-written file behind: the new content goes
// to a temporary file in the same folder, which then takes the old file's place in one
// rename. A reader sees either the old content or the new, never a mix.
#include <filesystem>
#include <string_view>
#include <sys/types.h>
#include <system_error>

namespace kb {

// Writes `bytes` as the whole new content of `file`. A new file gets `newFileMode`; an
// existing one keeps its permission bits. A symbolic link standing in the file's place is
// replaced, never followed. The folder must exist. On failure the old file is untouched.
std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                    mode_t newFileMode = 0600);

}  // namespace kb
