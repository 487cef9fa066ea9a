/*
 * Checks the writer of menu scripts and the reader of the starts they contain. WriteMenuScript
 * uses the global Menus, DataFolder, TempFolder and the app's title and program folder. It writes
 * Script/Script_NNN.htm under DataFolder and returns its path, and the file is compared byte for
 * byte with a fixture. ScriptStarts parses script text back into starts, which are checked against
 * EntryIdentity and BatchPlaceText. These are process-wide globals, so each test sets them before
 * the call and clears or restores them afterwards; that way no case sees another's menus or
 * settings.
 */
#include "engine/Script.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

// Text is assigned from title before title is moved into Title; swapping those two lines would
// leave Text empty. The open mode defaults to a new window.
MenuEntry Entry(std::u16string key, std::u16string group, std::u16string title, std::u16string style,
                int32_t openMode = OpenMode::NewWindow) {
    MenuEntry entry;
    entry.Text = title;
    entry.Key = std::move(key);
    entry.Group = std::move(group);
    entry.Title = std::move(title);
    entry.Style = std::move(style);
    entry.OpenMode = openMode;
    return entry;
}

// Builds a batch group: each pair puts its digit string in that Parameter slot and sets the slot's
// FlagUse, and slots not listed stay unset.
MenuEntry Group(std::u16string key, std::vector<std::pair<int, std::u16string>> slots) {
    MenuEntry group = Entry(std::move(key), u"SYSTEM", u"BatchGroup", u"BAT");
    for (auto& [slot, digits] : slots) {
        group.Parameter[slot] = digits;
        group.FlagUse[slot] = true;
    }
    return group;
}

// One file-writing case: the menus to install, the index of the entry to write, and the fixture
// holding the expected bytes.
struct ScriptCase {
    const char* name;
    std::vector<MenuEntry> menus;
    int16_t index;
    const char* fixture;
    bool developerEdition = false;
    std::u16string programFolder = u"/opt/kestrelbay";
    std::u16string tempFolder = u"/run/user/1000/Kestrelbay";
};
// Lets gtest print a failing case by its name rather than as the raw bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

std::vector<ScriptCase> Cases() {
    std::vector<ScriptCase> cases;
    {
        // Seven filler URL entries keyed Context_0100 to Context_0106 push the tested entry to
        // index 7, so the file must be named Script_007.htm.
        ScriptCase c{"UrlEntrySevenOpeningInTheSameWindow", {}, 7, "script_url_entry7_same_window.htm"};
        for (int i = 0; i < 7; ++i) c.menus.push_back(Entry(u"Context_010" + std::u16string(1, u'0' + i), u"g", u"t", u"URL"));
        c.menus.push_back(Entry(u"Context_0000", u"グーグル", u"ウェブ検索", u"URL", OpenMode::SameWindow));
        cases.push_back(c);
    }
    // Only entry 2 is written; entries 0 and 1 are there just to give it that index.
    cases.push_back({"ProgramEntryReadsNoHandOverFile",
                     {Entry(u"Context_0000", u"g", u"t", u"URL"), Entry(u"Context_0001", u"g", u"t", u"URL"),
                      Entry(u"Context_0002", u"ローカル", u"指定ファイル実行", u"EXE", OpenMode::Firefox)},
                     2,
                     "script_exe_entry.htm"});
    // Slot 1 names an entry that is gone: it runs nothing.
    cases.push_back({"BatchGroupRunsItsMembersInSlotOrderAlwaysInNewWindows",
                     {Group(u"Batch_0005", {{0, u"0003"}, {1, u"0042"}, {3, u"0001"}}),
                      Entry(u"Context_0001", u"ローカル", u"指定ファイル実行", u"EXE"),
                      Entry(u"Context_0002", u"g", u"not a member", u"URL"),
                      Entry(u"Context_0003", u"g", u"t", u"URL", OpenMode::SameWindow)},
                     0,
                     "script_batch_members_in_slots_0_and_3.htm"});
    cases.push_back({"OwnSettingsPresetOpensTheEditorWithTheSelection",
                     {Entry(u"Context_0000", u"ターンホロウ", u"Kestrelbayの設定をする", u"URL")},
                     0,
                     "script_own_settings_preset.htm"});
    // The trailing true switches the app title to the developer edition's for this case only.
    cases.push_back({"DeveloperEditionStartsItsOwnExecutable",
                     {Group(u"Batch_0000", {{0, u"0001"}, {1, u"0002"}}),
                      Entry(u"Context_0001", u"ターンホロウ", u"Kestrelbayランチャで開く", u"URL"),
                      Entry(u"Context_0002", u"g", u"t", u"URL", OpenMode::SameWindow)},
                     0,
                     "script_developer_edition_batch_with_launcher_preset.htm",
                     true});
    // Group and title hold markup and an entity, and the folders hold quotes, a backslash, an
    // apostrophe, non-ASCII text and a closing script tag; the fixture holds how each must appear
    // in the written file.
    cases.push_back({"FoldersAndTitleCannotBreakOutOfTheirPlaces",
                     {Entry(u"Context_0000", u"<b>&amp;", u"a>b", u"URL")},
                     0,
                     "script_folders_and_title_escaped.htm",
                     false,
                     u"/home/ann/Café \"K\\B</script>",
                     u"/tmp/ann's \"tmp\"/ケ/Kestrelbay"});
    return cases;
}

class MenuScript : public ::testing::TestWithParam<ScriptCase> {
protected:
    // Saves the app title and program folder so TearDown can put them back, and creates the Script
    // folder that the writer writes into.
    void SetUp() override {
        savedTitle_ = app::Title();
        savedFolder_ = app::ProgramFolder();
        DataFolder = folders::FromPath(dir_.path());
        std::filesystem::create_directories(dir_.path() / "Script");
    }
    // Restores or clears every global the test set, so cases run in any order see fresh state.
    void TearDown() override {
        app::SetTitle(savedTitle_);
        app::SetProgramFolder(savedFolder_);
        Menus.clear();
        ResetProgramState();
        ResetSettingsState();
    }
    // The temporary directory lives as long as the fixture and is created before SetUp runs.
    test::TempDir dir_;
    std::u16string savedTitle_;
    std::filesystem::path savedFolder_;
};

TEST_P(MenuScript, WritesTheFileByteForByte) {
    const ScriptCase& c = GetParam();
    Menus = c.menus;
    app::SetTitle(c.developerEdition ? u"Kestrelbay Vestrum" : u"Kestrelbay");
    app::SetProgramFolder(folders::ToPath(c.programFolder));
    TempFolder = c.tempFolder;

    const std::u16string path = WriteMenuScript(c.index);

    // Zero-pads the index to three digits: for index 7, to_string(1007) is "1007" and substr(1)
    // gives "007". This holds for indexes 0 to 999.
    std::string digits = std::to_string(1000 + c.index).substr(1);
    // The ASCII digits widen one char to one char16_t each.
    EXPECT_EQ(path, DataFolder + u"/Script/Script_" + std::u16string(digits.begin(), digits.end()) + u".htm");
    const std::string written = test::ReadBytes(folders::ToPath(path));
    const std::string expected = test::ReadBytes(test::DataFile(c.fixture));
    // An empty fixture means it could not be read; stopping here keeps an empty written file from
    // matching it.
    ASSERT_FALSE(expected.empty()) << c.fixture;
    // Compared as bytes; shown as text when they differ.
    EXPECT_EQ(written, expected) << ToUtf8(FromAnsi(written));
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Script, MenuScript, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The starts a script makes, read back from what the writer wrote: each member's entry by
// number and identity, in the group's order, its place among the starts given; the editor
// the program's own presets start counts as a start of its own.
TEST(MenuScriptStarts, ReadBackWhatTheWriterWrites) {
    // Slots 0, 1, 2 and 4 name entries 1, 2, 3 and 3; entry 2 carries one of the program's own
    // presets, and entry 3 is named twice.
    Menus = {Group(u"Batch_0000", {{0, u"0001"}, {1, u"0002"}, {2, u"0003"}, {4, u"0003"}}),
             Entry(u"Context_0001", u"g", u"t", u"URL"),
             Entry(u"Context_0002", u"ターンホロウ", u"Kestrelbayの設定をする", u"URL"),
             Entry(u"Context_0003", u"ローカル", u"指定ファイル実行", u"EXE"),
             Entry(u"Context_0004", u"g", u"t", u"URL")};
    const std::u16string group = EntryIdentity(Menus[0]);
    // Builds the expected start for Menus[number] as a group member at the given place.
    auto member = [&](uint16_t number, uint16_t place) {
        return ScriptStart{false, number, ToUtf8(EntryIdentity(Menus[number])), ToUtf8(BatchPlaceText({group, place}))};
    };
    // Traced: slot 0 gives entry 1 at place 0, and slot 1's preset gives an editor start with no
    // number or identity. Slot 2 gives entry 3 at place 2, and slot 4 gives entry 3 again at place
    // 3. So a place counts the starts given, not slot numbers, and a repeated member is kept.
    EXPECT_EQ(ScriptStarts(ToAnsi(MenuScriptText(0))),
              (std::vector<ScriptStart>{member(1, 0), ScriptStart{true, 0, "", ""}, member(3, 2), member(3, 3)}));
    // A plain entry gives one start with its identity and an empty place.
    EXPECT_EQ(ScriptStarts(ToAnsi(MenuScriptText(4))),
              (std::vector<ScriptStart>{{false, 4, ToUtf8(EntryIdentity(Menus[4])), ""}}));
    // A place round-trips through its text even when it lies past the group's slots.
    EXPECT_EQ(ReadBatchPlace(BatchPlaceText({group, 17})), (BatchPlace{group, 17}));
    // Menus is global, and leaving it filled would leak into later tests.
    Menus.clear();
}

// Names and keys that differ anywhere give entries of their own.
TEST(MenuScriptStarts, AnEntrysIdentityIsItsNameAndKey) {
    const MenuEntry entry = Entry(u"Context_0003", u"g", u"Search", u"URL");
    MenuEntry edited = entry;
    // Changing Parameter and Group leaves the identity unchanged.
    edited.Parameter[0] = u"http://edited.example/";
    edited.Group = u"other";
    EXPECT_EQ(EntryIdentity(edited), EntryIdentity(entry));
    // Each pair changes text or key: a trailing space, another key, an empty text, and "SearchC"
    // with "ontext_0003". That last pair joins to the same string as the original, so the identity
    // cannot be just the joined text.
    for (auto [text, key] : {std::pair{u"Search ", u"Context_0003"},
                             {u"Search", u"Context_0004"},
                             {u"SearchC", u"ontext_0003"},
                             {u"", u"Context_0003"}}) {
        MenuEntry other = entry;
        other.Text = text;
        other.Key = key;
        EXPECT_NE(EntryIdentity(other), EntryIdentity(entry)) << ToUtf8(text) << " " << ToUtf8(key);
    }
    // The identity is 16 characters long whatever the lengths of text and key.
    EXPECT_EQ(EntryIdentity(entry).size(), 16u);
}

// Scripts of an earlier build, and text that only looks like one, give their numbers as they
// stand; what is no start gives none.
struct StartsCase {
    const char* name;
    std::string script;
    std::vector<uint16_t> numbers;  // the request starts' numbers; editor starts as 1000
};
void PrintTo(const StartsCase& c, std::ostream* os) { *os << c.name; }

class EarlierScriptStarts : public ::testing::TestWithParam<StartsCase> {};

// Scripts parsed here carry no identities, so every start must have an empty one.
TEST_P(EarlierScriptStarts, GiveTheirNumbersInOrder) {
    std::vector<uint16_t> numbers;
    for (const ScriptStart& start : ScriptStarts(GetParam().script)) {
        // Editor starts have no number of their own, so they are recorded as 1000 to fit in the
        // expected list.
        numbers.push_back(start.editor ? 1000 : start.number);
        EXPECT_TRUE(start.identity.empty());
    }
    EXPECT_EQ(numbers, GetParam().numbers);
}

// Traced: the two consecutive "/m 3" lines give a single 3, "/Keyword" gives an editor start and
// "/m 1" gives 1. "/m x", "/m 70000" (above 65535), "/m -1" and "/mm 2" give nothing, and a
// trailing "/m" without a number is dropped.
INSTANTIATE_TEST_SUITE_P(
    Script, EarlierScriptStarts,
    ::testing::Values(StartsCase{"ABodysTwoLinesAreOneStart",
                                 " WshShell.Run(\"\\\"\" + p + \"/Kesbay.exe\\\" /m 3 /ps \" + x,0,1);\r\n"
                                 " WshShell.Run(\"\\\"\" + p + \"/Kesbay.exe\\\" /m 3 /ps \" + y,0,1);\r\n"
                                 " WshShell.Run(\"\\\"\" + p + \"/Kesbay.exe\\\" /Keyword \" + z,0,1);\r\n"
                                 " WshShell.Run(\"\\\"\" + p + \"/Kesbay.exe\\\" /m 1 /ps \" + x,0,1);\r\n",
                                 {3, 1000, 1}},
                      StartsCase{"HandMadeLines", "x /m 0 /ps\r\nx /m 1 /ps\r\n", {0, 1}},
                      StartsCase{"SwitchesRunTogether", "/m 1 /m 2 /m 1 /m 2 ", {1, 2, 1, 2}},
                      StartsCase{"NoNumberOrOneTooLarge", "/m x /m 70000 /m -1 /mm 2 /m 5", {5}},
                      StartsCase{"NothingAtTheEnd", "/m 4 /m", {4}}, StartsCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuScriptFile, ASecondWriteReplacesTheOldFileWhole) {
    test::TempDir dir;
    DataFolder = folders::FromPath(dir.path());
    std::filesystem::create_directories(dir.path() / "Script");
    // Fills the target with 10000 'x' bytes first, far longer than the script written over it.
    test::WriteBytes(dir.path() / "Script" / "Script_000.htm", std::string(10000, 'x'));
    Menus = {Entry(u"Context_0000", u"ターンホロウ", u"Kestrelbayの設定をする", u"URL")};

    WriteMenuScript(0);

    const std::string written = test::ReadBytes(dir.path() / "Script" / "Script_000.htm");
    // 'x' plus 20 more is a run of 21, and none may remain: the old bytes were truncated, not just
    // overwritten at the front.
    EXPECT_EQ(written.find('x' + std::string(20, 'x')), std::string::npos);
    EXPECT_TRUE(written.ends_with("</script>\r\n"));
    Menus.clear();
    ResetSettingsState();
}

TEST(MenuScriptFile, AFileThatCannotBeWrittenIsReported) {
    test::TempDir dir;
    // DataFolder points to a folder that does not exist, so the file cannot be opened.
    DataFolder = folders::FromPath(dir.path() / "no Script folder here");
    Menus = {Entry(u"Context_0000", u"g", u"t", u"URL")};
    // Prompts are cleared first so that only this write's prompt is counted.
    test::Prompts().Clear();

    // The path is returned even when the write fails.
    EXPECT_EQ(WriteMenuScript(0), DataFolder + u"/Script/Script_000.htm");

    // The failure shows exactly one prompt, and the writer does not create the missing folder.
    EXPECT_EQ(test::Prompts().Shown().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no Script folder here"));
    test::Prompts().Clear();
    Menus.clear();
    ResetSettingsState();
}

}  // namespace
}  // namespace kb
