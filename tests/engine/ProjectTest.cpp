// The preset loader: which cells become which part of the current preset, and where the
// developer edition's preset files come in.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/Project.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// A cell given as row first, then column. Sheet and SheetOf index the grid with column first.
struct At {
    int row;
    int column;
    std::u16string_view text;
};

// A 16 x 24 sheet holding only the given cells.
StringGrid Sheet(std::initializer_list<At> cells) {
    StringGrid grid(16, 24);
    for (const auto& cell : cells) grid(cell.column, cell.row) = cell.text;
    return grid;
}

// Parameter k's name (row 11 of its main column) and the cells given for it.
std::vector<At> Parameter(int k, std::u16string_view name, std::initializer_list<std::tuple<int, bool, std::u16string_view>> cells = {}) {
    // Parameter k's main column is 2 + 2k and its sub column the next one. For k = 1 the name goes
    // to row 11, column 4, and a cell marked sub goes to column 5.
    std::vector<At> out{{11, 2 + 2 * k, name}};
    for (auto& [row, sub, text] : cells) out.push_back({row, 2 + 2 * k + (sub ? 1 : 0), text});
    return out;
}

// Cells are written group by group in order, so a later group overwrites an earlier cell at the
// same row and column.
StringGrid SheetOf(std::initializer_list<std::vector<At>> groups) {
    StringGrid grid(16, 24);
    for (const auto& group : groups)
        for (const auto& cell : group) grid(cell.column, cell.row) = cell.text;
    return grid;
}

class PresetLoader : public ::testing::Test {
protected:
    void TearDown() override {
        ResetCurrentPreset();
        test::Prompts().Clear();
    }
};

// Each expectation ties one cell to one field: for example row 1, column 2 becomes PresetVersion
// and row 1, column 11 becomes SiteTopUrl. The identifier at row 0, column 10 is filled but not
// checked. The name at row 11, column 2 gives the sheet one parameter.
TEST_F(PresetLoader, CopiesTheFixedCells) {
    LoadPresetFromSheet(Sheet({
        {0, 1, u"グループ"}, {0, 4, u"題名"}, {0, 10, u"Identifier"},
        {1, 2, u"0.05"}, {1, 4, u"0.04"}, {1, 11, u"http://top.example/"},
        {2, 2, u"http://s.example/?"}, {2, 11, u"http://settings.example/"},
        {3, 2, u"&end=1"}, {3, 11, u"http://guide.example/"},
        {4, 2, u"http://r.example/?u="}, {5, 2, u"&r=1"},
        {6, 2, u"Shift-JIS"}, {6, 4, u"UTF-8_LinkShare"},
        {7, 2, u"メニュー"}, {8, 12, u"テキスト>リンク"},
        {11, 2, u"p"},
    }));
    EXPECT_EQ(CurrentPreset.PresetGroup, u"グループ");
    EXPECT_EQ(CurrentPreset.PresetTitle, u"題名");
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.05f);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetSubVersion, 0.04f);
    EXPECT_EQ(CurrentPreset.SiteTopUrl, u"http://top.example/");
    EXPECT_EQ(CurrentPreset.UrlHeader, u"http://s.example/?");
    EXPECT_EQ(CurrentPreset.SiteSettingsUrl, u"http://settings.example/");
    EXPECT_EQ(CurrentPreset.UrlFooter, u"&end=1");
    EXPECT_EQ(CurrentPreset.SiteGuideUrl, u"http://guide.example/");
    EXPECT_EQ(CurrentPreset.RedirectHeader, u"http://r.example/?u=");
    EXPECT_EQ(CurrentPreset.RedirectFooter, u"&r=1");
    EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::ShiftJis);
    EXPECT_EQ(CurrentPreset.RedirectEncoding, UrlEncodingCode::Utf8LinkShare);
    EXPECT_EQ(CurrentPreset.StandardMenuText, u"メニュー");
    EXPECT_EQ(CurrentPreset.ContextPrecedence, u"テキスト>リンク");
}

// Row 8, columns 2 to 8 each stand for one bit, 1 << (column − 2). ○ offers the context and makes
// it default, × only offers it, and ー or an empty cell does neither. Traced: column 2 ○ gives 0x1
// in both, column 3 × gives 0x2 offered, column 7 × gives 0x20 offered, column 8 ○ gives 0x40 in
// both. Text after the first character is ignored.
TEST_F(PresetLoader, ContextMarksCountByTheirFirstCharacter) {
    LoadPresetFromSheet(Sheet({{8, 2, u"○通常"}, {8, 3, u"×イメージ"}, {8, 4, u"ーコントロール"}, {8, 5, u""},
                               {8, 6, u"ーテキスト"}, {8, 7, u"×リンク"}, {8, 8, u"○"}, {11, 2, u"p"}}));
    EXPECT_EQ(CurrentPreset.OfferedContext, 0x1 | 0x2 | 0x20 | 0x40);
    EXPECT_EQ(CurrentPreset.DefaultContext, 0x1 | 0x40);
}

struct UseMark {
    const char* name;
    std::u16string_view mark;
    bool inUse;
    bool locked;
};
void PrintTo(const UseMark& m, std::ostream* os) { *os << m.name; }

class UseMarks : public PresetLoader, public ::testing::WithParamInterface<UseMark> {};

// The mark sits at row 17 in the parameter's main column. In the table, empty, ●, ○ and ●○ start
// the parameter in use, while ○●, ー and × do not. Only the lone ● locks it.
TEST_P(UseMarks, DecideWhetherAParameterStartsInUseAndIsLocked) {
    LoadPresetFromSheet(SheetOf({Parameter(0, u"p", {{17, false, GetParam().mark}})}));
    ASSERT_EQ(CurrentPreset.ParamInitialUse.Count(), 1);
    EXPECT_EQ(CurrentPreset.ParamInitialUse[0], GetParam().inUse);
    EXPECT_EQ(CurrentPreset.ParamUseLocked[0], GetParam().locked);
}

INSTANTIATE_TEST_SUITE_P(, UseMarks,
                         ::testing::Values(UseMark{"Empty", u"", true, false}, UseMark{"Locked", u"●", true, true},
                                           UseMark{"On", u"○", true, false}, UseMark{"Both", u"●○", true, false},
                                           UseMark{"Reversed", u"○●", false, false},
                                           UseMark{"Dash", u"ー", false, false}, UseMark{"Cross", u"×", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 17 in the sub column sets the insert position. With ○ at parameters 0 and 1 and ● at 2, the
// result is 1, the last ○. A lone ● gives -1, which also shows the first load's value does not
// carry over.
TEST_F(PresetLoader, TheLastInsertMarkWinsAndOnlyACircleCounts) {
    LoadPresetFromSheet(SheetOf({Parameter(0, u"a", {{17, true, u"○"}}), Parameter(1, u"b", {{17, true, u"○"}}),
                               Parameter(2, u"c", {{17, true, u"●"}})}));
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 1);
    LoadPresetFromSheet(SheetOf({Parameter(0, u"a", {{17, true, u"●"}})}));
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, -1);
}

// ParamName joins row 11 and row 12 with a comma. Rows 13 and 14 give comment and expression, row
// 15 gives attribute in the main column and range in the sub column, and row 16 gives the default.
TEST_F(PresetLoader, ReadsEachParametersCells) {
    LoadPresetFromSheet(SheetOf({Parameter(0, u"名前", {{12, false, u"副"}, {13, false, u"説明"}, {14, false, u"&q="},
                                                      {15, false, u"Numeric"}, {15, true, u"0~99"},
                                                      {16, false, u"5"}})}));
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 1);
    EXPECT_EQ(CurrentPreset.ParamName[0], u"名前,副");
    EXPECT_EQ(CurrentPreset.ParamComment[0], u"説明");
    EXPECT_EQ(CurrentPreset.ParamExpression[0], u"&q=");
    EXPECT_EQ(CurrentPreset.ParamAttribute[0], u"Numeric");
    EXPECT_EQ(CurrentPreset.ParamRange[0], u"0~99");
    EXPECT_EQ(CurrentPreset.ParamDefault[0], u"5");
}

TEST_F(PresetLoader, ParameterListEndsAtTheFirstNamelessColumn) {
    // Parameter 1 has only a sub-name and counts; parameter 2 has neither and ends the
    // list, although parameter 3 follows.
    LoadPresetFromSheet(SheetOf({Parameter(0, u"a"), {{12, 4, u"sub only"}}, Parameter(3, u"d")}));
    // The cell at row 12, column 4 is parameter 1's sub-name with no name, giving ",sub only". All
    // nine per-parameter arrays grow together, one element each.
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 2);
    EXPECT_EQ(CurrentPreset.ParamName[1], u",sub only");
    for (int count :
         {CurrentPreset.ParamComment.Count(), CurrentPreset.ParamExpression.Count(),
          CurrentPreset.ParamAttribute.Count(), CurrentPreset.ParamRange.Count(), CurrentPreset.ParamDefault.Count(),
          CurrentPreset.ParamInitialUse.Count(), CurrentPreset.ParamUseLocked.Count(),
          CurrentPreset.ParamChoiceStart.Count(), CurrentPreset.ParamChoiceCount.Count()})
        EXPECT_EQ(count, 2) << "one element per parameter";
}

// Choices start at row 18: the main column holds the text and the sub column the value, joined
// with a tab into one shared ParamChoice array. Parameter a's list stops at the empty row 20, so
// "lost" and the row 21 entry are dropped. b has no choices, giving start -1 and count 0. c starts
// at index 2, after a's two entries, and its empty value gives "x\t".
TEST_F(PresetLoader, ChoiceListsEndAtAGapAndShareOneArray) {
    LoadPresetFromSheet(SheetOf({Parameter(0, u"a"), {{18, 2, u"一"}, {18, 3, u"1"}, {19, 2, u"二"}, {19, 3, u"2"},
                                                    {20, 2, u""}, {20, 3, u"lost"}, {21, 2, u"四"}},
                               Parameter(1, u"b"),
                               Parameter(2, u"c"), {{18, 6, u"x"}, {19, 6, u"y"}, {19, 7, u"Y"}}}));
    EXPECT_EQ(CurrentPreset.ParamChoiceStart[0], 0);
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[0], 2);
    EXPECT_EQ(CurrentPreset.ParamChoiceStart[1], -1);
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[1], 0);
    EXPECT_EQ(CurrentPreset.ParamChoiceStart[2], 2);
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[2], 2);
    EXPECT_EQ(CurrentPreset.ParamChoice, (StringArray{u"一\t1", u"二\t2", u"x\t", u"y\tY"}));
}

// Every row from 18 down to the grid's last is filled, so the list must end at the last row rather
// than at a blank cell.
TEST_F(PresetLoader, AChoiceListMayRunToTheLastRow) {
    StringGrid sheet = SheetOf({Parameter(0, u"a")});
    for (int r = 18; r < sheet.Rows(); ++r) sheet(2, r) = u"c";
    LoadPresetFromSheet(sheet);
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[0], sheet.Rows() - 18);
}

struct Encodings {
    const char* name;
    std::u16string_view parameterKeyword;
    std::u16string_view redirectKeyword;
    UrlEncodingCode parameterCode;
    UrlEncodingCode redirectCode;
};
void PrintTo(const Encodings& e, std::ostream* os) { *os << e.name; }

class EncodingKeywords : public PresetLoader, public ::testing::WithParamInterface<Encodings> {};

// The preset before left EUC on both sides; an unknown keyword keeps it.
TEST_P(EncodingKeywords, MapToTheirCodeOnTheirSideOnly) {
    // The first load sets both sides to EUC. A keyword that does not map then shows up as that
    // kept value.
    LoadPresetFromSheet(Sheet({{6, 2, u"EUC"}, {6, 4, u"EUC"}, {11, 2, u"p"}}));
    LoadPresetFromSheet(
        Sheet({{6, 2, GetParam().parameterKeyword}, {6, 4, GetParam().redirectKeyword}, {11, 2, u"p"}}));
    EXPECT_EQ(CurrentPreset.ParamEncoding, GetParam().parameterCode);
    EXPECT_EQ(CurrentPreset.RedirectEncoding, GetParam().redirectCode);
}

using C = UrlEncodingCode;
// Shift-JISx2 and EUC_AucFan map only on the parameter side, and Shift-JIS_bidders and
// UTF-8_LinkShare only on the redirect side. Keywords must match exactly, so UTF8 and utf-8 stay
// unknown.
INSTANTIATE_TEST_SUITE_P(
    , EncodingKeywords,
    ::testing::Values(Encodings{"NoEncode", u"No-Encode", u"No-Encode", C::NoEncode, C::NoEncode},
                      Encodings{"ShiftJis", u"Shift-JIS", u"Shift-JIS", C::ShiftJis, C::ShiftJis},
                      Encodings{"TwiceOnlyForParameters", u"Shift-JISx2", u"Shift-JISx2", C::ShiftJisTwice, C::Euc},
                      Encodings{"BiddersOnlyForRedirects", u"Shift-JIS_bidders", u"Shift-JIS_bidders", C::Euc,
                                C::ShiftJisBidders},
                      Encodings{"Utf8", u"UTF-8", u"UTF-8", C::Utf8, C::Utf8},
                      Encodings{"LinkShareOnlyForRedirects", u"UTF-8_LinkShare", u"UTF-8_LinkShare", C::Euc,
                                C::Utf8LinkShare},
                      Encodings{"AucFanOnlyForParameters", u"EUC_AucFan", u"EUC_AucFan", C::EucAucFan, C::Euc},
                      Encodings{"Unicode", u"Unicode", u"Unicode", C::Unicode, C::Unicode},
                      Encodings{"Misspelt", u"UTF8", u"utf-8", C::Euc, C::Euc},
                      Encodings{"Empty", u"", u"", C::Euc, C::Euc}),
    [](const auto& info) { return std::string(info.param.name); });

// The attribute at row 15 decides: Text and File keep it a URL preset, while one FileExe parameter
// makes it not.
TEST_F(PresetLoader, IsUrlPresetUnlessAParameterIsAProgram) {
    LoadPresetFromSheet(SheetOf({Parameter(0, u"a", {{15, false, u"Text"}}), Parameter(1, u"b", {{15, false, u"File"}})}));
    EXPECT_TRUE(IsUrlPreset());
    LoadPresetFromSheet(SheetOf({Parameter(0, u"a", {{15, false, u"Text"}}), Parameter(1, u"b", {{15, false, u"FileExe"}})}));
    EXPECT_FALSE(IsUrlPreset());
}

// Each call shows its own box and ends the program, so two calls give two boxes; the first is
// critical.
TEST_F(PresetLoader, APresetTheCatalogueDoesNotHoldEndsTheProgram) {
    EXPECT_THROW(LoadPreset(u"無い", u"プリセット"), app::ProgramEnded);
    EXPECT_THROW(GetBuiltInPresetVersion(u"無い", u"プリセット"), app::ProgramEnded);
    ASSERT_EQ(test::Prompts().Shown().size(), 2u);
    EXPECT_EQ(test::Prompts().Shown()[0].icon, MsgIcon::Critical);
}

struct TextNumber {
    const char* name;
    std::u16string_view text;
    std::optional<double> value;
};
void PrintTo(const TextNumber& n, std::ostream* os) { *os << n.name; }

class NumberText : public ::testing::TestWithParam<TextNumber> {};

// Surrounding spaces, a sign, a missing leading digit and an exponent are accepted. Empty text,
// words, inf, hexadecimal, a bare exponent, a full-width digit and a leading tab give nullopt.
TEST_P(NumberText, ReadsPlainDecimalNumbersOnly) { EXPECT_EQ(NumberFromText(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(, NumberText,
                         ::testing::Values(TextNumber{"Version", u"0.01", 0.01}, TextNumber{"Blanks", u" 12 ", 12.0},
                                           TextNumber{"Plus", u"+3", 3.0}, TextNumber{"Minus", u"-0.5", -0.5},
                                           TextNumber{"NoLeadingDigit", u".5", 0.5},
                                           TextNumber{"Exponent", u"1e3", 1000.0},
                                           TextNumber{"Empty", u"", std::nullopt},
                                           TextNumber{"Word", u"abc", std::nullopt},
                                           TextNumber{"Infinity", u"inf", std::nullopt},
                                           TextNumber{"Hexadecimal", u"0x10", std::nullopt},
                                           TextNumber{"BareExponent", u"1e", std::nullopt},
                                           TextNumber{"FullWidthDigit", u"１", std::nullopt},
                                           TextNumber{"Tab", u"\t1", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the developer edition's preset files -------------------------------------------

class DeveloperPresetFiles : public PresetLoader {
protected:
    // The temporary folder becomes the program folder. The developer-edition title is what makes
    // files under Preset/<group>/<title>.Txt replace built-in presets.
    void SetUp() override {
        app::SetProgramFolder(dir_.path());
        app::SetTitle(u"Kestrelbay Vestrum");
    }
    void TearDown() override {
        app::SetTitle(u"Kestrelbay");
        app::SetProgramFolder({});
        PresetLoader::TearDown();
    }
    // A preset file: TAB-separated lines in the ANSI code page, CR LF.
    void WriteSheet(const fs::path& file, std::initializer_list<std::u16string_view> lines) {
        std::string bytes;
        for (auto line : lines) bytes += ToAnsi(line) + "\r\n";
        test::WriteBytes(file, bytes);
    }
    // The sheet of "任意サイト EUC" with another version and menu text.
    void WriteEucReplacement(const fs::path& file) {
        // Nineteen lines of fifteen tabs, i.e. sixteen empty cells each, with rows 0, 1, 7 and 11
        // filled. Version 9.5, the menu text and the single parameter differ from the built-in
        // preset, so a test can tell which one was loaded.
        std::vector<std::u16string> lines(19, std::u16string(15, u'\t'));
        lines[0] = u"EUC.txt\t任意サイト\t\t\tEUC\t\t\t\t\t\tFreeSite_EncodeEUC\t\t\t\t\t";
        lines[1] = u"バージョン\t\t9.5\t\t0\t\t\t\t\t\t\t\t\t\t\t";
        lines[7] = u"標準メニューテキスト\t\t開発中\t\t\t\t\t\t\t\t\t\t\t\t\t";
        lines[11] = u"項目名\tメイン\t一つだけ\t\t\t\t\t\t\t\t\t\t\t\t\t";
        std::string bytes;
        for (const auto& line : lines) bytes += ToAnsi(line) + "\r\n";
        test::WriteBytes(file, bytes);
    }
    test::TempDir dir_;
};

// The file is named with .Txt. Under the developer title it wins, yet GetBuiltInPresetVersion
// still reports 0.01. Under the plain title the built-in preset, with three parameters, comes
// back.
TEST_F(DeveloperPresetFiles, AFileReplacesTheBuiltInPresetInTheDeveloperEditionOnly) {
    WriteEucReplacement(dir_.path() / "Preset" / "任意サイト" / "EUC.Txt");
    LoadPreset(u"任意サイト", u"EUC");
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 9.5f);
    EXPECT_EQ(CurrentPreset.StandardMenuText, u"開発中");
    EXPECT_EQ(CurrentPreset.ParamName.Count(), 1);
    EXPECT_FLOAT_EQ(GetBuiltInPresetVersion(u"任意サイト", u"EUC"), 0.01f) << "the built-in version ignores the file";

    app::SetTitle(u"Kestrelbay");
    LoadPreset(u"任意サイト", u"EUC");
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.01f);
    EXPECT_EQ(CurrentPreset.ParamName.Count(), 3);
}

// The quoted cell at row 11, column 2 keeps its tab. With an empty sub-name, the comma is added
// after it.
TEST_F(DeveloperPresetFiles, AQuotedCellMayHoldATab) {
    WriteSheet(dir_.path() / "Preset" / "任意サイト" / "EUC.Txt",
               {u"\t任意サイト\t\t\tEUC\t\t\t\t\t\t\t\t\t", u"\t\t1\t\t0\t\t\t\t\t\t\t\t\t", u"", u"", u"", u"", u"", u"",
                u"", u"", u"", u"\t\t\"a\tb\"\t\t\t\t\t\t\t\t\t\t\t", u"", u"", u"", u"", u"", u"", u"選択肢\t0"});
    LoadPreset(u"任意サイト", u"EUC");
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 1);
    EXPECT_EQ(CurrentPreset.ParamName[0], u"a\tb,");
}

// A two-line file cannot be loaded. One box names the file, and the built-in preset with three
// parameters is loaded instead.
TEST_F(DeveloperPresetFiles, AFileTheLoaderCannotReadIsReportedAndTheBuiltInPresetUsed) {
    WriteSheet(dir_.path() / "Preset" / "任意サイト" / "EUC.Txt", {u"EUC.txt\t任意サイト\t\t\tEUC", u"short"});
    LoadPreset(u"任意サイト", u"EUC");
    EXPECT_EQ(CurrentPreset.ParamName.Count(), 3);
    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    EXPECT_NE(test::Prompts().Shown()[0].text.find(u"EUC.Txt"), std::u16string::npos);
}

struct PresetPath {
    const char* name;
    std::u16string_view group;
    std::u16string_view title;
    bool allowed;
};
void PrintTo(const PresetPath& p, std::ostream* os) { *os << p.name; }

class DeveloperPresetPath : public ::testing::TestWithParam<PresetPath> {};

// An accepted path sits two levels under ProgramFolder()/Preset, in the group's folder, named
// title plus ".Txt". Dots inside a name are accepted. A group of "." or "..", any slash or
// backslash, or an absolute title gives no path.
TEST_P(DeveloperPresetPath, NeverLeavesThePresetFolder) {
    auto file = DeveloperPresetFile(GetParam().group, GetParam().title);
    ASSERT_EQ(file.has_value(), GetParam().allowed);
    if (file) {
        EXPECT_EQ(file->parent_path().parent_path(), app::ProgramFolder() / "Preset");
        EXPECT_EQ(file->filename().string(), ToUtf8(GetParam().title) + ".Txt");
    }
}

INSTANTIATE_TEST_SUITE_P(, DeveloperPresetPath,
                         ::testing::Values(PresetPath{"Plain", u"任意サイト", u"EUC", true},
                                           PresetPath{"DotsInsideAName", u"a..b", u"x..y", true},
                                           PresetPath{"ParentGroup", u"..", u"Secret", false},
                                           PresetPath{"CurrentGroup", u".", u"Secret", false},
                                           PresetPath{"SlashInGroup", u"../x", u"Secret", false},
                                           PresetPath{"SlashInTitle", u"g", u"../../Secret", false},
                                           PresetPath{"BackslashInTitle", u"g", u"..\\Secret", false},
                                           PresetPath{"AbsoluteTitle", u"g", u"/etc/passwd", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeveloperPresetFiles, AGroupThatClimbsOutIsNotReadFromDisk) {
    // Preset/../EUC.Txt would be this file.
    WriteEucReplacement(dir_.path() / "EUC.Txt");
    // The path is refused and ".." is not a built-in group, so the load ends in the damaged-data
    // question. A version other than 9.5 shows the file outside Preset was not read.
    EXPECT_THROW(LoadPreset(u"..", u"EUC"), app::ProgramEnded) << "not built in either: the damaged-data question";
    EXPECT_NE(CurrentPreset.PresetVersion, 9.5f);
}

}  // namespace
}  // namespace kb
