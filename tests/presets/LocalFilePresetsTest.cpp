// The two local-file presets: one runs a chosen program with the page value, the other
// opens a chosen file. Their sheets, new entries and what they hand the program.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/Presets.h"
#include "engine/IeMenuEdit.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "tests/presets/PresetTesting.h"

namespace kb {
namespace {

constexpr std::u16string_view kGroup = u"ローカル";
constexpr std::u16string_view kExec = u"指定ファイル実行";
constexpr std::u16string_view kOpen = u"指定ファイルを開く";

class LocalFilePreset : public test::PresetEntryTest {};

// Each case pairs an Open or Exec title with the cells and loaded fields that differ between the
// two sheets. Open has one parameter, its filter accepting any file, and insert position -1. Exec
// has two parameters, filters for .exe files and inserts at parameter 1.
TEST_F(LocalFilePreset, Sheets) {
    struct Case {
        std::u16string_view title;
        std::u16string_view id;
        std::u16string_view menuText;
        int32_t context;
        std::u16string_view filter;
        int parameters;
        int insert;
    };
    for (const Case& c : {Case{kOpen, u"Local_Open", u"ファイルを開く", 0x3F, u"ファイル|*.*", 1, -1},
                          Case{kExec, u"Local_Exec", u"アプリケーション実行", 0x33, u"実行ファイル|*.exe", 2, 1}}) {
        // Starts true so that a lookup which does not clear it fails the ASSERT below and stops
        // this case before the sheet is indexed.
        bool notFound = true;
        StringGrid sheet = GetPresetSheet(kGroup, c.title, notFound);
        ASSERT_FALSE(notFound);
        EXPECT_EQ(sheet.Columns(), 16);
        EXPECT_EQ(sheet.Rows(), 36);
        EXPECT_EQ(sheet(10, 0), c.id);
        // Column 1 + 2 × parameters of row 9 holds that same number as text: Open (1 parameter)
        // has "3" in column 3, Exec (2 parameters) has "5" in column 5.
        EXPECT_EQ(sheet(1 + 2 * c.parameters, 9), std::u16string(1, char16_t(u'0' + 1 + 2 * c.parameters)));
        EXPECT_EQ(sheet(3, 17), u"×") << "marks no insert";

        LoadPreset(kGroup, c.title);
        EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.01f);
        EXPECT_EQ(CurrentPreset.StandardMenuText, c.menuText);
        // Pointers let one loop check that all eight text fields of the loaded preset are empty.
        for (auto* empty : {&CurrentPreset.UrlHeader, &CurrentPreset.UrlFooter, &CurrentPreset.RedirectHeader,
                            &CurrentPreset.RedirectFooter, &CurrentPreset.SiteTopUrl, &CurrentPreset.SiteSettingsUrl,
                            &CurrentPreset.SiteGuideUrl, &CurrentPreset.ContextPrecedence})
            EXPECT_EQ(*empty, u"");
        EXPECT_EQ(CurrentPreset.DefaultContext, c.context);
        EXPECT_EQ(CurrentPreset.OfferedContext, c.context);
        ASSERT_EQ(CurrentPreset.ParamName.Count(), c.parameters);
        // Parameter 0 is shared by both presets; only its file filter, checked two lines below,
        // differs.
        EXPECT_EQ(CurrentPreset.ParamName[0], u"実行ファイル,");
        EXPECT_EQ(CurrentPreset.ParamComment[0], u"実行ファイルを選択します。");
        EXPECT_EQ(CurrentPreset.ParamAttribute[0], u"FileExe");
        EXPECT_EQ(CurrentPreset.ParamRange[0], c.filter);
        EXPECT_EQ(CurrentPreset.ParamDefault[0], u"");
        EXPECT_TRUE(CurrentPreset.ParamUseLocked[0]);
        EXPECT_EQ(CurrentPreset.DefaultInsertPosition, c.insert);
        EXPECT_FALSE(IsUrlPreset());
    }
    // After the loop the loaded preset is the last case, Exec, so these checks cover only its
    // second parameter, the free-text argument.
    EXPECT_EQ(CurrentPreset.ParamName[1], u"引数,");
    EXPECT_EQ(CurrentPreset.ParamComment[1], u"引数を設定します。");
    EXPECT_EQ(CurrentPreset.ParamExpression[1], u" ");
    EXPECT_EQ(CurrentPreset.ParamAttribute[1], u"Text");
    EXPECT_EQ(CurrentPreset.ParamRange[1], u"") << "never completed to an address";
    EXPECT_TRUE(CurrentPreset.ParamInitialUse[1]);
    EXPECT_FALSE(CurrentPreset.ParamUseLocked[1]);
}

TEST_F(LocalFilePreset, NewEntriesWaitForAFile) {
    for (std::u16string_view title : {kOpen, kExec}) {
        // Cleared before each title so every new entry is built from an empty menu model.
        ResetMenuModel();
        const MenuEntry entry = NewEntry(kGroup, title);
        EXPECT_EQ(entry.Parameter[0], u"");
        EXPECT_EQ(entry.Parameter[1], u"");
        EXPECT_EQ(entry.Style, u"EXE");
        EXPECT_EQ(entry.OpenMode, OpenMode::NewWindow);
        EXPECT_TRUE(entry.FlagUse[0]);
        // Chosen nowhere, such an entry names no program.
        std::u16string program = u"unchanged";
        // With no program chosen, Exec still yields a blank followed by the page value, while Open
        // yields nothing. The call also overwrites the program string, clearing "unchanged" to
        // empty.
        EXPECT_EQ(BuildUrlFromEntry(entry, u"abc", program), title == kExec ? u" abc" : u"");
        EXPECT_EQ(program, u"");
    }
}

class LocalFileArgument : public test::SearchTest {};

// Parameter 0 is set to a path; the program comes back quoted and the address is the page value
// after one blank. Case cells give the page value and the expected address, plus an optional edit
// to the entry.
TEST_P(LocalFileArgument, FollowsABlank) {
    const test::Search& c = GetParam();
    MenuEntry entry = SearchEntry(kGroup);
    entry.Parameter[0] = u"/home/u/bin/tool";
    const test::Built built = test::BuildRequest(entry, c.page);
    EXPECT_EQ(built.address, c.expected);
    EXPECT_EQ(built.program, u"\"/home/u/bin/tool\"");
}

// The empty prefix and CaseName make each case's name field its test name.
INSTANTIATE_TEST_SUITE_P(
    , LocalFileArgument,
    ::testing::Values(test::Search{"PageValueUnchanged", kExec, u"a b/日本?x=%41", u" a b/日本?x=%41"},
                      test::Search{"NotCompletedToAnAddress", kExec, u"example.com", u" example.com"},
                      test::Search{"BracketedAmpersand", kExec, u"a[&]b", u" a&b"},
                      test::Search{"EmptyPageValue", kExec, u"", u""},
                      test::Search{"ArgumentSwitchedOff", kExec, u"abc", u"",
                                   [](MenuEntry& e) { e.FlagUse[1] = false; }},
                      test::Search{"InsertedNowhereTakesTheEntrysOwnText", kExec, u"abc", u" -v --x",
                                   [](MenuEntry& e) {
                                       // At -1 the page value goes nowhere, so the address becomes
                                       // a blank plus the entry's own Parameter[1] text.
                                       e.InsertPosition = -1;
                                       e.Parameter[1] = u"-v --x";
                                   }},
                      test::Search{"OpenIgnoresThePageValue", kOpen, u"abc", u""}),
    test::CaseName());

}  // namespace
}  // namespace kb
