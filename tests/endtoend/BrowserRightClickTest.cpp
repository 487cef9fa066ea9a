// Browser launchers on the right-click road: the entry made from the preset finds its
// browser (a recording stand-in in PATH or in the install records), the request starts
// it with the address as exactly one argument, and the script opens nothing itself.
#include <functional>

#include "tests/endtoend/ProgramPresetRoad.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using test::ClickOn;
using test::PageClick;

struct BrowserCase {
    const char* name;
    std::u16string_view title;
    // Installs the browser under `bin`; the program file the entry should find.
    std::function<fs::path(const fs::path& bin)> install;
    PageClick click;
    std::string argument;  // "": none
};
// Lets googletest print a failing case by its name rather than by its raw bytes.
void PrintTo(const BrowserCase& c, std::ostream* os) { *os << c.name; }

fs::path Install(const fs::path& file) {
    test::InstallRecorder(file);
    return file;
}

class BrowserRightClick : public test::ProgramPresetRoad, public ::testing::WithParamInterface<BrowserCase> {};

TEST_P(BrowserRightClick, StartsTheBrowserWithTheAddress) {
    const BrowserCase& c = GetParam();
    const fs::path browser = c.install(Bin());
    MenuEntry& entry = AddFromPreset(u"ブラウザ", c.title);
    // A first parameter starting with "←" is a hint that the preset leaves for the user, so the
    // test writes the path in as the user would pick it.
    if (entry.Parameter[0].starts_with(u"←")) entry.Parameter[0] = folders::FromPath(browser);  // chosen by the user
    ASSERT_EQ(folders::ToPath(entry.Parameter[0]), browser);
    entry.Context |= ContextBit::TextSelect;  // the user switched the selection on
    Save();

    int exitCode = -1;
    const std::vector<test::Record> records = test::RightClick(entry.Text, c.click, &exitCode);

    EXPECT_EQ(exitCode, 0);
    // The browser path comes first and the address follows as one element, blanks and quotes
    // included. An empty `argument` expects the path alone.
    std::vector<std::string> expected = {browser.string()};
    if (!c.argument.empty()) expected.push_back(c.argument);
    EXPECT_EQ(Started(), expected);
    // "Fin" plus CRLF in hand-over file 0 is the program's answer to the script.
    EXPECT_EQ(HandOver(0), u"Fin\r\n");
    EXPECT_TRUE(Opened(records).empty()) << "the script opens no window of its own";
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, BrowserRightClick,
    ::testing::Values(
        BrowserCase{"FirefoxOnAPage", u"Firefoxで開く", [](const fs::path& bin) { return Install(bin / "firefox"); },
                    ClickOn("MenuExtDefault", u""), "http://page.example/a?b=1"},
        BrowserCase{"ChromeOnALinkWithBlanks", u"GoogleChromeで開く",
                    [](const fs::path& bin) { return Install(bin / "google-chrome"); },
                    ClickOn("MenuExtAnchor", u"", u"http://l.example/a b \"c\""), "http://l.example/a b \"c\""},
        BrowserCase{"OperaOnASelectionWithoutScheme", u"Operaで開く",
                    [](const fs::path& bin) { return Install(bin / "opera"); },
                    ClickOn("MenuExtTextSelect", u"example.com/日本 --new-window"),
                    "http://example.com/日本 --new-window"},
        BrowserCase{"VivaldiOnASelectionMissingItsH", u"Vivaldiで開く",
                    [](const fs::path& bin) { return Install(bin / "vivaldi"); },
                    ClickOn("MenuExtTextSelect", u"ttp://example.com/"), "http://example.com/"},
        BrowserCase{"DefaultBrowserForInternetExplorer", u"インターネットエクスプローラーで開く",
                    [](const fs::path& bin) { return Install(bin / "x-www-browser"); }, ClickOn("MenuExtDefault", u""),
                    "http://page.example/a?b=1"},
        BrowserCase{"LunascapeFromItsInstallRecord", u"Lunascapeで開く",
                    [](const fs::path& bin) {
                        // The default value of this machine install record names the folder that
                        // holds Luna.exe, so the entry can find the browser through the record
                        // rather than through PATH.
                        test::SeedMachineRegistry(
                            test::MachineValue("SOFTWARE\\Lunascape Corporation\\Lunascape5", "", bin / "Luna"));
                        return Install(bin / "Luna" / "Luna.exe");
                    },
                    ClickOn("MenuExtDefault", u""), "http://page.example/a?b=1"},
        BrowserCase{"AnyBrowserWithoutTheBlankBefore", u"色々なブラウザで開く",
                    [](const fs::path& bin) { return Install(bin / "my browser"); }, ClickOn("MenuExtDefault", u""),
                    "http://page.example/a?b=1"},
        BrowserCase{"EmptySelectionStartsTheBrowserAlone", u"Firefoxで開く",
                    [](const fs::path& bin) { return Install(bin / "firefox"); }, ClickOn("MenuExtTextSelect", u""),
                    ""}),
    test::CaseName());

// A browser that is not where the entry says: the request says so and starts nothing.
class MissingBrowser : public test::ProgramPresetRoad, public ::testing::WithParamInterface<std::u16string_view> {};

TEST_P(MissingBrowser, ShowsTheMissingProgramMessageOnly) {
    MenuEntry& entry = AddFromPreset(u"ブラウザ", GetParam());
    // A preset that gives a fixed program path gets one that exists nowhere. The hint preset keeps
    // its hint, and the message must quote that hint as it stands.
    if (!entry.Parameter[0].starts_with(u"←")) entry.Parameter[0] = u"/firefox.exe";  // found nowhere when made
    const std::u16string path = entry.Parameter[0];
    Save();
    ArgEvent = u"MenuExtDefault";
    ArgPageUrl = u"http://page.example/";

    // Serves request 0 within this process, so the prompt recorder sees the message box.
    ServeMenuRequest(0);

    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    EXPECT_EQ(test::Prompts().Shown()[0].text,
              u"指定された実行ファイル \"" + path + u"\" は、存在しません。起動したいアプリのインストール先を確認して下さい。");
    EXPECT_EQ(test::Prompts().Shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(HandOver(0), u"") << "the script finds no address";
    EXPECT_TRUE(NothingStarted());
}

// Index 0 is the Firefox preset and index 1 is the hint preset.
INSTANTIATE_TEST_SUITE_P(EndToEnd, MissingBrowser,
                         ::testing::Values(u"Firefoxで開く", u"色々なブラウザで開く"),
                         [](const auto& info) { return info.index == 0 ? "NotFoundWhenMade" : "StillTheHint"; });

}  // namespace
}  // namespace kb
