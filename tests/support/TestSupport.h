#pragma once
// Shared helpers for the test programs.
#include <filesystem>
#include <string>
#include <vector>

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

// The fields of a text whose every field ends with a zero byte (a journal, the record of a
// set-aside), and the text of such fields.
std::vector<std::string> ZeroEndedFields(const std::string& text);
std::string ZeroEnded(const std::vector<std::string>& fields);

}  // namespace kb::test
