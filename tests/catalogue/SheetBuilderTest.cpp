// The sheet builder: a description in, the sheet's exact lines out.
#include <gtest/gtest.h>

#include <map>

#include "catalogue/SheetBuilder.h"
#include "catalogue/Sites.h"

namespace kb::catalogue {
namespace {

// Splits a sheet line at each TAB, so n TABs give n+1 cells and an empty line gives one empty
// cell. On the last cell find returns npos, and substr with npos - start takes the rest of the
// line before the loop returns.
std::vector<std::u16string> Cells(const std::u16string& line) {
    std::vector<std::u16string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find(u'\t', start);
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::u16string::npos) return cells;
        start = tab + 1;
    }
}

// A two-parameter sheet with one choice list, 20 lines of 14 cells.
constexpr std::u16string_view kSmall =
    u"size 20 14\n"
    u"group 例\n"
    u"title 検索\n"
    u"version 0.02\n"
    u"subversion 0\n"
    u"header http://${product-site}/s\n"
    u"encoding UTF-8\n"
    u"menu-text 例で検索\n"
    u"contexts ○ーー×○ーー\n"
    u"precedence テキスト>リンク\n"
    u"\n"
    u"# the query\n"
    u"param\n"
    u"name 検索語\n"
    u"expr &q=\n"
    u"kind Text\n"
    u"range 0\n"
    u"use ●\n"
    u"insert ○\n"
    u"param\n"
    u"name 並び\n"
    u"sub 順\n"
    u"expr \" &o=\"\n"
    u"kind Combo\n"
    u"default 0\n"
    u"use ○\n"
    u"choice 新しい順 new\n"
    u"choice \"古い 順\"   \n";

// The description asks for 20 lines of 14 cells, so the builder must give exactly that grid. Each
// line is split back into cells, and the checks name cells by row and column.
TEST(SheetBuilder, WritesTheSkeletonAndTheNamedCellsWhereTheLoaderReadsThem) {
    auto built = BuildSheetLines(u"Example_Search", kSmall);
    ASSERT_EQ(built.error, "");
    ASSERT_EQ(built.lines.size(), 20u);
    std::vector<std::vector<std::u16string>> g;
    for (auto& line : built.lines) {
        g.push_back(Cells(line));
        ASSERT_EQ(g.back().size(), 14u) << "every line holds W cells";
    }
    // cell(row, column) indexes the split grid. Row 0 is the first built line.
    auto cell = [&](int row, int column) { return g[row][column]; };

    // The file name cell is the title plus ".txt". The name passed to BuildSheetLines
    // (Example_Search) lands in column 10 of the same row.
    EXPECT_EQ(cell(0, 0), u"検索.txt");
    EXPECT_EQ(cell(0, 1), u"例");
    EXPECT_EQ(cell(0, 4), u"検索");
    EXPECT_EQ(cell(0, 10), u"Example_Search");
    EXPECT_EQ(cell(1, 0), u"バージョン");
    EXPECT_EQ(cell(1, 2), u"0.02");
    EXPECT_EQ(cell(2, 2), u"http://" + std::u16string(ProductSiteHost()) + u"/s");
    EXPECT_EQ(cell(4, 0), u"リダイレクト");
    EXPECT_EQ(cell(4, 1), u"ヘッダ");
    EXPECT_EQ(cell(5, 1), u"フッタ");
    EXPECT_EQ(cell(6, 2), u"UTF-8");
    EXPECT_EQ(cell(7, 2), u"例で検索");
    // The seven context marks ○ーー×○ーー go one per column from 2 to 8, each before its label. Mark 0
    // (○) is in column 2, mark 3 (×) in column 5, mark 4 (○) in column 6 and mark 6 (ー) in column
    // 8.
    EXPECT_EQ(cell(8, 2), u"○通常");
    EXPECT_EQ(cell(8, 5), u"×テーブル");
    EXPECT_EQ(cell(8, 6), u"○テキスト");
    EXPECT_EQ(cell(8, 8), u"ー謎");
    EXPECT_EQ(cell(8, 12), u"テキスト>リンク");

    // Ruler to column 1 + 2P by default, parameter numbers in the main columns.
    for (int c = 0; c <= 5; ++c) EXPECT_EQ(cell(9, c), std::u16string(1, static_cast<char16_t>(u'0' + c)));
    // With two parameters the default ruler stops at column 1 + 2·2 = 5, so column 6 stays blank.
    EXPECT_EQ(cell(9, 6), u"");
    EXPECT_EQ(cell(10, 0), u"パラメータ番号");
    // Each parameter takes two columns from column 2 on: parameter 0 in columns 2–3, parameter 1
    // in columns 4–5. Its number goes only in the first of the pair, so column 3 stays empty.
    EXPECT_EQ(cell(10, 2), u"0");
    EXPECT_EQ(cell(10, 3), u"");
    EXPECT_EQ(cell(10, 4), u"1");

    // Rows 11, 12 and 14 take name, sub and expr in the parameter's first column. Row 15, column 3
    // holds parameter 0's range. Row 17 holds use in the first column and insert in the second, so
    // parameter 1, which has no insert, leaves column 5 empty.
    EXPECT_EQ(cell(11, 2), u"検索語");
    EXPECT_EQ(cell(12, 4), u"順");
    EXPECT_EQ(cell(14, 2), u"&q=");
    EXPECT_EQ(cell(14, 4), u" &o=") << "a quoted value keeps its leading blank";
    EXPECT_EQ(cell(15, 3), u"0");
    EXPECT_EQ(cell(17, 3), u"○");
    EXPECT_EQ(cell(17, 5), u"");

    // Choices start at row 18 with their index in column 1. A choice's two values fill its
    // parameter's two columns: 新しい順 and new in columns 4–5 for parameter 1.
    EXPECT_EQ(cell(18, 0), u"選択肢");
    EXPECT_EQ(cell(18, 1), u"0");
    EXPECT_EQ(cell(19, 1), u"1");
    EXPECT_EQ(cell(18, 2), u"") << "a parameter without choices leaves its rows empty";
    EXPECT_EQ(cell(18, 4), u"新しい順");
    EXPECT_EQ(cell(18, 5), u"new");
    // The quotes keep the blank inside 古い 順 as part of one value.
    EXPECT_EQ(cell(19, 4), u"古い 順");
    EXPECT_EQ(cell(19, 5), u"") << "trailing blanks of a bare value are cut";
}

// Statements can override the default layout. With ruler 12 the ruler reaches column 12, past the
// one-parameter default of 1 + 2·1 = 3. With numbers 5, a 5 lands in column 12 of the numbers row.
// file replaces the title-based name in row 0, and cell r4 c11 writes one value into row 4, column
// 11.
TEST(SheetBuilder, RulerNumbersFileNameAndSingleCellsCanBreakThePattern) {
    auto built = BuildSheetLines(u"Odd", u"size 19 13\ntitle T\nfile other.txt\nruler 12\nnumbers 5\n"
                                         u"cell r4 c11 http://example.org/\nparam\nname a\n");
    ASSERT_EQ(built.error, "");
    auto ruler = Cells(built.lines[9]);
    EXPECT_EQ(ruler[12], u"12");
    auto numbers = Cells(built.lines[10]);
    EXPECT_EQ(numbers[12], u"5");
    EXPECT_EQ(Cells(built.lines[0])[0], u"other.txt");
    EXPECT_EQ(Cells(built.lines[4])[11], u"http://example.org/");
}

// Fragments come from the SheetSource callback, which returns nullopt for unknown names. An
// included fragment's statements count as if written in place: its size, group and parameter join
// the member's own title. The same statement in both places is rejected as given twice, and an
// unknown name gives "no fragment".
TEST(SheetBuilder, ReadsTheStatementsOfAnIncludedFragment) {
    std::map<std::u16string, std::u16string> files{{u"_Family", u"size 19 13\ngroup G\nparam\nname shared\n"}};
    SheetSource source = [&](std::u16string_view name) -> std::optional<std::u16string> {
        auto it = files.find(std::u16string(name));
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    auto built = BuildSheetLines(u"Member", u"include _Family\ntitle Own\n", source);
    ASSERT_EQ(built.error, "");
    EXPECT_EQ(Cells(built.lines[0])[1], u"G");
    EXPECT_EQ(Cells(built.lines[0])[4], u"Own");
    EXPECT_EQ(Cells(built.lines[11])[2], u"shared");

    auto again = BuildSheetLines(u"Member", u"include _Family\ngroup H\n", source);
    EXPECT_NE(again.error.find("\"group\" given twice"), std::string::npos) << again.error;
    auto missing = BuildSheetLines(u"Member", u"include _Nothing\n", source);
    EXPECT_NE(missing.error.find("no fragment"), std::string::npos) << missing.error;
}

// One rejected description: a case name, the text, and a piece the error must contain.
struct BadDescription {
    const char* name;
    std::u16string_view text;
    const char* message;  // part of the error
};

// Makes gtest print each case by its name rather than by its bytes.
void PrintTo(const BadDescription& d, std::ostream* os) { *os << d.name; }

class SheetBuilderRejects : public ::testing::TestWithParam<BadDescription> {};

// A rejected description yields no lines. The error must start with the given name plus ".txt",
// which rfind at position 0 checks as a prefix.
TEST_P(SheetBuilderRejects, WithAnErrorThatNamesTheFileAndLine) {
    auto built = BuildSheetLines(u"Bad", GetParam().text);
    EXPECT_TRUE(built.lines.empty());
    EXPECT_NE(built.error.find(GetParam().message), std::string::npos) << built.error;
    EXPECT_EQ(built.error.rfind("Bad.txt", 0), 0u) << built.error;
}


// The empty first argument leaves the instantiation without a prefix, and the last lambda names
// each case after its name field. The grid size 19 13 is the smallest accepted, with columns 0–12
// and rows 0–18. Five parameters fit in columns 2–11, so a sixth is outside. Row 18 holds one
// choice, so a second one is outside. Ruler 13 and row r19 are both one past the last index.
INSTANTIATE_TEST_SUITE_P(
    , SheetBuilderRejects,
    ::testing::Values(
        BadDescription{"NoSize", u"title t\nparam\nname a\n", "\"size\" is missing"},
        BadDescription{"TooSmall", u"size 18 13\n", "at least 19 lines of 13 cells"},
        BadDescription{"UnknownStatement", u"size 19 13\ntitel t\n", "line 2: unknown statement \"titel\""},
        BadDescription{"ParameterCellBeforeParam", u"size 19 13\nname a\n", "before the first \"param\""},
        BadDescription{"ChoiceBeforeParam", u"size 19 13\nchoice a b\n", "before the first \"param\""},
        BadDescription{"SameCellTwice", u"size 19 13\nparam\nname a\nname b\n", "given twice for one parameter"},
        BadDescription{"ParameterOutsideWidth",
                       u"size 19 13\nparam\nname a\nparam\nname b\nparam\nname c\nparam\nname d\nparam\nname e\n"
                       u"param\nname f\n",
                       "outside the sheet"},
        BadDescription{"MoreChoicesThanLines", u"size 19 13\nparam\nname a\nchoice x 1\nchoice y 2\n",
                       "outside the sheet"},
        BadDescription{"RulerOutsideWidth", u"size 19 13\nruler 13\n", "outside the sheet"},
        BadDescription{"CellOutsideGrid", u"size 19 13\ncell r19 c0 x\n", "outside the sheet"},
        BadDescription{"UnknownSiteRole", u"size 19 13\nheader http://${nowhere}/\n", "no role \"nowhere\""},
        BadDescription{"UnclosedPlaceholder", u"size 19 13\nheader http://${product-site/\n", "without a closing"},
        BadDescription{"QuoteInsideValue", u"size 19 13\ntitle \"a\"b\"\n", "double quote"},
        BadDescription{"UnclosedQuote", u"size 19 13\ntitle \"abc\n", "must end with a double quote"},
        BadDescription{"TabInsideValue", u"size 19 13\ntitle a\tb\n", "TAB"},
        BadDescription{"WrongContextMark", u"size 19 13\ncontexts ○ーー×○ー-\n", "context mark"},
        BadDescription{"SixContextMarks", u"size 19 13\ncontexts ○ーー×○ー\n", "seven marks"},
        BadDescription{"SizeNotNumbers", u"size many 13\n", "two numbers"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb::catalogue
