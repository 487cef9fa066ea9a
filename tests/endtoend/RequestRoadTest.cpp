// The whole right-click road with the real executable: a saved menu, the browser stand-in
// right-clicking an entry, the script starting the program, the request writing its
// hand-over file, and the address the script then opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/IeMenuEdit.h"
#include "engine/MenuSession.h"
#include "engine/Request.h"
#include "engine/Script.h"
#include "platform/CodePage.h"
#include "platform/SafeFile.h"
#include "platform/WriteSteps.h"
#include "tests/endtoend/RequestRoadFixture.h"
#include "tests/endtoend/RequestRun.h"
#include "tests/support/Recorder.h"

namespace kb {
namespace {

using test::PageClick;
using test::Record;

class RequestRoad : public test::RequestRoadFixture {
protected:
    // Alpha, Group (Gamma, Kappa) and Zeta saved; then Alpha removed, in a save whose first
    // rename after the menu file's fails: the menu file is the new one (its numbers moved up by
    // one) while the registration and the scripts stay the old, and the journal stays.
    static void AlphaGroupZetaSavedThenAlphaRemovedInAFailedSave() {
        AddRoot();
        AddNode(u"Context_0000", u"Alpha");
        TreeNode* group = AddNode(u"Batch_0001", u"Group");
        AddNode(u"Context_0002", u"Gamma", group);
        AddNode(u"Context_0003", u"Kappa", group);
        AddNode(u"Context_0004", u"Zeta");
        Menus[1].Group = u"SYSTEM";
        Menus[1].Title = u"BatchGroup";
        Menus[1].Context = ContextBit::TextSelect;
        MakeTemplate(Menus[0], u"UTF-8", u"http://alpha.example/?q=");
        MakeTemplate(Menus[2], u"UTF-8", u"http://gamma.example/?q=");
        MakeTemplate(Menus[3], u"UTF-8", u"http://kappa.example/?q=");
        MakeTemplate(Menus[4], u"UTF-8", u"http://zeta.example/?q=");
        ASSERT_TRUE(SaveMenus(u""));
        RemoveMenu(nullptr, 0);
        const std::string menuFile = folders::ToPath(MenuFileName()).string();
        write_steps::Watch([&](const write_steps::Done& done) {
            if (done.kind == write_steps::Kind::Rename && done.to == menuFile)
                write_steps::Arm(1, write_steps::Fault::Fail, EIO);
        });
        EXPECT_FALSE(SaveMenus(u""));
        write_steps::Watch(nullptr);
        write_steps::Disarm();
        ASSERT_TRUE(std::filesystem::exists(SaveJournal()));
    }

    // An any-site entry: the page value between the two halves of the address.
    static void MakeTemplate(MenuEntry& entry, const std::u16string& title, const std::u16string& head) {
        entry.Group = u"任意サイト";
        entry.Title = title;
        entry.Parameter[0] = head;
        entry.Parameter[2] = u"&src=kb";
        entry.FlagUse[0] = entry.FlagUse[1] = entry.FlagUse[2] = true;
        entry.InsertPosition = 1;
        entry.Context = ContextBit::Normal | ContextBit::TextSelect | ContextBit::Anchor | ContextBit::Unknown;
        entry.Style = u"URL";
    }
};

// The exit status of the request the script started, as the stand-in recorded it.
std::u16string RequestStatus(const std::vector<Record>& records) {
    for (const Record& r : records)
        if (r.size() > 1 && r[0] == u"run") return r[1];
    return u"not run";
}

// Whether the script opened nothing but empty addresses.
bool OpenedNothing(const std::vector<Record>& records) {
    for (const Record& r : records)
        if (r.size() > 1 && r[0] == u"open" && !r[1].empty()) return false;
    return true;
}

PageClick Selecting(std::u16string text) {
    PageClick click;
    click.event = "MenuExtTextSelect";
    click.selection = std::move(text);
    click.url = u"http://page.example/";
    click.title = u"題名";
    return click;
}

TEST_F(RequestRoad, ASelectionOpensTheEntrysAddress) {
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    MakeTemplate(Menus[0], u"UTF-8", u"http://s.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));

    int exitCode = -1;
    auto records = test::RightClick(u"Search", Selecting(u"日本 \"x\" /launcher /m 0"), &exitCode);
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(Opened(records),
              (std::vector<Record>{{u"open",
                                    u"http://s.example/?q=%E6%97%A5%E6%9C%AC+%22x%22+%2Flauncher+%2Fm+0&src=kb\r\n",
                                    u"_blank"}}));
}

TEST_F(RequestRoad, ABatchGroupOpensEachMembersAddress) {
    AddRoot();
    TreeNode* group = AddNode(u"Batch_0000", u"Both");
    AddNode(u"Context_0001", u"UTF", group);
    AddNode(u"Context_0002", u"EUC", group);
    Menus[0].Group = u"SYSTEM";
    Menus[0].Title = u"BatchGroup";
    Menus[0].Context = ContextBit::TextSelect;
    MakeTemplate(Menus[1], u"UTF-8", u"http://u.example/?q=");
    MakeTemplate(Menus[2], u"EUC", u"http://e.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));

    auto records = test::RightClick(u"Both", Selecting(u"日本"));
    EXPECT_EQ(Opened(records), (std::vector<Record>{{u"open", u"http://u.example/?q=%E6%97%A5%E6%9C%AC&src=kb\r\n", u"_blank"},
                                                    {u"open", u"http://e.example/?q=%C6%FC%CB%DC&src=kb\r\n", u"_blank"}}));
}

TEST_F(RequestRoad, AnUnknownContextFollowsThePresetsPrecedence) {
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    MakeTemplate(Menus[0], u"UTF-8", u"http://s.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));

    // The templates prefer the selection, then the link.
    PageClick click = Selecting(u"");
    click.event = "MenuExtUnknown";
    click.link = u"http://l.example/a b";
    auto records = test::RightClick(u"Search", click);
    EXPECT_EQ(Opened(records),
              (std::vector<Record>{{u"open", u"http://s.example/?q=http%3A%2F%2Fl.example%2Fa+b&src=kb\r\n", u"_blank"}}));
}

// A menu file that is there but cannot be read: the request says so, serves no entry and
// ends with a failure, whatever stands in the file's place.
struct UnreadableCase {
    const char* name;
    void (*plant)(const std::filesystem::path&);
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableMenuFile : public RequestRoad, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableMenuFile, IsToldAndNothingOpens) {
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    MakeTemplate(Menus[0], u"UTF-8", u"http://s.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));
    const std::filesystem::path file = folders::ToPath(MenuFileName());
    std::filesystem::remove(file);
    GetParam().plant(file);

    test::ExpectedBox told({ToUtf8(u"メニューファイル ") + file.string() + ToUtf8(u" を読み込めない")});
    const std::vector<Record> records = test::RightClick(u"Search", Selecting(u"a"));
    EXPECT_EQ(RequestStatus(records), u"1");
    EXPECT_TRUE(OpenedNothing(records));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file))) << "left where it is";
    std::filesystem::remove_all(file);
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, UnreadableMenuFile,
    ::testing::Values(
        UnreadableCase{"OneByteOverTheLimit",
                       [](const std::filesystem::path& file) {
                           test::WriteBytes(file, "[SYSTEM]\r\nCOUNT=1\r\n");
                           std::filesystem::resize_file(file, kReadLimitBytes + 1);  // sparse
                       }},
        UnreadableCase{"Folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
        UnreadableCase{"Fifo", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        UnreadableCase{
            "LinkToItself",
            [](const std::filesystem::path& file) { std::filesystem::create_symlink(file.filename(), file); }}),
    [](const auto& info) { return std::string(info.param.name); });

// No menu file at all is no menu: the entry a script names is gone with it, and the click
// says so; a line of an earlier build, which names only a number, gets nothing and nothing
// is said.
TEST_F(RequestRoad, WithoutAMenuFileTheRequestServesNothing) {
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    MakeTemplate(Menus[0], u"UTF-8", u"http://s.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));
    std::filesystem::remove(folders::ToPath(MenuFileName()));
    {
        test::ExpectedBox told({ToUtf8(u"メニューが変更されたため、選ばれた項目を実行しません。")});
        const std::vector<Record> records = test::RightClick(u"Search", Selecting(u"a"));
        EXPECT_EQ(RequestStatus(records), u"1");
        EXPECT_TRUE(OpenedNothing(records));
        EXPECT_EQ(told.Times(), 1);
    }
    const std::string program = (std::filesystem::path(KB_BUILD_DIR) / "Kesbay.exe").string();
    const test::Outcome earlier = test::RunChecked({program, "/m", "0", "/e", "MenuExtTextSelect", "/ps", "a"},
                                                   "an earlier build's line", std::chrono::seconds(20));
    EXPECT_EQ(earlier.status, 0);
    EXPECT_EQ(test::ReadBytes(folders::ToPath(HandOverFileName(0))), "\r\n");
}

// After a save cut short, the menu file and some scripts may be the new menu while the
// registration is the old: the script of a clicked entry may run another's number. While
// the mark says so, no entry is served until the editor saves the menu once.
TEST_F(RequestRoad, WhileTheRegistrationIsOutOfStepNoEntryIsServedUntilASave) {
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    MakeTemplate(Menus[0], u"UTF-8", u"http://s.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));
    test::WriteBytes(OutOfStepMarker(), "");
    {
        test::ExpectedBox told({ToUtf8(u"右クリックメニューの登録がメニューファイルと合っていません。"),
                                ToUtf8(u"メニューを一度保存してください。")});
        const std::vector<Record> records = test::RightClick(u"Search", Selecting(u"a"));
        EXPECT_EQ(RequestStatus(records), u"1");
        EXPECT_TRUE(OpenedNothing(records));
        EXPECT_TRUE(std::filesystem::exists(OutOfStepMarker())) << "only a save takes it away";
    }
    ASSERT_TRUE(SaveMenus(u""));
    ExpectOpened(u"Search", Selecting(u"a"), u"http://s.example/?q=a&src=kb");
}

// A request on a data root that cannot be written (mounted read-only): whether or not an
// earlier hand-over file lies there, it says why in words at its start, before it could start
// anything, opens nothing and fails. Needs a mount namespace of its own; skipped where none
// can be made.
TEST_F(RequestRoad, OnAReadOnlyRootTheRequestSaysWhyAndFails) {
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    MakeTemplate(Menus[0], u"UTF-8", u"http://s.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));
    const std::string root = test::TestRoot().string();
    const std::string program = (std::filesystem::path(KB_BUILD_DIR) / "Kesbay.exe").string();
    auto readOnly = [&](const std::string& then) {
        return test::RunChecked({"unshare", "-m", "sh", "-c",
                                 "mount --make-rprivate / && mount --bind \"$0\" \"$0\" && "
                                 "mount -o remount,bind,ro \"$0\" && " +
                                     then,
                                 root, program},
                                "a request on a read-only root", std::chrono::seconds(20));
    };
    if (readOnly("true").status != 0) GTEST_SKIP() << "no mount namespace here";
    const std::filesystem::path handOver = folders::ToPath(HandOverFileName(0));
    for (const bool earlierFile : {false, true}) {
        SCOPED_TRACE(earlierFile ? "an earlier hand-over file lies there" : "no hand-over file");
        std::filesystem::remove(handOver);
        if (earlierFile) test::WriteBytes(handOver, "http://old.example/\r\n");
        test::ExpectedBox told(
            {handOver.string(), ToUtf8(earlierFile ? u"削除できない" : u"書き込めない"), "(Read-only file system)"});
        const test::Outcome outcome = readOnly("exec \"$1\" /m 0 /e MenuExtTextSelect /ps a");
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(test::PrintedBoxes(outcome.errors).size(), 1u) << outcome.errors;
    }
}

// The folder of the system's code page converters; "" where none is found.
std::string ConvertersFolder() {
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/gconv", "/usr/lib/gconv", "/usr/lib64/gconv"})
        if (std::filesystem::exists(std::string(folder) + "/gconv-modules")) return folder;
    return {};
}

// Runs the shell command `then` ("$1" the built program) in a mount namespace of its own
// where the folder `converters` is hidden; `then` is "true" to learn whether one can be made.
test::Outcome WithoutConverters(const std::string& converters, const std::string& then) {
    const std::string program = (std::filesystem::path(KB_BUILD_DIR) / "Kesbay.exe").string();
    return test::RunChecked({"unshare", "-m", "sh", "-c",
                             "mount --make-rprivate / && mount -t tmpfs none \"$0\" && " + then, converters, program},
                            "a start without the code page converters", std::chrono::seconds(20));
}

// Without the system's code page converters (their folder hidden), neither a request nor the
// editor starts: either would read every name beyond ASCII as nothing, and the editor would
// drop every entry as unnamed and save over them. Each says why in words (not the error's
// text, which speaks of an argument) and changes nothing. Needs a mount namespace of its own;
// skipped where none can be made.
TEST_F(RequestRoad, WithoutTheCodePageConvertersNothingStartsAndNothingChanges) {
    AddRoot();
    AddNode(u"Context_0000", u"検索");
    MakeTemplate(Menus[0], u"UTF-8", u"http://s.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));
    const std::string converters = ConvertersFolder();
    if (converters.empty()) GTEST_SKIP() << "no conversion modules where this test looks";
    if (WithoutConverters(converters, "true").status != 0) GTEST_SKIP() << "no mount namespace here";
    const std::string menuFile = test::ReadBytes(folders::ToPath(MenuFileName()));
    const std::string registryFile = test::ReadBytes(registry::RegistryFile(registry::Root::CurrentUser));
    for (const char* start : {"exec \"$1\" /m 0 /e MenuExtTextSelect /ps a", "exec \"$1\""}) {
        SCOPED_TRACE(start);
        test::ExpectedBox told({ToUtf8(u"文字コード CP932 の変換を使えないため"),
                                ToUtf8(u"CP932 の変換モジュール (glibc の gconv) がないか、開けません")});
        const test::Outcome outcome = WithoutConverters(converters, start);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(test::PrintedBoxes(outcome.errors).size(), 1u) << outcome.errors;
        EXPECT_EQ(outcome.errors.find("Invalid argument"), std::string::npos) << outcome.errors;
        EXPECT_EQ(test::ReadBytes(folders::ToPath(MenuFileName())), menuFile);
        EXPECT_EQ(test::ReadBytes(registry::RegistryFile(registry::Root::CurrentUser)), registryFile);
    }
}

// Every way a request ends before it serves leaves its script an empty hand-over file where
// the file held the previous click's address: a start the environment or the system keeps
// from being made as well as an entry its start refuses. One box says why, and the status
// is 1.
struct EarlyEndStart {
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;  // nothing: unset
    bool convertersHidden = false;
};
struct EarlyEndCase {
    const char* name;
    int entry;             // the number the click starts: 0 "Search", 1 the group "Group"
    const char16_t* told;  // part of the box
    // Readies the row's cause with `dir` for its folders; the hand-over file the click's
    // script reads.
    std::filesystem::path (*arrange)(const std::filesystem::path& dir, EarlyEndStart& start);
};
void PrintTo(const EarlyEndCase& c, std::ostream* os) { *os << c.name; }

class EarlyEnd : public RequestRoad, public ::testing::WithParamInterface<EarlyEndCase> {};

TEST_P(EarlyEnd, LeavesTheScriptAnEmptyHandOverFile) {
    const EarlyEndCase& c = GetParam();
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    TreeNode* group = AddNode(u"Batch_0001", u"Group");
    AddNode(u"Context_0002", u"Gamma", group);
    MakeTemplate(Menus[0], u"UTF-8", u"http://s.example/?q=");
    Menus[1].Group = u"SYSTEM";
    Menus[1].Title = u"BatchGroup";
    MakeTemplate(Menus[2], u"UTF-8", u"http://gamma.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));
    test::TempDir dir;
    EarlyEndStart start;
    const std::filesystem::path handOver = c.arrange(dir.path(), start);
    test::WriteBytes(handOver, "http://s.example/?q=first&src=kb\r\n");
    const std::string converters = ConvertersFolder();
    if (start.convertersHidden && converters.empty()) GTEST_SKIP() << "no conversion modules where this test looks";
    if (start.convertersHidden && WithoutConverters(converters, "true").status != 0)
        GTEST_SKIP() << "no mount namespace here";

    test::ExpectedBox told({ToUtf8(c.told)});
    const std::string click = "exec \"$1\" /m " + std::to_string(c.entry) + " /e MenuExtTextSelect /ps second";
    test::Outcome outcome;
    {
        std::vector<std::unique_ptr<test::ScopedEnv>> environment;
        for (const auto& [name, value] : start.environment)
            environment.push_back(std::make_unique<test::ScopedEnv>(name.c_str(), value ? value->c_str() : nullptr));
        const std::string program = (std::filesystem::path(KB_BUILD_DIR) / "Kesbay.exe").string();
        outcome = start.convertersHidden
                      ? WithoutConverters(converters, click)
                      : test::RunChecked({"sh", "-c", click, "", program}, "a click", std::chrono::seconds(20));
    }
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(test::PrintedBoxes(outcome.errors).size(), 1u) << outcome.errors;
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(handOver))) << "the script reads it";
    EXPECT_EQ(test::ReadBytes(handOver), "");
}

// The hand-over file of entry 0 in a hand-over folder made as a start makes it, under `data`
// as the user's data folder.
std::filesystem::path HandOverUnder(const std::filesystem::path& data) {
    const std::filesystem::path folder = data / "Kestrelbay" / "Temp" / "Kestrelbay";
    EXPECT_FALSE(folders::CreatePrivateFolders(folder));
    return folder / "Temp_0000.Txt";
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, EarlyEnd,
    ::testing::Values(
        EarlyEndCase{"WithoutTheCodePageConverters", 0, u"文字コード CP932 の変換を使えないため",
                     [](const std::filesystem::path&, EarlyEndStart& start) {
                         start.convertersHidden = true;
                         return folders::ToPath(HandOverFileName(0));
                     }},
        // The root's own bytes name the folder, as no text of the program could.
        EarlyEndCase{"RootNotUtf8", 0, u"環境変数 KESTRELBAY_ROOT のフォルダのパスがUTF-8ではない",
                     [](const std::filesystem::path& dir, EarlyEndStart& start) {
                         const std::filesystem::path root = dir / "r\xff";
                         start.environment = {{"KESTRELBAY_ROOT", root.string()}};
                         const std::filesystem::path folder = root / "Temp" / "Kestrelbay";
                         EXPECT_FALSE(folders::CreatePrivateFolders(folder));
                         return folder / "Temp_0000.Txt";
                     }},
        // The hand-over folder lies in the data folder, which the home does not name here.
        EarlyEndCase{"HomeNotUtf8", 0, u"環境変数 HOME のフォルダのパスがUTF-8ではない",
                     [](const std::filesystem::path& dir, EarlyEndStart& start) {
                         start.environment = {{"KESTRELBAY_ROOT", std::nullopt},
                                              {"HOME", (dir / "h\xff").string()},
                                              {"XDG_DATA_HOME", (dir / "data").string()},
                                              {"XDG_CONFIG_HOME", std::nullopt}};
                         return HandOverUnder(dir / "data");
                     }},
        EarlyEndCase{"RegistrationOutOfStep", 0, u"右クリックメニューの登録がメニューファイルと合っていません",
                     [](const std::filesystem::path&, EarlyEndStart&) {
                         test::WriteBytes(OutOfStepMarker(), "");
                         return folders::ToPath(HandOverFileName(0));
                     }},
        EarlyEndCase{"MenuFileUnreadable", 0, u"を読み込めない",
                     [](const std::filesystem::path&, EarlyEndStart&) {
                         const std::filesystem::path file = folders::ToPath(MenuFileName());
                         std::filesystem::remove(file);
                         std::filesystem::create_directory(file);
                         return folders::ToPath(HandOverFileName(0));
                     }},
        EarlyEndCase{"AGroupsOwnNumber", 1, u"はバッチグループ「Group」のため",
                     [](const std::filesystem::path&, EarlyEndStart&) { return folders::ToPath(HandOverFileName(1)); }},
        EarlyEndCase{"PresetGone", 0, u"プリセットは存在しません",
                     [](const std::filesystem::path&, EarlyEndStart&) {
                         Menus[0].Group = u"任意サイトx";
                         EXPECT_TRUE(SaveMenus(u""));
                         return folders::ToPath(HandOverFileName(0));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that fails once its journal is in place (a rename fails once) while its editor
// stays open: the menu file may be the new menu while the browser still lists the old. A
// click on an entry whose number the new menu gives another is refused, not served as that
// other; once the editor has saved again, the new menu serves.
TEST_F(RequestRoad, AfterASaveFailsPartWayNoClickOpensAnotherEntry) {
    AddRoot();
    AddNode(u"Context_0000", u"Alpha");
    AddNode(u"Context_0001", u"Beta");
    MakeTemplate(Menus[0], u"UTF-8", u"http://alpha.example/?q=");
    MakeTemplate(Menus[1], u"UTF-8", u"http://beta.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));
    RemoveMenu(nullptr, 0);
    const std::filesystem::path journal = SaveJournal();
    ASSERT_TRUE(TakeDataFolderForEditor());
    // The first rename after the journal is in place fails; every step before is the same
    // in each try, so the first try that leaves the journal is that one.
    for (int k = 1; !std::filesystem::exists(journal) && k < 200; ++k) {
        write_steps::Arm(k, write_steps::Fault::Fail, EIO);
        EXPECT_FALSE(SaveMenus(u""));
        write_steps::Disarm();
    }
    ASSERT_TRUE(std::filesystem::exists(journal));
    {
        test::ExpectedBox told({ToUtf8(u"エディタでの保存が終わってから、もう一度右クリックしてください。")});
        const std::vector<Record> records = test::RightClick(u"Alpha", Selecting(u"a"));
        EXPECT_EQ(RequestStatus(records), u"1");
        EXPECT_TRUE(OpenedNothing(records)) << "Alpha's number is Beta's in the new menu file";
    }
    ASSERT_TRUE(SaveMenus(u""));
    LetGoOfDataFolder();
    ExpectOpened(u"Beta", Selecting(u"a"), u"http://beta.example/?q=a&src=kb");
}

// A request that finds a save's journal, with no editor at work, leaves it to the editor: it
// says to open the editor, runs nothing and changes nothing. The editor's start finishes the
// save, and the new menu serves.
TEST_F(RequestRoad, AnInterruptedSaveIsLeftToTheEditorsNextStart) {
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    MakeTemplate(Menus[0], u"UTF-8", u"http://old.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));
    Menus[0].Parameter[0] = u"http://new.example/?q=";
    // A save killed right after its journal is in place: it took effect, nothing is renamed.
    const std::filesystem::path journal = SaveJournal();
    for (int k = 1; !std::filesystem::exists(journal) && k < 200; ++k) test::SaveKilledAtStep(k);
    ASSERT_TRUE(std::filesystem::exists(journal));
    const std::string journalBytes = test::ReadBytes(journal);
    const std::string menuFile = test::ReadBytes(folders::ToPath(MenuFileName()));
    {
        test::ExpectedBox told({ToUtf8(u"エディタを開くと保存の残りを終えます")});
        const std::vector<Record> records = test::RightClick(u"Search", Selecting(u"a"));
        EXPECT_EQ(RequestStatus(records), u"1");
        EXPECT_TRUE(OpenedNothing(records));
    }
    EXPECT_EQ(test::ReadBytes(journal), journalBytes);
    EXPECT_EQ(test::ReadBytes(folders::ToPath(MenuFileName())), menuFile);

    ResetMenuSaveState();
    FinishInterruptedSave();
    EXPECT_FALSE(std::filesystem::exists(journal));
    ExpectOpened(u"Search", Selecting(u"a"), u"http://new.example/?q=a&src=kb");
}

// A batch group clicked after a save failed part way: the menu file is the new one (its
// numbers moved up by one) while the browser still lists the old group, whose script starts
// its members one after another. No member runs another entry, each sees the disk as the one
// before it left it, and the click shows one box.
TEST_F(RequestRoad, AGroupClickedAfterAFailedSaveRunsNoOtherEntryAndShowsOneBox) {
    AlphaGroupZetaSavedThenAlphaRemovedInAFailedSave();
    ASSERT_TRUE(TakeDataFolderForEditor());
    for (const bool editorOpen : {true, false}) {
        SCOPED_TRACE(editorOpen ? "with the editor open" : "after it ended");
        if (!editorOpen) LetGoOfDataFolder();
        test::ExpectedBox told({ToUtf8(editorOpen ? u"エディタでの保存が終わってから" : u"エディタを開くと")});
        const std::vector<Record> records = test::RightClick(u"Group", Selecting(u"a"));
        EXPECT_TRUE(OpenedNothing(records));
        EXPECT_EQ(told.Times(), 1) << "one click, one box";
        EXPECT_TRUE(std::filesystem::exists(SaveJournal()));
    }
    ResetMenuSaveState();
    FinishInterruptedSave();
    ASSERT_TRUE(SaveMenus(u""));
    auto opened = Opened(test::RightClick(u"Group", Selecting(u"a")));
    EXPECT_EQ(opened, (std::vector<Record>{{u"open", u"http://gamma.example/?q=a&src=kb\r\n", u"_blank"},
                                           {u"open", u"http://kappa.example/?q=a&src=kb\r\n", u"_blank"}}));
}

// The disk changes while a member's refusal box is up (the editor finishes the save): the
// group's next member, whose number the new menu gives another entry, runs nothing either.
TEST_F(RequestRoad, AGroupsLaterMembersRunNothingOnceOneIsRefused) {
    AlphaGroupZetaSavedThenAlphaRemovedInAFailedSave();
    // The old group's script starts 2 and 3; between them the journal goes, as a finished save
    // takes it, and the menu file gives 3 to Zeta.
    const std::string program = (std::filesystem::path(KB_BUILD_DIR) / "Kesbay.exe").string();
    auto script = [&](const std::string& between) {
        return test::RunChecked(
            {"sh", "-c",
             "\"$0\" /m 2 /e MenuExtTextSelect /ps a; " + between + "\"$0\" /m 3 /e MenuExtTextSelect /ps a; echo $?",
             program, SaveJournal().string()},
            "a group's script", std::chrono::seconds(20));
    };
    {
        test::ExpectedBox told({ToUtf8(u"エディタを開くと")});
        const test::Outcome outcome = script("rm \"$1\"; ");
        EXPECT_EQ(told.Times(), 1);
        EXPECT_EQ(outcome.status, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(SaveJournal()));
    EXPECT_EQ(test::ReadBytes(folders::ToPath(HandOverFileName(3))), "") << "Zeta's number in the new menu";
}

// A number that names a batch group (a stale script, a command line typed by hand) runs
// nothing and says so: the menu is sound, and nothing offers to reset it. A stale group script
// that starts it before a member runs neither (one click, one box); a click of its own on the
// member opens it.
TEST_F(RequestRoad, AGroupsOwnNumberRunsNothingAndResetsNothing) {
    AddRoot();
    TreeNode* group = AddNode(u"Batch_0000", u"Group");
    AddNode(u"Context_0001", u"Gamma", group);
    Menus[0].Group = u"SYSTEM";
    Menus[0].Title = u"BatchGroup";
    MakeTemplate(Menus[1], u"UTF-8", u"http://gamma.example/?q=");
    ASSERT_TRUE(SaveMenus(u""));
    const std::string menuFile = test::ReadBytes(folders::ToPath(MenuFileName()));
    const std::string program = (std::filesystem::path(KB_BUILD_DIR) / "Kesbay.exe").string();
    // A group's script of an earlier menu that started the group's own number first.
    test::WriteBytes(folders::ToPath(MenuScriptPath(5)), "x /m 0 /ps\r\nx /m 1 /ps\r\n");
    // A script's run: each number in turn, started by one process with the same page data.
    auto script = [&](const std::string& numbers) {
        return test::RunChecked(
            {"sh", "-c", "for m in " + numbers + "; do \"$0\" /m $m /e MenuExtTextSelect /ps a; echo \"$m:$?\"; done",
             program},
            "a script", std::chrono::seconds(20));
    };
    {
        test::ExpectedBox told({ToUtf8(u"項目番号 0 はバッチグループ「Group」のため、何も実行しません。")});
        const test::Outcome outcome = script("0 1");
        EXPECT_EQ(test::PrintedBoxes(outcome.errors).size(), 1u) << outcome.errors;
        EXPECT_EQ(told.Times(), 1);
    }
    EXPECT_EQ(test::ReadBytes(folders::ToPath(MenuFileName())), menuFile);
    EXPECT_EQ(test::ReadBytes(folders::ToPath(HandOverFileName(0))), "");
    EXPECT_EQ(test::ReadBytes(folders::ToPath(HandOverFileName(1))), "") << "the member of the refused click";

    const test::Outcome alone = script("1");
    EXPECT_EQ(test::PrintedBoxes(alone.errors).size(), 0u) << alone.errors;
    EXPECT_EQ(test::ReadBytes(folders::ToPath(HandOverFileName(1))), "http://gamma.example/?q=a&src=kb\r\n");
}

// An entry whose group was mistyped by hand in the menu file: a right-click on another entry
// opens its address and says nothing of it; one on that entry says that it does not run it,
// and that the editor removes it, which it has not done yet.
TEST_F(RequestRoad, APresetGoneIsToldOnlyByTheEntryThatNamesIt) {
    AddRoot();
    AddNode(u"Context_0000", u"Search");
    AddNode(u"Context_0001", u"Typo");
    MakeTemplate(Menus[0], u"UTF-8", u"http://s.example/?q=");
    MakeTemplate(Menus[1], u"UTF-8", u"http://t.example/?q=");
    Menus[1].Group = u"任意サイトx";
    ASSERT_TRUE(SaveMenus(u""));
    const std::string menuFile = test::ReadBytes(folders::ToPath(MenuFileName()));

    ExpectOpened(u"Search", Selecting(u"a"), u"http://s.example/?q=a&src=kb");

    test::ExpectedBox told(
        {ToUtf8(u"\"任意サイトx UTF-8\" プリセットは存在しません(或いは無くなりました)ので、次の項目は"
                u"実行しません。\r\n「Typo」")});
    const std::vector<Record> records = test::RightClick(u"Typo", Selecting(u"a"));
    EXPECT_EQ(RequestStatus(records), u"1");
    EXPECT_TRUE(OpenedNothing(records));
    const std::filesystem::path handOver = folders::ToPath(HandOverFileName(1));
    ASSERT_TRUE(std::filesystem::exists(handOver)) << "the script reads it";
    EXPECT_EQ(test::ReadBytes(handOver), "");
    EXPECT_EQ(test::ReadBytes(folders::ToPath(MenuFileName())), menuFile);
}

}  // namespace
}  // namespace kb
