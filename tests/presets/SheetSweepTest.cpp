// Every built-in sheet against the skeleton all of them share, so that a new preset only
// brings its data and its own worked examples.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "catalogue/EmbeddedSheets.h"
#include "catalogue/Presets.h"
#include "catalogue/SheetBuilder.h"
#include "engine/Project.h"
#include "platform/CodePage.h"
#include "tests/presets/PresetTesting.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

using Grid = std::vector<std::vector<std::u16string>>;  // [row][column]

// Context names in the order they stand in row 8, columns 2 to 8; each cell there must be a mark
// from kMarks followed by exactly the name at its index.
constexpr std::u16string_view kContextNames[] = {u"通常",   u"イメージ", u"コントロール", u"テーブル", u"テキスト",
                                                 u"リンク", u"謎"};
const std::set<std::u16string_view> kMarks = {u"○", u"×", u"ー"};
// Every accepted kind for row 15 of a parameter's main column; the loop over parameters rejects
// any cell outside this set.
const std::set<std::u16string_view> kKinds = {u"Fix",        u"Combo",   u"Option", u"Text",    u"PlaneText",
                                              u"MaskedText", u"Numeric", u"File",   u"FileExe", u"Split"};
// The empty string is a member, so a parameter may leave its use or insert cell in row 17 blank.
const std::set<std::u16string_view> kUseMarks = {u"●", u"○", u"×", u"ー", u""};
const std::set<std::u16string_view> kInsertMarks = {u"○", u"ー", u"×", u"●", u""};
// Accepted values for row 6, column 2; column 4 of the same row is checked against
// kRedirectEncodings, a different set.
const std::set<std::u16string_view> kParameterEncodings = {u"No-Encode", u"Shift-JIS",  u"Shift-JISx2", u"UTF-8",
                                                           u"EUC",       u"EUC_AucFan", u"Unicode",     u""};
const std::set<std::u16string_view> kRedirectEncodings = {
    u"No-Encode", u"Shift-JIS", u"Shift-JIS_bidders", u"UTF-8", u"UTF-8_LinkShare", u"EUC", u"Unicode", u""};

// Labels of columns 0 and 1 in rows 1 to 18 (row 9 is the ruler).
const std::map<int, std::pair<std::u16string_view, std::u16string_view>> kLabels = {
    {1, {u"バージョン", u""}},
    {2, {u"ヘッダ", u""}},
    {3, {u"フッタ", u""}},
    {4, {u"リダイレクト", u"ヘッダ"}},
    {5, {u"", u"フッタ"}},
    {6, {u"URLエンコード", u""}},
    {7, {u"標準メニューテキスト", u""}},
    {8, {u"コンテキスト", u""}},
    {10, {u"パラメータ番号", u""}},
    {11, {u"項目名", u"メイン"}},
    {12, {u"", u"サブ"}},
    {13, {u"コメント", u""}},
    {14, {u"式", u""}},
    {15, {u"属性", u"範囲"}},
    {16, {u"デフォルト", u""}},
    {17, {u"初期使用", u"挿入"}},
    {18, {u"選択肢", u"0"}},
};

// The cells of rows 0 to 8 a sheet may fill, besides the labels.
const std::set<std::pair<int, int>> kFixedCells = {{0, 0},  {0, 1}, {0, 4},  {0, 10}, {1, 2}, {1, 4}, {1, 11}, {2, 2},
                                                   {2, 11}, {3, 2}, {3, 11}, {4, 2},  {5, 2}, {6, 2}, {6, 4},  {7, 2},
                                                   {8, 2},  {8, 3}, {8, 4},  {8, 5},  {8, 6}, {8, 7}, {8, 8},  {8, 12}};

// The few sheets that break the pattern, and where.
const std::map<std::u16string, std::u16string> kOwnFileNames = {{u"Yahoo_SearchAuction", u"オークション検索.txt"},
                                                                {u"Rakute_SearchPresent", u"検証市場検索.txt"}};
// Pairs of sheet id and {row, column} that may hold text although kFixedCells leaves them out;
// here only that browser sheet may fill row 4, column 11.
const std::set<std::pair<std::u16string, std::pair<int, int>>> kExtraCells = {{u"Browser_Firefox", {4, 11}}};

// Looks an id up among all embedded sheets, those starting with "_" included, and returns its text
// as UTF-16. BuildSheetLines receives this function as its resolver, so a sheet can draw on those
// underscore entries.
std::optional<std::u16string> Fragment(std::u16string_view name) {
    for (const auto& sheet : catalogue::EmbeddedSheets())
        if (FromUtf8(sheet.id) == name) return FromUtf8(sheet.text);
    return std::nullopt;
}

// Ids starting with "_" are not sheets of their own; only the other ids are swept and required to
// be reached by a key.
std::vector<std::u16string> SheetIds() {
    std::vector<std::u16string> ids;
    for (const auto& sheet : catalogue::EmbeddedSheets())
        if (!sheet.id.starts_with("_")) ids.push_back(FromUtf8(sheet.id));
    return ids;
}

class EverySheet : public ::testing::TestWithParam<std::u16string> {};

// A built sheet is split into a grid of rows and TAB-separated cells and checked against the
// layout every preset shares.
TEST_P(EverySheet, FollowsTheSkeleton) {
    const std::u16string& id = GetParam();
    // The dereference relies on id coming from SheetIds, so Fragment always finds it here.
    auto built = catalogue::BuildSheetLines(id, *Fragment(id), Fragment);
    ASSERT_EQ(built.error, "");
    const int L = static_cast<int>(built.lines.size());
    Grid g;
    for (const auto& line : built.lines) {
        std::vector<std::u16string> cells;
        size_t start = 0;
        // A line with n TABs gives n + 1 cells, and an empty line gives one empty cell, so every
        // row has at least one cell.
        for (size_t tab; (tab = line.find(u'\t', start)) != std::u16string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        cells.push_back(line.substr(start));
        g.push_back(std::move(cells));
    }
    // The width is taken from row 0, and the loop below requires every other row to have the same
    // number of cells.
    const int W = static_cast<int>(g[0].size());
    // The lower bounds guarantee that rows 0 to 18 and column 12 exist, which the fixed-index
    // checks below rely on.
    ASSERT_GE(L, 20);
    ASSERT_LE(L, 257);
    ASSERT_GE(W, 16);
    ASSERT_LE(W, 40);
    for (int r = 0; r < L; ++r) ASSERT_EQ(static_cast<int>(g[r].size()), W) << "line " << r << " holds W - 1 TABs";
    // Cells that survive the split cannot hold a TAB, but CR, LF or a double quote would still be
    // caught here.
    for (int r = 0; r < L; ++r)
        for (const auto& cell : g[r]) ASSERT_EQ(cell.find_first_of(u"\t\r\n\""), std::u16string::npos) << "r" << r;

    // Labels and the cells rows 0 to 8 may hold.
    for (const auto& [row, labels] : kLabels) {
        EXPECT_EQ(g[row][0], labels.first) << "r" << row << " c0";
        EXPECT_EQ(g[row][1], labels.second) << "r" << row << " c1";
    }
    auto own = kOwnFileNames.find(id);
    // The file name in row 0, column 0 is the text of column 4 plus ".txt" unless the sheet
    // appears in kOwnFileNames; for example, a column 4 of "雑誌検索" requires "雑誌検索.txt".
    EXPECT_EQ(g[0][0], own != kOwnFileNames.end() ? own->second : g[0][4] + u".txt");
    EXPECT_EQ(g[0][10], id) << "the identifier names the procedure";
    // Columns 0 and 1 are left out because kLabels has already fixed them; every other cell of
    // rows 0 to 8 must be empty unless it is a fixed cell or an extra cell of this id.
    for (int r = 0; r <= 8; ++r)
        for (int c = 2; c < W; ++c)
            if (!kFixedCells.count({r, c}) && !kExtraCells.count({id, {r, c}})) {
                EXPECT_EQ(g[r][c], u"") << "r" << r << " c" << c;
            }
    EXPECT_TRUE(NumberFromText(g[1][2]).has_value()) << "version";
    EXPECT_TRUE(NumberFromText(g[1][4]).has_value()) << "sub-version";
    EXPECT_TRUE(kParameterEncodings.count(g[6][2])) << ToUtf8(g[6][2]);
    EXPECT_TRUE(kRedirectEncodings.count(g[6][4])) << ToUtf8(g[6][4]);
    // The first character of each context cell is split off as the mark and the rest must be the
    // name; a cell holding only "○" would fail the name check.
    for (int i = 0; i < 7; ++i) {
        const std::u16string& cell = g[8][2 + i];
        ASSERT_FALSE(cell.empty()) << "context " << i;
        EXPECT_TRUE(kMarks.count(cell.substr(0, 1))) << ToUtf8(cell);
        EXPECT_EQ(cell.substr(1), kContextNames[i]);
    }
    EXPECT_TRUE(g[8][12] == u"" || g[8][12] == u"テキスト>リンク") << ToUtf8(g[8][12]);

    // Ruler: consecutive column numbers from column 0, then nothing.
    int ruler = 0;
    while (ruler < W && g[9][ruler] == test::Digits(ruler)) ++ruler;
    EXPECT_GE(ruler, 2);
    for (int c = ruler; c < W; ++c) EXPECT_EQ(g[9][c], u"") << "ruler c" << c;

    // Parameter numbers: k in column 2 + 2k from k = 0 on, nothing elsewhere.
    int numbered = 0;
    while (2 + 2 * numbered < W && g[10][2 + 2 * numbered] == test::Digits(numbered)) ++numbered;
    // The check starts at column 1 because column 0 of row 10 holds its label; odd columns and
    // every column past the last numbered pair must be empty.
    for (int c = 1; c < W; ++c)
        if (c < 2 || c % 2 == 1 || c >= 2 + 2 * numbered) {
            EXPECT_EQ(g[10][c], u"") << "r10 c" << c;
        }

    // Parameters: column pairs from column 2 without gaps; nothing to their right.
    int P = 0;
    while (2 + 2 * P < W && !(g[11][2 + 2 * P].empty() && g[12][2 + 2 * P].empty())) ++P;
    ASSERT_GE(P, 1);
    // 19 is the largest count that fits: 2 + 2 × 19 = 40, the widest sheet allowed.
    ASSERT_LE(P, 19);
    // This reduces to 2P + 2 ≤ W; with W = 16, at most 7 parameters fit.
    ASSERT_LE(3 + 2 * (P - 1), W - 1) << "the last parameter's sub column lies inside the sheet";
    for (int r = 11; r < L; ++r)
        for (int c = 2 + 2 * P; c < W; ++c) EXPECT_EQ(g[r][c], u"") << "right of the parameters, r" << r << " c" << c;
    for (int k = 0; k < P; ++k) {
        const int main = 2 + 2 * k, sub = main + 1;
        // Rows 11 to 14 and 16 use only the main column, which holds name, sub name, comment,
        // expression and default; rows 15 and 17 put range and insert mark in the sub column.
        for (int r = 11; r <= 17; ++r)
            if (r != 15 && r != 17) {
                EXPECT_EQ(g[r][sub], u"") << "parameter " << k << " r" << r;
            }
        EXPECT_TRUE(kKinds.count(g[15][main])) << "parameter " << k << " kind " << ToUtf8(g[15][main]);
        EXPECT_TRUE(kUseMarks.count(g[17][main])) << "parameter " << k << " use " << ToUtf8(g[17][main]);
        EXPECT_TRUE(kInsertMarks.count(g[17][sub])) << "parameter " << k << " insert " << ToUtf8(g[17][sub]);
        // A parameter's choices must run without gaps from row 18: after its first empty main
        // cell, both columns stay empty to the last line. This also catches a value in the sub
        // column that has no choice beside it.
        bool ended = false;
        for (int r = 18; r < L; ++r) {
            if (g[r][main].empty()) ended = true;
            if (ended) {
                EXPECT_EQ(g[r][main], u"") << "parameter " << k << " r" << r;
                EXPECT_EQ(g[r][sub], u"") << "a value without a choice, parameter " << k << " r" << r;
            }
        }
    }

    // Choice rows: numbered in column 1, column 0 empty below row 18.
    for (int r = 18; r < L; ++r) {
        // Column 1 numbers the choice rows from 0, so row 18 holds 0 and a 42-line sheet ends with
        // 23.
        EXPECT_EQ(g[r][1], test::Digits(r - 18));
        if (r > 18) {
            EXPECT_EQ(g[r][0], u"");
        }
    }
}

// The empty prefix and the name lambda make each case's name the sheet id in UTF-8.
INSTANTIATE_TEST_SUITE_P(, EverySheet, ::testing::ValuesIn(SheetIds()),
                         [](const auto& info) { return ToUtf8(info.param); });

TEST(CatalogueSheets, EachIsReachedByExactlyOneKeyAndLoads) {
    std::map<std::u16string, int> reached;
    for (const auto& entry : PresetKeyTable()) {
        auto blank = entry.key.find(u' ');
        // The key is split at its first blank into group and title. If a key had no blank, both
        // substr calls would return the whole key.
        std::u16string_view group = entry.key.substr(0, blank), title = entry.key.substr(blank + 1);
        // notFound starts true, so the assertion below passes only if GetPresetSheet clears it.
        bool notFound = true;
        StringGrid sheet = GetPresetSheet(group, title, notFound);
        ASSERT_FALSE(notFound) << ToUtf8(entry.key);
        StringArray lines = entry.procedure();
        ASSERT_TRUE(lines.HasElements()) << ToUtf8(entry.key);
        EXPECT_EQ(sheet.Rows(), lines.Count());
        // Column 10 of row 0 holds the sheet id, because StringGrid takes (column, row); this
        // tally backs the exactly-one-key check after the loop.
        ++reached[sheet(10, 0)];

        // Loading fills the global CurrentPreset, which the last call in this test resets.
        ASSERT_TRUE(LoadPreset(group, title));
        EXPECT_GE(CurrentPreset.ParamName.Count(), 1) << ToUtf8(entry.key);
        EXPECT_EQ(CurrentPreset.PresetTitle, title);
        EXPECT_EQ(GetBuiltInPresetVersion(group, title), CurrentPreset.PresetVersion);
    }
    // Neither building nor loading any preset may have shown a prompt.
    EXPECT_TRUE(test::Prompts().Shown().empty());
    for (const auto& id : SheetIds()) EXPECT_EQ(reached[id], 1) << ToUtf8(id) << " is reached by one key";
    ResetCurrentPreset();
}

// The catalogue is complete: every one of its keys reaches a sheet.
TEST(CatalogueSheets, EveryCatalogueKeyHasItsSheet) {
    std::istringstream keys(test::ReadBytes(test::DataFile("catalogue_keys.txt")));
    int count = 0;
    for (std::string line; std::getline(keys, line);) {
        // A trailing CR is dropped so the key file reads the same with CRLF line ends; blank lines
        // are skipped and not counted.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        ++count;
        const std::u16string key = FromUtf8(line);
        const auto blank = key.find(u' ');
        bool notFound = true;
        GetPresetSheet(key.substr(0, blank), key.substr(blank + 1), notFound);
        EXPECT_FALSE(notFound) << line << " has no sheet";
    }
    // The file and PresetKeyTable must both hold 73 keys; together with the loop, this shows that
    // each listed key finds a sheet.
    EXPECT_EQ(count, 73);
    EXPECT_EQ(PresetKeyTable().size(), 73u);
}

}  // namespace
}  // namespace kb
