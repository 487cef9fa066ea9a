#pragma once
// What the tests of the preset families share: a built-in preset's sheet, a menu entry
// made from the preset the way the editor's add button makes it, what a right-click
// request builds from such an entry (the address, and the program and its argument
// vector where the preset starts one), the loaded choice lists and the width of a
// sheet's lines.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/IeMenuEdit.h"
#include "engine/MenuEntry.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "foundation/DynArray.h"
#include "tests/engine/MenuFixture.h"

namespace kb::test {

// "http://", the site table's value of `role`, and `path`; a role the table lacks gives
// a host no sheet can hold.
std::u16string Http(std::u16string_view role, std::u16string_view path);

// The preset's sheet as GetPresetSheet gives it; a preset that is not found fails the test.
StringGrid SheetOf(std::u16string_view group, std::u16string_view title);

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
void Apply(MenuEntry& entry, const std::vector<ParameterChange>& changes);

// Adds the entry the editor's add button makes from the preset as the last child of
// "Root" (added when missing) and returns it; the preset stays loaded.
MenuEntry& AddEntryFromPreset(std::u16string_view group, std::u16string_view title);

// The same entry made in an empty menu model, which is empty again afterwards.
MenuEntry NewEntryFromPreset(std::u16string_view group, std::u16string_view title);

// A menu model for entries made from presets; the current preset is reset after each test.
class PresetEntryTest : public MenuModelTest {
protected:
    void TearDown() override;

    // A copy of the entry AddEntryFromPreset makes, with `changes` applied.
    static MenuEntry NewEntry(std::u16string_view group, std::u16string_view title,
                              const std::vector<ParameterChange>& changes = {});
};

// --- requests -----------------------------------------------------------------------

// What a request builds from an entry, its preset loaded first as the request loads it.
struct Built {
    std::u16string address;
    std::u16string program;
    size_t valueAt = 0;  // where the page value begins in the address

    // The argument vector the request starts `program` with.
    std::vector<std::u16string> Arguments() const;
};
Built BuildRequest(const MenuEntry& entry, std::u16string_view pageValue);

// The address `entry` opens for the page value, on a page titled `pageTitle`. A web
// preset starts no program.
std::u16string AddressFor(const MenuEntry& entry, std::u16string_view pageValue, std::u16string_view pageTitle = u"");

// The same address before a redirect wraps it.
std::u16string UnwrappedAddress(const MenuEntry& entry, std::u16string_view pageValue);

// A row of a family's address table: a new entry made from the family's preset `title`,
// changed as the user would, right-clicked with `page`.
struct Search {
    const char* name;
    std::u16string_view title;
    std::u16string_view page;
    std::u16string expected;
    EntryChange change = {};
};
void PrintTo(const Search& s, std::ostream* os);

class SearchTest : public PresetEntryTest, public ::testing::WithParamInterface<Search> {
protected:
    // The row's entry made from `group`'s preset, with the row's change applied.
    MenuEntry SearchEntry(std::u16string_view group) const;
};

// --- sheets and choices ---------------------------------------------------------------

// The lines the preset's procedure returns: `rows` lines of exactly `width` cells each
// (width - 1 TABs, trailing ones included).
void ExpectLinesOfWidth(const StringArray& lines, int rows, int width);

// Parameter k's choices of the current preset, each "display" TAB "value".
std::vector<std::u16string> ChoicesOf(int k);

// The same choices split into (display, value).
std::vector<std::pair<std::u16string, std::u16string>> ChoicePairsOf(int k);

// Test names from the rows' names.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace kb::test
