/*
 * Drives startup the way a launch does and checks what it leaves behind: the data and temp folders
 * under the test root, the menu tree's drag rules, the main window's caption and top page, and the
 * search box text. Each test goes through StartWith, which clears program and window state, sets
 * the command line, reads the launcher switch and only then initializes. TearDown clears the same
 * state, so no test inherits another's command line or window.
 */
#include "engine/Startup.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Main.h"
#include "engine/MainWindowModel.h"
#include "engine/Program.h"
#include "engine/Utilities.h"
#include "foundation/Settings.h"
#include "foundation/UserAgent.h"
#include "platform/Folders.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

class Startup : public ::testing::Test {
protected:
    void TearDown() override {
        ResetProgramState();
        SetCommandLineText(u"");
        FormMain::ResetWindowState();
    }
    void StartWith(const std::u16string& line) {
        ResetProgramState();
        FormMain::ResetWindowState();
        SetCommandLineText(line);
        // The switch is read before InitializeApplication so the launcher mode it sets is in place
        // when initialization builds the caption and top page.
        ReadLauncherSwitch();
        InitializeApplication();
    }
};

TEST_F(Startup, PutsItsFoldersUnderTheRootOverride) {
    StartWith(u"");
    const fs::path root = test::TestRoot();
    EXPECT_EQ(folders::ToPath(DataFolder), root / "AppData" / "Kestrelbay");
    EXPECT_EQ(folders::ToPath(TempFolder), root / "Temp" / "Kestrelbay");
    EXPECT_TRUE(fs::is_directory(root / "AppData" / "Kestrelbay" / "Script"));
    EXPECT_TRUE(fs::is_directory(root / "Temp" / "Kestrelbay"));
    EXPECT_FALSE(UserAgent.empty());
}

TEST_F(Startup, GivesTheMenuTreeDragRulesOnlyWithoutArguments) {
    struct Case {
        std::u16string line;
        int rules;
    };
    // A plain start and the launcher switch both give 5 rules, while any other argument, such as a
    // keyword or /m with /ps, gives none.
    for (const Case& c : {Case{u"", 5}, Case{u"/Launcher", 5}, Case{u"/keyword abc", 0}, Case{u"/m 3 /ps x", 0}}) {
        StartWith(c.line);
        // The command line is narrowed unit by unit to char for the failure message, which reads
        // correctly for these ASCII-only lines.
        EXPECT_EQ(MenuTreeUtil().RuleCount(), c.rules) << std::string(c.line.begin(), c.line.end());
    }
}

TEST_F(Startup, CaptionAndTopPageFollowTheMode) {
    StartWith(u"");
    const std::u16string version = GetVersionText();
    EXPECT_EQ(FormMain::Caption(), u"Kestrelbay " + version);
    EXPECT_NE(FormMain::TopPageUrl().find(u"/Version/TopPage_"), std::u16string::npos);
    // Lower-case /launcher selects launcher mode just as /Launcher does in the drag-rule test, so
    // the switch is matched regardless of case.
    StartWith(u"/launcher");
    EXPECT_EQ(FormMain::Caption(), u"Kestrelbayランチャ " + version);
    EXPECT_NE(FormMain::TopPageUrl().find(u"/Version/Launcher/TopPage_"), std::u16string::npos);
    EXPECT_TRUE(FormMain::TopPageUrl().ends_with(u".htm"));
}

TEST_F(Startup, KeywordGoesIntoTheSearchBoxDecoded) {
    // %20 and %2F are percent-decoded to a blank and a slash before the keyword reaches the search
    // box.
    StartWith(u"/keyword a%20b%2F");
    EXPECT_EQ(FormMain::ComboSearch().Text, u"a b/");
}

}  // namespace
}  // namespace kb
