#include "forms/FormMainClose.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

#include "engine/Utilities.h"
#include "forms/FormMainModel.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/Folders.h"
#include "tests/engine/MenuFixture.h"
#include "tests/engine/MenuSaveFixture.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

struct CloseCase {
    const char* name;
    bool finishRequested;
    bool duplicates;
    std::vector<MsgResult> answers;
    // What happens.
    bool ends;  // the program ends (else the window stays)
    bool menuSaved;
    bool settingsSaved;
    std::vector<std::u16string> boxes;  // the texts shown, in order
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

const std::u16string kQuestion = u"終了します。変更を反映しますか？";
const std::u16string kDuplicate = u"\"検索\" というメニューが複数あります。削除するか、片方をリネームして下さい。";

// How closing the window comes out: the program's exit code, or nothing when the window
// stays.
std::optional<int> Close(bool finishRequested) {
    try {
        EXPECT_TRUE(FormMain::QueryUnload(finishRequested)) << "the program neither ended nor kept its window";
        return std::nullopt;
    } catch (const app::ProgramEnded& ended) {
        return ended.exitCode;
    }
}

class ClosingTheWindow : public test::MenuModelTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        LauncherMode = true;  // the launcher's menu: nothing registered
        DataFolder = folders::FromPath(dir_.path());
        FormMain::ResetWindowState();
    }
    void TearDown() override {
        FormMain::ResetWindowState();
        ResetSettingsState();
        MenuModelTest::TearDown();
    }
    bool Exists(const char* name) const { return fs::exists(dir_.path() / name); }

    test::TempDir dir_;
};

TEST_P(ClosingTheWindow, AsksSavesAndEndsAsAnswered) {
    const CloseCase& c = GetParam();
    AddRoot();
    AddNode(u"Context_0000", u"検索");
    AddNode(u"Context_0001", c.duplicates ? u"検索" : u"地図");
    for (MsgResult answer : c.answers) test::Prompts().SetNextAnswer(answer);

    const std::optional<int> exitCode = Close(c.finishRequested);
    EXPECT_EQ(exitCode, c.ends ? std::optional<int>(0) : std::nullopt);
    EXPECT_EQ(Exists("MenuLauncher.INI"), c.menuSaved);
    EXPECT_EQ(Exists("SYSTEM.INI"), c.settingsSaved);
    EXPECT_EQ(Exists("SearchHistory.TXT"), c.settingsSaved);
    std::vector<std::u16string> shown;
    for (const auto& box : test::Prompts().Shown()) shown.push_back(box.text);
    EXPECT_EQ(shown, c.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ClosingTheWindow,
    ::testing::Values(
        CloseCase{"YesSavesTheMenuThenTheSettings", false, false, {MsgResult::Yes}, true, true, true, {kQuestion}},
        CloseCase{"NoSavesOnlyTheWindowSettings", false, false, {MsgResult::No}, true, false, true, {kQuestion}},
        CloseCase{
            "CancelKeepsTheWindowAndSavesNothing", false, false, {MsgResult::Cancel}, false, false, false, {kQuestion}},
        CloseCase{"NobodyAnsweringMeansCancel", false, false, {}, false, false, false, {kQuestion}},
        CloseCase{
            "DuplicateNamesStopTheClose", false, true, {MsgResult::Yes}, false, false, false, {kQuestion, kDuplicate}},
        CloseCase{"NoWithDuplicatesStillEnds", false, true, {MsgResult::No}, true, false, true, {kQuestion}},
        CloseCase{"TheFinishButtonAsksNothing", true, false, {}, true, true, true, {}},
        CloseCase{
            "AfterTheFinishButtonDuplicatesGoStraightToTheCheck", true, true, {}, false, false, false, {kDuplicate}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClosingTheWindow, TheQuestionHasYesNoCancelWithCancelFirstInLine) {
    AddRoot();
    test::Prompts().SetNextAnswer(MsgResult::Cancel);
    FormMain::QueryUnload(false);
    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    const MessageBoxRequest& box = test::Prompts().Shown()[0];
    EXPECT_EQ(box.title, app::Title());
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(DefaultAnswer(box), MsgResult::Cancel);
}

TEST_F(ClosingTheWindow, TheDuplicateNoticeIsInformation) {
    AddRoot();
    AddNode(u"Context_0000", u"検索");
    AddNode(u"Other_0000", u"検索");  // another program's entry counts too
    EXPECT_TRUE(FormMain::QueryUnload(true));
    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    EXPECT_EQ(test::Prompts().Shown()[0].text, kDuplicate);
    EXPECT_EQ(test::Prompts().Shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(test::Prompts().Shown()[0].buttons, MsgButtons::OK);
}

// Names of any length (typed into the tree, or in a hand-made file): the box quotes them cut.
TEST_F(ClosingTheWindow, TheDuplicateNoticeQuotesALongNameCutShort) {
    const std::u16string name(40000, u'長');
    AddRoot();
    AddNode(u"Context_0000", name);
    AddNode(u"Context_0001", name);
    EXPECT_TRUE(FormMain::QueryUnload(true));
    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    EXPECT_EQ(test::Prompts().Shown()[0].text,
              u"\"" + name.substr(0, kMostQuotedCharacters) + u"…\"" + FormMain::kDuplicateMenuNotice);
}

// The close when the save fails: the window stays open, and a close without saving then
// is no success.
using test::kOldMenu;
using test::MenuSaveTest;
using test::Prompts;

TEST_F(MenuSaveTest, AFailedSaveSaysWhichFileAndWhyAndTheWindowStaysOpen) {
    Build(kOldMenu);
    fs::create_directories(RegistryFolder());  // the first step writes the menu file
    write_steps::Arm(1, write_steps::Fault::Fail, ENOSPC);
    EXPECT_TRUE(FormMain::QueryUnload(true));  // the window stays
    write_steps::Disarm();
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const MessageBoxRequest& box = Prompts().Shown()[0];
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_TRUE(box.text.starts_with(u"#System Error for Write " + folders::FromPath(MenuPath()) + u"!(28)"))
        << ToUtf8(box.text);
    EXPECT_NE(box.text.find(FromUtf8(std::strerror(ENOSPC))), std::u16string::npos);
    EXPECT_NE(box.text.find(u"メニューは保存されていません。"), std::u16string::npos);
    EXPECT_FALSE(fs::exists(MenuPath()));

    // Closing without saving after that is no success.
    Prompts().SetNextAnswer(MsgResult::No);
    EXPECT_EQ(Close(false), 1);
    // A save that succeeds afterwards ends as usual.
    ResetMenuSaveState();
    EXPECT_EQ(Close(true), 0);
    EXPECT_TRUE(fs::exists(MenuPath()));
}

// A value the menu file cannot hold: the save writes nothing, the window stays with the
// menu as it was typed, and a close without saving then is no success.
TEST_F(MenuSaveTest, AValueTheMenuFileCannotHoldKeepsTheWindowOpenWithTheMenuAsTyped) {
    Build(kOldMenu);
    Menus[0].Parameter[0] = u"한국어";
    const std::vector<MenuEntry> typed = Menus;
    EXPECT_EQ(Close(true), std::nullopt);  // the window stays
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_NE(Prompts().Shown()[0].text.find(u"(U+D55C)"), std::u16string::npos) << ToUtf8(Prompts().Shown()[0].text);
    EXPECT_EQ(Menus, typed);
    EXPECT_FALSE(fs::exists(MenuPath()));

    Prompts().SetNextAnswer(MsgResult::No);
    EXPECT_EQ(Close(false), 1);
}

}  // namespace
}  // namespace kb
