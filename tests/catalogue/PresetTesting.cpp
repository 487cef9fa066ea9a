/*
 * Builds the shared helpers of the preset tests on the program's own menu model and request code.
 * Entries come from AddSampleMenu under a "Root" node added to the menu tree when missing, and are
 * read back as the last element of Menus. NewEntryFromPreset wraps that in two model resets, while
 * PresetEntryTest::NewEntry keeps the model and applies parameter changes to a copy. Every request
 * helper loads the entry's preset before BuildUrlFromEntry, so the preset globals afterwards are
 * that entry's; AddressFor also sets the page title global first.
 */
#include "tests/catalogue/PresetTesting.h"

#include <algorithm>

#include "catalogue/Presets.h"
#include "catalogue/Sites.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MainWindowTrees.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Request.h"
#include "engine/UrlProcess.h"
#include "platform/CodePage.h"
#include "tests/support/TestSupport.h"

namespace kb::test {

std::u16string Http(std::u16string_view role, std::u16string_view path) {
    // Rows are built before any test runs: a missing role shows in the address compared.
    auto host = catalogue::LookUpSite(role);
    return u"http://" + (host ? std::u16string(*host) : u"<no role " + std::u16string(role) + u">") +
           std::u16string(path);
}

StringGrid SheetOf(std::u16string_view group, std::u16string_view title) {
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(group, title, notFound, false);
    EXPECT_FALSE(notFound) << ToUtf8(group) << " " << ToUtf8(title);
    return sheet;
}

void Apply(MenuEntry& entry, const std::vector<ParameterChange>& changes) {
    for (const ParameterChange& change : changes) {
        entry.FlagUse[change.k] = change.use;
        if (change.value) entry.Parameter[change.k] = *change.value;
    }
}

MenuEntry& AddEntryFromPreset(std::u16string_view group, std::u16string_view title) {
    TreeModel& tree = FormMain::TreeMenu();
    TreeNode* root = tree.Find(u"Root");
    if (!root) root = tree.Add(nullptr, TreeRelation::Last, u"Root", u"IEメニュー", 1, 1);
    // When nothing is added, a failure is recorded and a blank entry appended, so Menus.back()
    // below always has an element.
    if (!AddSampleMenu(root, std::u16string(group), std::u16string(title)) || Menus.empty()) {
        ADD_FAILURE() << "no entry made from " << ToUtf8(group) << " " << ToUtf8(title);
        Menus.emplace_back();
    }
    return Menus.back();
}

MenuEntry NewEntryFromPreset(std::u16string_view group, std::u16string_view title) {
    ResetMenuModel();
    // Copied before the second reset, since the returned reference points into Menus.
    MenuEntry entry = AddEntryFromPreset(group, title);
    ResetMenuModel();
    return entry;
}

void PresetEntryTest::TearDown() {
    ResetCurrentPreset();
    MenuModelTest::TearDown();
}

MenuEntry PresetEntryTest::NewEntry(std::u16string_view group, std::u16string_view title,
                                    const std::vector<ParameterChange>& changes) {
    MenuEntry entry = AddEntryFromPreset(group, title);
    Apply(entry, changes);
    return entry;
}

std::vector<std::u16string> Built::Arguments() const { return ProgramArguments(program, address, valueAt); }

Built BuildRequest(const MenuEntry& entry, std::u16string_view pageValue) {
    LoadPreset(entry.Group, entry.Title);
    Built built;
    built.address = BuildUrlFromEntry(entry, pageValue, built.program, &built.valueAt);
    return built;
}

std::u16string AddressFor(const MenuEntry& entry, std::u16string_view pageValue, std::u16string_view pageTitle) {
    // ArgTitle is a global the build reads; it keeps this title until set again.
    ArgTitle = pageTitle;
    const Built built = BuildRequest(entry, pageValue);
    EXPECT_EQ(built.program, u"") << "a web preset starts no program";
    return built.address;
}

std::u16string UnwrappedAddress(const MenuEntry& entry, std::u16string_view pageValue) {
    LoadPreset(entry.Group, entry.Title);
    // Cleared after LoadPreset, which would fill it again, so the address comes back unwrapped.
    RedirectHeader.clear();
    std::u16string program;
    return BuildUrlFromEntry(entry, pageValue, program);
}

void PrintTo(const Search& s, std::ostream* os) { *os << s.name; }

MenuEntry SearchTest::SearchEntry(std::u16string_view group) const {
    const Search& s = GetParam();
    MenuEntry entry = NewEntry(group, s.title);
    // Rows without a change use the entry as made.
    if (s.change) s.change(entry);
    return entry;
}

void ExpectLinesOfWidth(const StringArray& lines, int rows, int width) {
    ASSERT_EQ(lines.Count(), rows);
    // A line of `width` cells holds width - 1 TABs: for width 3, "a\t\t" passes and "a\tb" fails.
    for (int32_t i = 0; i < lines.Count(); ++i)
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), u'\t'), width - 1) << "line " << i;
}

std::vector<std::u16string> ChoicesOf(int k) {
    std::vector<std::u16string> choices;
    // Parameter k's choices are a run of ParamChoiceCount[k] rows in the shared ParamChoice list,
    // beginning at ParamChoiceStart[k].
    for (int32_t i = 0; i < ParamChoiceCount[k]; ++i) choices.push_back(ParamChoice[ParamChoiceStart[k] + i]);
    return choices;
}

std::vector<std::pair<std::u16string, std::u16string>> ChoicePairsOf(int k) {
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    for (const std::u16string& row : ChoicesOf(k)) {
        // A row with no TAB gives npos: the display is the whole row, and npos + 1 wraps to 0, so
        // the value is the whole row as well.
        const size_t tab = row.find(u'\t');
        pairs.emplace_back(row.substr(0, tab), row.substr(tab + 1));
    }
    return pairs;
}

}  // namespace kb::test
