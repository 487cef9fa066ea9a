// The right-click road up to the program's start: a menu is saved, the browser stand-in
// right-clicks one of its entries, runs the entry's script, and the recording program in
// the executable's place shows exactly which arguments arrived. The hand-over file the
// program would write is laid down by the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/CommandLine.h"
#include "engine/Main.h"
#include "engine/MenuFile.h"
#include "engine/MenuSave.h"
#include "engine/Program.h"
#include "engine/Script.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/endtoend/ScopedProgram.h"
#include "tests/endtoend/StandIn.h"
#include "tests/engine/MenuFixture.h"
#include "tests/support/Recorder.h"

namespace kb {
namespace {

using test::EncodeUriComponent;
using test::PageClick;
using test::Record;

// Page data that would pick the entry and the role if it reached the command line as it is.
const std::u16string kSelection = u" \"quoted\" a/b 100% 日本語 /launcher /m 0 ";
// Quotes and '&' in the address must come through the command line unchanged.
const std::u16string kUrl = u"http://example.test/page?a=1&b=\"2\"";
const std::u16string kTitle = u"Title / \"quoted\" 題名";
// Written as the hand-over file's content; it comes back in the "open" records followed by "\r\n"
// (see Open).
const std::u16string kAddress = u"https://search.example/?q=%E6%97%A5 x";

class RightClickRoad : public test::MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        // A blank in the folder name: the script quotes the program's path.
        program_ = dir_.path() / "program folder";
        std::filesystem::create_directories(program_);
        // Both names record their start; DeveloperEditionStartsItsOwnExecutable expects the
        // second.
        for (const char* name : {"Kesbay.exe", "KestrelbayVestrum.exe"}) test::InstallRecorder(program_ / name);
        // ScopedProgram sets the title "Kestrelbay" and the program folder, and puts both back
        // when identity_ is reset in TearDown.
        identity_.emplace(program_);
        DataFolder = folders::FromPath(dir_.path() / "data");
        std::filesystem::create_directories(dir_.path() / "data" / "Script");
        TempFolder = folders::FromPath(dir_.path() / "temp");
        std::filesystem::create_directories(dir_.path() / "temp");
        std::error_code ignored;
        // Removing the current user's registry file keeps state from an earlier test out; the
        // error code absorbs the case where it does not exist.
        std::filesystem::remove(registry::RegistryFile(registry::Root::CurrentUser), ignored);
        // The recording program writes its arguments to program.rec, which ProgramStart reads.
        recording_ = std::make_unique<test::ScopedEnv>("KB_RECORD_FILE", (dir_.path() / "program.rec").c_str());
    }
    // Teardown runs in about the reverse order of SetUp: the environment variable is restored
    // first, then the command line, the program identity and the settings.
    void TearDown() override {
        recording_.reset();
        SetCommandLineText(u"");
        identity_.reset();
        ResetSettingsState();
        MenuModelTest::TearDown();
    }

    void Save() {
        ASSERT_TRUE(SaveMenus(folders::FromPath(dir_.path() / "data" / "Menu.INI")));
    }
    void WriteHandOver(int index, const std::u16string& address) {
        // Four digits: index 0 gives "10000", trimmed to "0000", so the file is Temp_0000.Txt;
        // index 2 gives Temp_0002.Txt. The index must stay below 10000.
        std::string digits = std::to_string(10000 + index).substr(1);
        test::WriteBytes(dir_.path() / "temp" / ("Temp_" + digits + ".Txt"), ToAnsi(address + u"\r\n"));
    }
    // The arguments of the program's last start (its own path first); none when it was
    // not started.
    std::optional<std::vector<std::string>> ProgramStart() const {
        const std::filesystem::path file = dir_.path() / "program.rec";
        // With no record file the program was never started, which is how cases with empty
        // programArguments are checked.
        if (!std::filesystem::exists(file)) return std::nullopt;
        return test::WaitForRecord(file)->argv;
    }
    std::vector<std::string> Started(const char* program, const std::vector<std::u16string>& args) const {
        // The expected argv: the recorder's full path first, then each argument in UTF-8, matching
        // what ProgramStart returns.
        std::vector<std::string> argv = {(program_ / program).string()};
        for (const std::u16string& arg : args) argv.push_back(ToUtf8(arg));
        return argv;
    }

    // The command line as the program reads it when started with `argv`.
    static void ReadAsTheProgram(const std::vector<std::string>& argv) {
        std::vector<const char*> args;
        for (const std::string& arg : argv) args.push_back(arg.c_str());
        // The argument text is rebuilt from argc/argv as the program does, and ReadLauncherSwitch
        // runs before the test checks LauncherMode.
        SetCommandLineText(BuildArgumentText(static_cast<int>(args.size()), args.data()));
        ReadLauncherSwitch();
    }

    static std::vector<Record> Only(const std::vector<Record>& records, const char16_t* kind) {
        std::vector<Record> found;
        // Records are picked by their first field; empty records are skipped so that record[0] is
        // safe.
        for (const Record& record : records)
            if (!record.empty() && record[0] == kind) found.push_back(record);
        return found;
    }

    test::TempDir dir_;
    std::filesystem::path program_;
    std::optional<test::ScopedProgram> identity_;
    std::unique_ptr<test::ScopedEnv> recording_;
};

struct RoadCase {
    const char* name;
    std::u16string style;
    int32_t openMode;
    PageClick click;
    // When it is not empty, an argument list that starts with "/m" gets "/id" and the entry's
    // identity added by the test before the comparison.
    std::vector<std::u16string> programArguments;  // empty: the program is not started
    std::vector<Record> opened;
    std::u16string group = u"任意サイト";
    std::u16string title = u"UTF-8";
};
void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

// Every click carries the same awkward selection, address and title; only the event, the link and
// the modifier keys differ.
PageClick Click(std::string event, std::optional<std::u16string> link = std::nullopt) {
    PageClick click;
    click.event = std::move(event);
    click.selection = kSelection;
    click.url = kUrl;
    click.title = kTitle;
    click.link = std::move(link);
    return click;
}

// The arguments of an entry's start when the clicked element has no link.
std::vector<std::u16string> WithoutLink(const std::string& event) {
    // With no link, the page address goes under /pu and /pl takes the literal "undefined".
    return {u"/m", u"0", u"/ps", EncodeUriComponent(kSelection), u"/pu", EncodeUriComponent(kUrl),
            u"/e", FromUtf8(event), u"/pl", u"undefined", u"/pt", EncodeUriComponent(kTitle)};
}

// With a link there is no /pu; the link goes under /pl and the event is always MenuExtAnchor.
std::vector<std::u16string> WithLink(const std::u16string& link) {
    return {u"/m", u"0", u"/ps", EncodeUriComponent(kSelection), u"/pl", EncodeUriComponent(link),
            u"/e", u"MenuExtAnchor", u"/pt", EncodeUriComponent(kTitle)};
}

Record Open(const char16_t* target) { return {u"open", kAddress + u"\r\n", target}; }

std::vector<RoadCase> RoadCases() {
    PageClick shift = Click("MenuExtTextSelect");
    shift.shift = true;
    PageClick ctrl = Click("MenuExtTextSelect");
    ctrl.ctrl = true;
    PageClick withParent = Click("MenuExtAnchor", u"http://example.test/img.png");
    withParent.parentLink = u"http://example.test/a b?c=%20";
    PageClick emptySelection = Click("MenuExtDefault");
    emptySelection.selection.clear();

    // The last case uses the settings preset, whose start is "/Keyword" with the encoded selection
    // instead of a request.
    return {
        {"SelectionArrivesWholeAsOneValue", u"URL", OpenMode::NewWindow, Click("MenuExtTextSelect"),
         WithoutLink("MenuExtTextSelect"), {Open(u"_blank")}},
        {"ShiftOpensInTheSameWindow", u"URL", OpenMode::NewWindow, shift, WithoutLink("MenuExtTextSelect"),
         {Open(u"_self")}},
        {"SameWindowEntryOpensInTheSameWindow", u"URL", OpenMode::SameWindow, Click("MenuExtTextSelect"),
         WithoutLink("MenuExtTextSelect"), {Open(u"_self")}},
        {"SameWindowEntryWithCtrlOpensANewWindow", u"URL", OpenMode::SameWindow, ctrl,
         WithoutLink("MenuExtTextSelect"), {Open(u"_blank")}},
        {"LinkTakesThePlaceOfThePageAddress", u"URL", OpenMode::NewWindow,
         Click("MenuExtAnchor", u"http://example.test/a b"), WithLink(u"http://example.test/a b"), {Open(u"_blank")}},
        {"ParentElementsLinkWins", u"URL", OpenMode::NewWindow, withParent, WithLink(*withParent.parentLink),
         {Open(u"_blank")}},
        {"EmptySelectionLeavesItsSwitchWithoutValue", u"URL", OpenMode::NewWindow, emptySelection,
         {u"/m", u"0", u"/ps", u"/pu", EncodeUriComponent(kUrl), u"/e", u"MenuExtDefault", u"/pl", u"undefined", u"/pt",
          EncodeUriComponent(kTitle)},
         {Open(u"_blank")}},
        {"ProgramEntryOpensNoWindow", u"EXE", OpenMode::Firefox, Click("MenuExtTextSelect"),
         WithoutLink("MenuExtTextSelect"), {}},
        {"NotOfferedOnAnImage", u"URL", OpenMode::NewWindow, Click("MenuExtImage"), {}, {}},
        {"OwnSettingsPresetOpensTheEditorWithTheSelection", u"URL", OpenMode::NewWindow, Click("MenuExtTextSelect"),
         {u"/Keyword", EncodeUriComponent(kSelection)}, {}, u"ターンホロウ", u"Kestrelbayの設定をする"},
    };
}

class RightClickOnEntry : public RightClickRoad, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(RightClickOnEntry, StartsTheProgramWithThePageDataIntact) {
    const RoadCase& c = GetParam();
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    Menus[0].Group = c.group;
    Menus[0].Title = c.title;
    Menus[0].Style = c.style;
    Menus[0].OpenMode = c.openMode;
    // Image is not among these bits, which is why the MenuExtImage case expects "offered" to be
    // "no" and no start.
    Menus[0].Context = ContextBit::Normal | ContextBit::TextSelect | ContextBit::Anchor;
    Save();
    // Index 0 matches the "/m 0" the entry is started with, so the "open" record carries kAddress.
    WriteHandOver(0, kAddress);

    int exitCode = -1;
    const std::vector<Record> records = test::RightClick(u"Search", c.click, &exitCode);

    ASSERT_EQ(exitCode, 0);
    ASSERT_FALSE(records.empty());
    const bool offered = c.click.event != "MenuExtImage";
    EXPECT_EQ(records[0], (Record{u"offered", offered ? u"yes" : u"no"}));
    if (c.programArguments.empty()) {
        EXPECT_FALSE(ProgramStart());
        EXPECT_TRUE(Only(records, u"run").empty());
    } else {
        // A request's start names the entry by its identity too, right after its number.
        std::vector<std::u16string> arguments = c.programArguments;
        // For example {"/m","0","/ps",…} becomes {"/m","0","/id",<identity>,"/ps",…}; the
        // "/Keyword" case does not start with "/m" and is left as it is.
        if (arguments.front() == u"/m") arguments.insert(arguments.begin() + 2, {u"/id", EntryIdentity(Menus[0])});
        EXPECT_EQ(ProgramStart(), Started("Kesbay.exe", arguments));
        const std::vector<Record> runs = Only(records, u"run");
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0][1], u"0");  // its exit status

        // The program reads every page value back whole, and nothing in them picks the role.
        ReadAsTheProgram(*ProgramStart());
        EXPECT_FALSE(LauncherMode);
        if (c.group == u"ターンホロウ") {
            EXPECT_EQ(PercentDecodeUtf8(GetCommandOption(u"/keyword")), c.click.selection);
        } else {
            // A parent's link takes precedence over the element's own; with either link present,
            // the page URL is expected to arrive empty.
            const std::optional<std::u16string> link = c.click.parentLink ? c.click.parentLink : c.click.link;
            // ReadRequestValues is expected to return 0 before the Arg values are compared.
            EXPECT_EQ(ReadRequestValues(), 0);
            EXPECT_EQ(ArgIdentity, EntryIdentity(Menus[0]));
            EXPECT_EQ(ArgSelection, c.click.selection);
            EXPECT_EQ(ArgPageUrl, link ? u"" : c.click.url);
            EXPECT_EQ(ArgLink, link.value_or(u"undefined"));
            EXPECT_EQ(ArgTitle, c.click.title);
            EXPECT_EQ(ArgEvent, FromUtf8(c.click.event));
        }
    }
    EXPECT_EQ(Only(records, u"open"), c.opened);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, RightClickOnEntry, ::testing::ValuesIn(RoadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RightClickRoad, BatchGroupRunsEachMemberInTurnInNewWindows) {
    AddRoot();
    TreeNode* group = AddNode(u"Batch_0000", u"Both");
    AddNode(u"Context_0001", u"First", group);
    AddNode(u"Context_0002", u"Second", group);
    Menus[0].Context = ContextBit::TextSelect;
    Menus[1].OpenMode = OpenMode::SameWindow;  // members always open in new windows
    Save();
    // Members are numbered 1 and 2 in their starts (see the "/m" checks below), so each gets its
    // own hand-over file with a distinct address.
    WriteHandOver(1, u"http://one.example/");
    WriteHandOver(2, u"http://two.example/");

    const std::vector<Record> records = test::RightClick(u"Both", Click("MenuExtTextSelect"));

    // Each start as the stand-in made it (status, program, arguments); the recording
    // program shows the last one.
    const std::vector<Record> runs = Only(records, u"run");
    ASSERT_EQ(runs.size(), 2u);
    // Fields 1 to 4 of a run record: exit status, program path, "/m" and the member's number.
    EXPECT_EQ(Record(runs[0].begin() + 1, runs[0].begin() + 5),
              (Record{u"0", folders::FromPath(program_ / "Kesbay.exe"), u"/m", u"1"}));
    EXPECT_EQ(Record(runs[1].begin() + 1, runs[1].begin() + 5),
              (Record{u"0", folders::FromPath(program_ / "Kesbay.exe"), u"/m", u"2"}));
    ASSERT_TRUE(ProgramStart());
    // at(0) is the path and at(1) is "/m", so at(2) is the number, and "2" shows that the second
    // member started last.
    EXPECT_EQ(ProgramStart()->at(2), "2");
    EXPECT_EQ(Only(records, u"open"), (std::vector<Record>{{u"open", u"http://one.example/\r\n", u"_blank"},
                                                           {u"open", u"http://two.example/\r\n", u"_blank"}}));
}

TEST_F(RightClickRoad, DeveloperEditionStartsItsOwnExecutable) {
    // This replaces the title ScopedProgram set in SetUp; the title is put back when identity_ is
    // reset in TearDown.
    app::SetTitle(u"Kestrelbay Vestrum");
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    Menus[0].Style = u"EXE";
    Menus[0].Context = ContextBit::Normal;
    Save();

    test::RightClick(u"Search", Click("MenuExtDefault"));

    ASSERT_TRUE(ProgramStart());
    EXPECT_EQ(ProgramStart()->at(0), (program_ / "KestrelbayVestrum.exe").string());
}

}  // namespace
}  // namespace kb
