#pragma once
// The whole right-click road with the real executable: the browser stand-in runs an
// entry's script, the script starts the built program, which finds its menu file, its
// hand-over files and any program an entry names under the test's root.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/MenuFile.h"
#include "engine/MenuSave.h"
#include "engine/Program.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/endtoend/ScopedProgram.h"
#include "tests/endtoend/StandIn.h"
#include "tests/engine/MenuFixture.h"
#include "tests/presets/PresetTesting.h"
#include "tests/support/TestSupport.h"

namespace kb::test {

class RequestRoadFixture : public MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        program_.emplace();
        // The folders the executable itself finds under the test's root.
        DataFolder = folders::FromPath(TestRoot() / "AppData" / "Kestrelbay");
        TempFolder = folders::FromPath(TestRoot() / "Temp" / "Kestrelbay");
        // Nothing of an earlier test's menu, its saves or their journals.
        std::filesystem::remove_all(folders::ToPath(DataFolder));
        std::filesystem::create_directories(folders::ToPath(DataFolder) / "Script");
        // No hand-over file of an earlier test may pass for this one's. A request hands
        // over only in a folder of the user's alone.
        std::filesystem::remove_all(folders::ToPath(TempFolder));
        ASSERT_FALSE(folders::CreatePrivateFolders(folders::ToPath(TempFolder)));
        std::error_code ignored;
        std::filesystem::remove(registry::RegistryFile(registry::Root::CurrentUser), ignored);
        std::filesystem::remove(folders::ToPath(MenuFileName()), ignored);
    }
    void TearDown() override {
        // Nothing of this test's menu, its marks or notes is left for a test of another
        // fixture that finds the data and hand-over folders as they are.
        std::error_code ignored;
        std::filesystem::remove_all(folders::ToPath(DataFolder), ignored);
        std::filesystem::remove_all(folders::ToPath(TempFolder), ignored);
        program_.reset();
        ResetCurrentPreset();
        ResetSettingsState();
        MenuModelTest::TearDown();
    }

    // The entry the editor makes from the preset, last under "Root".
    static MenuEntry& AddFromPreset(std::u16string_view group, std::u16string_view title,
                                    std::u16string_view menuText = u"") {
        return AddEntryFromPreset(group, title, menuText);
    }

    // The menu saved where the executable reads it.
    static void Save() { ASSERT_TRUE(SaveMenus(u"")); }

    // Right-clicks the entry `menuText` with `click`: the program ends well and the
    // stand-in opens exactly `address`, in a new window.
    static void ExpectOpened(std::u16string_view menuText, const PageClick& click, const std::u16string& address) {
        int exitCode = -1;
        const std::vector<Record> records = RightClick(std::u16string(menuText), click, &exitCode);
        ASSERT_EQ(exitCode, 0);
        EXPECT_EQ(Opened(records), (std::vector<Record>{{u"open", address + u"\r\n", u"_blank"}}));
    }

    // The addresses the stand-in opened, in order.
    static std::vector<Record> Opened(const std::vector<Record>& records) {
        std::vector<Record> opened;
        for (const Record& r : records)
            if (!r.empty() && r[0] == u"open") opened.push_back(r);
        return opened;
    }

private:
    std::optional<ScopedProgram> program_;
};

// Page data of a right-click, by default on the page "http://page.example/a?b=1" titled "題名".
inline PageClick ClickOn(std::string event, std::u16string selection, std::optional<std::u16string> link = {},
                         std::u16string url = u"http://page.example/a?b=1", std::u16string title = u"題名") {
    PageClick click;
    click.event = std::move(event);
    click.selection = std::move(selection);
    click.url = std::move(url);
    click.link = std::move(link);
    click.title = std::move(title);
    return click;
}

}  // namespace kb::test
