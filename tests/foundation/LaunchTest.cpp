// Starting programs, opening files and addresses, the maker's browsers and the text editor.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/Launch.h"
#include "foundation/Processes.h"
#include "foundation/RegistryReaders.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Process.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestHost.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

using test::InstallRecorder;
using test::Prompts;
using test::ScopedEnv;
using test::TempDir;
using test::WaitForRecord;

// Converts a path to the UTF-16 form that the launch functions take, going through its narrow
// string.
std::u16string U(const std::filesystem::path& p) { return FromUtf8(p.string()); }

// PATH holds only a recording "xdg-open"; every started stand-in records into `record`.
class Launching : public ::testing::Test {
protected:
    // Prompts is cleared at both ends, so a box left by one test is never counted by the next.
    void SetUp() override {
        InstallRecorder(dir.path() / "bin" / "xdg-open");
        Prompts().Clear();
    }
    void TearDown() override {
        Prompts().Clear();
        // Removes the folder of the current user's registry file, so a setting written by one
        // test, such as the editor path, does not reach the next.
        std::filesystem::remove_all(registry::RegistryFile(HKEY_CURRENT_USER).parent_path());
    }
    // A placeholder vector turns a launch that never happened into a readable mismatch instead of
    // a dereference of an empty result.
    std::vector<std::string> Recorded() {
        auto r = WaitForRecord(record);
        return r ? r->argv : std::vector<std::string>{"<nothing recorded>"};
    }
    void ExpectNoBox() { EXPECT_TRUE(Prompts().Shown().empty()); }

    TempDir dir;
    std::filesystem::path record = dir.path() / "record";
    // dir is declared first, so record and both environment settings can be built from its path.
    ScopedEnv path{"PATH", (dir.path() / "bin").c_str()};
    ScopedEnv recordEnv{"KB_RECORD_FILE", record.c_str()};
};

struct LaunchErrorCase {
    const char* name;
    const char* target;  // inside the test folder
    // Exit code returned by the recording opener; the rows show that 4, 3 and 1 each give a
    // distinct message.
    const char* openerExit;
    std::u16string message;
};
void PrintTo(const LaunchErrorCase& c, std::ostream* os) { *os << c.name; }
class LaunchError : public Launching, public ::testing::WithParamInterface<LaunchErrorCase> {};

// Each target fails twice. With the last argument false, no box appears; with it true, exactly one
// critical OK box under kLaunchErrorTitle carries the message.
TEST_P(LaunchError, IsShownUnderTheLaunchTitleAndGivesFalse) {
    const auto& c = GetParam();
    test::WriteBytes(dir.path() / "a.xyz", "x");
    test::WriteBytes(dir.path() / "garbage", "\x01\x02 not a program");
    // The garbage file is made executable, so the launch reaches the format check instead of
    // stopping on permissions.
    std::filesystem::permissions(dir.path() / "garbage", std::filesystem::perms::owner_all);
    ScopedEnv exit("KB_RECORD_EXIT", c.openerExit);
    const std::u16string target = U(dir.path() / c.target);

    EXPECT_FALSE(LaunchApplication_by_File(0, target, u"", u"", false));
    ExpectNoBox();
    EXPECT_FALSE(LaunchApplication_by_File(0, target, u"", u"", true));
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const auto& box = Prompts().Shown()[0];
    // Compared as UTF-8 so that a mismatch prints readable text.
    EXPECT_EQ(ToUtf8(box.text), ToUtf8(c.message));
    EXPECT_EQ(box.title, kLaunchErrorTitle);
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
}

// MissingFile and MissingFolder differ only in whether the parent folder exists. The three opener
// rows share a.xyz and vary only the opener's exit code.
INSTANTIATE_TEST_SUITE_P(
    Launch, LaunchError,
    ::testing::Values(LaunchErrorCase{"MissingFile", "none.txt", "0", u"ファイルが見つかりません。"},
                      LaunchErrorCase{"MissingFolder", "no/a.txt", "0", u"パスが見つかりません。"},
                      LaunchErrorCase{"NothingOpensThisKindOfFile", "a.xyz", "4", u"関連付けが指定されていません。"},
                      LaunchErrorCase{"TheOpeningProgramIsMissing", "a.xyz", "3", u"関連付けが不完全です。"},
                      LaunchErrorCase{"OpenerFailsOtherwise", "a.xyz", "1", u"ファイルを開けません。"},
                      LaunchErrorCase{"ProgramOfNoKnownFormat", "garbage", "0", u"不正な形式の実行ファイルです。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Launching, ProgramStartsWithItsParametersInItsFolder) {
    const auto program = dir.path() / "apps" / "tool";
    InstallRecorder(program);
    const std::u16string quoted = std::u16string(u"\"").append(U(program)).append(u"\"");
    // The quoted program path is found directly. The parameter string is split like a command
    // line: quotes group "a b", a backslash-escaped quote stays as a literal quote in c"d, and /x
    // passes through unchanged.
    EXPECT_TRUE(LaunchApplication_by_File(0, quoted, u"\"a b\" c\\\"d /x", U(dir.path()), true));
    auto recorded = WaitForRecord(record);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->argv, (std::vector<std::string>{program.string(), "a b", "c\"d", "/x"}));
    EXPECT_EQ(recorded->workingFolder, dir.path().string());
    ExpectNoBox();
}

// An empty working folder makes the program start in the folder named by windir, while tool itself
// is found through PATH.
TEST_F(Launching, EmptyWorkingFolderMeansTheWindirFolder) {
    const auto windir = dir.path() / "windows";
    std::filesystem::create_directories(windir);
    InstallRecorder(dir.path() / "bin" / "tool");
    ScopedEnv env("windir", windir.c_str());
    EXPECT_TRUE(LaunchApplication_by_File(0, u"tool", u"", u"", true));
    auto recorded = WaitForRecord(record);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->workingFolder, windir.string());
}

// The address reaches the opener as a single argument, with its spaces, quotes and non-ASCII text
// intact, and the given parameters are dropped.
TEST_F(Launching, AddressOpensWithTheAssociatedProgramAsOneArgument) {
    const std::u16string address = u"https://example.com/?q=日本 語&x=\"1\" /m 3";
    EXPECT_TRUE(LaunchApplication_by_File(0, address, u"ignored parameters", u"", true));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"xdg-open", ToUtf8(address)}));
    ExpectNoBox();
}

// The name Explorer with an address as its parameter opens that address through the opener.
TEST_F(Launching, ExplorerWithAnAddressOpensTheAddress) {
    EXPECT_TRUE(LaunchApplication_by_File(0, u"Explorer", u"https://example.com/page04_Reference.htm#Reference_MenuTree",
                                          u"", true));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"xdg-open",
                                                    "https://example.com/page04_Reference.htm#Reference_MenuTree"}));
}

// A browser that is not running is started directly, with /url and the address as separate
// arguments.
TEST_F(Launching, MakersBrowserNotRunningIsStartedWithTheAddress) {
    const auto browser = dir.path() / "apps" / "Glintvoyage.exe";
    InstallRecorder(browser);
    const std::u16string address = u"https://example.com/a b?c=\"d\" /launcher";
    EXPECT_TRUE(PassUrlToBrowserApp(U(browser), u"GLINT VOYAGE [[]Japan[]] *", address));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{browser.string(), "/url", ToUtf8(address)}));
    ExpectNoBox();
}

// With an empty address, only /url is passed.
TEST_F(Launching, MakersBrowserGivenNoAddressGetsTheSwitchAlone) {
    const auto browser = dir.path() / "apps" / "Sorrelgate.exe";
    InstallRecorder(browser);
    EXPECT_TRUE(PassUrlToBrowserApp(U(browser), u"ソレルゲート[[]Sorrelgate[]] Ver.*", u""));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{browser.string(), "/url"})) << "no empty argument after it";
}

TEST_F(Launching, MakersBrowserRunningOutOfReachIsStartedWithTheAddressToo) {
    // A name no other test runs under, nor this test in another process (test programs
    // run side by side, and the process list is the machine's).
    const std::string name = "Bidlantern" + std::to_string(::getpid());
    const auto browser = dir.path() / "apps" / (name + ".exe");
    InstallRecorder(browser);
    process::Launch running;
    {
        ScopedEnv sleep("KB_RECORD_SLEEP_MS", "10000");
        // The long sleep keeps the recorder alive as a running process while the test looks it up.
        running = process::StartProgram({browser.string()});
        ASSERT_TRUE(running);
        ASSERT_TRUE(WaitForRecord(record));
        // The record of this start is removed, so Recorded later sees only the launch made by
        // PassUrlToBrowserApp.
        std::filesystem::remove(record);
    }
    // The process is found by its executable name. The lower-case variant gives -1, so the match
    // is case-sensitive.
    EXPECT_EQ(GetProcessIdByExeName(FromUtf8(name + ".exe")), running.pid);
    std::string lowerCase = name + ".exe";
    lowerCase[0] = 'b';
    EXPECT_EQ(GetProcessIdByExeName(FromUtf8(lowerCase)), -1);

    // Although the browser is running, the address still goes out by starting the program again.
    EXPECT_TRUE(PassUrlToBrowserApp(U(browser), u"BID LANTERN [[]Japan[]] *", u"https://example.com/"));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{browser.string(), "/url", "https://example.com/"}));
    ::kill(running.pid, SIGTERM);
    ::waitpid(running.pid, nullptr, 0);
}

TEST_F(Launching, MakersBrowserWithoutPathDeliversNothing) {
    EXPECT_FALSE(PassUrlToBrowserApp(u"", u"GLINT VOYAGE [[]Japan[]] *", u"https://example.com/"));
    ExpectNoBox();
}

TEST_F(Launching, MakersBrowserThatCannotStartIsReported) {
    const auto browser = dir.path() / "apps" / "Parcelwren.exe";
    // A file without execute permission makes the start fail, and the failure is shown as one box
    // under the launch title.
    test::WriteBytes(browser, "not executable");
    EXPECT_FALSE(PassUrlToBrowserApp(U(browser), u"PARCEL WREN [[]Japan[]] *", u"https://example.com/"));
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_EQ(Prompts().Shown()[0].text, u"アクセスは拒否されました。");
    EXPECT_EQ(Prompts().Shown()[0].title, kLaunchErrorTitle);
}

TEST_F(Launching, TextEditorIsASettingWithTheProgramFilesEditorAsDefault) {
    const auto defaultEditor = test::TestRoot() / "ProgramFiles" / "WZ EDITOR 6" / "wzeditor.exe";
    // With no setting stored, TextEditorPath falls back to an editor under the test root's
    // ProgramFiles folder.
    EXPECT_EQ(TextEditorPath(), U(defaultEditor));
    InstallRecorder(defaultEditor);
    OpenInTextEditor(0, u"/dev/a b.txt", true, true);
    // The editor gets the file and /sdi as separate arguments, with the space in the path kept.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{defaultEditor.string(), "/dev/a b.txt", "/sdi"}));
    // The default editor is removed so that later tests find it missing.
    std::filesystem::remove_all(test::TestRoot() / "ProgramFiles");

    const auto editor = dir.path() / "apps" / "my editor";
    InstallRecorder(editor);
    ASSERT_EQ(registry::CreateKey(HKEY_CURRENT_USER, kSettingsKey), registry::Status::Ok);
    ASSERT_EQ(registry::SetValue(HKEY_CURRENT_USER, kSettingsKey, kTextEditorValue, registry::Value::String(U(editor))),
              registry::Status::Ok);
    // Clears the first launch's record so the next read shows only the configured editor's launch.
    std::filesystem::remove(record);
    OpenInTextEditor(0, u"/dev/x\"y.txt", true, true);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{editor.string(), "/dev/x\"y.txt", "/sdi"}));
    ExpectNoBox();
}

// With no editor installed, nothing starts, and the box names the path that TextEditorPath
// reports.
TEST_F(Launching, MissingTextEditorIsNamedInAMessage) {
    OpenInTextEditor(0, u"/dev/a.txt", true, true);
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_EQ(ToUtf8(Prompts().Shown()[0].text),
              ToUtf8(u"指定された実行ファイル " + TextEditorPath() +
                     u" は、存在しません。起動したいアプリのインストール先を確認して下さい。"));
    EXPECT_FALSE(std::filesystem::exists(record));
}

// With the fourth argument false, the file goes to the associated opener instead of the editor.
TEST_F(Launching, WithoutTheEditorTheFileOpensWithItsAssociatedProgram) {
    const auto file = dir.path() / "notes one.txt";
    test::WriteBytes(file, "x");
    OpenInTextEditor(0, U(file), true, false);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"xdg-open", file.string()}));
}

// With the last two arguments true, the call handles pending events once and then sleeps plainly.
// With both false, it waits through the host's wait with the full 20 ms and handles events during
// it.
TEST(SleepWithEvents, HandlesEventsWhileItWaitsUnlessToldToSleep) {
    int handled = 0;
    test::TestHost& host = test::Hosts();
    host.waits.clear();
    host.pendingEvents = [&] { ++handled; };
    SleepWithEvents(1, true, true);
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(host.waits.empty());  // a plain sleep
    SleepWithEvents(20, false, false);
    EXPECT_EQ(host.waits, std::vector<int>{20});  // the host waits, handling events
    EXPECT_GT(handled, 1);
    host.pendingEvents = nullptr;
}

}  // namespace
}  // namespace kb
