#pragma once
// Shared helpers for the test programs.
#include <filesystem>
#include <string>

#include "platform/Prompt.h"

namespace kb::test {

// A fresh folder under the process's test root, removed again by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The folder KESTRELBAY_ROOT points at for this test process.
std::filesystem::path TestRoot();

// The scripted prompt every test process starts with (installed by the test main).
ScriptedPrompt& Prompts();

// tests/data/<name>
std::filesystem::path DataFile(const std::string& name);

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace kb::test
