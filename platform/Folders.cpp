/*
 * Derives the program's folders from the environment: the root override first, then the XDG
 * variables, then the home folder. It also creates and checks folders meant to be private to the
 * user. Each creation goes through write_steps, which may hand back an error or record the folder
 * made, and it flushes the parent so the new name survives a power cut. WhyNotPrivate judges from
 * lstat, so EarlierTemporaryFolders drops links, missing folders, other users' folders and open
 * ones.
 */
#include "platform/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/WriteSteps.h"

namespace kb::folders {
namespace {

std::optional<std::filesystem::path> Env(const char* name) {
    const char* value = std::getenv(name);
    // An empty value counts as unset, so an empty KESTRELBAY_ROOT means no override.
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path Home() {
    if (auto home = Env("HOME")) return *home;
    // Without HOME, the password entry of the real user id gives the home folder, and failing that
    // the root folder.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// Valid UTF-8 is exactly what comes back unchanged from UTF-16: anything else meets a
// replacement character on the way.
bool IsValidUtf8(std::string_view bytes) { return ToUtf8(FromUtf8(bytes)) == bytes; }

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

std::filesystem::path TemporaryFolder() {
    if (auto root = RootOverride()) return *root / "Temp";
    return UserDataFolder() / "Kestrelbay" / "Temp";
}

std::vector<std::filesystem::path> EarlierTemporaryFolders() {
    if (RootOverride()) return {};
    std::vector<std::filesystem::path> folders;
    if (auto runtime = Env("XDG_RUNTIME_DIR")) folders.push_back(*runtime);
    // Named after the effective user id: with euid 1000 and no TMPDIR this is
    // /tmp/kestrelbay-1000.
    folders.push_back(Env("TMPDIR").value_or("/tmp") / ("kestrelbay-" + std::to_string(::geteuid())));
    // Only real 0700 folders owned by the user remain; a missing one is dropped too.
    std::erase_if(folders, [](const std::filesystem::path& folder) { return WhyNotPrivate(folder).has_value(); });
    return folders;
}

void MakePrivateFolder(const std::filesystem::path& folder) {
    // Any error ends here, a file at that name for one. After success, whether the folder was made
    // now or was already there, its mode is checked below.
    if (CreatePrivateFolders(folder)) return;
    // Opened without following a link, so that only a folder of the user's own is changed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // Only another user's folder is left alone, and only the group and other bits are cleared:
    // 0755 becomes 0700.
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0) ::fchmod(fd, 0700);
    ::close(fd);
}

std::optional<NotPrivate> WhyNotPrivate(const std::filesystem::path& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? NotPrivate::Missing : NotPrivate::Unreadable;
    // lstat does not follow a link, so the link itself is reported rather than its target.
    if (S_ISLNK(st.st_mode)) return NotPrivate::Link;
    if (!S_ISDIR(st.st_mode)) return NotPrivate::NotAFolder;
    if (st.st_uid != ::geteuid()) return NotPrivate::OthersOwn;
    if ((st.st_mode & 077) != 0) return NotPrivate::OpenToOthers;
    return std::nullopt;
}

std::error_code CreatePrivateFolder(const std::filesystem::path& folder) {
    // An error from write_steps::Take is returned as if mkdir had failed, and nothing is made.
    if (int injected = write_steps::Take()) return {injected, std::generic_category()};
    if (::mkdir(folder.c_str(), 0700) != 0) return {errno, std::generic_category()};
    write_steps::Did({write_steps::Kind::CreateFolder, folder.native()});
    // Its name is on the disk before anything put in it can count on it: a power cut must
    // not take a folder away from under files that were flushed.
    const std::filesystem::path named = folder.has_filename() ? folder : folder.parent_path();  // "a/b/" is "a/b"
    // The parent of the folder, or "." for a bare name: "a/b/" gives "a", and "b" gives ".".
    return SyncFolder(named.has_parent_path() ? named.parent_path() : std::filesystem::path("."));
}

std::error_code CreatePrivateFolders(const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    struct stat st {};
    // stat follows links, so a link to a folder counts as there; anything else at the name gives
    // not_a_directory.
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? std::error_code() : std::make_error_code(std::errc::not_a_directory);
    // Parents are made first, recursively; the check for a path that is its own parent, as "/" is,
    // stops the recursion.
    if (folder.has_parent_path() && folder.parent_path() != folder)
        if (auto ec = CreatePrivateFolders(folder.parent_path())) return ec;
    // file_exists counts as success, so a folder another made in the meantime does not fail the
    // call.
    if (auto ec = CreatePrivateFolder(folder); ec && ec != std::errc::file_exists) return ec;
    return {};
}

std::optional<std::string> VariableNotUtf8() {
    // Reads the same set of variables the folders come from: under the override only that one,
    // else the XDG ones and HOME.
    const bool rooted = std::getenv("KESTRELBAY_ROOT") && *std::getenv("KESTRELBAY_ROOT");
    static constexpr const char* kRooted[] = {"KESTRELBAY_ROOT"};
    static constexpr const char* kPlain[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"};
    auto check = [](std::span<const char* const> names) -> std::optional<std::string> {
        for (const char* name : names)
            if (const char* value = std::getenv(name); value && !IsValidUtf8(value)) return std::string(name);
        return std::nullopt;
    };
    return rooted ? check(kRooted) : check(kPlain);
}

std::filesystem::path ToPath(std::u16string_view text) { return std::filesystem::path(ToUtf8(text)); }
std::u16string FromPath(const std::filesystem::path& path) { return FromUtf8(path.native()); }

}  // namespace kb::folders
