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
#include "tests/presets/PresetTesting.h"

namespace kb {
namespace {

// The group holding the program's two presets; the titles differ only in the action they name.
constexpr std::u16string_view kGroup = u"ターンホロウ";
constexpr std::u16string_view kSettings = u"Kestrelbayの設定をする";
constexpr std::u16string_view kLauncher = u"Kestrelbayランチャで開く";

class OwnProgramPreset : public test::PresetEntryTest {};

TEST_F(OwnProgramPreset, BothSheetsShareTheProgramAndItsPages) {
    for (std::u16string_view title : {kSettings, kLauncher}) {
        // Converted to UTF-8 so that a failure reports which of the two titles was being checked.
        SCOPED_TRACE(ToUtf8(title));
        bool notFound = true;
        StringGrid sheet = GetPresetSheet(kGroup, title, notFound);
        ASSERT_FALSE(notFound);
        EXPECT_EQ(sheet.Columns(), 16);
        EXPECT_EQ(sheet.Rows(), 36);
        // Cell (0, 0) names the sheet's file: the title with ".txt" added.
        EXPECT_EQ(sheet(0, 0), std::u16string(title) + u".txt");

        LoadPreset(kGroup, title);
        EXPECT_EQ(CurrentPreset.PresetTitle, title);
        EXPECT_EQ(CurrentPreset.StandardMenuText, title);
        EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.03f);
        EXPECT_EQ(CurrentPreset.SiteTopUrl, u"http://www.kestrelbay.example/");
        EXPECT_EQ(CurrentPreset.SiteSettingsUrl, u"http://www.kestrelbay.example/page03_Customize.htm");
        EXPECT_EQ(CurrentPreset.SiteGuideUrl, u"http://www.kestrelbay.example/page01_HowTo.htm");
        EXPECT_EQ(CurrentPreset.UrlHeader, u"");
        EXPECT_EQ(CurrentPreset.DefaultContext, 0x3F);
        EXPECT_EQ(CurrentPreset.OfferedContext, 0x3F);
        EXPECT_EQ(CurrentPreset.ContextPrecedence, u"");
        EXPECT_EQ(CurrentPreset.ParamName[0], u"実行ファイル,");
        EXPECT_EQ(CurrentPreset.ParamComment[0],
                  u"Kestrelbayの実行ファイルを選択します。通常は自動的に検出されています。");
        EXPECT_EQ(CurrentPreset.ParamAttribute[0], u"FileExe");
        EXPECT_EQ(CurrentPreset.ParamRange[0], u"実行ファイル|*.exe");
        // The sheet's default is the bare name; a new entry turns it into a full path (see the
        // next test).
        EXPECT_EQ(CurrentPreset.ParamDefault[0], u"Kestrelbay");
        EXPECT_TRUE(CurrentPreset.ParamUseLocked[0]);
    }
    // Only the last preset loaded, the launcher, is checked past parameter 0; it has three
    // parameters.
    EXPECT_EQ(CurrentPreset.ParamName.Count(), 3);
    EXPECT_EQ(CurrentPreset.ParamName[1], u"ランチャ引数,");
    EXPECT_EQ(CurrentPreset.ParamAttribute[1], u"Fix");
    // A Fix parameter adds this fixed switch; nothing in the entry supplies it.
    EXPECT_EQ(CurrentPreset.ParamExpression[1], u" /Launcher");
    EXPECT_EQ(CurrentPreset.ParamName[2], u"初期ワード,");
    EXPECT_EQ(CurrentPreset.ParamComment[2], u"開くURLです。");
    EXPECT_EQ(CurrentPreset.ParamExpression[2], u" /Keyword ");
    EXPECT_EQ(CurrentPreset.ParamAttribute[2], u"Text");
    EXPECT_EQ(CurrentPreset.ParamRange[2], u"0");
    // Position 2 is the initial-word parameter, so the page value follows " /Keyword ".
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 2);

    bool notFound = true;
    // The rule for cell (1 + 2n, 9) holds here too: settings has "3", which is 2 × 1 + 1. Launcher
    // has "7" from its three parameters.
    EXPECT_EQ(GetPresetSheet(kGroup, kSettings, notFound)(3, 9), u"3");
    EXPECT_EQ(GetPresetSheet(kGroup, kLauncher, notFound)(7, 9), u"7");
}

TEST_F(OwnProgramPreset, NewEntriesNameTheProgramsOwnExecutable) {
    const MenuEntry settings = NewEntry(kGroup, kSettings);
    // The new entry holds the path of Kesbay.exe inside the program folder, not the sheet's
    // default text.
    EXPECT_EQ(settings.Parameter[0], folders::FromPath(app::ProgramFolder() / "Kesbay.exe"));
    EXPECT_EQ(settings.Style, u"EXE");
    EXPECT_EQ(settings.OpenMode, OpenMode::NewWindow);
    EXPECT_EQ(settings.Context, 0x3F);
    EXPECT_EQ(settings.InsertPosition, -1);

    // Reset so the launcher entry is made from a fresh menu model, not appended after the settings
    // entry.
    ResetMenuModel();
    const MenuEntry launcher = NewEntry(kGroup, kLauncher);
    EXPECT_EQ(launcher.InsertPosition, 2);
    EXPECT_TRUE(launcher.FlagUse[1]);
    EXPECT_TRUE(launcher.FlagUse[2]);
    // The Fix gives its expression and its empty default; the typed word follows its switch.
    const test::Built built = test::BuildRequest(launcher, u"abc");
    EXPECT_EQ(built.address, u" /Launcher /Keyword abc");
    // The program is parameter 0 wrapped in double quotes.
    EXPECT_EQ(built.program, u"\"" + launcher.Parameter[0] + u"\"");
}

TEST_F(OwnProgramPreset, ScriptRunsTheProgramWithTheSelectionOnly) {
    struct Case {
        std::u16string_view title;
        std::u16string_view switches;
    };
    // The settings preset passes only /Keyword; the launcher adds /Launcher before it.
    for (const Case& c : {Case{kSettings, u"/Keyword"}, Case{kLauncher, u"/Launcher /Keyword"}}) {
        // Cleared each time so Menus.back() is the entry just made for this title.
        ResetMenuModel();
        NewEntry(kGroup, c.title);
        Menus.back().Parameter[0] = u"/somewhere/else.exe";  // the script does not look at it
        // The script line builds the path from p plus /Kesbay.exe, quotes it, then appends the
        // switches. It ends with the URI-encoded selection held in PullSel.
        EXPECT_EQ(BuildRunScript(0, Menus.back().Style, u"_blank", u"_self"),
                  u" WshShell.Run(\"\\\"\" + p + \"/Kesbay.exe\\\" " + std::u16string(c.switches) +
                      u" \" + encodeURIComponent(PullSel),0,1);\r\n");
    }
}

}  // namespace
}  // namespace kb
