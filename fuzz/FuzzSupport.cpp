/*
 * Every fuzzer shares this one process-wide setup and a few helpers. Setup makes a private
 * temporary root, points KESTRELBAY_ROOT at it and installs FuzzHost, which sends message boxes to
 * the shared scripted prompt and makes the program's end throw. Root and Prompts hand out that
 * shared state, so Setup must run first.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/EditorHost.h"

namespace kb::fuzz {
namespace {

std::filesystem::path g_root;
std::shared_ptr<ScriptedPrompt> g_prompt;

// Boxes from the script, no window, and an end of the program that can be caught.
class FuzzHost final : public EditorHost {
public:
    MsgResult ShowMessage(const MessageBoxRequest& request) override { return g_prompt->Show(request); }
    std::optional<std::u16string> ChooseFolder(const std::u16string&) override { return std::nullopt; }
    // Throwing instead of exiting lets a fuzzer catch the program's end and go on to the next
    // input.
    void EndProgram(int exitCode) override { throw app::ProgramEnded{exitCode}; }
};

void RemoveRoot() {
    std::error_code ec;
    std::filesystem::remove_all(g_root, ec);
}

}  // namespace

void Setup() {
    // Setup is called for every input, and a prompt that already exists means the root and the
    // host are already in place.
    if (g_prompt) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrelbay-fuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the created folder's path.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    g_root = pattern;
    setenv("KESTRELBAY_ROOT", pattern.c_str(), 1);
    std::atexit(RemoveRoot);
    g_prompt = std::make_shared<ScriptedPrompt>();
    InstallEditorHost(std::make_shared<FuzzHost>());
}

const std::filesystem::path& Root() { return g_root; }

ScriptedPrompt& Prompts() { return *g_prompt; }

std::u16string Text(const uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    const bool utf16 = (data[0] & 1) != 0;
    ++data;
    --size;
    if (!utf16) return FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    // Each unit takes two bytes, low byte first, and an odd last byte is dropped: five bytes after
    // the flag byte give two units.
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    return text;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::abort();
    }
}

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace kb::fuzz
