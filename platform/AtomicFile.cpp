#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kb {

std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, mode_t newFileMode) {
    auto fail = [](int error) { return std::error_code(error, std::generic_category()); };

    mode_t mode = newFileMode & 07777;
    struct stat old {};
    if (::lstat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;

    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::string name = ".";
    name += file.filename().native();
    name += ".XXXXXX";
    std::string temp = (folder / name).native();
    int fd = ::mkstemp(temp.data());  // O_EXCL, mode 0600: nobody else can open it meanwhile
    if (fd < 0) return fail(errno);

    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(error);
    };
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fchmod(fd, mode) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return fail(error);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return fail(error);
    }
    return {};
}

}  // namespace kb
