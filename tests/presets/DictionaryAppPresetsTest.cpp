// The dictionary application preset: its sheet, a new entry, and the one argument of
// five comma-separated fields it starts the application with.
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

constexpr std::u16string_view kGroup = u"アプリケーション";
constexpr std::u16string_view kTitle = u"DDWinで検索";
// A new entry's parameter 0 starts as this hint in place of an executable path.
constexpr std::u16string_view kHint = u"DDWinの実行ファイルを選んでください。";

class DictionaryApp : public test::PresetEntryTest {};

TEST_F(DictionaryApp, Sheet) {
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kGroup, kTitle, notFound);
    ASSERT_FALSE(notFound);
    EXPECT_EQ(sheet.Columns(), 22);
    EXPECT_EQ(sheet.Rows(), 22);
    EXPECT_EQ(sheet(10, 0), u"App_SearchFromDDWin");
    EXPECT_EQ(sheet(21, 9), u"21") << "the ruler runs to the last column";
    // 2 + 2*9 = 20, so row 10 numbers all ten parameters, 0 to 9.
    EXPECT_EQ(sheet(20, 10), u"9");
    EXPECT_EQ(sheet(8, 16), u"") << "the limit has no default";
    EXPECT_EQ(sheet(1, 21), u"3");
    EXPECT_EQ(sheet(8, 21), u"") << "the last line holds no choice";

    LoadPreset(kGroup, kTitle);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.01f);
    EXPECT_EQ(CurrentPreset.SiteTopUrl, u"http://homepage3.nifty.com/ddwin/");
    for (auto* empty : {&CurrentPreset.UrlHeader, &CurrentPreset.UrlFooter, &CurrentPreset.SiteSettingsUrl,
                        &CurrentPreset.SiteGuideUrl, &CurrentPreset.RedirectHeader, &CurrentPreset.RedirectFooter})
        EXPECT_EQ(*empty, u"");
    EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::NoEncode);
    EXPECT_EQ(CurrentPreset.StandardMenuText, u"DDWinで検索");
    EXPECT_EQ(CurrentPreset.DefaultContext, 0x10);
    EXPECT_EQ(CurrentPreset.OfferedContext, 0x30);
    EXPECT_EQ(CurrentPreset.ContextPrecedence, u"テキスト>リンク");
    // Position 9 is the last parameter, the search keyword, so the page value closes the argument.
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 9);
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 10);
    // Each comma between fields is a parameter of its own holding ",". Five fields plus four
    // commas make nine parameters after the executable.
    const char16_t* names[] = {u"実行ファイル,", u"環境設定,ファイル", u"カンマ,", u"二重起動の,制限",
                               u"カンマ,",       u"グループ名,",       u"カンマ,", u"辞書番号,",
                               u"カンマ,",       u"検索,キーワード"};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(CurrentPreset.ParamName[k], names[k]) << k;
        EXPECT_TRUE(CurrentPreset.ParamUseLocked[k]) << k;
    }
    // The range of parameter 0 is a file filter, a label and a pattern joined by "|".
    EXPECT_EQ(CurrentPreset.ParamRange[0], u"実行ファイル|*.exe");
    EXPECT_EQ(CurrentPreset.ParamComment[7], u"単独の辞書またはサブグループを指定します。(1,2,3…,G1,G2,G3…)");
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[3], 3);
    // Parameter 3, the start limit, has three choices. Its second has value 1.
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[3] + 1], u"同じグループは起動しない\t1");
    // The builder puts the executable into the program, not into the address.
    EXPECT_FALSE(IsUrlPreset());
}

TEST_F(DictionaryApp, NewEntryStoresTheSheetsDefaults) {
    const MenuEntry entry = NewEntry(kGroup, kTitle);
    EXPECT_EQ(entry.Text, u"DDWinで検索");
    EXPECT_EQ(entry.Style, u"EXE");
    EXPECT_EQ(entry.OpenMode, OpenMode::NewWindow);
    EXPECT_EQ(entry.Context, ContextBit::TextSelect);
    EXPECT_EQ(entry.InsertPosition, 9);
    // Parameters 2, 4, 6 and 8 hold the commas. 5 and 7 default to a group name and "G1". 1, 3 and
    // 9 start empty, 9 waiting for the page value.
    const char16_t* values[] = {kHint.data(), u"", u",", u"", u",", u"標準", u",", u"G1", u",", u""};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(entry.Parameter[k], values[k]) << k;
        EXPECT_TRUE(entry.FlagUse[k]) << k;
    }
}

// A parameter's new value, moved in whole.
void Set(MenuEntry& entry, int k, std::u16string value) { entry.Parameter[k] = std::move(value); }

class DictionaryAppArgument : public test::SearchTest {};

TEST_P(DictionaryAppArgument, HoldsFiveFields) {
    const test::Search& c = GetParam();
    const MenuEntry entry = SearchEntry(kGroup);
    const test::Built built = test::BuildRequest(entry, c.page);
    EXPECT_EQ(built.address, c.expected);
    // The program is parameter 0 in double quotes, while the address holds only parameters 1 to 9.
    // With the hint as parameter 0, the program is the hint in quotes.
    std::u16string quoted(1, u'"');
    quoted.append(entry.Parameter[0]).push_back(u'"');
    EXPECT_EQ(built.program, quoted);
}

using test::Search;

// An empty settings file and limit give ",,標準,G1,abc". The limit "-1" yields an empty field like
// the default. "&a[&]b" turns its leading "&" into "?" as the first fragment and "[&]" into "&".
// NoEncode passes the blank and comma of the selection unchanged.
INSTANTIATE_TEST_SUITE_P(
    , DictionaryAppArgument,
    ::testing::Values(
        Search{"NewEntry", kTitle, u"abc", u",,標準,G1,abc"},
        Search{"ShownInThePanelFirst", kTitle, u"abc", u",0,標準,G1,abc", [](MenuEntry& e) { Set(e, 3, u"0"); }},
        Search{"SameGroupStartsOnce", kTitle, u"abc", u",1,標準,G1,abc", [](MenuEntry& e) { Set(e, 3, u"1"); }},
        Search{"NegativeLimitGivesNothing", kTitle, u"abc", u",,標準,G1,abc", [](MenuEntry& e) { Set(e, 3, u"-1"); }},
        Search{"EmptyPageValueKeepsTheLastComma", kTitle, u"", u",,標準,G1,"},
        Search{"GroupAndDictionaryEmptied", kTitle, u"abc", u",,,,abc",
               [](MenuEntry& e) {
                   // Emptying the group and the dictionary leaves their commas in place:
                   // ",,,,abc".
                   e.Parameter[5].clear();
                   e.Parameter[7].clear();
               }},
        Search{"SettingsFileFirst", kTitle, u"abc", u"my.ini,,標準,G1,abc", [](MenuEntry& e) { Set(e, 1, u"my.ini"); }},
        Search{"SettingsFileMeetsTheEmptyHeader", kTitle, u"abc", u"?a&b,,標準,G1,abc",
               [](MenuEntry& e) { Set(e, 1, u"&a[&]b"); }},
        Search{"SelectionNotEncoded", kTitle, u"日本 語,x", u",,標準,G1,日本 語,x"}),
    test::CaseName());

}  // namespace
}  // namespace kb
