/*
 * Checks the process functions against real child processes. A recorder program, pointed at a file
 * by KB_RECORD_FILE, lets tests read back the arguments and working folder a started program
 * received. Other tests cover: splitting a command line by the Windows runtime's quoting rules;
 * mapping failed starts to LaunchFailure values; finding bare names in PATH; and letting a fake
 * xdg-open's exit code decide OpenWithAssociatedProgram's result. The rest cover listing running
 * processes, running a program to its end to get its code and output, and reading start times.
 * Tests that start long-lived children kill and reap them before returning.
 */
#include "platform/Process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/CodePage.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb::process {
namespace {

using test::InstallRecorder;
using test::ScopedEnv;
using test::TempDir;
using test::WaitForRecord;

struct SplitCase {
    const char* name;
    std::u16string line;
    std::vector<std::u16string> expected;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
class CommandLineSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineSplit, CutsLikeTheWindowsRuntime) { EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Process, CommandLineSplit,
    ::testing::Values(SplitCase{"Empty", u"", {}}, SplitCase{"BlanksOnly", u" \t ", {}},
                      SplitCase{"BlanksSeparate", u" a  b\tc ", {u"a", u"b", u"c"}},
                      SplitCase{"QuotesKeepBlanks", u"\"C:\\Dev\\a b.txt\" /sdi", {u"C:\\Dev\\a b.txt", u"/sdi"}},
                      SplitCase{"QuotedRunJoinsItsWord", u"a\"b c\"d", {u"ab cd"}},
                      SplitCase{"EmptyQuotesAreAnEmptyArgument", u"\"\" x", {u"", u"x"}},
                      SplitCase{"EscapedQuote", u"a\\\"b", {u"a\"b"}},
                      SplitCase{"BackslashesAloneStay", u"C:\\a\\\\b", {u"C:\\a\\\\b"}},
                      SplitCase{"EvenBackslashesBeforeAQuoteAreHalved", u"\"a\\\\\" b", {u"a\\", u"b"}},
                      SplitCase{"OddBackslashesBeforeAQuote", u"a\\\\\\\"b", {u"a\\\"b"}},
                      SplitCase{"DoubledQuoteInsideQuotes", u"\"a\"\"b\" c", {u"a\"b", u"c"}},
                      SplitCase{"UnclosedQuoteRunsToTheEnd", u"\"a b", {u"a b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row: the arguments a program is started with, which must arrive unchanged.
struct ArgvCase {
    const char* name;
    std::vector<std::string> arguments;
};
void PrintTo(const ArgvCase& c, std::ostream* os) { *os << c.name; }
class StartedProgram : public ::testing::TestWithParam<ArgvCase> {};

TEST_P(StartedProgram, ReceivesExactlyItsArguments) {
    TempDir dir;
    auto record = dir.path() / "record";
    ScopedEnv env("KB_RECORD_FILE", record.c_str());
    // argv[0] is the recorder's full path and is compared along with the rest, so it too must
    // arrive unchanged.
    std::vector<std::string> argv{test::RecorderProgram().string()};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());

    Launch launch = StartProgram(argv, dir.path());
    ASSERT_TRUE(launch);
    auto recorded = WaitForRecord(record);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->argv, argv);
    EXPECT_EQ(recorded->workingFolder, dir.path().string());
    // A shell parsing the ShellSyntaxIsJustText arguments would create this file in the working
    // folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

INSTANTIATE_TEST_SUITE_P(
    Process, StartedProgram,
    ::testing::Values(ArgvCase{"None", {}}, ArgvCase{"BlanksAndQuotes", {"a  b", "\"quoted\"", "it's"}},
                      ArgvCase{"LooksLikeSwitches", {"/url", "-h", "--version", "/m 3"}},
                      ArgvCase{"ShellSyntaxIsJustText", {"$(touch pwned)", "`touch pwned`", "; touch pwned", "*"}},
                      ArgvCase{"EmptyArgument", {"", "x"}},
                      ArgvCase{"JapaneseAndAddress", {"日本語 テキスト", "https://example.com/?q=a&b=%20"}},
                      ArgvCase{"Backslashes", {"C:\\Program Files\\", "\\\""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Process, BareNameIsFoundInPath) {
    TempDir dir;
    InstallRecorder(dir.path() / "bin" / "some-browser");
    auto record = dir.path() / "record";
    ScopedEnv path("PATH", (dir.path() / "bin").c_str());
    ScopedEnv env("KB_RECORD_FILE", record.c_str());
    // A bare name is resolved only through PATH, which here holds just the test's bin folder.
    EXPECT_EQ(FindInPath("some-browser"), dir.path() / "bin" / "some-browser");
    ASSERT_TRUE(StartProgram({"some-browser", "x"}));
    auto recorded = WaitForRecord(record);
    ASSERT_TRUE(recorded);
    // The program sees its bare name as argv[0], not the resolved path.
    EXPECT_EQ(recorded->argv, (std::vector<std::string>{"some-browser", "x"}));
    // A name found nowhere in PATH fails to start.
    EXPECT_FALSE(StartProgram({"no-such-program"}));
}

struct FailureCase {
    const char* name;
    std::function<std::vector<std::string>(const std::filesystem::path&)> argv;
    std::string workingFolder;  // relative to the test folder; "" none
    LaunchFailure expected;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
class FailedStart : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedStart, SaysWhy) {
    TempDir dir;
    test::WriteBytes(dir.path() / "plain.txt", "text");
    // Marked executable by owner_all, so starting it fails on its content (BadFormat) rather than
    // on permission. plain.txt keeps no execute bit, which gives AccessDenied.
    test::WriteBytes(dir.path() / "garbage.exe", "\x01\x02 not a program");
    std::filesystem::permissions(dir.path() / "garbage.exe", std::filesystem::perms::owner_all);
    const auto& c = GetParam();
    // An empty working folder means none is passed.
    std::filesystem::path folder = c.workingFolder.empty() ? std::filesystem::path() : dir.path() / c.workingFolder;
    Launch launch = StartProgram(c.argv(dir.path()), folder);
    EXPECT_FALSE(launch);
    EXPECT_EQ(launch.failure, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Process, FailedStart,
    ::testing::Values(
        FailureCase{"MissingFile", [](auto d) { return std::vector<std::string>{(d / "none.exe").string()}; }, "",
                    LaunchFailure::FileNotFound},
        FailureCase{"MissingFolder", [](auto d) { return std::vector<std::string>{(d / "no" / "a.exe").string()}; }, "",
                    LaunchFailure::PathNotFound},
        FailureCase{"NotExecutable", [](auto d) { return std::vector<std::string>{(d / "plain.txt").string()}; }, "",
                    LaunchFailure::AccessDenied},
        FailureCase{"NotAProgram", [](auto d) { return std::vector<std::string>{(d / "garbage.exe").string()}; }, "",
                    LaunchFailure::BadFormat},
        FailureCase{"MissingWorkingFolder",
                    [](auto) { return std::vector<std::string>{test::RecorderProgram().string()}; }, "gone",
                    LaunchFailure::PathNotFound},
        FailureCase{"NothingToStart", [](auto) { return std::vector<std::string>{}; }, "", LaunchFailure::FileNotFound},
        // Linux takes no single argument of MAX_ARG_STRLEN (32 pages) bytes or more, its end
        // counted.
        FailureCase{"OneArgumentTooLong",
                    [](auto) {
                        // With 4096-byte pages this is 131072 bytes, which with its end makes
                        // 131073: one byte over the limit.
                        return std::vector<std::string>{test::RecorderProgram().string(),
                                                        std::string(32 * ::sysconf(_SC_PAGESIZE), 'x')};
                    },
                    "", LaunchFailure::ArgumentsTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

// A fake "xdg-open" in PATH that records its arguments and ends with a chosen code.
class Opener : public ::testing::Test {
protected:
    // SetUp runs after the members below are built, so the folder exists when the fake opener is
    // installed.
    void SetUp() override { InstallRecorder(dir.path() / "bin" / "xdg-open"); }
    TempDir dir;
    std::filesystem::path record = dir.path() / "record";
    // Only the test's bin folder is searched, so xdg-open resolves to the recorder.
    ScopedEnv path{"PATH", (dir.path() / "bin").c_str()};
    ScopedEnv env{"KB_RECORD_FILE", record.c_str()};
};

TEST_F(Opener, GetsTheTargetAsItsOneArgument) {
    // Blanks, quotes, & and a trailing --help must all reach the opener as one argument,
    // uninterpreted.
    const std::string address = "https://example.com/search?q=a b&c=\"d\" --help";
    ASSERT_TRUE(OpenWithAssociatedProgram(address));
    auto recorded = WaitForRecord(record);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->argv, (std::vector<std::string>{"xdg-open", address}));
}

struct OpenerCase {
    const char* name;
    const char* exitCode;
    std::optional<LaunchFailure> expected;
};
void PrintTo(const OpenerCase& c, std::ostream* os) { *os << c.name; }
class OpenerVerdict : public Opener, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(OpenerVerdict, DecidesTheResult) {
    // Each exit code from the opener maps to one result: 0 is success and 1 to 4 are distinct
    // failures.
    ScopedEnv code("KB_RECORD_EXIT", GetParam().exitCode);
    // The file exists, so the opener's exit code alone decides the result.
    test::WriteBytes(dir.path() / "a.txt", "x");
    EXPECT_EQ(OpenWithAssociatedProgram((dir.path() / "a.txt").string()).failure, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Process, OpenerVerdict,
                         ::testing::Values(OpenerCase{"Opened", "0", std::nullopt},
                                           OpenerCase{"BadArguments", "1", LaunchFailure::CannotOpen},
                                           OpenerCase{"FileMissing", "2", LaunchFailure::FileNotFound},
                                           OpenerCase{"ToolMissing", "3", LaunchFailure::AssociationIncomplete},
                                           OpenerCase{"NothingOpensIt", "4", LaunchFailure::NoAssociation}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Opener, MissingLocalFilesFailWithoutAskingTheOpener) {
    EXPECT_EQ(OpenWithAssociatedProgram((dir.path() / "none.txt").string()).failure, LaunchFailure::FileNotFound);
    EXPECT_EQ(OpenWithAssociatedProgram((dir.path() / "no" / "a.txt").string()).failure, LaunchFailure::PathNotFound);
    // No record means the opener was never started for either missing file.
    EXPECT_FALSE(std::filesystem::exists(record));
}

TEST_F(Opener, NoOpenerInstalledMeansNothingIsAssociated) {
    // A PATH naming a folder that does not exist, so no xdg-open can be found.
    ScopedEnv empty("PATH", (dir.path() / "empty").c_str());
    EXPECT_EQ(OpenWithAssociatedProgram("https://example.com/").failure, LaunchFailure::NoAssociation);
}

TEST(Process, RunningProgramIsListedByItsExactFileName) {
    TempDir dir;
    InstallRecorder(dir.path() / "Browser.exe");
    // The recorder stays alive for five seconds, long enough to be listed. Waiting for its record
    // shows it is already running as the recorder.
    ScopedEnv sleep("KB_RECORD_SLEEP_MS", "5000");
    ScopedEnv env("KB_RECORD_FILE", (dir.path() / "record").c_str());
    Launch launch = StartProgram({(dir.path() / "Browser.exe").string()});
    ASSERT_TRUE(launch);
    ASSERT_TRUE(WaitForRecord(dir.path() / "record"));

    auto processes = RunningProcesses();
    auto named = [&](const std::string& name) {
        return std::find_if(processes.begin(), processes.end(), [&](const auto& p) { return p.exeName == name; });
    };
    ASSERT_NE(named("Browser.exe"), processes.end());
    EXPECT_EQ(named("Browser.exe")->pid, launch.pid);
    // Names match case-sensitively.
    EXPECT_EQ(named("browser.exe"), processes.end());
    // The list is ordered by pid.
    EXPECT_TRUE(std::is_sorted(processes.begin(), processes.end(),
                               [](const auto& a, const auto& b) { return a.pid < b.pid; }));
    ::kill(launch.pid, SIGTERM);
    ::waitpid(launch.pid, nullptr, 0);
}

}  // namespace
}  // namespace kb::process

namespace kb::process {
namespace {

TEST(Process, RunAndWaitGivesTheExitCodeAndTheOutput) {
    struct Case {
        const char* script;
        std::optional<int> exitCode;  // nothing: no result
        std::string output;
    };
    // The second case shows standard error is not part of the output. The third shows standard
    // input is empty: read fails and printf runs with line empty. The fourth ends by a signal,
    // which gives no result.
    const Case cases[] = {
        {"printf 'a b\\n'; exit 0", 0, "a b\n"},
        {"printf x; printf y >&2; exit 3", 3, "x"},
        {"read line || printf \"[$line]\"", 0, "[]"},  // standard input is empty
        {"kill -TERM $$", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto finished = RunAndWait("/bin/sh", {"sh", "-c", c.script});
        ASSERT_EQ(finished.has_value(), c.exitCode.has_value()) << c.script;
        if (!finished) continue;
        EXPECT_EQ(finished->exitCode, *c.exitCode) << c.script;
        EXPECT_EQ(finished->output, c.output) << c.script;
    }
    // A program that cannot be started also gives no result.
    EXPECT_FALSE(RunAndWait("/nonexistent/program", {"program"}));
}

}  // namespace
}  // namespace kb::process

namespace kb::process {
namespace {

// A process's start, on the clock of now: this one started before now, a child after it, and
// a program whose short name holds blanks and parentheses is read past them.
TEST(Process, StartTicksAreOnTheClockOfNow) {
    // This process started before now.
    const auto self = StartTicks(::getpid());
    ASSERT_TRUE(self);
    EXPECT_LE(*self, TicksSinceBoot());
    TempDir dir;
    const std::filesystem::path odd = dir.path() / "a) (b c";
    // A copy of sleep under a name with blanks and parentheses.
    std::filesystem::copy_file("/bin/sleep", odd);
    Launch child = StartProgram({odd.string(), "5"});
    ASSERT_TRUE(child);
    const auto started = StartTicks(child.pid);
    ASSERT_TRUE(started);
    // The child started after this process, on the same clock.
    EXPECT_GE(*started, *self);
    // Started just now: within a few seconds of it.
    EXPECT_LE(TicksSinceBoot() - *started, static_cast<unsigned long long>(5 * TicksPerSecond()));
    ::kill(child.pid, SIGTERM);
    ::waitpid(child.pid, nullptr, 0);
    // Once the child is reaped, its pid has no start time.
    EXPECT_FALSE(StartTicks(child.pid));
}

}  // namespace
}  // namespace kb::process
