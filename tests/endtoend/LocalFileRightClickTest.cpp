// Local files on the right-click road: "指定ファイル実行" runs the chosen program with the
// page value as one argument; "指定ファイルを開く" hands the chosen file to the opener of
// the desktop (xdg-open) and never runs it.
#include <functional>
#include <optional>

#include "tests/endtoend/ProgramPresetRoad.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using test::ClickOn;

constexpr std::u16string_view kGroup = u"ローカル";

struct LocalCase {
    const char* name;
    std::u16string_view title;
    std::function<void(MenuEntry&)> change;
    test::PageClick click;
    std::vector<std::string> arguments;  // after the program's own path
    const char* program = "my tools/run";  // in the test's folder
    // The entry names the program by its bare name, found in the working folder (the test's
    // folder), while another program of that name, which records nothing, stands first in
    // PATH.
    bool bareName = false;
};
void PrintTo(const LocalCase& c, std::ostream* os) { *os << c.name; }

// The working folder of the test process, which the browser stand-in and the request it
// starts inherit, for the length of the object.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : old_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingFolder() { fs::current_path(old_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path old_;
};

class LocalProgramRightClick : public test::ProgramPresetRoad, public ::testing::WithParamInterface<LocalCase> {};

TEST_P(LocalProgramRightClick, RunsTheProgram) {
    const LocalCase& c = GetParam();
    const fs::path tool = dir_.path() / c.program;
    test::InstallRecorder(tool);
    MenuEntry& entry = AddFromPreset(kGroup, c.title);
    entry.Parameter[0] = folders::FromPath(tool);  // as the file chooser or a drop leaves it
    std::optional<WorkingFolder> here;
    if (c.bareName) {
        test::WriteBytes(Bin() / c.program, "#!/bin/sh\n");
        fs::permissions(Bin() / c.program, fs::perms::owner_all);
        entry.Parameter[0] = FromUtf8(c.program);
        here.emplace(dir_.path());
    }
    if (c.change) c.change(entry);
    Save();

    int exitCode = -1;
    const auto records = test::RightClick(entry.Text, c.click, &exitCode);

    EXPECT_EQ(exitCode, 0);
    std::vector<std::string> expected = {tool.string()};
    expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(Started(), expected);
    EXPECT_EQ(HandOver(0), u"Fin\r\n");
    EXPECT_TRUE(Opened(records).empty());
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, LocalProgramRightClick,
                         ::testing::Values(LocalCase{"SelectionIsOneArgument",
                                                     u"指定ファイル実行",
                                                     nullptr,
                                                     ClickOn("MenuExtTextSelect", u"a b \"c\" --rm -rf; $(x)"),
                                                     {"a b \"c\" --rm -rf; $(x)"}},
                                           LocalCase{"LinkUnchanged",
                                                     u"指定ファイル実行",
                                                     nullptr,
                                                     ClickOn("MenuExtAnchor", u"", u"l.example/x"),
                                                     {"l.example/x"}},
                                           LocalCase{"ArgumentSwitchedOff",
                                                     u"指定ファイル実行",
                                                     [](MenuEntry& e) { e.FlagUse[1] = false; },
                                                     ClickOn("MenuExtTextSelect", u"abc"),
                                                     {}},
                                           LocalCase{"OwnWordsInsteadOfThePageValue",
                                                     u"指定ファイル実行",
                                                     [](MenuEntry& e) {
                                                         e.InsertPosition = -1;
                                                         e.Parameter[1] = std::u16string(u"-v \"two words\"");
                                                     },
                                                     ClickOn("MenuExtTextSelect", u"abc"),
                                                     {"-v", "two words"}},
                                           LocalCase{"ProgramFileNameHoldsQuotesAndBlanks",
                                                     u"指定ファイル実行",
                                                     nullptr,
                                                     ClickOn("MenuExtTextSelect", u"abc"),
                                                     {"abc"},
                                                     "dir with space/my \"prog\" 2.sh"},
                                           LocalCase{"BareNameIsTheFileInTheWorkingFolderNotInPath",
                                                     u"指定ファイル実行",
                                                     nullptr,
                                                     ClickOn("MenuExtTextSelect", u"abc"),
                                                     {"abc"},
                                                     "kbprobe",
                                                     true},
                                           LocalCase{"OpenRunsAProgramFileWithoutTheValue",
                                                     u"指定ファイルを開く",
                                                     nullptr,
                                                     ClickOn("MenuExtTextSelect", u"abc"),
                                                     {}}),
                         test::CaseName());

class LocalDocumentRightClick : public test::ProgramPresetRoad {};

struct DocumentCase {
    const char* name;
    // The entry names the document by its bare name, found in the working folder, while a
    // program of that name stands first in PATH.
    bool bareName;
};
void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.name; }

class LocalDocumentOpened : public LocalDocumentRightClick, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(LocalDocumentOpened, WithItsProgram) {
    test::InstallRecorder(Bin() / "xdg-open");
    const fs::path document = dir_.path() / "docs" / "report 1.txt";
    test::WriteBytes(document, "#!/bin/sh\ntouch ran\n");  // text that would do something if run
    MenuEntry& entry = AddFromPreset(kGroup, u"指定ファイルを開く");
    entry.Parameter[0] = folders::FromPath(document);
    std::optional<WorkingFolder> here;
    if (GetParam().bareName) {
        test::InstallRecorder(Bin() / document.filename());
        entry.Parameter[0] = folders::FromPath(document.filename());
        here.emplace(document.parent_path());
    }
    Save();

    int exitCode = -1;
    const auto records = test::RightClick(entry.Text, ClickOn("MenuExtDefault", u""), &exitCode);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(Started(), (std::vector<std::string>{"xdg-open", document.string()}));
    EXPECT_EQ(HandOver(0), u"Fin\r\n");
    EXPECT_TRUE(Opened(records).empty());
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, LocalDocumentOpened,
                         ::testing::Values(DocumentCase{"ByItsPath", false},
                                           DocumentCase{"ByItsBareNameInTheWorkingFolderNotInPath", true}),
                         test::CaseName());

// The program file must exist where the entry names it: a bare name is looked for in the
// working folder alone, never in PATH.
struct MissingCase {
    const char* name;
    const char* program;  // a bare name; nullptr: a path in the test's folder that is gone
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingProgramFile : public test::ProgramPresetRoad, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingProgramFile, IsReportedAndNothingStarts) {
    const MissingCase& c = GetParam();
    test::InstallRecorder(Bin() / "xdg-open");
    MenuEntry& entry = AddFromPreset(kGroup, u"指定ファイル実行");
    entry.Parameter[0] = folders::FromPath(dir_.path() / "gone");
    std::optional<WorkingFolder> here;
    if (c.program) {
        test::InstallRecorder(Bin() / c.program);
        entry.Parameter[0] = FromUtf8(c.program);
        fs::create_directories(dir_.path() / "empty");
        here.emplace(dir_.path() / "empty");
    }
    const std::u16string path = entry.Parameter[0];
    Save();
    ArgEvent = u"MenuExtTextSelect";
    ArgSelection = u"abc";

    ServeMenuRequest(0);

    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    EXPECT_EQ(test::Prompts().Shown()[0].text, u"指定された実行ファイル \"" + path +
                                                   u"\" は、存在しません。起動したいアプリのインストール先を確認して下さい。");
    EXPECT_EQ(HandOver(0), u"");
    EXPECT_TRUE(NothingStarted());
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, MissingProgramFile,
                         ::testing::Values(MissingCase{"FileThatIsGone", nullptr},
                                           MissingCase{"BareNameFoundOnlyInPath", "kbprobe"}),
                         test::CaseName());

TEST_F(LocalDocumentRightClick, AnEntryWithoutAFileDoesNothing) {
    AddFromPreset(kGroup, u"指定ファイル実行");
    Save();
    ArgEvent = u"MenuExtTextSelect";
    ArgSelection = u"abc";

    ServeMenuRequest(0);

    EXPECT_TRUE(test::Prompts().Shown().empty());
    EXPECT_EQ(HandOver(0), u" abc\r\n") << "the address, which the script does not read";
    EXPECT_TRUE(NothingStarted());
}

}  // namespace
}  // namespace kb
