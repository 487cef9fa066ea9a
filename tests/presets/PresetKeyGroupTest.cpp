// A catalogue key's group may differ from the group the preset's own sheet holds. The
// key's group is the one the preset tree shows and a stored menu entry keeps, so it is
// the one every lookup uses; the sheet's group is only what the panel's caption shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/Presets.h"
#include "engine/IeMenuEdit.h"
#include "engine/MenuFile.h"
#include "engine/MenuLoad.h"
#include "engine/MenuSave.h"
#include "engine/Project.h"
#include "forms/FormMainPresetTree.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/engine/MenuFixture.h"
#include "tests/presets/PresetTesting.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

// One preset whose catalogue key's group may differ from the group its sheet holds; name becomes
// the test name through test::CaseName.
struct KeyGroup {
    const char* name;
    std::u16string_view keyGroup;
    std::u16string_view title;
    std::u16string_view sheetGroup;
};
void PrintTo(const KeyGroup& k, std::ostream* os) { *os << k.name; }

// Adds a temporary data folder and a clean registry to the menu model, because saving and loading
// menus and building the preset tree touch files, settings and the program folder.
class PresetKeyGroup : public test::MenuModelTest, public ::testing::WithParamInterface<KeyGroup> {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        // The program folder is saved because one test points it at the build directory; TearDown
        // restores it.
        savedFolder_ = app::ProgramFolder();
        // Menu files go to a fresh temporary directory with a Script subfolder, not a shared data
        // folder.
        DataFolder = folders::FromPath(dir_.path());
        std::filesystem::create_directories(dir_.path() / "Script");
        // The registry file is removed before and after each test so that settings cannot leak
        // between rows. The error is ignored, since the file may not exist yet.
        ClearRegistry();
    }
    void TearDown() override {
        ClearRegistry();
        app::SetProgramFolder(savedFolder_);
        // The preset tree, the current preset and the settings are global, so all are cleared to
        // keep rows independent.
        FormMain::TreeProj().Clear();
        ResetCurrentPreset();
        ResetSettingsState();
        MenuModelTest::TearDown();
    }
    static void ClearRegistry() {
        std::error_code ignored;
        std::filesystem::remove(registry::RegistryFile(registry::Root::CurrentUser), ignored);
    }

    test::TempDir dir_;
    std::filesystem::path savedFolder_;
};

TEST_P(PresetKeyGroup, FindsTheSheetOnlyUnderTheKeysGroup) {
    const KeyGroup& k = GetParam();
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(k.keyGroup, k.title, notFound);
    ASSERT_FALSE(notFound);
    // Row 0 holds the sheet's group in column 1 and the title in column 4.
    EXPECT_EQ(sheet(1, 0), k.sheetGroup);
    EXPECT_EQ(sheet(4, 0), k.title) << "the title is the same in both";
    // Only when the groups differ: looking up by the sheet's own group must miss, which shows that
    // lookups go by the key.
    if (k.sheetGroup != k.keyGroup) {
        GetPresetSheet(k.sheetGroup, k.title, notFound);
        EXPECT_TRUE(notFound) << "the sheet's own group is no key";
    }
    ASSERT_TRUE(LoadPreset(k.keyGroup, k.title));
    EXPECT_EQ(CurrentPreset.PresetGroup, k.sheetGroup) << "the panel's caption";
    EXPECT_TRUE(test::Prompts().Shown().empty());
}

TEST_P(PresetKeyGroup, TheShippedPresetTreeListsThePresetUnderTheKeysGroup) {
    const KeyGroup& k = GetParam();
    // The shipped tree data is read from the build directory, so the program folder is pointed
    // there before the tree loads.
    app::SetProgramFolder(KB_BUILD_DIR);
    FormMain::LoadPresetTree();
    int found = 0;
    for (const TreeNode* node : FormMain::TreeProj().Nodes())
        if (node->Parent() && node->Text() == k.title && node->Parent()->Text() == k.keyGroup) ++found;
    EXPECT_EQ(found, 1);
}

TEST_P(PresetKeyGroup, AnEntryKeepsTheKeysGroupThroughTheMenuFile) {
    const KeyGroup& k = GetParam();
    test::AddEntryFromPreset(k.keyGroup, k.title);
    ASSERT_EQ(Menus.size(), 1u);
    EXPECT_EQ(Menus[0].Group, k.keyGroup);

    const std::u16string file = folders::FromPath(dir_.path() / "Menu.INI");
    ASSERT_TRUE(SaveMenus(file));
    const std::u16string text = FromAnsi(test::ReadBytes(dir_.path() / "Menu.INI"));
    // The file is read back as ANSI bytes and must hold a whole GROUP line between CRLFs, so a
    // group that is only a prefix of the line would not match.
    EXPECT_NE(text.find(u"\r\nGROUP=" + std::u16string(k.keyGroup) + u"\r\n"), std::u16string::npos);

    // The reload drops entries whose preset cannot be found, so one entry surviving without a
    // prompt shows that the stored key's group still resolves.
    LoadMenus(file, 0);  // the editor's load, which drops entries whose preset is missing
    ASSERT_EQ(Menus.size(), 1u);
    EXPECT_EQ(Menus[0].Group, k.keyGroup);
    EXPECT_EQ(Menus[0].Title, k.title);
    EXPECT_TRUE(test::Prompts().Shown().empty()) << "nothing was dropped";
}

// The empty prefix together with CaseName names each test after its row; the last two rows have
// equal groups, so they skip the differing-group check.
INSTANTIATE_TEST_SUITE_P(, PresetKeyGroup,
                         ::testing::Values(KeyGroup{"YahooShopping", u"YAHOO", u"ショッピング検索", u"Yahoo"},
                                           KeyGroup{"YahooFinance", u"YAHOO", u"ファイナンス検索", u"Yahoo"},
                                           KeyGroup{"YahooAuction", u"YAHOO", u"ヤフオク!検索", u"Yahoo"},
                                           KeyGroup{"YahooTravel", u"YAHOO", u"トラベル検索", u"Yahoo"},
                                           KeyGroup{"YahooTranslate", u"YAHOO", u"ウェブ翻訳", u"Yahoo"},
                                           KeyGroup{"SpaceAlc", u"SPACEALC", u"英辞朗検索", u"スペースアルク"},
                                           KeyGroup{"NaverSameGroup", u"NAVER", u"統合検索", u"NAVER"},
                                           KeyGroup{"TwitterSameGroup", u"twitter", u"ツイート", u"twitter"}),
                         test::CaseName());

// Near misses of these keys: case, character width, blanks and the menu text all count.
struct NearMiss {
    const char* name;
    std::u16string_view group;
    std::u16string_view title;
};
void PrintTo(const NearMiss& m, std::ostream* os) { *os << m.name; }

class PresetKeyNearMiss : public ::testing::TestWithParam<NearMiss> {};

TEST_P(PresetKeyNearMiss, FindsNothing) {
    // notFound starts false, so the test proves that GetPresetSheet sets it on a miss.
    bool notFound = false;
    StringGrid sheet = GetPresetSheet(GetParam().group, GetParam().title, notFound);
    EXPECT_TRUE(notFound);
    // A miss also leaves the returned grid unallocated.
    EXPECT_FALSE(sheet.IsAllocated());
}

// Each row alters a real key by the group's letter case, a character's width, a trailing blank, or
// by using the standard menu text as the title; every row must miss, so matching is exact.
INSTANTIATE_TEST_SUITE_P(, PresetKeyNearMiss,
                         ::testing::Values(NearMiss{"TwitterCapitalised", u"Twitter", u"検索"},
                                           NearMiss{"SpaceAlcLowerCase", u"spacealc", u"英辞朗検索"},
                                           NearMiss{"NaverMixedCase", u"Naver", u"統合検索"},
                                           NearMiss{"FullWidthExclamationMark", u"YAHOO", u"ヤフオク！検索"},
                                           NearMiss{"TrailingBlank", u"NAVER", u"統合検索 "},
                                           NearMiss{"StandardMenuTextAsTitle", u"NAVER", u"NAVER統合検索"}),
                         test::CaseName());

}  // namespace
}  // namespace kb
