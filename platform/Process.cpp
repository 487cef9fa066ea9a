/*
 * Starts, runs and inspects other processes through posix_spawn and /proc. StartProgram finds a
 * program by its path or in PATH, cuts it off from our standard streams and signal settings, and
 * keeps its pid in a list that each later start reaps without blocking. OpenWithAssociatedProgram
 * starts xdg-open that way and waits briefly for its exit code. RunAndWait instead captures a
 * program's output and waits for it to end. The rest splits command lines by backslash and quote
 * rules, and reads process names and start times from /proc.
 */
#include "platform/Process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/Digits.h"

// Handed to every posix_spawn so that children inherit our environment.
extern char** environ;

namespace kb::process {
namespace {

// How long an opener's own verdict is awaited. Openers normally hand the target on and
// end at once; one that runs the opened program in the foreground is still busy after
// this and counts as having started it.
constexpr auto kOpenerVerdictWait = std::chrono::seconds(3);

// Children started before and not yet collected; collected whenever another starts.
std::vector<pid_t>& Children() {
    // Pids started and not yet reaped; each ended one stays a zombie until waitpid collects it.
    static std::vector<pid_t> children;
    return children;
}
void CollectEndedChildren() {
    auto& children = Children();
    // waitpid with WNOHANG gives 0 while the child runs. The pid (reaped now) and -1 (already
    // collected elsewhere) both drop it from the list.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                   children.end());
}

// stat follows links, so a dangling link counts as missing.
bool Exists(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}
bool IsFolder(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing file, told apart from a missing folder.
LaunchFailure Missing(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // With "/no/such/app" and /no/such absent this gives PathNotFound; a bare "app" has an empty
    // parent and gives FileNotFound.
    return folder.empty() || IsFolder(folder) ? LaunchFailure::FileNotFound : LaunchFailure::PathNotFound;
}

// Error numbers that are not listed become CannotOpen.
LaunchFailure FromErrno(int error) {
    switch (error) {
        case ENOENT: return LaunchFailure::FileNotFound;
        case ENOTDIR: return LaunchFailure::PathNotFound;
        case EACCES:
        case EPERM: return LaunchFailure::AccessDenied;
        case ENOEXEC:
        case ELIBBAD: return LaunchFailure::BadFormat;
        case ENOMEM:
        case EAGAIN: return LaunchFailure::OutOfMemory;
        case E2BIG: return LaunchFailure::ArgumentsTooLong;
        default: return LaunchFailure::CannotOpen;
    }
}

// "http:", "mailto:" ...; a drive letter ("C:") is no scheme.
bool HasScheme(std::string_view target) {
    auto colon = target.find(':');
    // A colon at index 0 or 1 is no scheme, so "C:\x" is not one; "mailto:x" has its colon at 6
    // and goes on.
    if (colon == std::string_view::npos || colon < 2) return false;
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isAlpha(target[0])) return false;
    // A letter, then letters, digits, '+', '.' or '-': "my file:x" fails on the blank.
    for (std::size_t i = 1; i < colon; ++i) {
        char c = target[i];
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '.' && c != '-') return false;
    }
    return true;
}

// Destroys the spawn actions and attributes on every way out of a function; a copy would destroy
// them twice.
class SpawnSetup {
public:
    SpawnSetup() {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawnattr_init(&attr_);
    }
    ~SpawnSetup() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attr_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attr_;
};

}  // namespace

bool IsProgramFile(const std::filesystem::path& file) {
    struct stat st {};
    // Asks for a regular file with any execute bit set (owner, group or other), not whether this
    // user may run it.
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

std::optional<std::filesystem::path> FindInPath(std::string_view name) {
    // A name with a slash is a path and is never searched.
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    const char* env = std::getenv("PATH");
    // Without PATH a fixed list is searched; a PATH set but empty searches nothing.
    std::string_view path = env ? env : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        auto colon = path.find(':');
        std::string_view folder = path.substr(0, colon);
        if (!folder.empty()) {  // an empty entry would mean the working folder: not searched
            std::filesystem::path candidate = std::filesystem::path(folder) / name;
            if (IsProgramFile(candidate)) return candidate;
        }
        if (colon == std::string_view::npos) break;
        // "/a::/b" tries /a, skips the empty entry, then tries /b.
        path.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

Launch StartProgram(const std::vector<std::string>& argv, const std::filesystem::path& workingFolder) {
    if (argv.empty() || argv[0].empty()) return {-1, LaunchFailure::FileNotFound};
    std::filesystem::path program;
    // A name with a slash is checked here, so that a missing file can be told apart from a missing
    // folder.
    if (argv[0].find('/') != std::string::npos) {
        program = argv[0];
        if (!Exists(program)) return {-1, Missing(program)};
    } else if (auto found = FindInPath(argv[0])) {
        program = *found;
    } else {
        return {-1, LaunchFailure::FileNotFound};
    }
    // An empty working folder means ours.
    if (!workingFolder.empty() && !IsFolder(workingFolder)) return {-1, LaunchFailure::PathNotFound};

    // Reaped before each start, so the list holds only children still running or ended since.
    CollectEndedChildren();
    SpawnSetup setup;
    // The started program is on its own: no terminal input or output of ours (a caller
    // waiting for our output must not wait for the program), default signals.
    for (int fd = 0; fd <= 2; ++fd)
        ::posix_spawn_file_actions_addopen(&setup.actions_, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // The child changes folder before exec.
    if (!workingFolder.empty()) ::posix_spawn_file_actions_addchdir_np(&setup.actions_, workingFolder.c_str());
    sigset_t none, defaults;
    // An empty mask unblocks every signal in the child, whatever the calling thread blocks.
    sigemptyset(&none);
    sigemptyset(&defaults);
    // Reset to default in the child, because a signal we ignore would stay ignored across exec.
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    ::posix_spawnattr_setsigmask(&setup.attr_, &none);
    ::posix_spawnattr_setsigdefault(&setup.attr_, &defaults);
    ::posix_spawnattr_setflags(&setup.attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    // posix_spawn takes non-const pointers but leaves the strings alone; argv outlives the call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns the error number rather than setting errno.
    int error = ::posix_spawn(&pid, program.c_str(), &setup.actions_, &setup.attr_, args.data(), environ);
    if (error != 0) return {-1, FromErrno(error)};
    // Kept so that a later start, or the opener's wait, collects it.
    Children().push_back(pid);
    return {pid, std::nullopt};
}

// The program is run as given, with no PATH search and no change of folder. Its output is captured
// up to 1 MiB, while its error output stays ours.
std::optional<Finished> RunAndWait(const std::filesystem::path& program, const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    int out[2];
    // O_CLOEXEC keeps both ends out of other children; the copy made on descriptor 1 does not
    // carry the flag, so the child keeps it.
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    SpawnSetup setup;
    ::posix_spawn_file_actions_addopen(&setup.actions_, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&setup.actions_, out[1], 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, program.c_str(), &setup.actions_, &setup.attr_, args.data(), environ);
    ::close(out[1]);
    if (error != 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    Finished finished;
    constexpr std::size_t kMaxOutput = 1024 * 1024;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            // Past 1 MiB, output is still read and then dropped, so that the child never blocks on
            // a full pipe: with 1048000 bytes held, a 4096-byte read keeps 576.
            const auto room = kMaxOutput - std::min(kMaxOutput, finished.output.size());
            finished.output.append(buffer, std::min(static_cast<std::size_t>(n), room));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(out[0]);
    int status = 0;
    // Blocks until the child ends, trying again after a signal interrupts the wait.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::nullopt;
    // A child ended by a signal has no exit code and gives nothing.
    if (!WIFEXITED(status)) return std::nullopt;
    finished.exitCode = WEXITSTATUS(status);
    return finished;
}

// A target with a scheme goes to xdg-open unchecked; a local path is checked first, relative to
// workingFolder when it is relative.
Launch OpenWithAssociatedProgram(const std::string& target, const std::filesystem::path& workingFolder) {
    if (target.empty()) return {-1, LaunchFailure::FileNotFound};
    if (!HasScheme(target)) {
        std::filesystem::path local(target);
        if (local.is_relative() && !workingFolder.empty()) local = workingFolder / local;
        if (!Exists(local)) return {-1, Missing(local)};
    }
    Launch opener = StartProgram({"xdg-open", target}, workingFolder);
    if (!opener) {
        // xdg-open missing from PATH means nothing can open the target.
        if (opener.failure == LaunchFailure::FileNotFound) opener.failure = LaunchFailure::NoAssociation;
        return opener;
    }

    // Polls every 5 ms, for up to three seconds.
    auto deadline = std::chrono::steady_clock::now() + kOpenerVerdictWait;
    int status = 0;
    while (true) {
        pid_t done = ::waitpid(opener.pid, &status, WNOHANG);
        if (done == opener.pid) break;
        // -1 here is ECHILD and the like: another waitpid already collected the opener.
        if (done < 0) return opener;  // collected elsewhere: nothing more to learn
        // Still running at the deadline counts as started, and the pid stays in Children to be
        // reaped later.
        if (std::chrono::steady_clock::now() >= deadline) return opener;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto& children = Children();
    // Collected here, so it must not be waited for again.
    children.erase(std::remove(children.begin(), children.end(), opener.pid), children.end());
    if (WIFEXITED(status)) {
        // xdg-open: 0 done, 1 bad arguments, 2 file missing, 3 a needed tool missing,
        // 4 the action failed (among others: nothing opens this kind of file).
        switch (WEXITSTATUS(status)) {
            case 0: return opener;
            case 2: return {opener.pid, LaunchFailure::FileNotFound};
            case 3: return {opener.pid, LaunchFailure::AssociationIncomplete};
            case 4: return {opener.pid, LaunchFailure::NoAssociation};
            default: break;
        }
    }
    // Death by a signal, exit code 1 or any code not listed gives CannotOpen.
    return {opener.pid, LaunchFailure::CannotOpen};
}

// 2n backslashes before a quote give n backslashes and switch quoting; 2n+1 give n and a literal
// quote. Backslashes before anything else stay as they are. The text a\\\"b becomes a\"b.
std::vector<std::u16string> SplitCommandLine(std::u16string_view line) {
    std::vector<std::u16string> args;
    std::size_t i = 0;
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (true) {
        while (i < line.size() && blank(line[i])) ++i;
        // Blanks at the end make no empty argument.
        if (i >= line.size()) break;
        std::u16string arg;
        bool quoted = false;
        // Inside quotes, blanks belong to the argument.
        while (i < line.size() && (quoted || !blank(line[i]))) {
            std::size_t slashes = 0;
            while (i < line.size() && line[i] == u'\\') {
                ++slashes;
                ++i;
            }
            if (i < line.size() && line[i] == u'"') {
                arg.append(slashes / 2, u'\\');
                if (slashes % 2 == 1) {
                    arg.push_back(u'"');
                } else if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                    arg.push_back(u'"');  // "" inside quotes: a quote, still quoted
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                arg.append(slashes, u'\\');
                // Backslashes at the very end of the line are kept and nothing follows them.
                if (i < line.size() && (quoted || !blank(line[i]))) arg.push_back(line[i++]);
            }
        }
        // A lone pair of quotes gives an empty argument.
        args.push_back(std::move(arg));
    }
    return args;
}

// Lists /proc's numeric entries, sorted by pid. Each name comes from the exe link, else the first
// word of cmdline, else comm.
std::vector<RunningProcess> RunningProcesses() {
    std::vector<RunningProcess> list;
    DIR* dir = ::opendir("/proc");
    if (!dir) return list;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::string base = "/proc/" + std::string(name);
        std::string exe;
        std::error_code ec;
        // Fails, for example, without permission to read another user's process.
        auto target = std::filesystem::read_symlink(base + "/exe", ec);
        if (!ec) {
            exe = target.filename().string();
            constexpr std::string_view deleted = " (deleted)";
            // The kernel appends " (deleted)" to the link when the program file was removed; a
            // name made of that text alone stays as it is.
            if (exe.size() > deleted.size() && exe.ends_with(deleted)) exe.resize(exe.size() - deleted.size());
        } else {
            std::ifstream cmdline(base + "/cmdline", std::ios::binary);
            std::string first;
            // cmdline separates arguments with NUL bytes, so this reads the first.
            std::getline(cmdline, first, '\0');
            if (!first.empty()) {
                exe = std::filesystem::path(first).filename().string();
            } else {
                std::ifstream comm(base + "/comm");
                std::getline(comm, exe);
            }
        }
        if (exe.empty()) continue;  // gone meanwhile
        // Only pids that fit an int are kept.
        if (const auto pid = ParseDecimal<unsigned>(name); pid && *pid <= INT32_MAX)
            list.push_back({static_cast<int>(*pid), std::move(exe)});
    }
    ::closedir(dir);
    // readdir's order is unspecified, so the list is sorted here.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    return list;
}

// The start time of the process, in clock ticks since boot, from field 22 of /proc/<pid>/stat.
std::optional<unsigned long long> StartTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The short name in parentheses may hold blanks and parentheses itself: the fields that
    // count follow its last ")": the third field on. The start is the 22nd.
    const size_t name = line.rfind(')');
    if (name == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(name + 1));
    std::string field;
    // Reads past fields 3 to 21, nineteen in all, so that the next read is field 22.
    for (int i = 3; i < 22; ++i)
        if (!(fields >> field)) return std::nullopt;
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return std::nullopt;
    return ticks;
}

long TicksPerSecond() {
    const long ticks = ::sysconf(_SC_CLK_TCK);
    // When sysconf fails, 100 ticks per second is assumed.
    return ticks > 0 ? ticks : 100;
}

unsigned long long TicksSinceBoot() {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    const auto perSecond = static_cast<unsigned long long>(TicksPerSecond());
    // 12.5 s since boot at 100 ticks per second gives 1200 + 50 = 1250 ticks.
    return static_cast<unsigned long long>(now.tv_sec) * perSecond +
           static_cast<unsigned long long>(now.tv_nsec) * perSecond / 1000000000ULL;
}

}  // namespace kb::process
