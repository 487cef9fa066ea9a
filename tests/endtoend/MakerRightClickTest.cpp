// The maker's browsers and the program's own presets on the right-click road. A maker's
// browser that is not running is started with "/url" and the address; the own presets'
// script starts this program itself with the selection, which the started program puts
// into its search box.
#include "engine/CommandLine.h"
#include "engine/Main.h"
#include "engine/Startup.h"
#include "forms/FormMainModel.h"
#include "tests/endtoend/ProgramPresetRoad.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using test::ClickOn;

constexpr std::u16string_view kGroup = u"ターンホロウ";

class MakerRightClick : public test::ProgramPresetRoad {};

TEST_F(MakerRightClick, GlintvoyageIsStartedWithUrlAndTheAddress) {
    const fs::path browser = Bin() / "Glintvoyage" / "Glintvoyage.exe";
    test::SeedMachineRegistry(test::MachineValue("SOFTWARE\\Tarnhollow\\Glintvoyage", "Path", browser.parent_path()));
    test::InstallRecorder(browser);
    MenuEntry& entry = AddFromPreset(kGroup, u"Glintvoyageで開く");
    ASSERT_EQ(folders::ToPath(entry.Parameter[0]), browser);
    entry.Context |= ContextBit::TextSelect;
    Save();

    int exitCode = -1;
    const auto records = test::RightClick(entry.Text, ClickOn("MenuExtTextSelect", u"//example.com/a b /launcher"), &exitCode);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(Started(), (std::vector<std::string>{browser.string(), "/url", "http://example.com/a b /launcher"}));
    EXPECT_EQ(HandOver(0), u"Fin\r\n");
    EXPECT_TRUE(Opened(records).empty());
}

TEST_F(MakerRightClick, SorrelgateGivenNoAddressGetsUrlAlone) {
    const fs::path browser = Bin() / "Sorrelgate" / "Sorrelgate.exe";
    test::SeedMachineRegistry(test::MachineValue("SOFTWARE\\Tarnhollow\\Sorrelgate", "Path", browser.parent_path()));
    test::InstallRecorder(browser);
    MenuEntry& entry = AddFromPreset(kGroup, u"Sorrelgateで開く");
    entry.Context |= ContextBit::TextSelect;
    Save();

    test::RightClick(entry.Text, ClickOn("MenuExtTextSelect", u""));

    EXPECT_EQ(Started(), (std::vector<std::string>{browser.string(), "/url"}));
    EXPECT_EQ(HandOver(0), u"Fin\r\n");
}

struct OwnCase {
    const char* name;
    std::u16string_view title;
    std::u16string selection;
    std::vector<std::string> switches;
    bool launcher;
};
void PrintTo(const OwnCase& c, std::ostream* os) { *os << c.name; }

class OwnProgramRightClick : public test::ProgramPresetRoad, public ::testing::WithParamInterface<OwnCase> {
protected:
    void TearDown() override {
        SetCommandLineText(u"");
        FormMain::ResetWindowState();
        ProgramPresetRoad::TearDown();
    }
};

TEST_P(OwnProgramRightClick, OpensTheProgramWithTheSelectionInItsSearchBox) {
    const OwnCase& c = GetParam();
    // The recording program stands in this program's place, so the editor it would open
    // is looked at here, Qt-free.
    const fs::path program = dir_.path() / "program";
    test::InstallRecorder(program / "Kesbay.exe");
    app::SetProgramFolder(program);
    MenuEntry& entry = AddFromPreset(kGroup, c.title);
    entry.Parameter[0] = u"/somewhere/else/Kesbay.exe";  // only the editor's browse button uses it
    Save();

    int exitCode = -1;
    const auto records = test::RightClick(entry.Text, ClickOn("MenuExtTextSelect", c.selection), &exitCode);

    EXPECT_EQ(exitCode, 0);
    std::vector<std::string> expected = {(program / "Kesbay.exe").string()};
    expected.insert(expected.end(), c.switches.begin(), c.switches.end());
    if (!c.selection.empty()) expected.push_back(ToUtf8(test::EncodeUriComponent(c.selection)));
    const auto started = Started();
    ASSERT_EQ(started, expected);
    EXPECT_FALSE(HandOver(0)) << "no request was served";
    EXPECT_TRUE(Opened(records).empty());

    // The program so started: the editor (or the launcher) with the selection to search.
    app::SetProgramFolder(KB_BUILD_DIR);
    std::vector<const char*> argv;
    for (const std::string& arg : *started) argv.push_back(arg.c_str());
    ResetProgramState();
    SetCommandLineText(BuildArgumentText(static_cast<int>(argv.size()), argv.data()));
    ReadLauncherSwitch();
    EXPECT_EQ(LauncherMode, c.launcher);
    InitializeApplication();
    EXPECT_EQ(ReadRequestValues(), -1) << "not a request";
    EXPECT_EQ(FormMain::ComboSearch().Text, c.selection);
    EXPECT_TRUE(test::Prompts().Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, OwnProgramRightClick,
    ::testing::Values(OwnCase{"Editor", u"Kestrelbayの設定をする", u"日本 \"語\" /launcher /m 0", {"/Keyword"}, false},
                      OwnCase{
                          "Launcher", u"Kestrelbayランチャで開く", u"a&b /keyword x", {"/Launcher", "/Keyword"}, true},
                      OwnCase{"EditorWithoutSelection", u"Kestrelbayの設定をする", u"", {"/Keyword"}, false}),
    test::CaseName());

}  // namespace
}  // namespace kb
