#pragma once
// Starting other programs and looking at running ones. Programs start from an argument
// vector, never through a shell, so no argument can change what is run. Arguments and
// paths are UTF-8.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kb::process {

// Why a start failed. The numbers are those of the shell's open request, which the
// program's launch messages are keyed by.
enum class LaunchFailure : int {
    OutOfMemory = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    BadFormat = 11,
    AssociationIncomplete = 27,  // the program that opens this kind of file is missing
    NoAssociation = 31,          // nothing is set to open this kind of file
    CannotOpen = 32,             // any other failure
    // Not one of the shell's: the system refused the arguments for their length (E2BIG), one
    // of them MAX_ARG_STRLEN bytes or more with its end, or all of them beyond ARG_MAX.
    ArgumentsTooLong = 1000,
};

struct Launch {
    pid_t pid = -1;
    std::optional<LaunchFailure> failure;
    explicit operator bool() const { return !failure; }
};

// Starts argv[0] (a path, or a bare name looked up in PATH) with exactly these arguments,
// in `workingFolder` when it is not empty. Does not wait for the program.
Launch StartProgram(const std::vector<std::string>& argv, const std::filesystem::path& workingFolder = {});

// Runs `program` with `argv` (argv[0] as given) and waits for it to end: its exit code
// and what it wrote to its standard output (at most 1 MB). Its standard input is empty;
// its error output is ours. Nothing when it could not start or did not exit by itself.
struct Finished {
    int exitCode = 0;
    std::string output;
};
std::optional<Finished> RunAndWait(const std::filesystem::path& program, const std::vector<std::string>& argv);

// Opens a file, folder or address with the user's associated program: "xdg-open" with
// the target as its one argument. A missing local file or folder fails at once; otherwise
// the opener's own verdict is awaited for a short while, and an opener still busy after
// that has started something.
Launch OpenWithAssociatedProgram(const std::string& target, const std::filesystem::path& workingFolder = {});

// True for a regular file with an execute bit.
bool IsProgramFile(const std::filesystem::path& file);
// The first executable `name` in PATH; a name holding "/" is not looked up.
std::optional<std::filesystem::path> FindInPath(std::string_view name);

// A command-line text cut into arguments the way the Windows C runtime does it
// (blanks separate; "..." keeps blanks; \" is a quote; 2n backslashes before a quote are
// n backslashes). Parameter texts written for Windows programs pass through it.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);

struct RunningProcess {
    int32_t pid;
    // The executable's file name: from /proc/<pid>/exe when readable, else the first
    // word of the command line, else the kernel's short name.
    std::string exeName;
};
// Every running process, in ascending process id.
std::vector<RunningProcess> RunningProcesses();

// When a process started, in clock ticks since the system booted (the clock that CLOCK_BOOTTIME
// reads): with its number, one start of one program, which a later process of that number is
// not. Nothing when the system cannot tell.
std::optional<unsigned long long> StartTicks(pid_t pid);
// Now, on the same clock.
unsigned long long TicksSinceBoot();
// How many of those ticks make a second.
long TicksPerSecond();

}  // namespace kb::process
