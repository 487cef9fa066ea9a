#pragma once
// What the tests of the preset families share, the end-to-end ones included (hence all
// inline): a built-in preset's sheet, a menu entry made from the preset the way the
// editor's add button makes it, what a right-click request builds from such an entry
// (the address, and the program and its argument vector where the preset starts one),
// the loaded choice lists and the width of a sheet's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/Presets.h"
#include "catalogue/Sites.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MenuEntry.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Request.h"
#include "engine/UrlProcess.h"
#include "foundation/CommonSplit.h"
#include "foundation/DynArray.h"
#include "platform/CodePage.h"
#include "tests/engine/MenuFixture.h"

namespace kb::test {

// "http://", the site table's value of `role`, and `path`; a role the table lacks gives
// a host no sheet can hold.
inline std::u16string Http(std::u16string_view role, std::u16string_view path) {
    // Rows are built before any test runs: a missing role shows in the address compared.
    auto host = catalogue::LookUpSite(role);
    return u"http://" + (host ? std::u16string(*host) : u"<no role " + std::u16string(role) + u">") +
           std::u16string(path);
}

// The preset's sheet as GetPresetSheet gives it; a preset that is not found fails the test.
inline StringGrid SheetOf(std::u16string_view group, std::u16string_view title) {
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(group, title, notFound);
    EXPECT_FALSE(notFound) << ToUtf8(group) << " " << ToUtf8(title);
    return sheet;
}

// --- entries ------------------------------------------------------------------------

// What the user changed in a new entry.
using EntryChange = std::function<void(MenuEntry&)>;

// One parameter of the new entry changed before the right-click: switched on or off and,
// when given, set to another value (a choice index for a "Combo").
struct ParameterChange {
    int k;
    bool use;
    std::optional<std::u16string> value = std::nullopt;
};

inline void Apply(MenuEntry& entry, const std::vector<ParameterChange>& changes) {
    for (const ParameterChange& change : changes) {
        entry.FlagUse[change.k] = change.use;
        if (change.value) entry.Parameter[change.k] = *change.value;
    }
}

// Adds the entry the editor's add button makes from the preset as the last child of
// "Root" (added when missing) and returns it; the preset stays loaded. An empty
// `menuText` takes the preset's standard menu text.
inline MenuEntry& AddEntryFromPreset(std::u16string_view group, std::u16string_view title,
                                     std::u16string_view menuText = u"") {
    TreeModel& tree = TreeMenu();
    TreeNode* root = tree.Find(u"Root");
    if (!root) root = tree.Add(nullptr, TreeRelation::Last, u"Root", u"IEメニュー", 1, 1);
    LoadPreset(group, title);
    if (!AddMenuFromPreset(root, std::u16string(menuText), std::u16string(group), std::u16string(title)) ||
        Menus.empty()) {
        ADD_FAILURE() << "no entry made from " << ToUtf8(group) << " " << ToUtf8(title);
        Menus.emplace_back();
    }
    return Menus.back();
}

// The same entry made in an empty menu model, which is empty again afterwards.
inline MenuEntry NewEntryFromPreset(std::u16string_view group, std::u16string_view title) {
    ResetMenuModel();
    MenuEntry entry = AddEntryFromPreset(group, title);
    ResetMenuModel();
    return entry;
}

// A test that loads presets; the current preset is reset after each test.
class PresetTest : public ::testing::Test {
protected:
    void TearDown() override { ResetCurrentPreset(); }
};

template <typename Row>
class PresetTestWithParam : public PresetTest, public ::testing::WithParamInterface<Row> {};

// A menu model for entries made from presets; the current preset is reset after each test.
class PresetEntryTest : public MenuModelTest {
protected:
    void TearDown() override {
        ResetCurrentPreset();
        MenuModelTest::TearDown();
    }

    // A copy of the entry AddEntryFromPreset makes, with `changes` applied.
    static MenuEntry NewEntry(std::u16string_view group, std::u16string_view title,
                              const std::vector<ParameterChange>& changes = {}) {
        MenuEntry entry = AddEntryFromPreset(group, title);
        Apply(entry, changes);
        return entry;
    }
};

// --- requests -----------------------------------------------------------------------

// What a request builds from an entry, its preset loaded first as the request loads it.
struct Built {
    std::u16string address;
    std::u16string program;
    size_t valueAt = 0;  // where the page value begins in the address

    // The argument vector the request starts `program` with.
    std::vector<std::u16string> Arguments() const { return ProgramArguments(Unquote(program), address, valueAt); }
};

inline Built BuildRequest(const MenuEntry& entry, std::u16string_view pageValue) {
    LoadPreset(entry.Group, entry.Title);
    Built built;
    built.address = BuildUrlFromEntry(entry, pageValue, built.program, &built.valueAt);
    return built;
}

// The address `entry` opens for the page value, on a page titled `pageTitle`. A web
// preset starts no program.
inline std::u16string AddressFor(const MenuEntry& entry, std::u16string_view pageValue,
                                 std::u16string_view pageTitle = u"") {
    ArgTitle = pageTitle;
    const Built built = BuildRequest(entry, pageValue);
    EXPECT_EQ(built.program, u"") << "a web preset starts no program";
    return built.address;
}

// The same address before a redirect wraps it.
inline std::u16string UnwrappedAddress(const MenuEntry& entry, std::u16string_view pageValue) {
    LoadPreset(entry.Group, entry.Title);
    CurrentPreset.RedirectHeader.clear();
    std::u16string program;
    return BuildUrlFromEntry(entry, pageValue, program);
}

// A row of a family's address table: a new entry made from the family's preset `title`,
// changed as the user would, right-clicked with `page`.
struct Search {
    const char* name;
    std::u16string_view title;
    std::u16string_view page;
    std::u16string expected;
    EntryChange change = {};
};
inline void PrintTo(const Search& s, std::ostream* os) { *os << s.name; }

class SearchTest : public PresetEntryTest, public ::testing::WithParamInterface<Search> {
protected:
    // The row's entry made from `group`'s preset, with the row's change applied.
    MenuEntry SearchEntry(std::u16string_view group) const {
        const Search& s = GetParam();
        MenuEntry entry = NewEntry(group, s.title);
        if (s.change) s.change(entry);
        return entry;
    }
};

// --- sheets and choices ---------------------------------------------------------------

// The decimal digits of n, as the sheets number their ruler and parameters.
inline std::u16string Digits(int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// The lines the preset's procedure returns: `rows` lines of exactly `width` cells each
// (width - 1 TABs, trailing ones included).
inline void ExpectLinesOfWidth(const StringArray& lines, int rows, int width) {
    ASSERT_EQ(lines.Count(), rows);
    for (int32_t i = 0; i < lines.Count(); ++i)
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), u'\t'), width - 1) << "line " << i;
}

// The head of a sheet as GetPresetSheet gives it (rows 0 to 8): the file, group, title,
// identifier and version, the site's addresses, the encodings, the menu text and the
// contexts, each context's name behind its mark ("ー", "○" or "×"). The footer cell
// and the two rows after it are empty.
struct SheetHead {
    std::u16string file;
    std::u16string_view group;
    std::u16string_view title;
    std::u16string_view id;
    std::u16string_view version;
    std::u16string_view top;
    std::u16string_view header;
    std::u16string_view settings;
    std::u16string_view guide;
    std::u16string_view encoding;
    std::u16string_view redirectEncoding;
    std::u16string_view menuText;
    std::u16string_view contextMarks;  // one mark per context, in the sheet's order
    std::u16string_view precedence;
};

inline void ExpectSheetHead(const StringGrid& sheet, const SheetHead& head) {
    static constexpr std::u16string_view kContextNames[] = {
        u"通常", u"イメージ", u"コントロール", u"テーブル", u"テキスト", u"リンク", u"謎"};
    EXPECT_EQ(sheet(0, 0), head.file);
    EXPECT_EQ(sheet(1, 0), head.group);
    EXPECT_EQ(sheet(4, 0), head.title);
    EXPECT_EQ(sheet(10, 0), head.id);
    EXPECT_EQ(sheet(2, 1), head.version);
    EXPECT_EQ(sheet(4, 1), u"0");
    EXPECT_EQ(sheet(11, 1), head.top);
    EXPECT_EQ(sheet(2, 2), head.header);
    EXPECT_EQ(sheet(11, 2), head.settings);
    EXPECT_EQ(sheet(2, 3), u"") << "the footer cell stays empty";
    EXPECT_EQ(sheet(11, 3), head.guide);
    EXPECT_EQ(sheet(2, 4), u"");
    EXPECT_EQ(sheet(2, 5), u"");
    EXPECT_EQ(sheet(2, 6), head.encoding);
    EXPECT_EQ(sheet(4, 6), head.redirectEncoding);
    EXPECT_EQ(sheet(2, 7), head.menuText);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(sheet(2 + i, 8), std::u16string(head.contextMarks.substr(i, 1)) + std::u16string(kContextNames[i]))
            << "context " << i;
    EXPECT_EQ(sheet(12, 8), head.precedence);
}

// Parameter k's choices of the current preset, each "display" TAB "value".
inline std::vector<std::u16string> ChoicesOf(int k) {
    std::vector<std::u16string> choices;
    for (int32_t i = 0; i < CurrentPreset.ParamChoiceCount[k]; ++i)
        choices.push_back(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[k] + i]);
    return choices;
}

// The same choices split into (display, value).
inline std::vector<std::pair<std::u16string, std::u16string>> ChoicePairsOf(int k) {
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    for (const std::u16string& row : ChoicesOf(k)) {
        const size_t tab = row.find(u'\t');
        pairs.emplace_back(row.substr(0, tab), row.substr(tab + 1));
    }
    return pairs;
}

// Test names from the rows' names.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace kb::test
