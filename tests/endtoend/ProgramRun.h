// Starting the real executable as a browser script starts it, and waiting for it.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "foundation/Settings.h"
#include "platform/Folders.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace kb::test {

struct Outcome {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    bool hung = false;
    std::string errors;  // what it wrote to standard error, when that went to a file
};

// Runs the executable (the built Kesbay.exe unless another is named) with these arguments
// and waits for it; a run that has not ended after ten seconds (a hang, or the editor
// opened) is killed and reported as hung. With an error file, standard error goes there
// and is read back.
inline Outcome RunProgram(std::vector<std::string> args, const std::filesystem::path& errorFile = {},
                          const std::filesystem::path& program = std::filesystem::path(KB_BUILD_DIR) / "Kesbay.exe") {
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Outcome run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.hung = true;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (!errorFile.empty()) run.errors = ReadBytes(errorFile);
    return run;
}

// A free-site entry that sends the selected text between a head and a tail.
inline MenuEntry Template(const std::u16string& title, const std::u16string& head, const std::u16string& tail = {}) {
    MenuEntry entry;
    entry.Text = title;
    entry.Group = u"任意サイト";
    entry.Title = title;
    entry.Key = u"Context_0000";
    entry.Parameter[0] = head;
    entry.Parameter[2] = tail;
    entry.FlagUse[0] = entry.FlagUse[1] = entry.FlagUse[2] = true;
    entry.InsertPosition = 1;
    entry.Context = ContextBit::TextSelect;
    entry.Style = u"URL";
    return entry;
}

// A test that saves a menu in the data folder under the test's root and starts the
// executable on it; the program's state is reset after each test.
class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder = folders::FromPath(TestRoot() / "AppData" / "Kestrelbay");
        std::filesystem::create_directories(folders::ToPath(DataFolder));
        // A request hands over only in a folder of the user's alone.
        ASSERT_FALSE(folders::CreatePrivateFolders(TempFolder()));
        std::filesystem::permissions(TempFolder(), std::filesystem::perms::owner_all);
        Menus.clear();
    }
    void TearDown() override {
        Menus.clear();
        ResetSettingsState();
        ResetProgramState();
    }
    // The folder the executable writes its hand-over files in, and entry `index`'s file.
    static std::filesystem::path TempFolder() { return TestRoot() / "Temp" / "Kestrelbay"; }
    static std::filesystem::path HandOver(int index) {
        char name[32];
        std::snprintf(name, sizeof name, "Temp_%04d.Txt", index);
        return TempFolder() / name;
    }
};

}  // namespace kb::test
