// The browser launchers, and the maker's two browsers that share their sheet: the sheets,
// the program an entry made from each finds, and the address it hands the program.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/Presets.h"
#include "engine/IeMenuEdit.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "platform/Folders.h"
#include "tests/presets/PresetTesting.h"
#include "tests/support/InstalledPrograms.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// Holds one launcher's expected sheet. Some fields are compared with cells of the raw sheet and
// the rest with CurrentPreset after LoadPreset.
struct LauncherSheet {
    const char* name;
    std::u16string_view group;
    std::u16string_view title;
    std::u16string_view id;
    float version;
    std::u16string_view top;
    std::u16string_view settings;
    std::u16string_view guide;
    std::u16string_view menuText;
    std::u16string_view comment;
    std::u16string_view program;  // the default of parameter 0
    // Only the any-browser row sets this, to a single blank. Every other row keeps the empty
    // default.
    std::u16string_view expression = u"";
};
// Gives gtest the row's name to print, in place of a dump of the whole struct.
void PrintTo(const LauncherSheet& s, std::ostream* os) { *os << s.name; }

constexpr std::u16string_view kBrowsers = u"ブラウザ";
constexpr std::u16string_view kMaker = u"ターンホロウ";

// The last two rows are in the maker's group, and only they carry a settings URL. The any-browser
// row has no site URLs, and its program default is a hint text rather than a program name.
const LauncherSheet kSheets[] = {
    {"Firefox", kBrowsers, u"Firefoxで開く", u"Browser_Firefox", 0.03f, u"http://www.mozilla.jp/products/firefox/", u"",
     u"http://ja.wikipedia.org/wiki/Mozilla_Firefox", u"URLをFirefoxで開く",
     u"Firefoxの実行ファイルを選択します。通常は自動的に検出されています。", u"Firefox"},
    {"Opera", kBrowsers, u"Operaで開く", u"Browser_Opera", 0.03f, u"http://jp.opera.com/", u"",
     u"http://ja.wikipedia.org/wiki/Opera", u"URLをOperaで開く",
     u"Operaの実行ファイルを選択します。通常は自動的に検出されています。", u"Opera"},
    {"GoogleChrome", kBrowsers, u"GoogleChromeで開く", u"Browser_GoogleChrome", 0.03f,
     u"http://www.google.co.jp/chrome/", u"", u"http://ja.wikipedia.org/wiki/Google_Chrome", u"URLをGoogleChromeで開く",
     u"GoogleChromeの実行ファイルを選択します。通常は自動的に検出されています。", u"GoogleChrome"},
    {"Vivaldi", kBrowsers, u"Vivaldiで開く", u"Browser_Vivaldi", 0.01f, u"https://vivaldi.com/", u"",
     u"https://ja.wikipedia.org/wiki/"
     u"Vivaldi_%28%E3%82%A6%E3%82%A7%E3%83%96%E3%83%96%E3%83%A9%E3%82%A6%E3%82%B6%29",
     u"URLをVivaldiで開く", u"Vivaldiの実行ファイルを選択します。通常は自動的に検出されています。", u"Vivaldi"},
    {"Lunascape", kBrowsers, u"Lunascapeで開く", u"Browser_Lunascape", 0.03f, u"http://www.lunascape.jp/", u"",
     u"http://ja.wikipedia.org/wiki/Lunascape", u"URLをLunascapeで開く",
     u"Lunascapeの実行ファイルを選択します。通常は自動的に検出されています。", u"Lunascape"},
    {"InternetExplorer", kBrowsers, u"インターネットエクスプローラーで開く", u"Browser_IE", 0.03f,
     u"http://www.microsoft.com/japan/windows/products/winfamily/ie/default.mspx", u"",
     u"http://ja.wikipedia.org/wiki/Internet_Explorer", u"URLをインターネットエクスプローラーで開く",
     u"インターネットエクスプローラーの実行ファイルを選択します。通常は自動的に検出されています。",
     u"InternetExplorer"},
    {"AnyBrowser", kBrowsers, u"色々なブラウザで開く", u"Browser_Other", 0.03f, u"", u"", u"", u"URLを～で開く",
     u"ブラウザの実行ファイルを選択して下さい。", u"←開きたいブラウザの実行ファイルを指定して下さい。", u" "},
    {"Glintvoyage", kMaker, u"Glintvoyageで開く", u"Open_Glintvoyage", 0.03f, u"http://www.glintvoyage.example/",
     u"http://www.glintvoyage.example/Page_6_Option.htm", u"http://www.glintvoyage.example/Page_0_HowTo.htm",
     u"URLをGlintvoyageで開く", u"Glintvoyageの実行ファイルを選択します。通常は自動的に検出されています。",
     u"Glintvoyage"},
    {"Sorrelgate", kMaker, u"Sorrelgateで開く", u"Open_Sorrelgate", 0.03f, u"http://www.sorrelgate.example/",
     u"http://www.sorrelgate.example/page03_Option.htm", u"http://www.sorrelgate.example/page04_Reference.htm",
     u"URLをSorrelgateで開く", u"Sorrelgateの実行ファイルを選択します。通常は自動的に検出されています。",
     u"Sorrelgate"},
};

class AddressLauncherSheet : public test::PresetTestWithParam<LauncherSheet> {};

TEST_P(AddressLauncherSheet, StartsAProgramWithTheCompletedAddress) {
    const LauncherSheet& s = GetParam();
    // This starts true, so the assert below passes only if GetPresetSheet clears it after finding
    // the sheet.
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(s.group, s.title, notFound);
    ASSERT_FALSE(notFound);
    // Cells are addressed as (column, row): (0, 0) is the title plus ".txt" and (10, 0) is the
    // preset id.
    EXPECT_EQ(sheet.Columns(), 16);
    EXPECT_EQ(sheet.Rows(), 36);
    EXPECT_EQ(sheet(0, 0), std::u16string(s.title) + u".txt");
    EXPECT_EQ(sheet(10, 0), s.id);
    EXPECT_EQ(sheet(5, 9), u"5");
    EXPECT_EQ(sheet(6, 9), u"");
    EXPECT_EQ(sheet(4, 10), u"1");
    EXPECT_EQ(sheet(3, 17), u"ー");
    // Only the sheet with id Browser_Firefox holds the guide URL at (11, 4). Every other sheet
    // leaves that cell empty.
    EXPECT_EQ(sheet(11, 4), s.id == u"Browser_Firefox" ? s.guide : u"") << "a copy of the guide nothing reads";

    ASSERT_TRUE(LoadPreset(s.group, s.title));
    EXPECT_EQ(CurrentPreset.PresetGroup, s.group);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, s.version);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetSubVersion, 0.0f);
    EXPECT_EQ(CurrentPreset.SiteTopUrl, s.top);
    EXPECT_EQ(CurrentPreset.SiteSettingsUrl, s.settings);
    EXPECT_EQ(CurrentPreset.SiteGuideUrl, s.guide);
    // The header, footer, redirect and precedence texts are empty for every launcher, so nothing
    // is wrapped around the address.
    for (auto* empty : {&CurrentPreset.UrlHeader, &CurrentPreset.UrlFooter, &CurrentPreset.RedirectHeader,
                        &CurrentPreset.RedirectFooter, &CurrentPreset.ContextPrecedence})
        EXPECT_EQ(*empty, u"");
    EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::NoEncode);
    EXPECT_EQ(CurrentPreset.RedirectEncoding, UrlEncodingCode::NoEncode);
    EXPECT_EQ(CurrentPreset.StandardMenuText, s.menuText);
    EXPECT_EQ(CurrentPreset.DefaultContext, 0x23);
    EXPECT_EQ(CurrentPreset.OfferedContext, 0x33);
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 1);
    // There are exactly two parameters: the program file first, then the URL, which is completed
    // by ComplementUrl and never encoded.
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 2);
    EXPECT_EQ(CurrentPreset.ParamName[0], u"実行ファイル,");
    EXPECT_EQ(CurrentPreset.ParamComment[0], s.comment);
    EXPECT_EQ(CurrentPreset.ParamAttribute[0], u"FileExe");
    EXPECT_EQ(CurrentPreset.ParamRange[0], u"実行ファイル|*.exe");
    EXPECT_EQ(CurrentPreset.ParamDefault[0], s.program);
    EXPECT_EQ(CurrentPreset.ParamExpression[0], u"");
    EXPECT_EQ(CurrentPreset.ParamName[1], u"ＵＲＬ,");
    EXPECT_EQ(CurrentPreset.ParamComment[1], u"開くURLです。");
    EXPECT_EQ(CurrentPreset.ParamAttribute[1], u"Text");
    EXPECT_EQ(CurrentPreset.ParamRange[1], u"ComplementUrl");
    EXPECT_EQ(CurrentPreset.ParamDefault[1], u"");
    // This is empty for most rows. For the any-browser row it is the blank that the address cases
    // below expect before the URL.
    EXPECT_EQ(CurrentPreset.ParamExpression[1], s.expression);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(CurrentPreset.ParamInitialUse[k]);
        EXPECT_TRUE(CurrentPreset.ParamUseLocked[k]);
        EXPECT_EQ(CurrentPreset.ParamChoiceStart[k], -1);
    }
    // These are program presets, which matches the EXE style that the entries made from them
    // carry.
    EXPECT_FALSE(IsUrlPreset());
}

INSTANTIATE_TEST_SUITE_P(, AddressLauncherSheet, ::testing::ValuesIn(kSheets), test::CaseName());

// --- new entries --------------------------------------------------------------------

struct ProgramCase {
    const char* name;
    std::u16string_view group;
    std::u16string_view title;
    // Makes the browser look installed (or not) under `folder`; the expected program.
    std::function<std::u16string(const fs::path& folder)> install;
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

// Records the file as an installed program and returns its path in the form folders::FromPath
// gives, which is what an entry is expected to hold.
std::u16string Installed(const fs::path& file) {
    test::InstallRecorder(file);
    return folders::FromPath(file);
}

// folder_ is a fresh temporary directory for each case, so nothing installed by one case can be
// seen by another.
class LauncherEntry : public test::PresetEntryTest, public ::testing::WithParamInterface<ProgramCase> {
protected:
    test::TempDir folder_;
};

// Makes an entry from the preset after the case has installed, or not installed, its browser under
// folder_. Parameter 0 must be the program that was found and the URL parameter must stay empty.
TEST_P(LauncherEntry, FindsItsProgramWhenMade) {
    const ProgramCase& c = GetParam();
    test::InstalledPrograms programs(folder_.path(), true);
    const std::u16string expected = c.install(folder_.path());
    const MenuEntry& entry = test::AddEntryFromPreset(c.group, c.title);
    EXPECT_EQ(entry.Parameter[0], expected);
    EXPECT_EQ(entry.Parameter[1], u"");
    // The entry's text is copied from the preset's standard menu text, so it differs per launcher.
    EXPECT_EQ(entry.Text, CurrentPreset.StandardMenuText);
    EXPECT_EQ(entry.Style, u"EXE");
    EXPECT_EQ(entry.OpenMode, OpenMode::NewWindow);
    EXPECT_EQ(entry.Context, ContextBit::Normal | ContextBit::Image | ContextBit::Anchor);
    EXPECT_EQ(entry.InsertPosition, 1);
    EXPECT_TRUE(entry.FlagUse[0]);
    EXPECT_TRUE(entry.FlagUse[1]);
}

// The in-path cases install one executable name and expect its path back. Each missing case
// installs nothing and expects a bare "/name.exe" fallback. The Internet Explorer sheet resolves
// to x-www-browser.
const ProgramCase kPrograms[] = {
    {"FirefoxInPath", kBrowsers, u"Firefoxで開く", [](const fs::path& f) { return Installed(f / "firefox"); }},
    {"FirefoxEsrInPath", kBrowsers, u"Firefoxで開く", [](const fs::path& f) { return Installed(f / "firefox-esr"); }},
    {"FirefoxMissing", kBrowsers, u"Firefoxで開く", [](const fs::path&) { return std::u16string(u"/firefox.exe"); }},
    {"ChromeInPath", kBrowsers, u"GoogleChromeで開く", [](const fs::path& f) { return Installed(f / "chromium"); }},
    {"OperaInPath", kBrowsers, u"Operaで開く", [](const fs::path& f) { return Installed(f / "opera"); }},
    {"VivaldiInPath", kBrowsers, u"Vivaldiで開く", [](const fs::path& f) { return Installed(f / "vivaldi"); }},
    {"VivaldiMissing", kBrowsers, u"Vivaldiで開く", [](const fs::path&) { return std::u16string(u"/vivaldi.exe"); }},
    {"DefaultBrowserForInternetExplorer", kBrowsers, u"インターネットエクスプローラーで開く",
     [](const fs::path& f) { return Installed(f / "x-www-browser"); }},
    {"LunascapeFromItsInstallRecord", kBrowsers, u"Lunascapeで開く",
     [](const fs::path& f) {
         // The value has an empty name and points at folder Luna, and Luna.exe is then installed
         // there. The expected path is that file, not one found by name.
         test::SeedMachineRegistry(test::MachineValue("SOFTWARE\\Lunascape Corporation\\Lunascape5", "", f / "Luna"));
         return Installed(f / "Luna" / "Luna.exe");
     }},
    {"LunascapeMissing", kBrowsers, u"Lunascapeで開く", [](const fs::path&) { return std::u16string(u"/Luna.exe"); }},
    {"AnyBrowserKeepsItsHint", kBrowsers, u"色々なブラウザで開く",
     [](const fs::path& f) {
         // A browser is installed here to show the any-browser sheet ignores it and keeps its hint
         // text as parameter 0.
         Installed(f / "firefox");
         return std::u16string(u"←開きたいブラウザの実行ファイルを指定して下さい。");
     }},
    {"GlintvoyageFromItsInstallRecord", kMaker, u"Glintvoyageで開く",
     [](const fs::path& f) {
         // The value named Path gives folder GV. Glintvoyage.exe is never created there, yet it is
         // the expected program, so the install record alone decides.
         test::SeedMachineRegistry(test::MachineValue("SOFTWARE\\Tarnhollow\\Glintvoyage", "Path", f / "GV"));
         return folders::FromPath(f / "GV" / "Glintvoyage.exe");
     }},
    {"SorrelgateMissing", kMaker, u"Sorrelgateで開く",
     [](const fs::path&) { return std::u16string(u"/Sorrelgate.exe"); }},
};

INSTANTIATE_TEST_SUITE_P(, LauncherEntry, ::testing::ValuesIn(kPrograms), test::CaseName());

// --- the address handed to the program ----------------------------------------------

struct HandedCase {
    const char* name;
    std::u16string_view title;
    std::u16string page;
    std::u16string address;
};
void PrintTo(const HandedCase& c, std::ostream* os) { *os << c.name; }

class LauncherAddress : public test::PresetTestWithParam<HandedCase> {};

// Builds a request from a hand-made entry, with no preset lookup of the program, and checks only
// how the page value is completed into the address.
TEST_P(LauncherAddress, IsThePageValueWithAWholeScheme) {
    const HandedCase& c = GetParam();
    LoadPreset(kBrowsers, c.title);
    MenuEntry entry;
    entry.Group = kBrowsers;
    entry.Title = c.title;
    // BuildRequest hands this back wrapped in double quotes, as the last check shows.
    entry.Parameter[0] = u"/opt/browser/run";
    entry.FlagUse[0] = entry.FlagUse[1] = true;
    entry.InsertPosition = 1;
    entry.Style = u"EXE";
    const test::Built built = test::BuildRequest(entry, c.page);
    EXPECT_EQ(built.address, c.address);
    EXPECT_EQ(built.program, u"\"/opt/browser/run\"");
}

INSTANTIATE_TEST_SUITE_P(
    , LauncherAddress,
    ::testing::Values(
        HandedCase{"HttpUnchanged", u"Firefoxで開く", u"http://a.example/", u"http://a.example/"},
        HandedCase{"HttpsUnchanged", u"Firefoxで開く", u"https://a.example/", u"https://a.example/"},
        HandedCase{"FtpUnchanged", u"Firefoxで開く", u"ftp://a.example/", u"ftp://a.example/"},
        HandedCase{"FileUnchanged", u"Firefoxで開く", u"file:///tmp/a", u"file:///tmp/a"},
        HandedCase{"MissingH", u"Firefoxで開く", u"ttp://a.example/", u"http://a.example/"},
        HandedCase{"SchemeRelative", u"Firefoxで開く", u"//a.example/", u"http://a.example/"},
        HandedCase{"NoScheme", u"Firefoxで開く", u"a.example/x y", u"http://a.example/x y"},
        HandedCase{"NotEncoded", u"Operaで開く", u"http://a.example/?q=日本&r=%41", u"http://a.example/?q=日本&r=%41"},
        HandedCase{"BracketedAmpersandBecomesAmpersand", u"Firefoxで開く", u"http://a.example/?a=1[&]b=2",
                   u"http://a.example/?a=1&b=2"},
        HandedCase{"EmptyStaysEmpty", u"Firefoxで開く", u"", u""},
        HandedCase{"AnyBrowserPutsABlankFirst", u"色々なブラウザで開く", u"a.example", u" http://a.example"},
        HandedCase{"AnyBrowserEmptyHasNoBlank", u"色々なブラウザで開く", u"", u""}),
    test::CaseName());

}  // namespace
}  // namespace kb
