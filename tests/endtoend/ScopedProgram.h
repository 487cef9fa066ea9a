#pragma once
// The program as an end-to-end test runs it: the browser edition's title and a program
// folder (by default the build's, where the built executables are), both as they were
// again when it goes.
#include <filesystem>
#include <string>

#include "platform/App.h"

namespace kb::test {

class ScopedProgram {
public:
    explicit ScopedProgram(const std::filesystem::path& folder = KB_BUILD_DIR) {
        app::SetTitle(u"Kestrelbay");
        app::SetProgramFolder(folder);
    }
    ~ScopedProgram() {
        app::SetProgramFolder(folder_);
        app::SetTitle(title_);
    }
    ScopedProgram(const ScopedProgram&) = delete;
    ScopedProgram& operator=(const ScopedProgram&) = delete;

private:
    std::filesystem::path folder_ = app::ProgramFolder();
    std::u16string title_ = app::Title();
};

}  // namespace kb::test
