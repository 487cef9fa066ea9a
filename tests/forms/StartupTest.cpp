#include "engine/Startup.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Main.h"
#include "engine/MenuSession.h"
#include "engine/Program.h"
#include "engine/Utilities.h"
#include "forms/FormMainModel.h"
#include "foundation/Settings.h"
#include "foundation/UserAgent.h"
#include "platform/App.h"
#include "platform/Folders.h"
#include "tests/foundation/FakeWebView.h"
#include "tests/support/TestHost.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

class Startup : public ::testing::Test {
protected:
    void TearDown() override {
        ResetProgramState();
        SetCommandLineText(u"");
        FormMain::ResetWindowState();
    }
    void StartWith(const std::u16string& line) {
        ResetProgramState();
        FormMain::ResetWindowState();
        SetCommandLineText(line);
        ReadLauncherSwitch();
        InitializeApplication();
    }
};

TEST_F(Startup, PutsItsFoldersUnderTheRootOverride) {
    StartWith(u"");
    const fs::path root = test::TestRoot();
    EXPECT_EQ(folders::ToPath(DataFolder), root / "AppData" / "Kestrelbay");
    EXPECT_EQ(folders::ToPath(TempFolder), root / "Temp" / "Kestrelbay");
    EXPECT_TRUE(fs::is_directory(root / "AppData" / "Kestrelbay" / "Script"));
    EXPECT_TRUE(fs::is_directory(root / "Temp" / "Kestrelbay"));
    EXPECT_FALSE(UserAgent.empty());
}

// A start with a keyword opens the editor like any other: its menu tree keeps the rules.
TEST_F(Startup, GivesTheMenuTreeItsDragRulesHoweverItStarts) {
    for (const std::u16string line : {u"", u"/Launcher", u"/keyword abc", u"/keyword some words"}) {
        StartWith(line);
        EXPECT_EQ(MenuTreeUtil().RuleCount(), 5) << std::string(line.begin(), line.end());
    }
}

TEST_F(Startup, CaptionAndTopPageFollowTheMode) {
    StartWith(u"");
    const std::u16string version = GetVersionText();
    EXPECT_EQ(FormMain::Caption(), u"Kestrelbay " + version);
    EXPECT_NE(FormMain::TopPageUrl().find(u"/Version/TopPage_"), std::u16string::npos);
    StartWith(u"/launcher");
    EXPECT_EQ(FormMain::Caption(), u"Kestrelbayランチャ " + version);
    EXPECT_NE(FormMain::TopPageUrl().find(u"/Version/Launcher/TopPage_"), std::u16string::npos);
    EXPECT_TRUE(FormMain::TopPageUrl().ends_with(u".htm"));
}

TEST_F(Startup, KeywordGoesIntoTheSearchBoxDecoded) {
    StartWith(u"/keyword a%20b%2F");
    EXPECT_EQ(FormMain::ComboSearch().Text, u"a b/");
}

bool EditorLibraryLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libkbeditor.so") != std::string::npos) return true;
    return false;
}

// A right-click request runs the window's load without a window: the notifications must
// not load the editor library (and Qt with it), though a display is there (the tests run
// with QT_QPA_PLATFORM set) and the library lies beside the program.
TEST_F(Startup, TheLoadWithoutAWindowNeverLoadsTheEditorLibrary) {
    if (!fs::exists(fs::path(KB_BUILD_DIR) / "libkbeditor.so")) GTEST_SKIP() << "built without the editor";
    const fs::path folder = app::ProgramFolder();
    app::SetProgramFolder(KB_BUILD_DIR);
    InstallEditorHost(nullptr);
    StartWith(u"");
    Host().StateChanged(WindowPart::StatusBar);
    const bool loaded = EditorLibraryLoaded();
    InstallEditorHost(std::shared_ptr<EditorHost>(&test::Hosts(), [](EditorHost*) {}));
    app::SetProgramFolder(folder);
    EXPECT_FALSE(loaded);
}

struct LoadCase {
    const char* name;
    const char16_t* title;
    const char16_t* line;
    std::vector<WindowLoadStep> steps;
    const char16_t* topPage;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class WindowLoad : public Startup, public ::testing::WithParamInterface<LoadCase> {
protected:
    void TearDown() override {
        app::SetTitle(title_);
        test::Hosts().webMain = nullptr;
        Startup::TearDown();
    }
    std::u16string title_ = app::Title();
};

using Step = WindowLoadStep;

// The window's own steps come in the load's order, between the engine's steps, in the
// request role as well (the host then has no window to carry them out).
TEST_P(WindowLoad, TellsTheWindowItsStepsInOrderAndShowsTheTopPage) {
    const LoadCase& c = GetParam();
    app::SetTitle(c.title);
    test::FakeWebView view;
    test::TestHost& host = test::Hosts();
    host.webMain = &view;
    host.ClearRecords();
    StartWith(c.line);
    EXPECT_EQ(host.loadSteps, c.steps);
    const std::u16string top =
        u"http://www.kestrelbay.example" + std::u16string(c.topPage) + u"0" + GetVersionText().erase(1, 1) + u".htm";
    EXPECT_EQ(FormMain::TopPageUrl(), top);
    EXPECT_EQ(view.calls, (std::vector<std::u16string>{u"Visible 0", u"Navigate " + top + u" 4", u"Visible 1"}));
    // The state objects the window shows said that they changed.
    for (WindowPart part : {WindowPart::Placement, WindowPart::SplitMarker, WindowPart::SearchBox, WindowPart::Caption,
                            WindowPart::StatusBar, WindowPart::TopPage})
        EXPECT_NE(std::find(host.changes.begin(), host.changes.end(), part), host.changes.end())
            << static_cast<int>(part);
}

INSTANTIATE_TEST_SUITE_P(
    Editions, WindowLoad,
    ::testing::Values(LoadCase{"Standard",
                               u"Kestrelbay",
                               u"",
                               {Step::UiFont, Step::SplitBarColour, Step::ClearPanel, Step::ComboDropHeight,
                                Step::SizeLimits, Step::WebMainShown},
                               u"/Version/TopPage_"},
                      LoadCase{"StandardLauncher",
                               u"Kestrelbay",
                               u"/launcher",
                               {Step::UiFont, Step::SplitBarColour, Step::LauncherPictures, Step::ClearPanel,
                                Step::ComboDropHeight, Step::SizeLimits, Step::WebMainShown},
                               u"/Version/Launcher/TopPage_"},
                      LoadCase{"Developer",
                               u"Kestrelbay Vestrum",
                               u"",
                               {Step::UiFont, Step::DeveloperButtons, Step::SplitBarColour, Step::ClearPanel,
                                Step::ComboDropHeight, Step::SizeLimits, Step::DeveloperWindow, Step::WebMainShown},
                               u"/Version/TopPage_"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a start cleans up, one folder below the root of the program's folders is a link to a
// folder elsewhere: old result pages in Data, temporary files of killed hand-overs and
// refusal notes in the hand-over folder are left where a link leads, at an editor's start
// and at a request alike; the rest go.
struct LinkedCase {
    const char* name;
    const char* linked;   // below the root; nullptr: no link
    bool requestRefused;  // a request ends at its start, before it cleans up anything
};
void PrintTo(const LinkedCase& c, std::ostream* os) { *os << c.name; }

class LinkBelowTheRoot : public Startup, public ::testing::WithParamInterface<LinkedCase> {
protected:
    void TearDown() override {
        if (GetParam().linked) {
            const fs::path link = test::TestRoot() / GetParam().linked;
            fs::remove(link);
            fs::rename(elsewhere_.path() / "folder", link);
        }
        Startup::TearDown();
    }
    test::TempDir elsewhere_;
};

TEST_P(LinkBelowTheRoot, IsNeverGoneThrough) {
    const LinkedCase& c = GetParam();
    const fs::path root = test::TestRoot();
    ASSERT_FALSE(folders::CreatePrivateFolders(root / "Temp" / "Kestrelbay"));
    fs::permissions(root / "Temp" / "Kestrelbay", fs::perms::owner_all);
    const std::vector<std::string> old{"AppData/Kestrelbay/Data/ResultPage_old.html",
                                       "Temp/Kestrelbay/.Temp_0000.Txt.AbC123", "Temp/Kestrelbay/.Refused.Txt.XyZ789"};
    for (const bool request : {false, true}) {
        SCOPED_TRACE(request ? "a request" : "an editor's start");
        for (const std::string& file : old) {
            test::WriteBytes(root / file, "old");
            fs::last_write_time(root / file, fs::file_time_type::clock::now() - std::chrono::hours(24 * 30));
        }
        if (c.linked && !fs::is_symlink(fs::symlink_status(root / c.linked))) {
            fs::rename(root / c.linked, elsewhere_.path() / "folder");
            fs::create_directory_symlink(elsewhere_.path() / "folder", root / c.linked);
        }
        try {
            ResetProgramState();
            SetCommandLineText(request ? u"/m 0 /e MenuExtTextSelect /ps a" : u"");
            MenuRunMode = request;
            InitializeApplication();
        } catch (const app::ProgramEnded&) {
        }
        LetGoOfDataFolder();
        for (const std::string& file : old) {
            const bool throughTheLink = c.linked && file.starts_with(std::string(c.linked) + "/");
            EXPECT_EQ(fs::exists(root / file), throughTheLink || (request && c.requestRefused)) << file;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Start, LinkBelowTheRoot,
                         ::testing::Values(LinkedCase{"NoLink", nullptr, false},
                                           LinkedCase{"Data", "AppData/Kestrelbay/Data", false},
                                           LinkedCase{"Temp", "Temp", false},
                                           LinkedCase{"HandOverFolder", "Temp/Kestrelbay", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
