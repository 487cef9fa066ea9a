// The program's own editor and launcher presets: their sheets, the entries made from
// them and the single line their menu script runs. (The maker's two browsers share the
// browser launchers' sheet and are tested with them.)
#include <gtest/gtest.h>

#include "catalogue/Presets.h"
#include "engine/IeMenuEdit.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Script.h"
#include "engine/UrlProcess.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "tests/catalogue/PresetTesting.h"

namespace kb {
namespace {

// The group shared by the two own-program presets; the catalogue keys are this group followed by
// each title.
constexpr std::u16string_view kGroup = u"ターンホロウ";
constexpr std::u16string_view kSettings = u"Kestrelbayの設定をする";
constexpr std::u16string_view kLauncher = u"Kestrelbayランチャで開く";

class OwnProgramPreset : public test::PresetEntryTest {};

TEST_F(OwnProgramPreset, BothSheetsShareTheProgramAndItsPages) {
    for (std::u16string_view title : {kSettings, kLauncher}) {
        SCOPED_TRACE(ToUtf8(title));
        // Starts true so the assertion below shows the lookup reset it.
        bool notFound = true;
        StringGrid sheet = GetPresetSheet(kGroup, title, notFound, false);
        ASSERT_FALSE(notFound);
        EXPECT_EQ(sheet.Columns(), 16);
        EXPECT_EQ(sheet.Rows(), 36);
        // Cell (0, 0) of each sheet names a text file after the title.
        EXPECT_EQ(sheet(0, 0), std::u16string(title) + u".txt");

        // Loading fills the preset globals checked below; parameter 0 must read the same for both
        // presets.
        LoadPreset(kGroup, title);
        EXPECT_EQ(PresetTitle, title);
        EXPECT_EQ(StandardMenuText, title);
        EXPECT_FLOAT_EQ(PresetVersion, 0.03f);
        EXPECT_EQ(SiteTopUrl, u"http://www.kestrelbay.example/");
        EXPECT_EQ(SiteSettingsUrl, u"http://www.kestrelbay.example/page03_Customize.htm");
        EXPECT_EQ(SiteGuideUrl, u"http://www.kestrelbay.example/page01_HowTo.htm");
        EXPECT_EQ(UrlHeader, u"");
        EXPECT_EQ(DefaultContext, 0x3F);
        EXPECT_EQ(OfferedContext, 0x3F);
        EXPECT_EQ(ContextPrecedence, u"");
        EXPECT_EQ(ParamName[0], u"実行ファイル,");
        EXPECT_EQ(ParamComment[0], u"Kestrelbayの実行ファイルを選択します。通常は自動的に検出されています。");
        EXPECT_EQ(ParamAttribute[0], u"FileExe");
        EXPECT_EQ(ParamRange[0], u"実行ファイル|*.exe");
        EXPECT_EQ(ParamDefault[0], u"Kestrelbay");
        EXPECT_TRUE(ParamUseLocked[0]);
    }
    // These checks see the preset loaded last, the launcher's: a Fix parameter carrying "
    // /Launcher" and a Text parameter whose switch " /Keyword " comes before the typed word.
    EXPECT_EQ(ParamName.Count(), 3);
    EXPECT_EQ(ParamName[1], u"ランチャ引数,");
    EXPECT_EQ(ParamAttribute[1], u"Fix");
    EXPECT_EQ(ParamExpression[1], u" /Launcher");
    EXPECT_EQ(ParamName[2], u"初期ワード,");
    EXPECT_EQ(ParamComment[2], u"開くURLです。");
    EXPECT_EQ(ParamExpression[2], u" /Keyword ");
    EXPECT_EQ(ParamAttribute[2], u"Text");
    EXPECT_EQ(ParamRange[2], u"0");
    // Insert position 2 is the Text parameter, where the page value goes.
    EXPECT_EQ(DefaultInsertPosition, 2);

    bool notFound = true;
    EXPECT_EQ(GetPresetSheet(kGroup, kSettings, notFound, false)(3, 9), u"3");
    EXPECT_EQ(GetPresetSheet(kGroup, kLauncher, notFound, false)(7, 9), u"7");
}

// Parameter 0 of a new entry is the executable in the program folder, not the preset default
// "Kestrelbay"; the settings entry has no insert position (-1).
TEST_F(OwnProgramPreset, NewEntriesNameTheProgramsOwnExecutable) {
    const MenuEntry settings = NewEntry(kGroup, kSettings);
    EXPECT_EQ(settings.Parameter[0], folders::FromPath(app::ProgramFolder() / "Kesbay.exe"));
    EXPECT_EQ(settings.Style, u"EXE");
    EXPECT_EQ(settings.OpenMode, OpenMode::NewWindow);
    EXPECT_EQ(settings.Context, 0x3F);
    EXPECT_EQ(settings.InsertPosition, -1);

    // Reset so the launcher entry is made without the settings entry before it.
    ResetMenuModel();
    const MenuEntry launcher = NewEntry(kGroup, kLauncher);
    // The launcher takes the preset's insert position, and both its Fix and Text parameters are
    // switched on.
    EXPECT_EQ(launcher.InsertPosition, 2);
    EXPECT_TRUE(launcher.FlagUse[1]);
    EXPECT_TRUE(launcher.FlagUse[2]);
    // The Fix gives its expression and its empty default; the typed word follows its switch.
    const test::Built built = test::BuildRequest(launcher, u"abc");
    EXPECT_EQ(built.address, u" /Launcher /Keyword abc");
    // The program is parameter 0 wrapped in double quotes.
    EXPECT_EQ(built.program, u"\"" + launcher.Parameter[0] + u"\"");
}

// Each script line runs Kesbay.exe from the folder in `p`, with the preset's switches and the
// URI-encoded selection; the case table pairs each title with its switches.
TEST_F(OwnProgramPreset, ScriptRunsTheProgramWithTheSelectionOnly) {
    struct Case {
        std::u16string_view title;
        std::u16string_view switches;
    };
    for (const Case& c : {Case{kSettings, u"/Keyword"}, Case{kLauncher, u"/Launcher /Keyword"}}) {
        ResetMenuModel();
        NewEntry(kGroup, c.title);
        Menus.back().Parameter[0] = u"/somewhere/else.exe";  // the script does not look at it
        // The built line passes a hidden window style (0) and true (1) to wait for the program, as
        // WshShell.Run takes them.
        EXPECT_EQ(BuildRunScript(0, Menus.back().Style, u"_blank", u"_self"),
                  u" WshShell.Run(\"\\\"\" + p + \"/Kesbay.exe\\\" " + std::u16string(c.switches) +
                      u" \" + encodeURIComponent(PullSel),0,1);\r\n");
    }
}

}  // namespace
}  // namespace kb
