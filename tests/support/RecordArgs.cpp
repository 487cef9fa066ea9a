// A stand-in for a started program. It writes its working folder and its arguments
// (argv[0] included), each followed by a NUL byte, to the file named by KB_RECORD_FILE,
// then waits KB_RECORD_SLEEP_MS milliseconds and ends with the exit code KB_RECORD_EXIT.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv) {
    if (const char* file = std::getenv("KB_RECORD_FILE"); file && *file) {
        std::string record = std::filesystem::current_path().string();
        record.push_back('\0');
        for (int i = 0; i < argc; ++i) {
            record += argv[i];
            record.push_back('\0');
        }
        // Written aside and renamed, so a reader never sees half a record.
        std::string temp = std::string(file) + ".part" + std::to_string(::getpid());
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << record;
        }
        std::rename(temp.c_str(), file);
    }
    if (const char* ms = std::getenv("KB_RECORD_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
    const char* code = std::getenv("KB_RECORD_EXIT");
    return code ? std::atoi(code) : 0;
}
