// What the editor's full load reads whole and what it reads only in part, told by copying
// the file aside: a value read whole is written back the same by the next save (the same
// characters, the same number, the same members of a batch group), whatever form the file
// held it in; a value a save would write otherwise is told. And a menu the program saved
// itself is never told so.
#include "engine/MenuFile.h"
#include "engine/MenuLoad.h"
#include "engine/MenuSave.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "catalogue/Presets.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "foundation/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "tests/engine/MenuFixture.h"
#include "tests/engine/MenuSaveFixture.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using test::kOldMenu;
using test::MenuSaveTest;
using test::Prompts;
using test::Shown;

// Sets the line of `key` in section `section` of the menu file to `value` (bytes in the
// code page), in its place, or right after the header when the section has no such line.
void Plant(const fs::path& file, const std::string& section, const std::string& key, const std::string& value) {
    std::string text = test::ReadBytes(file);
    const size_t header = text.find("[" + section + "]\r\n");
    ASSERT_NE(header, std::string::npos) << section;
    const size_t start = header + section.size() + 4;
    const size_t end = std::min(text.find("\r\n[", start), text.size());
    const size_t line = text.find("\r\n" + key + "=", start - 2);
    if (line != std::string::npos && line < end) {
        const size_t from = line + 2 + key.size() + 1;
        text.replace(from, text.find("\r\n", from) - from, value);
    } else {
        text.insert(start, key + "=" + value + "\r\n");
    }
    test::WriteBytes(file, text);
}

const MenuEntry* EntryWithText(std::u16string_view text) {
    for (const MenuEntry& entry : Menus)
        if (entry.Text == text) return &entry;
    return nullptr;
}

class MenuReadWhole : public MenuSaveTest {
protected:
    // The next start's load of the file planted: what it shows, and whether it told a part it
    // could not read (the one box, naming the first copy aside, which then holds the file as
    // it was) or nothing at all (and made no copy).
    void ExpectNextStart(const std::string& shown, bool readInPart) {
        const std::string planted = test::ReadBytes(MenuPath());
        const fs::path copy = CopyAsideName(MenuPath(), 1);
        const bool copied = fs::exists(copy);
        EXPECT_EQ(NextStart(), shown);
        if (readInPart) {
            ASSERT_EQ(Prompts().Shown().size(), 1u);
            const std::u16string& told = Prompts().Shown()[0].text;
            EXPECT_NE(told.find(u"読めない部分"), std::u16string::npos) << ToUtf8(told);
            EXPECT_NE(told.find(folders::FromPath(copy)), std::u16string::npos) << ToUtf8(told);
            EXPECT_EQ(test::ReadBytes(copy), planted);
        } else {
            for (const auto& box : Prompts().Shown()) ADD_FAILURE() << ToUtf8(box.text);
            EXPECT_EQ(fs::exists(copy), copied);
        }
        EXPECT_FALSE(fs::exists(CopyAsideName(MenuPath(), 2)));
        Prompts().Clear();
    }

    // A save, a start and a save again: the start tells nothing, shows `shown` (what the
    // start before showed, when empty), and the second save writes the file the first one
    // wrote. The first save's file.
    std::string ExpectSavedFileReadsBackTheSame(std::string shown = {}) {
        if (shown.empty()) shown = test::Shown(Node(u"Root")->Children());
        Prompts().Clear();
        EXPECT_TRUE(SaveMenus(u""));
        const std::string saved = test::ReadBytes(MenuPath());
        ExpectNextStart(shown, false);
        EXPECT_TRUE(SaveMenus(u""));
        EXPECT_EQ(test::ReadBytes(MenuPath()), saved);
        EXPECT_EQ(Prompts().Shown().size(), 0u);
        return saved;
    }

    // The menu as the editor holds it, saved: the next start tells nothing, and the menu it
    // shows reads back whole (ExpectSavedFileReadsBackTheSame).
    void ExpectMenuReadsBackWhole() {
        Prompts().Clear();
        ASSERT_TRUE(SaveMenus(u""));
        const std::string saved = test::ReadBytes(MenuPath());
        const std::string shown = NextStart();
        for (const auto& box : Prompts().Shown()) ADD_FAILURE() << ToUtf8(box.text);
        EXPECT_FALSE(fs::exists(CopyAsideName(MenuPath(), 1)));
        EXPECT_EQ(ExpectSavedFileReadsBackTheSame(shown), saved);
    }
};

// ---- Characters in the code page's byte forms ------------------------------------------

struct ByteFormCase {
    const char* name;
    std::string bytes;  // a parameter's value in the file
    std::u16string read;
    bool readInPart = false;
};
void PrintTo(const ByteFormCase& c, std::ostream* os) { *os << c.name; }

class ByteForm : public MenuReadWhole, public ::testing::WithParamInterface<ByteFormCase> {};

// A character the code page holds in more than one byte form reads whole in each, and a
// save writes it in the standard one, which reads back as the same character. Bytes the
// code page does not define read as "?", which a save writes: the file is told and copied
// aside first.
TEST_P(ByteForm, IsReadWholeWhenTheCodePageDefinesIt) {
    const ByteFormCase& c = GetParam();
    StartFrom(kOldMenu, kOldMenu);
    Plant(MenuPath(), "MENU_0000", "PARAMETER 0005", c.bytes);
    ExpectNextStart(Shown(kOldMenu), c.readInPart);
    ASSERT_TRUE(EntryWithText(u"Alpha"));
    EXPECT_EQ(EntryWithText(u"Alpha")->Parameter[5], c.read);

    const std::string saved = ExpectSavedFileReadsBackTheSame(Shown(kOldMenu));
    EXPECT_NE(saved.find("\r\nPARAMETER 0005=" + ToAnsi(c.read) + "\r\n"), std::string::npos);
    ASSERT_TRUE(EntryWithText(u"Alpha"));
    EXPECT_EQ(EntryWithText(u"Alpha")->Parameter[5], c.read);
}

INSTANTIATE_TEST_SUITE_P(
    MenuFile, ByteForm,
    ::testing::Values(
        // NEC-selected IBM extensions (0xED40-0xEEFC): the same characters as the IBM
        // extensions 0xFA40-0xFC4B, which a save writes.
        ByteFormCase{"NecSelectedSmallRomanOne", "\xEE\xEF", u"ⅰ"},
        ByteFormCase{"NecSelectedTakaOfTheLadder", "\xEE\xE0", u"髙"},
        ByteFormCase{"NecSelectedFirst", "\xED\x40", u"纊"}, ByteFormCase{"NecSelectedLast", "\xEE\xFC", u"＂"},
        ByteFormCase{"NecSelectedNotSign", "\xEE\xF9", u"￢"},
        // NEC row 13 (0x8740-0x879C): its own characters, and some that JIS row 2 holds too.
        ByteFormCase{"NecRow13Because", "\x87\x9A", u"∵"}, ByteFormCase{"NecRow13NearlyEqual", "\x87\x90", u"≒"},
        ByteFormCase{"NecRow13CircledOne", "\x87\x40", u"①"},
        // IBM extensions (0xFA40-0xFC4B): mostly the standard form, some NEC row 13's or
        // JIS row 2's characters.
        ByteFormCase{"IbmSmallRomanOne", "\xFA\x40", u"ⅰ"}, ByteFormCase{"IbmRomanOne", "\xFA\x4A", u"Ⅰ"},
        ByteFormCase{"IbmNotSign", "\xFA\x54", u"￢"}, ByteFormCase{"IbmBecause", "\xFA\x5B", u"∵"},
        ByteFormCase{"IbmTakaOfTheLadder", "\xFB\xFC", u"髙"}, ByteFormCase{"IbmLast", "\xFC\x4B", u"黑"},
        ByteFormCase{"UserDefinedArea", "\xF0\x40", u"\uE000"}, ByteFormCase{"HalfWidthKatakana", "\xB1\xDE", u"ｱﾞ"},
        ByteFormCase{"AmongOtherCharacters",
                     "a\xEE\xEF"
                     "b\x87\x9A"
                     "c\xFA\x54",
                     u"aⅰb∵c￢"},
        // What the code page does not define.
        ByteFormCase{"LeadByteAtTheEndOfAValue", "x\x81", u"x?", true},
        ByteFormCase{"LeadByteBeforeABlank", "\x81 x", u"? x", true},
        ByteFormCase{"LeadByteBeforeAByteNoTrailIs",
                     "\x81\x7F"
                     "a",
                     u"?\x7F"
                     u"a",
                     true},
        ByteFormCase{"PairTheCodePageLeavesEmpty", "\x85\x40", u"?@", true},
        ByteFormCase{"LoneTrailByte",
                     "a\x80"
                     "b",
                     u"a?b", true},
        ByteFormCase{"ByteNoCharacterStartsWith", "\xA0", u"?", true},
        ByteFormCase{"ByteBeyondEveryLead",
                     "\xFD"
                     "a",
                     u"?a", true},
        ByteFormCase{"ValidFormBesideABrokenOne", "\xEE\xEF\x81", u"ⅰ?", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- VERSION ----------------------------------------------------------------------------

struct VersionCase {
    const char* name;
    std::string text;  // the value in the file
    float read;
    bool readInPart = false;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class VersionText : public MenuReadWhole, public ::testing::WithParamInterface<VersionCase> {};

// A version is read whole when a save writes it back as the same number, however the file
// wrote it; one that needs more digits than a save writes, or beyond a single, is told.
TEST_P(VersionText, IsReadWholeWhenASaveWritesTheSameNumber) {
    const VersionCase& c = GetParam();
    StartFrom(kOldMenu, kOldMenu);
    Plant(MenuPath(), "MENU_0000", "VERSION", c.text);
    ExpectNextStart(Shown(kOldMenu), c.readInPart);
    ASSERT_TRUE(EntryWithText(u"Alpha"));
    EXPECT_EQ(EntryWithText(u"Alpha")->Version, c.read);
    ExpectSavedFileReadsBackTheSame(Shown(kOldMenu));
}

INSTANTIATE_TEST_SUITE_P(
    MenuFile, VersionText,
    ::testing::Values(VersionCase{"TwoDecimalsOfZero", "0.00", 0.0f}, VersionCase{"OneAndAHalf", "1.5", 1.5f},
                      VersionCase{"Whole", "2", 2.0f}, VersionCase{"WholeWithAPoint", "2.0", 2.0f},
                      VersionCase{"Hundredths", "0.03", 0.03f}, VersionCase{"Negative", "-2.5", -2.5f},
                      VersionCase{"SevenDigits", "1.234568", 1.234568f},
                      VersionCase{"AnExponentASaveWrites", "1.234568E+07", 12345680.0f},
                      VersionCase{"NegativeZero", "-0", -0.0f},
                      VersionCase{"NineDigits", "1.23456789", static_cast<float>(1.23456789), true},
                      VersionCase{"ASinglesShortestTextInEightDigits", "1.2345679", 1.2345679f, true},
                      VersionCase{"EightWholeDigits", "12345678", 12345678.0f, true},
                      VersionCase{"ADigitBeyondTheSingle", "0.030000001", static_cast<float>(0.030000001), true},
                      VersionCase{"BeyondASingle", "1e40", 0.0f, true},
                      VersionCase{"BelowTheSmallestSingle", "1E-50", 0.0f, true},
                      VersionCase{"NotANumber", "new", 0.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever single a save writes reads back as a single the next save writes as the same
// text, without being told: near every power of two (where singles lie furthest apart for
// seven digits), a spread of all the others, and the largest and smallest.
TEST_F(MenuReadWhole, EverySingleASaveWritesReadsBackWhole) {
    std::vector<float> singles;
    auto add = [&](uint32_t bits) {
        const float value = std::bit_cast<float>(bits);
        if (std::isfinite(value)) singles.push_back(value);
    };
    for (uint32_t exponent = 0; exponent < 255; ++exponent)
        for (int32_t step = -8; step <= 8; ++step)
            for (uint32_t sign : {0u, 0x80000000u}) add(sign | ((exponent << 23) + static_cast<uint32_t>(step)));
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) add(static_cast<uint32_t>(bits));
    // The singles whose seven digits ("1E+28", "1E-38") read back as another single whose own
    // seven digits are others ("9.999999E+27", "9.999999E-39"): all there are.
    for (uint32_t bits :
         {0x6E013F3Au, 0x6E013F3Bu, 0x6E013F3Cu, 0x6E013F3Du, 0x006CE3EFu, 0x006CE3F0u, 0x006CE3F1u, 0x006CE3F2u})
        for (uint32_t sign : {0u, 0x80000000u}) add(sign | bits);
    singles.push_back(std::numeric_limits<float>::max());
    singles.push_back(std::numeric_limits<float>::denorm_min());

    for (size_t from = 0; from < singles.size(); from += 10000) {
        Menus.clear();
        for (size_t i = from; i < singles.size() && i < from + 10000; ++i) {
            MenuEntry entry;
            entry.Key = u"Context_" + FromUtf8(std::to_string(i - from));
            entry.Version = singles[i];
            Menus.push_back(entry);
        }
        const std::string written = MenuFileText();
        test::WriteBytes(MenuPath(), written);
        Menus.clear();
        const MenuFileCheck check = ReadMenuFileChecked(folders::FromPath(MenuPath()));
        EXPECT_FALSE(check.leftOut) << "singles from " << from;
        EXPECT_EQ(MenuFileText(), written) << "singles from " << from;
    }
}

// ---- A batch group's slots --------------------------------------------------------------

struct SlotCase {
    const char* name;
    std::function<void(const fs::path&)> plant;  // on the file a save of kOldMenu wrote
    const char* shown;
    bool readInPart;
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class GroupSlots : public MenuReadWhole, public ::testing::WithParamInterface<SlotCase> {};

// kOldMenu: Alpha (0), Beta (1), Group (2) with Gamma (3) and Kappa (4) in slots 0 and 1.
// A save rebuilds a group's slots from its members in the tree: slots that name other
// members than it would write are told; the same members in other slots or another order
// are the same group.
TEST_P(GroupSlots, AreReadWholeWhenASaveWritesTheSameMembers) {
    const SlotCase& c = GetParam();
    StartFrom(kOldMenu, kOldMenu);
    c.plant(MenuPath());
    ExpectNextStart(c.shown, c.readInPart);
    ExpectSavedFileReadsBackTheSame(c.shown);
}

const char* const kOldShown = "Alpha,Beta,Group[Gamma,Kappa]";

INSTANTIATE_TEST_SUITE_P(
    MenuFile, GroupSlots,
    ::testing::Values(SlotCase{"AsSaved", [](const fs::path&) {}, kOldShown, false},
                      SlotCase{"MembersInTheOtherOrder",
                               [](const fs::path& file) {
                                   Plant(file, "MENU_0002", "PARAMETER 0000", "0004");
                                   Plant(file, "MENU_0002", "PARAMETER 0001", "0003");
                               },
                               "Alpha,Beta,Group[Kappa,Gamma]", false},
                      SlotCase{"MembersInOtherSlots",
                               [](const fs::path& file) {
                                   Plant(file, "MENU_0002", "PARAMETER 0001", "");
                                   Plant(file, "MENU_0002", "FLAG USE 0001", "False");
                                   Plant(file, "MENU_0002", "PARAMETER 0049", "0004");
                                   Plant(file, "MENU_0002", "FLAG USE 0049", "True");
                               },
                               kOldShown, false},
                      // An address entry made a batch group by hand: its address parts are no members.
                      SlotCase{"AddressEntryMadeABatchGroup",
                               [](const fs::path& file) {
                                   Plant(file, "MENU_0000", "PARAMETER 0000", "http://h.invalid/?q=");
                                   Plant(file, "MENU_0000", "FLAG USE 0000", "True");
                                   Plant(file, "MENU_0000", "PARAMETER 0002", "&lang=ja");
                                   Plant(file, "MENU_0000", "STYLE", "BAT");
                               },
                               kOldShown, true},
                      SlotCase{"ABatchGroupsParameterWithoutFlagUse",
                               [](const fs::path& file) { Plant(file, "MENU_0002", "PARAMETER 0007", "note"); },
                               kOldShown, true},
                      SlotCase{"ASlotNamingAnEntryTheFileLacks",
                               [](const fs::path& file) {
                                   Plant(file, "MENU_0002", "PARAMETER 0002", "0009");
                                   Plant(file, "MENU_0002", "FLAG USE 0002", "True");
                               },
                               kOldShown, true},
                      SlotCase{"AMemberNamedTwice",
                               [](const fs::path& file) {
                                   Plant(file, "MENU_0002", "PARAMETER 0002", "0003");
                                   Plant(file, "MENU_0002", "FLAG USE 0002", "True");
                               },
                               kOldShown, true},
                      SlotCase{"AMemberNamedWithoutItsZeros",
                               [](const fs::path& file) {
                                   Plant(file, "MENU_0002", "PARAMETER 0002", "3");
                                   Plant(file, "MENU_0002", "FLAG USE 0002", "True");
                               },
                               kOldShown, true},
                      // A slot naming a top-level entry: the registration lists that entry at the top
                      // level, where the tree takes it, so the save would drop it from the group.
                      SlotCase{"ASlotNamingATopLevelEntry",
                               [](const fs::path& file) {
                                   Plant(file, "MENU_0002", "PARAMETER 0002", "0001");
                                   Plant(file, "MENU_0002", "FLAG USE 0002", "True");
                               },
                               kOldShown, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A member whose preset is gone leaves its group with the notice that names the preset, not
// as a part of the file the load could not read.
TEST_F(MenuReadWhole, AMemberWhosePresetIsGoneIsToldByTheNoticeAlone) {
    StartFrom(kOldMenu, kOldMenu);
    Plant(MenuPath(), "MENU_0004", "GROUP", ToAnsi(u"廃止"));
    Plant(MenuPath(), "MENU_0004", "TITLE", ToAnsi(u"古い検索"));
    EXPECT_EQ(NextStart(), "Alpha,Beta,Group[Gamma]");
    ASSERT_EQ(Prompts().Shown().size(), 1u) << ToUtf8(Prompts().Shown()[0].text);
    EXPECT_NE(Prompts().Shown()[0].text.find(u"プリセットは存在しません"), std::u16string::npos)
        << ToUtf8(Prompts().Shown()[0].text);
    // The notice names the one copy of the file the member came from.
    EXPECT_NE(Prompts().Shown()[0].text.find(folders::FromPath(CopyAsideName(MenuPath(), 1))), std::u16string::npos);
    Prompts().Clear();
    EXPECT_FALSE(fs::exists(CopyAsideName(MenuPath(), 2)));
    ExpectSavedFileReadsBackTheSame("Alpha,Beta,Group[Gamma]");
}

// ---- Menus the program saved --------------------------------------------------------------

// A menu made as the editor makes it (tests/support/SampleMenu.cpp's), in either mode:
// saved, started and saved again, it is told nothing and written the same.
TEST_F(MenuReadWhole, TheSampleMenuReadsBackWhole) {
    auto add = [](TreeNode* at, const char16_t* group, const char16_t* title) {
        bool missing = false;
        GetPresetSheet(group, title, missing);
        EXPECT_FALSE(missing) << ToUtf8(group) << " " << ToUtf8(title);
        EXPECT_TRUE(!missing && AddSampleMenu(at, group, title)) << ToUtf8(title);
    };
    for (const bool launcher : {false, true}) {
        SCOPED_TRACE(launcher ? "launcher" : "browser");
        LauncherMode = launcher;
        ResetMenuSaveState();
        ResetMenuTree();
        TreeNode* root = Node(u"Root");
        ASSERT_TRUE(root);
        add(root, u"Amazon", u"商品サーチ");
        add(root, u"Google", u"イメージ検索");
        add(root, u"百度", u"ウェブ検索");
        add(root, u"ブラウザ", u"Firefoxで開く");
        LoadPreset(u"任意サイト", u"UTF-8");
        ASSERT_TRUE(AddMenuFromPreset(root, u"辞書で調べる", u"任意サイト", u"UTF-8"));
        TreeNode* group = AddBatchGroup(root, u"まとめて検索");
        ASSERT_TRUE(group);
        add(group, u"Google", u"ブック検索");
        add(group, u"NAVER", u"画像検索");
        ExpectMenuReadsBackWhole();
    }
}

// A group whose members did not come into the tree as their entries into Menus: an entry
// made before the group, stored before it, and moved into it.
TEST_F(MenuReadWhole, AGroupStoredAfterAMemberReadsBackWhole) {
    ResetMenuTree();
    TreeNode* root = Node(u"Root");
    ASSERT_TRUE(AddSampleMenu(root, u"Google", u"ブック検索"));
    TreeNode* group = AddBatchGroup(root, u"まとめて検索");
    ASSERT_TRUE(group);
    ASSERT_TRUE(AddSampleMenu(group, u"NAVER", u"画像検索"));
    ASSERT_TRUE(Tree().Move(Node(Menus[0].Key), group, TreeRelation::Child));
    ASSERT_TRUE(AddSampleMenu(root, u"Amazon", u"商品サーチ"));
    ASSERT_EQ(test::Shown(Node(u"Root")->Children()),
              "まとめて検索[NAVER画像検索,Googleブック検索],Amazonで商品サーチ");
    ExpectMenuReadsBackWhole();
}

// A group whose members came into the tree in another order than their indexes: a member
// dragged beside another (taken out of the tree and added again) and an entry made before
// the group moved into it. The save writes the slots in the order the members came into the
// tree, and so does the next start read them.
TEST_F(MenuReadWhole, AGroupWhoseMembersCameInAnotherOrderReadsBackWhole) {
    for (const bool launcher : {false, true}) {
        SCOPED_TRACE(launcher ? "launcher" : "browser");
        LauncherMode = launcher;
        ResetMenuSaveState();
        ResetMenuTree();
        TreeNode* root = Node(u"Root");
        ASSERT_TRUE(AddSampleMenu(root, u"Amazon", u"商品サーチ"));
        TreeNode* group = AddBatchGroup(root, u"まとめて検索");
        ASSERT_TRUE(group);
        ASSERT_TRUE(AddSampleMenu(group, u"Google", u"ブック検索"));
        ASSERT_TRUE(AddSampleMenu(group, u"NAVER", u"画像検索"));
        ASSERT_TRUE(AddSampleMenu(group, u"Google", u"イメージ検索"));
        ASSERT_EQ(Menus.size(), 5u);
        // Dragged after the last member: it comes into the tree last.
        ASSERT_TRUE(Tree().Readd(Node(Menus[2].Key), Node(Menus[4].Key), TreeRelation::Next));
        ASSERT_TRUE(Tree().Move(Node(Menus[0].Key), group, TreeRelation::Child));
        ASSERT_EQ(test::Shown(Node(u"Root")->Children()),
                  "まとめて検索[NAVER画像検索,Googleイメージ検索,Googleブック検索,Amazonで商品サーチ]");
        ExpectMenuReadsBackWhole();
    }
}

}  // namespace
}  // namespace kb
