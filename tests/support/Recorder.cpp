#include "tests/support/Recorder.h"

#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/TestSupport.h"

namespace kb::test {

std::filesystem::path RecorderProgram() { return KB_RECORD_ARGS; }

void InstallRecorder(const std::filesystem::path& target) {
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(RecorderProgram(), target, std::filesystem::copy_options::overwrite_existing);
    // owner_all replaces the copied permission bits with read, write and execute for the owner, so
    // the copy can be started.
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
}

void InstallOpenerLog(const std::filesystem::path& target) {
    std::filesystem::create_directories(target.parent_path());
    // The >> appends, so the log keeps the arguments of every run; an argument holding a newline
    // takes several lines.
    WriteBytes(target, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$KB_OPEN_LOG\"\n");
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
}

std::vector<std::string> OpenerLog(const std::filesystem::path& log) {
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::optional<Recorded> WaitForRecord(const std::filesystem::path& file, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string bytes = ReadBytes(file);
    Recorded record;
    std::size_t start = 0;
    bool first = true;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\0', start);
        // A last field without a zero byte runs to the end. "/w\0prog\0a\0" gives the folder "/w"
        // and the arguments {"prog", "a"}.
        if (end == std::string::npos) end = bytes.size();
        std::string item = bytes.substr(start, end - start);
        if (first)
            record.workingFolder = item;
        else
            record.argv.push_back(item);
        first = false;
        start = end + 1;
    }
    return record;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    // old_ stays empty when the variable was unset, so the destructor unsets it again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (old_)
        ::setenv(name_.c_str(), old_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

}  // namespace kb::test
