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
// Otherwise: user data $XDG_DATA_HOME (default ~/.local/share); temporary the user data
// folder + "/Kestrelbay/Temp"; program files /usr/bin; registry files $XDG_CONFIG_HOME
// (default ~/.config) + "/Kestrelbay/Registry".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kb::folders {

// The value of KESTRELBAY_ROOT, or nothing when it is unset or empty.
std::optional<std::filesystem::path> RootOverride();

// Local and common application data: Linux has no all-users folder a user may write,
// so both are the user's own data folder.
std::filesystem::path UserDataFolder();
std::filesystem::path ProgramFilesFolder();
std::filesystem::path RegistryFolder();

// The user's temporary folder, which holds the hand-over files. The scripts a save writes
// name it and every later request hands over there, so its name depends on nothing a
// session may change (XDG_RUNTIME_DIR, TMPDIR): $KESTRELBAY_ROOT/Temp under the root
// override, else the user data folder + "/Kestrelbay/Temp". Only the name: nothing is made
// or checked.
std::filesystem::path TemporaryFolder();

// The temporary folders of earlier builds, as this session names them: $XDG_RUNTIME_DIR,
// and the folder of the user's own under $TMPDIR (or /tmp), each only when it is private
// (below). None under the root override, whose temporary folder never moved.
std::vector<std::filesystem::path> EarlierTemporaryFolders();

// What keeps a folder from being private to the user.
enum class NotPrivate {
    Missing,  // nothing there, or something on the way to it is no folder
    NotAFolder,
    Link,
    OthersOwn,     // owned by another user
    OpenToOthers,  // the user's own, but group or others may enter it (not 0700)
    Unreadable,    // its state could not be read
};
// Why `folder` is not a real folder (not a link) owned by the user and closed to group and
// others; nothing when it is one.
std::optional<NotPrivate> WhyNotPrivate(const std::filesystem::path& folder);

// Makes `folder` private to the user where that is the user's to do: creates it (and its
// missing parents) 0700 when it is missing, and closes a real folder of the user's own that
// others may enter. A link, another user's folder or a file there is left as it is
// (WhyNotPrivate then says why).
void MakePrivateFolder(const std::filesystem::path& folder);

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
