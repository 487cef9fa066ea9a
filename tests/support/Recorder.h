#pragma once
// The recording stand-in program (tests/support/RecordArgs.cpp) and what it recorded,
// and environment variables set for the length of a test.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kb::test {

// The stand-in program as built.
std::filesystem::path RecorderProgram();
// A copy of the stand-in, executable, at `target` (folders created).
void InstallRecorder(const std::filesystem::path& target);

// A stand-in opener at `target` ("xdg-open" in a folder on PATH) that appends each of its
// arguments as one line to the file named by KB_OPEN_LOG, so that several opens in a row
// are all kept; and that file's lines.
void InstallOpenerLog(const std::filesystem::path& target);
std::vector<std::string> OpenerLog(const std::filesystem::path& log);

struct Recorded {
    std::string workingFolder;
    std::vector<std::string> argv;  // argv[0] first
};
// Waits until the stand-in has written `file`, then reads it.
std::optional<Recorded> WaitForRecord(const std::filesystem::path& file,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Sets (or with nullptr unsets) an environment variable; the old state comes back when
// the object goes.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace kb::test
