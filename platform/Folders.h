#pragma once
// Where the program's files live on Linux.
//
// When the environment variable KESTRELBAY_ROOT is set (and not empty), every folder
// below lies under it, so a run can be confined to a throw-away folder:
//   user data        $KESTRELBAY_ROOT/AppData
//   temporary        $KESTRELBAY_ROOT/Temp
//   program files    $KESTRELBAY_ROOT/ProgramFiles
//   registry files   $KESTRELBAY_ROOT/Registry
//   what the program writes beside itself   $KESTRELBAY_ROOT/Program (app::ProgramOutputFolder)
// Otherwise: user data $XDG_DATA_HOME (default ~/.local/share); temporary a folder
// private to the user ($XDG_RUNTIME_DIR, else a 0700 folder of the user's own under
// $TMPDIR or /tmp); program files /usr/bin; registry files $XDG_CONFIG_HOME (default
// ~/.config) + "/Kestrelbay/Registry".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kb::folders {

// The value of KESTRELBAY_ROOT, or nothing when it is unset or empty.
std::optional<std::filesystem::path> RootOverride();

// Local and common application data: Linux has no all-users folder a user may write,
// so both are the user's own data folder.
std::filesystem::path UserDataFolder();
std::filesystem::path ProgramFilesFolder();
std::filesystem::path RegistryFolder();

// The user's private temporary folder, or nothing when no safe one can be had (the
// candidate is not a real folder owned by the user and closed to everyone else).
// Under the root override it is $KESTRELBAY_ROOT/Temp, created 0700 when missing and
// checked the same way.
std::optional<std::filesystem::path> TemporaryFolder();

// Makes `folder` private to the user: creates it (and its missing parents) 0700 when it is
// missing, closes one of the user's own that others may enter, and then it must be a real
// folder (not a link) owned by the user. False when it is not.
bool MakePrivateFolder(const std::filesystem::path& folder);

// Creates `folder` (its parent must exist), readable by the user alone (0700), and flushes
// its name into the parent; an error when it could not be made or flushed, file_exists
// when it is there already.
std::error_code CreatePrivateFolder(const std::filesystem::path& folder);
// Creates `folder` and its missing parents, each readable by the user alone (0700).
std::error_code CreatePrivateFolders(const std::filesystem::path& folder);

// The first environment variable the folders above are taken from whose value is not
// valid UTF-8, or nothing. Such a path cannot pass through the program's UTF-16 text
// unchanged and would send it to another folder.
std::optional<std::string> VariableNotUtf8();

// Paths and the program's texts: file names are UTF-8 on Linux.
std::filesystem::path ToPath(std::u16string_view text);
std::u16string FromPath(const std::filesystem::path& path);

}  // namespace kb::folders
