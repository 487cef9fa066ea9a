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
    path_ = TestRoot() / ("tmp" + std::to_string(::getpid()) + "_" + std::to_string(g_counter++));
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
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace kb::test
