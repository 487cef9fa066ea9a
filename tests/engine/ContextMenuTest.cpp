/*
 * Tests writing, listing and deleting the browser context-menu entries under the MenuExt key of
 * the current user's registry file. An entry is a subkey named by its menu text. It holds the
 * script path as its default value, a Contexts DWORD, a ByKestrelbay marker holding the entry's
 * index, and a Flags DWORD only when flags are nonzero. The marker is what separates these entries
 * from other programs' subkeys when deleting. The fixture removes the registry file before and
 * after each test, so every test starts with no MenuExt key.
 */
#include "engine/ContextMenu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Registry.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

using registry::Root;
using registry::Value;

class ContextMenuKey : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear() {
        std::error_code ignored;
        // The error_code overload makes a missing file no error.
        std::filesystem::remove(registry::RegistryFile(Root::CurrentUser), ignored);
    }

    static std::optional<Value> Query(std::u16string_view name, std::u16string_view value) {
        return registry::QueryValue(Root::CurrentUser, MenuExtSubkey(name), value);
    }
    static bool Exists(std::u16string_view name) { return registry::KeyExists(Root::CurrentUser, MenuExtSubkey(name)); }

    // A subkey as another program leaves it: a script path and contexts, no marker.
    static void AddForeign(std::u16string_view name) {
        // A failing ASSERT here ends only this helper, not the calling test.
        ASSERT_EQ(registry::CreateKey(Root::CurrentUser, MenuExtSubkey(name)), registry::Status::Ok);
        registry::SetValue(Root::CurrentUser, MenuExtSubkey(name), u"", Value::String(u"res://other.dll/menu.htm"));
        registry::SetValue(Root::CurrentUser, MenuExtSubkey(name), u"Contexts", Value::Dword(1));
    }
};

TEST_F(ContextMenuKey, RegistrationWritesPathContextsAndMarker) {
    // Arguments after the text are marker, script path, contexts 0x31, index 7 and flags 0. Zero
    // flags write no Flags value, as the check below shows.
    EXPECT_TRUE(RegisterMenuExt(u"グーグルで検索", kMenuExtMarker, u"/data/Script/Script_007.htm", 0x31, 7, 0));

    EXPECT_EQ(Query(u"グーグルで検索", u""), Value::String(u"/data/Script/Script_007.htm"));
    // The stored size counts the terminator: the 27-byte path gives 28.
    EXPECT_EQ(Query(u"グーグルで検索", u"")->DataSize(), std::string("/data/Script/Script_007.htm").size() + 1);
    EXPECT_EQ(Query(u"グーグルで検索", u"Contexts"), Value::Dword(0x31));
    EXPECT_EQ(Query(u"グーグルで検索", u"ByKestrelbay"), Value::Dword(7));
    EXPECT_FALSE(Query(u"グーグルで検索", u"Flags"));

    EXPECT_TRUE(RegisterMenuExt(u"flagged", kMenuExtMarker, u"x.htm", 1, 0, 4));
    EXPECT_EQ(Query(u"flagged", u"Flags"), Value::Dword(4));
}

TEST_F(ContextMenuKey, RegisteringAnExistingNameTakesItOver) {
    AddForeign(u"Search Web");
    // Names match regardless of case. The existing subkey is reused and its values are
    // overwritten, not doubled.
    EXPECT_TRUE(RegisterMenuExt(u"search web", kMenuExtMarker, u"/s/Script_002.htm", 16, 2, 0));

    StringArray names = GetMenuExtNames();
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(names[0], u"Search Web");  // the name keeps the case it was made with
    EXPECT_EQ(Query(u"Search Web", u""), Value::String(u"/s/Script_002.htm"));
    EXPECT_EQ(Query(u"Search Web", u"Contexts"), Value::Dword(16));
    EXPECT_EQ(Query(u"Search Web", u"ByKestrelbay"), Value::Dword(2));
}

struct UnregistrableCase {
    const char* name;
    std::u16string text;
};
void PrintTo(const UnregistrableCase& c, std::ostream* os) { *os << c.name; }

class UnregistrableText : public ContextMenuKey, public ::testing::WithParamInterface<UnregistrableCase> {};

// A text with "\" would put the entry below a subkey of another name, which the next load
// sees as another program's entry, and the entry would be lost.
TEST_P(UnregistrableText, IsRefusedAndLeavesTheKeyUntouched) {
    EXPECT_FALSE(IsRegistrableMenuText(GetParam().text));
    EXPECT_FALSE(RegisterMenuExt(GetParam().text, kMenuExtMarker, u"x.htm", 1, 0, 0));
    // No names allocated at all means the refused text created nothing.
    EXPECT_FALSE(GetMenuExtNames().IsAllocated());
    EXPECT_FALSE(registry::KeyExists(Root::CurrentUser, kMenuExtKey));
}

INSTANTIATE_TEST_SUITE_P(ContextMenu, UnregistrableText,
                         ::testing::Values(UnregistrableCase{"Empty", u""},
                                           UnregistrableCase{"Backslash", u"Search\\Images"},
                                           UnregistrableCase{"LeadingBackslash", u"\\Search"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContextMenuKey, DeletingByMarkerLeavesOtherProgramsEntries) {
    AddForeign(u"Other tool");
    RegisterMenuExt(u"Mine A", kMenuExtMarker, u"a.htm", 1, 0, 0);
    // Deletion goes by the marker's presence, so even an index outside the menu is removed.
    RegisterMenuExt(u"Mine B", kMenuExtMarker, u"b.htm", 1, 41, 0);  // an index the menu no longer has
    RegisterMenuExt(u"Mine C", kMenuExtMarker, u"c.htm", 1, 2, 0);
    // Someone else added a value to one of ours: the key still goes.
    registry::SetValue(Root::CurrentUser, MenuExtSubkey(u"Mine C"), u"Flags", Value::Dword(1));
    // A marker under another name is not ours to delete.
    AddForeign(u"Other marked");
    // A marker under another value name does not make the subkey this program's.
    registry::SetValue(Root::CurrentUser, MenuExtSubkey(u"Other marked"), u"ByOtherTool", Value::Dword(0));

    DeleteMenuExtByMarker(kMenuExtMarker);

    StringArray names = GetMenuExtNames();
    // Names come back sorted, "Other marked" before "Other tool".
    ASSERT_EQ(names.Count(), 2);
    EXPECT_EQ(names[0], u"Other marked");
    EXPECT_EQ(names[1], u"Other tool");
    EXPECT_EQ(Query(u"Other tool", u""), Value::String(u"res://other.dll/menu.htm"));
    EXPECT_EQ(Query(u"Other tool", u"Contexts"), Value::Dword(1));
}

TEST_F(ContextMenuKey, DeletingOneEntryByName) {
    // Deleting a name that is not there reports false.
    EXPECT_FALSE(DeleteMenuExt(u"missing", kMenuExtMarker));
    RegisterMenuExt(u"Mine", kMenuExtMarker, u"a.htm", 1, 0, 0);
    // Deleting finds the subkey regardless of case and leaves the MenuExt key itself in place.
    EXPECT_TRUE(DeleteMenuExt(u"MINE", kMenuExtMarker));
    EXPECT_FALSE(Exists(u"Mine"));
    EXPECT_TRUE(registry::KeyExists(Root::CurrentUser, kMenuExtKey));
}

TEST_F(ContextMenuKey, ListsNamesOfAnyLengthInNameOrder) {
    EXPECT_FALSE(GetMenuExtNames().IsAllocated());
    // Each character is two bytes in the code page, so listing must not assume a short
    // fixed-length name buffer.
    const std::u16string longName(300, u'検');  // 600 bytes in the code page
    RegisterMenuExt(longName, kMenuExtMarker, u"a.htm", 1, 0, 0);
    RegisterMenuExt(u"b", kMenuExtMarker, u"b.htm", 1, 1, 0);
    AddForeign(u"A");

    StringArray names = GetMenuExtNames();
    ASSERT_EQ(names.Count(), 3);
    EXPECT_EQ(names[0], u"A");
    EXPECT_EQ(names[1], u"b");
    EXPECT_EQ(names[2], longName);
}

}  // namespace
}  // namespace kb
