#include "platform/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CodePage.h"

namespace kb::folders {
namespace {

std::optional<std::filesystem::path> Env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path Home() {
    if (auto home = Env("HOME")) return *home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// A folder counts as private when it is a real folder (not a link), owned by this user,
// and closed to group and others.
bool IsPrivateFolder(const std::filesystem::path& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::optional<std::filesystem::path> RootOverride() { return Env("KESTRELBAY_ROOT"); }

std::filesystem::path UserDataFolder() {
    if (auto root = RootOverride()) return *root / "AppData";
    if (auto xdg = Env("XDG_DATA_HOME")) return *xdg;
    return Home() / ".local" / "share";
}

std::filesystem::path ProgramFilesFolder() {
    if (auto root = RootOverride()) return *root / "ProgramFiles";
    return "/usr/bin";
}

std::filesystem::path RegistryFolder() {
    if (auto root = RootOverride()) return *root / "Registry";
    std::filesystem::path config = Env("XDG_CONFIG_HOME").value_or(Home() / ".config");
    return config / "Kestrelbay" / "Registry";
}

std::optional<std::filesystem::path> TemporaryFolder() {
    if (auto root = RootOverride()) return *root / "Temp";
    if (auto runtime = Env("XDG_RUNTIME_DIR"); runtime && IsPrivateFolder(*runtime)) return *runtime;

    // A folder of our own under the shared temporary folder. Someone else may have put a
    // folder or a link there first: it is used only when it passes the same check.
    std::filesystem::path base = Env("TMPDIR").value_or("/tmp");
    std::filesystem::path own = base / ("kestrelbay-" + std::to_string(::geteuid()));
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    if (!IsPrivateFolder(own)) return std::nullopt;
    return own;
}

std::filesystem::path ToPath(std::u16string_view text) { return std::filesystem::path(ToUtf8(text)); }
std::u16string FromPath(const std::filesystem::path& path) { return FromUtf8(path.native()); }

}  // namespace kb::folders
