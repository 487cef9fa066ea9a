/*
 * Tests how the main window keeps its settings between runs: placement and splitter go to
 * SYSTEM.INI, the search box's text and list to SearchHistory.TXT, and loading also deletes old
 * result pages. The fixture points DataFolder at a fresh temporary folder and resets the static
 * window, settings and program state and the test clock around every test, because FormMain holds
 * them process-wide. Round trips save, call ResetWindowState, then LoadWindowSettings and read the
 * state back. Search texts the ANSI history file cannot hold are dropped and listed in one
 * exclamation box, checked case by case through HistoryCase.
 */
#include "forms/FormMainSettings.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Utilities.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPresetTree.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/WriteSteps.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

class WindowSettings : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder = folders::FromPath(dir_.path());
        FormMain::ResetWindowState();
        SetScreen(ScreenMetrics{});
        test::Prompts().Clear();
    }
    void TearDown() override {
        ResetSettingsState();
        FormMain::ResetWindowState();
        ResetProgramState();
        clock::SetNowForTests(std::nullopt);
    }
    fs::path File(const char* name) const { return dir_.path() / name; }

    test::TempDir dir_;
};

// The expected values are 800 by 600 at 15 units a pixel, centred on a default screen of 28800 by
// 16200: left (28800 - 12000) / 2 = 8400, top 3600.
TEST_F(WindowSettings, WithoutAFileTheWindowIsCentred800By600) {
    FormMain::LoadWindowSettings();
    const FormPlacement& form = FormMain::Placement();
    EXPECT_EQ(form.Width, 12000);
    EXPECT_EQ(form.Height, 9000);
    EXPECT_EQ(form.Left, (28800 - 12000) / 2);
    EXPECT_EQ(form.Top, (16200 - 9000) / 2);
    // The marker is centred on position 0.
    EXPECT_EQ(FormMain::ShapeSplit().Top, -2);
    EXPECT_EQ(FormMain::SplitOffset(), -1);
    EXPECT_TRUE(FormMain::ComboSearch().Text.empty());
}

TEST_F(WindowSettings, RoundTripWritesTheKeysInOrder) {
    FormPlacement& form = FormMain::Placement();
    form.Left = 1500;
    form.Top = 750;
    form.Width = 15000;
    form.Height = 10500;
    FormMain::ShapeSplit().Top = 298;
    FormMain::ComboSearch().Text = u"今日";
    FormMain::ComboSearch().Items = {u"今日", u"昨日"};
    FormMain::SaveWindowSettings();

    // SPLIT is the marker's Top plus 2 (298 gives 300); loading puts Top back at SPLIT - 2 and the
    // offset at SPLIT - 1, 299. The history file holds the box's text first, then each item.
    EXPECT_EQ(test::ReadBytes(File("SYSTEM.INI")),
              "[FORM MAIN]\r\nLEFT=1500\r\nTOP=750\r\nWIDTH=15000\r\nHEIGHT=10500\r\nSPLIT=300\r\n");
    EXPECT_EQ(FromAnsi(test::ReadBytes(File("SearchHistory.TXT"))), u"今日\r\n今日\r\n昨日\r\n");

    FormMain::ResetWindowState();
    FormMain::LoadWindowSettings();
    EXPECT_EQ(FormMain::Placement().Left, 1500);
    EXPECT_EQ(FormMain::Placement().Width, 15000);
    EXPECT_EQ(FormMain::ShapeSplit().Top, 298);
    EXPECT_EQ(FormMain::SplitOffset(), 299);
    EXPECT_EQ(FormMain::ComboSearch().Text, u"今日");
    // ListIndex is the position of the restored text in the restored list, here item 0.
    EXPECT_EQ(FormMain::ComboSearch().ListIndex, 0);
}

// While minimized, the Normal fields are written instead of the current placement; SPLIT=2 comes
// from the marker left at its reset position.
TEST_F(WindowSettings, MinimizedWindowStoresItsNormalPlacement) {
    FormPlacement& form = FormMain::Placement();
    form.State = WindowState::Minimized;
    form.NormalLeft = 10;
    form.NormalTop = 20;
    form.NormalWidth = 9600;
    form.NormalHeight = 7200;
    FormMain::SaveWindowSettings();
    EXPECT_EQ(test::ReadBytes(File("SYSTEM.INI")),
              "[FORM MAIN]\r\nLEFT=10\r\nTOP=20\r\nWIDTH=9600\r\nHEIGHT=7200\r\nSPLIT=2\r\n");
}

// Settings that cannot be written are said, and the file of the last close stays whole.
TEST_F(WindowSettings, SettingsThatCannotBeWrittenAreToldAndTheOldFileStays) {
    test::WriteBytes(File("SYSTEM.INI"), "[FORM MAIN]\r\nLEFT=10\r\n");
    FormMain::Placement().Left = 1500;
    // The first write step fails with EIO, and Disarm right after keeps the fault away from later
    // writes. The box must name the file's path, and the earlier bytes must stay intact.
    write_steps::Arm(1, write_steps::Fault::Fail, EIO);
    FormMain::SaveWindowSettings();
    write_steps::Disarm();

    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    const std::u16string& told = test::Prompts().Shown()[0].text;
    EXPECT_NE(told.find(folders::FromPath(File("SYSTEM.INI"))), std::u16string::npos) << ToUtf8(told);
    EXPECT_EQ(test::ReadBytes(File("SYSTEM.INI")), "[FORM MAIN]\r\nLEFT=10\r\n");
}

TEST_F(WindowSettings, HistorySkipsLeadingCommentLines) {
    test::WriteBytes(File("SearchHistory.TXT"), ToAnsi(u"// note\r\n//x\r\nlast\r\nolder // kept\r\nlast\r\n"));
    FormMain::LoadWindowSettings();
    const ComboBoxState& combo = FormMain::ComboSearch();
    // Only leading lines that start with "//" are skipped, and a "//" later in a line is kept. The
    // first remaining line is the text and the rest is the list, so "last" is found at index 1.
    EXPECT_EQ(combo.Text, u"last");
    ASSERT_EQ(combo.Items.size(), 2u);
    EXPECT_EQ(combo.Items[0], u"older // kept");
    EXPECT_EQ(combo.ListIndex, 1);
}

// The search box's text and list come back at the next start as typed; what the history
// file cannot hold as it is is left out of it, and a box names it.
struct HistoryCase {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> items;
    std::u16string textBack;
    std::vector<std::u16string> itemsBack;
    std::vector<std::u16string> told;  // the box's lines after its first; none: no box
};
void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name; }

class SearchHistory : public WindowSettings, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(SearchHistory, ComesBackAsTypedOrIsTold) {
    const HistoryCase& c = GetParam();
    FormMain::ComboSearch().Text = c.text;
    FormMain::ComboSearch().Items = c.items;
    FormMain::SaveWindowSettings();

    const std::vector<MessageBoxRequest>& shown = test::Prompts().Shown();
    if (c.told.empty()) {
        EXPECT_TRUE(shown.empty()) << ToUtf8(shown[0].text);
    } else {
        ASSERT_EQ(shown.size(), 1u);
        std::u16string lines;
        for (const std::u16string& line : c.told) lines += u"\r\n" + line;
        EXPECT_EQ(shown[0].text, u"次の検索の文字列は、検索履歴ファイル " +
                                     folders::FromPath(File("SearchHistory.TXT")) +
                                     u" にそのまま書き込めない文字を含むため、履歴に残しませんでした。" + lines);
        EXPECT_EQ(shown[0].icon, MsgIcon::Exclamation);
    }
    const std::string written = test::ReadBytes(File("SearchHistory.TXT"));
    // A character the code page lacks must not reach the file as '?'; the string holding it is
    // left out instead.
    EXPECT_EQ(written.find('?'), std::string::npos) << "nothing is written otherwise";

    FormMain::ResetWindowState();
    FormMain::LoadWindowSettings();
    EXPECT_EQ(FormMain::ComboSearch().Text, c.textBack);
    EXPECT_EQ(FormMain::ComboSearch().Items, c.itemsBack);
}

// Texts that begin with "//", or that equal a note line, come back unchanged, and so do an empty
// text or item and a lone LF. A string with a character the file cannot hold is dropped whole,
// whether it is the text or an item. Each told line quotes the string and such a character with
// its code point, while CR and LF are named only by code point.
INSTANTIATE_TEST_SUITE_P(
    WindowSettings, SearchHistory,
    ::testing::Values(
        HistoryCase{"ATextBeginningWithTwoSlashes", u"//foo", {u"//foo", u"bar"}, u"//foo", {u"//foo", u"bar"}, {}},
        HistoryCase{"TheNoteItselfAsTheText",
                    u"// 次の行は、ボックスの文字列です。",
                    {},
                    u"// 次の行は、ボックスの文字列です。",
                    {},
                    {}},
        HistoryCase{"AnEmptyText", u"", {u"a", u""}, u"", {u"a", u""}, {}},
        HistoryCase{"ALineFeedAlone", u"a\nb", {u"a\nb"}, u"a\nb", {u"a\nb"}, {}},
        HistoryCase{"HangulInTheTextAndItsItem",
                    u"한국",
                    {u"한국", u"日本"},
                    u"",
                    {u"日本"},
                    {u"「한국」の文字 「한」(U+D55C)"}},
        HistoryCase{"AnEmojiAndAWaveDashInItems",
                    u"今日",
                    {u"今日", u"x😀", u"a〜b"},
                    u"今日",
                    {u"今日"},
                    {u"「x😀」の文字 「😀」(U+1F600)", u"「a〜b」の文字 「〜」(U+301C)"}},
        HistoryCase{"ACarriageReturn", u"//a\r\nb", {u"c"}, u"", {u"c"}, {u"「//a\r\nb」の文字 U+000D U+000A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A long text the file cannot hold is quoted cut short, and a long list of them counted.
TEST_F(WindowSettings, TheBoxOfTextsNotKeptCutsNamesAndCountsALongList) {
    // The 1000-character text is quoted as kMostQuotedCharacters characters plus an ellipsis.
    // Forty-one strings fail (the text and 40 items); the box names the text and items 0 to 28,
    // thirty in all, and counts the other 11.
    FormMain::ComboSearch().Text = std::u16string(1000, u'한');
    for (int i = 0; i < 40; ++i) FormMain::ComboSearch().Items.push_back(u"한 " + NumberToText(i));
    FormMain::SaveWindowSettings();
    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    const std::u16string& told = test::Prompts().Shown()[0].text;
    EXPECT_NE(told.find(u"「" + std::u16string(kMostQuotedCharacters, u'한') + u"…」"), std::u16string::npos);
    EXPECT_NE(told.find(u"「한 28」の文字 「한」(U+D55C)\r\nほか 11 個"), std::u16string::npos) << ToUtf8(told);
}

// A file of notes alone clears the text typed before loading and leaves an empty list.
TEST_F(WindowSettings, AHistoryOfNotesAloneRestoresNoText) {
    test::WriteBytes(File("SearchHistory.TXT"), ToAnsi(u"// note\r\n//x\r\n"));
    FormMain::ComboSearch().Text = u"typed";
    FormMain::LoadWindowSettings();
    EXPECT_EQ(FormMain::ComboSearch().Text, u"");
    EXPECT_TRUE(FormMain::ComboSearch().Items.empty());
}

// The fixed clock makes the page ages exact. Only files named ResultPage_ something are removed,
// and the cut lies between 6 and 8 days: the 8-day page goes, while the 6-day page and the 30-day
// other file stay.
TEST_F(WindowSettings, OldResultPagesGoAtTheNextStart) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    clock::SetNowForTests(now);
    fs::create_directories(File("Data"));
    auto page = [&](const char* name, int daysAgo) {
        fs::path p = File("Data") / name;
        test::WriteBytes(p, "x");
        fs::last_write_time(p, file_clock::from_sys(now - hours(24 * daysAgo)));
        return p;
    };
    fs::path old = page("ResultPage_old.html", 8);
    fs::path recent = page("ResultPage_recent.html", 6);
    fs::path other = page("Other_old.html", 30);
    FormMain::LoadWindowSettings();
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(recent));
    EXPECT_TRUE(fs::exists(other));
}

// Of the four nodes, the three under the root count. Launcher mode allows 1000 and the other mode
// 32; the second panel shows the limit less the count, 997 and 29.
TEST_F(WindowSettings, MenuCountInBothModes) {
    FormMain::ResetTrees();
    TreeModel& tree = TreeMenu();
    TreeNode* root = tree.Add(nullptr, TreeRelation::Last, u"Root", u"IEメニュー");
    for (const char16_t* key : {u"Context_0000", u"Batch_0001", u"Other_0000"})
        tree.Add(root, TreeRelation::Child, key, key);

    LauncherMode = true;
    FormMain::ShowMenuCount();
    EXPECT_EQ(FormMain::SBar().Panel1, u"3 / 1000");
    EXPECT_EQ(FormMain::SBar().Panel2, u"あと、997 個登録できます。");

    LauncherMode = false;
    FormMain::ShowMenuCount();
    EXPECT_EQ(FormMain::SBar().Panel1, u"3 / 32");
    EXPECT_EQ(FormMain::SBar().Panel2, u"あと、29 個登録できます。");
    FormMain::ResetTrees();
}

}  // namespace
}  // namespace kb
