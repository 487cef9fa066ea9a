// Starting the real executable as a browser script starts it, and waiting for it.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "foundation/Settings.h"
#include "platform/Folders.h"
#include "tests/endtoend/RequestRun.h"
#include "tests/support/TestSupport.h"

namespace kb::test {

// Runs the executable (the built Kesbay.exe unless another is named) with these arguments
// and waits for it, as RunChecked does; a run that has not ended after ten seconds (a hang,
// or the editor opened) is killed and reported as hung.
inline Outcome RunProgram(std::vector<std::string> args,
                          const std::filesystem::path& program = std::filesystem::path(KB_BUILD_DIR) / "Kesbay.exe",
                          Display display = Display::Removed) {
    std::string what = program.filename().string();
    for (const std::string& a : args) what += " " + a;
    args.insert(args.begin(), program.string());
    return RunChecked(args, what, std::chrono::seconds(10), display);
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
