/*
 * Gives each test folders of its own under the test root and reads and writes whole files as
 * bytes. It also turns lists into zero-ended fields and back.
 */
#include "tests/support/TestSupport.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace kb::test {

namespace {
std::atomic<int> g_counter{0};
}

TempDir::TempDir() {
    // The pid and a process-wide atomic counter keep names apart across processes and across
    // threads.
    path_ = TestRoot() / ("tmp" + std::to_string(::getpid()) + "_" + std::to_string(g_counter++));
    // Clears a leftover of the same name, so the folder starts empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path DataFile(const std::string& name) { return std::filesystem::path(KB_TEST_DATA_DIR) / name; }

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // Creates the parent folders; trunc replaces any earlier content.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> ZeroEndedFields(const std::string& text) {
    std::vector<std::string> fields;
    // Text after the last zero byte is dropped: "a\0b" gives {"a"}, "" gives none, "\0" gives
    // {""}.
    for (std::size_t at = 0, end; (end = text.find('\0', at)) != std::string::npos; at = end + 1)
        fields.push_back(text.substr(at, end - at));
    return fields;
}

std::string ZeroEnded(const std::vector<std::string>& fields) {
    std::string text;
    // Each field gets its own zero byte, so {"a", ""} gives "a\0\0".
    for (const std::string& field : fields) text += field + '\0';
    return text;
}

}  // namespace kb::test
