/*
 * Tests for saving and loading the menu file, which holds a SYSTEM section with a count and one
 * MENU section per entry. Each test points the data folder at a fresh temporary directory, so a
 * default save and MenuPath name the same file, and it reads that file back as ANSI lines. The
 * cases cover the exact key layout and round trips, the shortest text for versions, the reading
 * defaults for missing or unreadable values, and batch-group slots rebuilt from the tree on save.
 * They also cover deleting the file when the menu is empty, the separate launcher file, replacing
 * the file by rename, and loading damaged fixture files.
 */
#include "engine/MenuFile.h"
#include "engine/MenuLoad.h"
#include "engine/MenuSave.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

#include "foundation/Settings.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "tests/engine/MenuFixture.h"
#include "tests/support/TreeShape.h"

namespace kb {

// Lets failure messages show every field of an entry, listing only the slots that hold text or
// carry an in-use flag.
void PrintTo(const MenuEntry& e, std::ostream* os) {
    *os << "{Text=" << ToUtf8(e.Text) << " Group=" << ToUtf8(e.Group) << " Title=" << ToUtf8(e.Title)
        << " Version=" << e.Version << " Key=" << ToUtf8(e.Key) << " Params=";
    for (int k = 0; k < kParameterSlots; ++k) {
        if (!e.Parameter[k].empty() || e.FlagUse[k])
            *os << k << ":" << ToUtf8(e.Parameter[k]) << (e.FlagUse[k] ? "(used) " : " ");
    }
    *os << "Insert=" << e.InsertPosition << " Context=" << e.Context << " OpenMode=" << e.OpenMode
        << " Style=" << ToUtf8(e.Style) << (e.PresetMissing ? " missing" : "") << "}";
}

namespace {

using test::DataFile;
using test::ReadBytes;
using test::WriteBytes;

class MenuFileTest : public test::MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        // After this, MenuFileName and SaveMenus with an empty name resolve to the temporary
        // folder, so no test touches a real data folder.
        DataFolder = folders::FromPath(data.path());
    }
    void TearDown() override {
        // Settings state is reset before the base teardown, so a changed setting such as the
        // launcher mode cannot carry into the next test.
        ResetSettingsState();
        MenuModelTest::TearDown();
    }
    std::filesystem::path MenuPath(const char* name = "Menu.INI") const { return data.path() / name; }
    // The file's lines in the ANSI code page, CR LF removed.
    std::vector<std::u16string> FileLines(const std::filesystem::path& file) const {
        std::string bytes = ReadBytes(file);
        std::vector<std::u16string> lines;
        size_t start = 0;
        // Splits on CR LF. A last line without CR LF fails the expectation but is still kept,
        // because end is moved to the size and start then moves past it, which stops the loop. For
        // example, "A\r\nB" gives "A" and "B" plus one failure.
        while (start < bytes.size()) {
            size_t end = bytes.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
            if (end == std::string::npos) end = bytes.size();
            lines.push_back(FromAnsi(bytes.substr(start, end - start)));
            start = end + 2;
        }
        return lines;
    }

    test::TempDir data;
};

// Sets every field that is written. Slot 1 has text but no in-use flag, so its line is written
// with no FLAG USE line after it. Slot 2 is empty and unused, so it writes nothing.
MenuEntry ExampleEntry() {
    MenuEntry e;
    e.Text = u"辞書で調べる";
    e.Group = u"辞書";
    e.Title = u"英和辞典";
    e.Version = 0.03f;
    e.Key = u"Context_0007";
    e.Parameter[0] = u"http://example.com/?q=";
    e.FlagUse[0] = true;
    e.Parameter[1] = u"not used";
    e.Parameter[3] = u"表示";  // a trail byte of 0x5C in the ANSI code page
    e.FlagUse[3] = true;
    e.InsertPosition = -1;
    e.Context = ContextBit::Normal | ContextBit::TextSelect | ContextBit::Anchor;
    e.OpenMode = OpenMode::Firefox;
    e.Style = u"URL";
    return e;
}

// Checks the exact order: the SYSTEM section with COUNT, then per entry TEXT, GROUP, TITLE,
// VERSION and KEY, then each slot's PARAMETER line and a FLAG USE line only for a slot in use,
// then INSERT POSITION, CONTEXT, the open mode's number under FLAG NEW WINDOW, and STYLE.
TEST_F(MenuFileTest, WritesEachEntrysKeysInOrderAndReadsTheEntryBack) {
    Menus = {ExampleEntry()};
    ASSERT_TRUE(SaveMenus(u""));
    EXPECT_EQ(FileLines(MenuPath()), (std::vector<std::u16string>{
                                         u"[SYSTEM]",
                                         u"COUNT=1",
                                         u"[MENU_0000]",
                                         u"TEXT=辞書で調べる",
                                         u"GROUP=辞書",
                                         u"TITLE=英和辞典",
                                         u"VERSION=0.03",
                                         u"KEY=Context_0007",
                                         u"PARAMETER 0000=http://example.com/?q=",
                                         u"FLAG USE 0000=True",
                                         u"PARAMETER 0001=not used",
                                         u"PARAMETER 0003=表示",
                                         u"FLAG USE 0003=True",
                                         u"INSERT POSITION=-1",
                                         u"CONTEXT=49",
                                         u"FLAG NEW WINDOW=257",
                                         u"STYLE=URL",
                                     }));
    Menus.clear();
    // An empty name reads the default file. Going by ARequestWithoutMenuFileLoadsNothing, with -1
    // a file without entries leaves Menus as it was.
    LoadMenus(u"", -1);
    ASSERT_EQ(Menus.size(), 1u);
    EXPECT_EQ(Menus[0], ExampleEntry());
}

// Adds a high slot (49), a version with seven whole digits, and a copy of the first entry under
// another key, to show that equal entries stay separate and keep their index order.
TEST_F(MenuFileTest, EntriesRoundTripInIndexOrder) {
    MenuEntry a = ExampleEntry();
    MenuEntry b;
    b.Text = u"Run";
    b.Group = u"ローカル";
    b.Title = u"指定ファイル実行";
    b.Version = 1234567.0f;
    b.Key = u"Context_0000";
    b.Parameter[49] = u"/usr/bin/tool";
    b.FlagUse[49] = true;
    b.Context = 127;
    b.OpenMode = OpenMode::SameWindow;
    b.Style = u"EXE";
    MenuEntry c = a;
    c.Version = 1.5f;
    c.Key = u"Context_0001";
    Menus = {a, b, c};
    ASSERT_TRUE(SaveMenus(u""));
    Menus.clear();
    LoadMenus(u"", -1);
    EXPECT_EQ(Menus, (std::vector<MenuEntry>{a, b, c}));
}

// A value as the editor may hold it, saved, then read back by the load and by a request:
// the file holds it whole and reads back as it was, and the next save writes the same file.
struct RoundTripCase {
    const char* name;
    std::function<void(MenuEntry&)> edit;  // applied to the example entry
    std::u16string line;                   // the value's line in the file
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class MenuFileRoundTrip : public MenuFileTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Saves, finds the expected line, and loads with the check, which must report nothing read in
// part. A second save must then write the same bytes, which shows that the load kept everything a
// save writes. The request reader must produce the same entry as well.
TEST_P(MenuFileRoundTrip, ReadsBackWhatASaveWrote) {
    MenuEntry entry = ExampleEntry();
    GetParam().edit(entry);
    Menus = {entry};
    ASSERT_TRUE(SaveMenus(u""));
    const std::string saved = ReadBytes(MenuPath());
    const auto lines = FileLines(MenuPath());
    EXPECT_NE(std::find(lines.begin(), lines.end(), GetParam().line), lines.end());

    Menus.clear();
    EXPECT_FALSE(ReadMenuFileChecked(MenuFileName()).leftOut);
    ASSERT_EQ(Menus.size(), 1u);
    EXPECT_EQ(Menus[0], entry);
    ASSERT_TRUE(SaveMenus(u""));
    // Byte equality with the first save shows that the quoting and length handling are stable
    // across a load and a save.
    EXPECT_EQ(ReadBytes(MenuPath()), saved);

    ReadMenuFileForRequest(MenuFileName(), 0);
    ASSERT_EQ(Menus.size(), 1u);
    EXPECT_EQ(Menus[0], entry);
}

// 1506 characters, longer than the 1023 bytes of the TitleOf1023Bytes case, to show that a long
// value is not cut short.
const std::u16string kLongTail = u"&tail=" + std::u16string(1500, u'Y');
const std::u16string kLongName = std::u16string(700, u'あ');  // 1400 bytes in the code page

// A value that starts and ends with a quote, or that starts with a blank or ends in a tab, gets
// one extra pair of double quotes in the file, so the reader's stripping gives back the value as
// it was. Quotes only inside the value are left bare.
INSTANTIATE_TEST_SUITE_P(
    MenuFile, MenuFileRoundTrip,
    ::testing::Values(
        RoundTripCase{"LongLastParameterOfATemplate", [](MenuEntry& e) { e.Parameter[2] = kLongTail; },
                      u"PARAMETER 0002=" + kLongTail},
        RoundTripCase{"LongNameOfDoubleByteCharacters", [](MenuEntry& e) { e.Text = kLongName; }, u"TEXT=" + kLongName},
        RoundTripCase{"TitleOf1023Bytes", [](MenuEntry& e) { e.Title = std::u16string(1023, u'T'); },
                      u"TITLE=" + std::u16string(1023, u'T')},
        RoundTripCase{"QuotesInsideAreWrittenAsTheyAre", [](MenuEntry& e) { e.Parameter[2] = u"a \"b\" 'c'"; },
                      u"PARAMETER 0002=a \"b\" 'c'"},
        RoundTripCase{"PathInDoubleQuotes", [](MenuEntry& e) { e.Parameter[2] = u"\"/opt/my tools/run\""; },
                      u"PARAMETER 0002=\"\"/opt/my tools/run\"\""},
        RoundTripCase{"ParameterInSingleQuotes", [](MenuEntry& e) { e.Parameter[2] = u"'x'"; },
                      u"PARAMETER 0002=\"'x'\""},
        RoundTripCase{"AddressInDoubleQuotes", [](MenuEntry& e) { e.Parameter[0] = u"\"http://h.invalid/?q=\""; },
                      u"PARAMETER 0000=\"\"http://h.invalid/?q=\"\""},
        RoundTripCase{"ParameterStartingWithABlank", [](MenuEntry& e) { e.Parameter[2] = u" x"; },
                      u"PARAMETER 0002=\" x\""},
        RoundTripCase{"NameEndingInATab", [](MenuEntry& e) { e.Text = u"name\t"; }, u"TEXT=\"name\t\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct VersionCase {
    const char* name;
    float value;
    const char16_t* text;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class MenuFileVersion : public MenuFileTest, public ::testing::WithParamInterface<VersionCase> {};

// The version line sits at index 6 because SYSTEM, COUNT, the section header, TEXT, GROUP and
// TITLE come before it.
TEST_P(MenuFileVersion, IsWrittenAsTheShortestDecimalText) {
    MenuEntry e;
    e.Key = u"Context_0000";
    e.Version = GetParam().value;
    Menus = {e};
    ASSERT_TRUE(SaveMenus(u""));
    auto lines = FileLines(MenuPath());
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[6], std::u16string(u"VERSION=") + GetParam().text);
    Menus.clear();
    LoadMenus(u"", -1);
    ASSERT_EQ(Menus.size(), 1u);
    // A float comparison is used because text such as 3.141593 reads back as the nearest single,
    // not as the original 3.14159265f.
    EXPECT_FLOAT_EQ(Menus[0].Version, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(MenuFile, MenuFileVersion,
                         ::testing::Values(VersionCase{"BatchGroupZero", 0.0f, u"0"},
                                           VersionCase{"TwoDecimals", 0.03f, u"0.03"},
                                           VersionCase{"Whole", 2.0f, u"2"},
                                           VersionCase{"SevenDigits", 1.234567f, u"1.234567"},
                                           VersionCase{"RoundedToSevenDigits", 3.14159265f, u"3.141593"},
                                           VersionCase{"LargeUsesAnExponent", 12345678.0f, u"1.234568E+07"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a section holding only some keys loads as, and whether the load tells of a value it
// read only in part (which a save would write over).
struct DefaultCase {
    const char* name;
    std::string lines;  // the keys of section MENU_0000
    std::function<void(MenuEntry&)> expect;  // applied to the entry of an empty section
    bool readInPart = false;
};
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }

class MenuFileDefaults : public MenuFileTest, public ::testing::WithParamInterface<DefaultCase> {};

// Starts from the reading defaults: insert position 0 (not the -1 the example entry uses), context
// 0, a new window and the URL style. Each case then applies only what its lines change and states
// whether the check reports a value read in part.
TEST_P(MenuFileDefaults, MissingAndUnreadableValuesTakeTheReadingDefaults) {
    WriteBytes(MenuPath(), "[SYSTEM]\r\nCOUNT=1\r\n[MENU_0000]\r\nKEY=Context_0000\r\n" + GetParam().lines);
    MenuEntry expected;
    expected.Key = u"Context_0000";
    expected.InsertPosition = 0;
    expected.Context = 0;
    expected.OpenMode = OpenMode::NewWindow;
    expected.Style = u"URL";
    GetParam().expect(expected);
    EXPECT_EQ(ReadMenuFileChecked(MenuFileName()).leftOut, GetParam().readInPart);
    ASSERT_EQ(Menus.size(), 1u);
    EXPECT_EQ(Menus[0], expected);
}

// Exact True or False, or a number, is accepted for the open mode, while FLAG USE accepts true and
// false in any letter case. Anything else, such as TRUE for the open mode or yes for a flag, keeps
// the default and is reported as read in part.
INSTANTIATE_TEST_SUITE_P(
    MenuFile, MenuFileDefaults,
    ::testing::Values(
        DefaultCase{"EveryKeyMissing", "", [](MenuEntry&) {}},
        DefaultCase{"InsertPositionMissingIsZeroNotNone", "CONTEXT=49\r\n", [](MenuEntry& e) { e.Context = 49; }},
        DefaultCase{"NewWindowFalseIsTheSameWindow", "FLAG NEW WINDOW=False\r\n",
                    [](MenuEntry& e) { e.OpenMode = OpenMode::SameWindow; }},
        DefaultCase{"NewWindowTrueMustMatchLetterCase", "FLAG NEW WINDOW=TRUE\r\n",
                    [](MenuEntry& e) { e.OpenMode = OpenMode::SameWindow; }, true},
        DefaultCase{"NewWindowTrue", "FLAG NEW WINDOW=True\r\n", [](MenuEntry&) {}},
        DefaultCase{"NewWindowNumberIsTheOpenMode", "FLAG NEW WINDOW=264\r\n",
                    [](MenuEntry& e) { e.OpenMode = OpenMode::Vivaldi; }},
        DefaultCase{"NewWindowNumberBeyond32Bits", "FLAG NEW WINDOW=99999999999\r\n",
                    [](MenuEntry& e) { e.OpenMode = OpenMode::SameWindow; }, true},
        DefaultCase{"FlagUseIgnoresLetterCase", "FLAG USE 0002=true\r\nFLAG USE 0004=FALSE\r\nFLAG USE 0005=yes\r\n",
                    [](MenuEntry& e) { e.FlagUse[2] = true; }, true},
        DefaultCase{"FlagUseTrueAndFalseInAnyLetterCaseAreReadWhole", "FLAG USE 0002=tRUE\r\nFLAG USE 0004=false\r\n",
                    [](MenuEntry& e) { e.FlagUse[2] = true; }},
        DefaultCase{"NumbersThatAreNotNumbers", "VERSION=new\r\nINSERT POSITION=x\r\nCONTEXT=0x10\r\n",
                    [](MenuEntry&) {}, true},
        DefaultCase{"ANumberWithALetterAfterIt", "INSERT POSITION=2x\r\n", [](MenuEntry&) {}, true},
        DefaultCase{"VersionBeyondASingle", "VERSION=1E+39\r\n", [](MenuEntry&) {}, true},
        // A save would write the rounded number in the fraction's place.
        DefaultCase{"FractionsRoundHalfToEven", "INSERT POSITION=2.5\r\nCONTEXT=3.5\r\nFLAG NEW WINDOW=256.5\r\n",
                    [](MenuEntry& e) {
                        // 2.5 rounds half to even, giving 2.
                        e.InsertPosition = 2;
                        // 3.5 rounds half to even, giving 4.
                        e.Context = 4;
                        // 256.5 rounds to 256, which is read as the InternetExplorer open mode.
                        e.OpenMode = OpenMode::InternetExplorer;
                    },
                    true},
        DefaultCase{"WholeNumbersWrittenWithAPoint", "INSERT POSITION=2.0\r\nCONTEXT=1E1\r\n",
                    [](MenuEntry& e) {
                        // 2.0 is a whole number, so it is read whole and nothing is reported as
                        // read in part.
                        e.InsertPosition = 2;
                        // 1E1 is read as 10.
                        e.Context = 10;
                    }},
        DefaultCase{"NumbersBeyond16Bits", "INSERT POSITION=40000\r\nCONTEXT=-40000\r\n", [](MenuEntry&) {}, true},
        DefaultCase{"NumbersWithBlanksAndSigns", "INSERT POSITION= -1 \r\nCONTEXT=+16\r\nVERSION=-2.5\r\n",
                    [](MenuEntry& e) {
                        // The blanks around -1 and the plus sign on 16 are accepted without a
                        // report of a partial read.
                        e.InsertPosition = -1;
                        e.Context = 16;
                        e.Version = -2.5f;
                    }},
        // What the file cannot hold as a value is read as a save would write it.
        DefaultCase{"ACarriageReturnInsideAValue", "STYLE=BAT\r\r\nPARAMETER 0001=a\rb\r\n",
                    [](MenuEntry& e) {
                        // A lone CR inside a value reads as a blank, so "BAT" followed by CR
                        // becomes "BAT ".
                        e.Style = u"BAT ";
                        // The CR between a and b likewise becomes one blank.
                        e.Parameter[1] = u"a b";
                    },
                    true},
        DefaultCase{"ABrokenDoubleByteCharacter", "TEXT=\x81 x\r\n",
                    [](MenuEntry& e) { e.Text = FromAnsi(std::string("\x81 x")); }, true},
        DefaultCase{"KeyNamesIgnoreLetterCase", "text=Lower\r\nstyle=BAT\r\n",
                    [](MenuEntry& e) {
                        // Key names match in any letter case, so text and style fill Text and
                        // Style.
                        e.Text = u"Lower";
                        e.Style = u"BAT";
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// A group's members go into the group entry's slots in the order their tree nodes were added, not
// in the order they are shown, and the save rebuilds these slots from the tree.
TEST_F(MenuFileTest, BatchGroupsStoreTheirMembersInTheOrderTheirNodesWereAdded) {
    AddRoot();
    TreeNode* g1 = AddNode(u"Batch_0000", u"three");
    TreeNode* g2 = AddNode(u"Batch_0001", u"two");
    // Added C, A, B; shown A, B, C.
    TreeNode* c = AddNode(u"Context_0012", u"C", g1);
    // Added after C but placed first, so A is shown first and yet stored second.
    TreeNode* a = Tree().Add(c, TreeRelation::First, u"Context_0010", u"A");
    Tree().Add(a, TreeRelation::Next, u"Context_0011", u"B");
    AddNode(u"Context_0020", u"D", g2);
    AddNode(u"Context_0021", u"E", g2);
    AddNode(u"Context_0030", u"top");
    // A save must clear this stale slot, because it rebuilds every slot of a group.
    Menus[0].Parameter[7] = u"stale";  // slots are rebuilt, old contents dropped
    Menus[0].FlagUse[7] = true;
    ASSERT_EQ(test::ShapeOf(Tree()), "Root[Batch_0000[Context_0010,Context_0011,Context_0012],"
                                     "Batch_0001[Context_0020,Context_0021],Context_0030]");

    ASSERT_TRUE(SaveMenus(u""));
    auto slotsOf = [](const MenuEntry& group) {
        std::vector<std::u16string> slots;
        for (int k = 0; k < kParameterSlots; ++k) {
            if (group.FlagUse[k]) slots.push_back(group.Parameter[k]);
        }
        return slots;
    };
    // These are the digits after "Context_" for C, A and B, in the order the nodes were added.
    EXPECT_EQ(slotsOf(Menus[0]), (std::vector<std::u16string>{u"0012", u"0010", u"0011"}));
    EXPECT_EQ(slotsOf(Menus[1]), (std::vector<std::u16string>{u"0020", u"0021"}));
    EXPECT_TRUE(Menus[0].Parameter[7].empty());

    auto lines = FileLines(MenuPath());
    // After the header come TEXT, GROUP, TITLE, VERSION and KEY at offsets 1 to 5, so offset 6 is
    // the first PARAMETER line. Each group numbers its slots from 0000.
    auto section = std::find(lines.begin(), lines.end(), u"[MENU_0001]");
    ASSERT_NE(section, lines.end());
    EXPECT_EQ(std::vector<std::u16string>(section + 6, section + 10),
              (std::vector<std::u16string>{u"PARAMETER 0000=0020", u"FLAG USE 0000=True", u"PARAMETER 0001=0021",
                                           u"FLAG USE 0001=True"}));

    // Reloading must give back the rebuilt slots exactly.
    std::vector<MenuEntry> saved = Menus;
    Menus.clear();
    LoadMenus(u"", -1);
    EXPECT_EQ(Menus, saved);
}

// 52 members go in through the tree alone, yet the save fills the group's slots from the tree.
// Slots 0 to 49 then hold 0001 to 0050, and members 51 and 52 are not stored. The pushed
// Batch_0100 entry has no tree node, so its claimed slot is cleared.
TEST_F(MenuFileTest, AGroupKeepsFiftyMembersAndAGroupWithoutNodeKeepsNone) {
    AddRoot();
    TreeNode* group = AddNode(u"Batch_0000", u"big");
    for (int n = 1; n <= 52; ++n) Tree().Add(group, TreeRelation::Child, Key(u"Context_", n), u"m");
    MenuEntry lost;
    lost.Key = u"Batch_0100";
    lost.Style = u"BAT";
    lost.Parameter[0] = u"0001";
    lost.FlagUse[0] = true;
    Menus.push_back(lost);

    ASSERT_TRUE(SaveMenus(u""));
    EXPECT_EQ(Menus[0].Parameter[0], u"0001");
    EXPECT_EQ(Menus[0].Parameter[49], u"0050");
    EXPECT_EQ(std::count(Menus[0].FlagUse.begin(), Menus[0].FlagUse.end(), true), 50);
    EXPECT_EQ(std::count(Menus[1].FlagUse.begin(), Menus[1].FlagUse.end(), true), 0);
}

// An empty menu deletes the existing file. The folder being empty afterwards shows that no
// leftover file from the save remains.
TEST_F(MenuFileTest, SavingAnEmptyMenuDeletesTheFileAndWritesNothing) {
    WriteBytes(MenuPath(), "[SYSTEM]\r\nCOUNT=1\r\n");
    ASSERT_TRUE(SaveMenus(u""));
    EXPECT_FALSE(std::filesystem::exists(MenuPath()));
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
    ASSERT_TRUE(SaveMenus(u""));  // nothing to delete is no failure
}

// With no file, nothing loads. A file whose count is 0 leaves Menus alone with -1 but empties it
// with 0, and the tree keeps only its root either way.
TEST_F(MenuFileTest, ARequestWithoutMenuFileLoadsNothing) {
    LoadMenus(u"", -1);
    EXPECT_TRUE(Menus.empty());
    // An array load never touches the tree; a file without entries leaves Menus alone.
    AddRoot();
    Menus.push_back(ExampleEntry());
    WriteBytes(MenuPath(), "[SYSTEM]\r\nCOUNT=0\r\n");
    LoadMenus(u"", -1);
    EXPECT_EQ(Menus.size(), 1u);
    EXPECT_EQ(Tree().Count(), 1);
    LoadMenus(u"", 0);
    EXPECT_TRUE(Menus.empty());
}

// The launcher save goes to MenuLauncher.INI, so Menu.INI still holds the one entry saved before;
// switching the mode back reads it again.
TEST_F(MenuFileTest, LauncherModeKeepsItsOwnFile) {
    Menus = {ExampleEntry()};
    ASSERT_TRUE(SaveMenus(u""));
    LauncherMode = true;
    EXPECT_EQ(MenuFileName(), DataFolder + u"/MenuLauncher.INI");
    MenuEntry other = ExampleEntry();
    other.Text = u"ランチャ";
    Menus = {other, other};
    ASSERT_TRUE(SaveMenus(u""));
    EXPECT_TRUE(std::filesystem::exists(MenuPath("MenuLauncher.INI")));

    Menus.clear();
    LoadMenus(u"", -1);
    EXPECT_EQ(Menus.size(), 2u);
    LauncherMode = false;
    LoadMenus(u"", -1);
    ASSERT_EQ(Menus.size(), 1u);
    EXPECT_EQ(Menus[0].Text, u"辞書で調べる");
}

// An explicit path replaces the default file name, so Menu.INI is never created.
TEST_F(MenuFileTest, AnyFileNameWorksInEitherMode) {
    std::filesystem::create_directory(data.path() / "User");
    std::u16string spare = folders::FromPath(data.path() / "User" / "Test.Dat");
    Menus = {ExampleEntry()};
    ASSERT_TRUE(SaveMenus(spare));
    EXPECT_FALSE(std::filesystem::exists(MenuPath()));
    Menus.clear();
    LoadMenus(spare, -1);
    EXPECT_EQ(Menus.size(), 1u);
}

TEST_F(MenuFileTest, ASaveReplacesTheFileWholeAndAFailedSaveKeepsTheOldMenu) {
    Menus = {ExampleEntry()};
    ASSERT_TRUE(SaveMenus(u""));
    std::string before = ReadBytes(MenuPath());

    // A reader holding the old file sees it whole: the new menu took its place by a
    // rename instead of being written into it.
    std::ifstream reader(MenuPath(), std::ios::binary);
    Menus.push_back(ExampleEntry());
    ASSERT_TRUE(SaveMenus(u""));
    std::stringstream held;
    held << reader.rdbuf();
    EXPECT_EQ(held.str(), before);
    EXPECT_NE(ReadBytes(MenuPath()), before);

    // A save that cannot be written reports it and leaves the menu on disk alone.
    before = ReadBytes(MenuPath());
    // The folder missing does not exist, so the write fails and the save returns false.
    std::u16string nowhere = folders::FromPath(data.path() / "missing" / "Menu.INI");
    EXPECT_FALSE(SaveMenus(nowhere));
    EXPECT_EQ(ReadBytes(MenuPath()), before);
    // The target name is taken by a directory, so the save fails and leaves that directory as it
    // was.
    std::filesystem::create_directory(data.path() / "Menu.INI.blocked");
    EXPECT_FALSE(SaveMenus(folders::FromPath(data.path() / "Menu.INI.blocked")));
    EXPECT_TRUE(std::filesystem::is_directory(data.path() / "Menu.INI.blocked"));
}

// An entry with an empty key is shown as "-". A missing section in the middle still takes its
// index, which gives the blank entry between the others.
struct DamagedCase {
    const char* name;
    const char* fixture;
    std::string keys;  // keys of the loaded entries, blank-separated; "" for none
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedMenuFile : public MenuFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedMenuFile, LoadsWhatItHolds) {
    // Each fixture is copied under the default file name, so LoadMenus reads it with an empty
    // name.
    std::filesystem::copy_file(DataFile(GetParam().fixture), MenuPath());
    LoadMenus(u"", -1);
    std::string keys;
    for (const auto& e : Menus) {
        if (!keys.empty()) keys.push_back(' ');
        keys.append(e.Key.empty() ? std::string("-") : ToUtf8(e.Key));
    }
    EXPECT_EQ(keys, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    MenuFile, DamagedMenuFile,
    ::testing::Values(
        DamagedCase{"GarbageLines", "menu_garbage_lines.ini", "Context_0000 Context_0001"},
        DamagedCase{"CountLargerThanItsSections", "menu_count_larger_than_sections.ini", "Context_0000 Context_0001"},
        DamagedCase{"NegativeCount", "menu_count_negative.ini", ""},
        DamagedCase{"HugeCount", "menu_count_huge.ini", "Context_0000 Context_0001"},
        DamagedCase{"CountNotANumber", "menu_count_not_a_number.ini", ""},
        DamagedCase{"SectionMissingInTheMiddleKeepsTheIndexes", "menu_section_missing_in_middle.ini",
                    "Context_0000 - Context_0002"},
        DamagedCase{"MissingKeys", "menu_missing_keys.ini", "Context_0000 -"},
        DamagedCase{"EmptyFile", "menu_empty_file.ini", ""},
        DamagedCase{"ValuesCutInDoubleByteCharacters", "menu_values_cut_in_double_byte_characters.ini",
                    "Context_0000 Context_0001"}),
    [](const auto& info) { return std::string(info.param.name); });

// 1023 bytes of value, the last character's two bytes straddling the 1022nd, are read
// whole; a value ending in half a character loads.
TEST_F(MenuFileTest, ALongValueIsReadWholeAndHalfACharacterAtTheEndLoads) {
    // The first entry's text is 1 byte for x plus 511 characters of 2 bytes each, which makes 1023
    // bytes.
    std::filesystem::copy_file(DataFile("menu_values_cut_in_double_byte_characters.ini"), MenuPath());
    LoadMenus(u"", -1);
    ASSERT_EQ(Menus.size(), 2u);
    EXPECT_EQ(Menus[0].Text, u"x" + std::u16string(511, u'あ'));
    EXPECT_EQ(Menus[0].Group, u"G");
    // Only the first three characters are compared, because the text ends in half a character.
    EXPECT_EQ(Menus[1].Text.substr(0, 3), u"end");
}

}  // namespace
}  // namespace kb
