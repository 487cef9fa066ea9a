#include "platform/FolderSweep.h"

#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kb {
namespace fs = std::filesystem;

namespace {

// The folder `below` `base`, opened without following a link below `base`; -1 when it
// cannot be.
int OpenFolderBelow(const fs::path& base, const fs::path& below) {
    int fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const fs::path& part : below) {
        if (fd < 0) break;
        const int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    return fd;
}

}  // namespace

void SweepPlainFiles(const fs::path& base, const fs::path& below, const SweepPick& pick) {
    const int fd = OpenFolderBelow(base, below);
    if (fd < 0) return;
    DIR* entries = ::fdopendir(fd);
    if (!entries) {
        ::close(fd);
        return;
    }
    std::vector<std::string> picked;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (!pick.named(name)) continue;
        struct stat st {};
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        const auto written =
            std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
        if (pick.stale(name, written)) picked.push_back(name);
    }
    // Removed from the folder opened, whatever is put on the way to it meanwhile; a name
    // that has become a link since goes as the link alone.
    for (const std::string& name : picked) ::unlinkat(fd, name.c_str(), 0);
    ::closedir(entries);
}

}  // namespace kb
