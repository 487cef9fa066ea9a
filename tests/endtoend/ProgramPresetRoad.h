#pragma once
// The right-click road for entries made from the catalogue's presets, with the real
// executable serving the request: the entry is made as the editor makes it, saved, and
// right-clicked through the browser stand-in; programs it starts are copies of the
// recording program, whose record shows the exact argument vector.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/IeMenuEdit.h"
#include "engine/MenuFile.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Request.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/endtoend/StandIn.h"
#include "tests/engine/MenuFixture.h"
#include "tests/support/InstalledPrograms.h"
#include "tests/support/Recorder.h"

namespace kb::test {

class ProgramPresetRoad : public MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        savedFolder_ = app::ProgramFolder();
        savedTitle_ = app::Title();
        app::SetTitle(u"Kestrelbay");
        app::SetProgramFolder(KB_BUILD_DIR);
        // The folders the executable itself finds under the test's root.
        DataFolder = folders::FromPath(TestRoot() / "AppData" / "Kestrelbay");
        TempFolder = folders::FromPath(TestRoot() / "Temp" / "Kestrelbay");
        std::filesystem::create_directories(folders::ToPath(DataFolder) / "Script");
        // No hand-over file of an earlier test may pass for this one's.
        std::filesystem::remove_all(folders::ToPath(TempFolder));
        std::filesystem::create_directories(folders::ToPath(TempFolder));
        std::error_code ignored;
        std::filesystem::remove(registry::RegistryFile(registry::Root::CurrentUser), ignored);
        std::filesystem::remove(folders::ToPath(MenuFileName()), ignored);
        record_ = dir_.path() / "program.rec";
        recording_ = std::make_unique<ScopedEnv>("KB_RECORD_FILE", record_.c_str());
        // Programs stand in the test's own folder, searched before the machine's.
        programs_ = std::make_unique<InstalledPrograms>(Bin());
        // A box the executable shows goes to its standard error, never to a window no one
        // would close.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            noDisplay_.push_back(std::make_unique<ScopedEnv>(name, nullptr));
        AddRoot();
    }
    void TearDown() override {
        noDisplay_.clear();
        programs_.reset();
        recording_.reset();
        app::SetProgramFolder(savedFolder_);
        app::SetTitle(savedTitle_);
        ResetCurrentPreset();
        ResetSettingsState();
        MenuModelTest::TearDown();
    }

    std::filesystem::path Bin() const { return dir_.path() / "bin"; }

    // The entry the editor makes from the preset, last under "Root".
    static MenuEntry& AddFromPreset(std::u16string_view group, std::u16string_view title) {
        LoadPreset(group, title);
        EXPECT_NE(AddMenuFromPreset(Node(u"Root"), u"", std::u16string(group), std::u16string(title)), nullptr);
        return Menus.back();
    }

    static void Save() { ASSERT_TRUE(SaveMenus(u"")); }

    // The argument vector of the recorded program's start; none when nothing started.
    // The started program writes its record on its own time, after the request ended: a
    // start is waited for, and a start that must not happen is given a short while.
    std::optional<std::vector<std::string>> Started(
        std::chrono::milliseconds wait = std::chrono::seconds(10)) const {
        auto record = WaitForRecord(record_, wait);
        if (!record) return std::nullopt;
        return record->argv;
    }
    bool NothingStarted() const { return !Started(std::chrono::milliseconds(300)); }

    // What the request left in entry `index`'s hand-over file, as text.
    static std::optional<std::u16string> HandOver(int index) {
        const std::string digits = std::to_string(10000 + index).substr(1);
        const std::filesystem::path file = folders::ToPath(TempFolder) / ("Temp_" + digits + ".Txt");
        if (!std::filesystem::exists(file)) return std::nullopt;
        return FromAnsi(ReadBytes(file));
    }

    static std::vector<Record> Opened(const std::vector<Record>& records) {
        std::vector<Record> opened;
        for (const Record& r : records)
            if (!r.empty() && r[0] == u"open") opened.push_back(r);
        return opened;
    }

    TempDir dir_;
    std::filesystem::path record_;

private:
    std::filesystem::path savedFolder_;
    std::u16string savedTitle_;
    std::unique_ptr<ScopedEnv> recording_;
    std::unique_ptr<InstalledPrograms> programs_;
    std::vector<std::unique_ptr<ScopedEnv>> noDisplay_;
};

// Page data of a right-click.
inline PageClick ClickOn(std::string event, std::u16string selection, std::optional<std::u16string> link = {}) {
    PageClick click;
    click.event = std::move(event);
    click.selection = std::move(selection);
    click.url = u"http://page.example/a?b=1";
    click.link = std::move(link);
    click.title = u"題名";
    return click;
}

}  // namespace kb::test
