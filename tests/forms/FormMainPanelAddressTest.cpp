// Address building from an entry and from the panel: the fragment each kind of parameter
// makes, the first-fragment rule, the page value's place, the program and the browser.
#include <gtest/gtest.h>

#include <map>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "foundation/BrowserFolders.h"
#include "platform/CodePage.h"
#include "tests/engine/MadePreset.h"

namespace kb {
namespace {

using test::Entry;
using test::FromEntry;
using test::Param;
using test::Preset;

// Answers every panel query from maps keyed by parameter index; a missing key gives text u"",
// combo index -1 and a ticked box.
class FakePanel : public FormMain::ParameterPanelView {
public:
    std::map<int, int> check;  // default ticked
    std::map<int, std::u16string> text;
    std::map<int, int> combo;
    // -1 selects no insert position, so no parameter takes the page value unless a test sets one.
    int insert = -1;
    std::u16string pressed;
    // Holds the last text passed to ShowAddress, so the tests can read what the panel would
    // display.
    std::u16string shown;
    int CheckValue(int k) const override { return check.count(k) ? check.at(k) : 1; }
    bool InsertSelected(int k) const override { return k == insert; }
    std::u16string Text(int k) const override { return text.count(k) ? text.at(k) : u""; }
    int ComboIndex(int k) const override { return combo.count(k) ? combo.at(k) : -1; }
    bool ButtonPressed(std::u16string_view key) const override { return key == pressed; }
    void ShowAddress(const std::u16string& t) override { shown = t; }
};

class AddressBuilding : public ::testing::Test {
protected:
    // The panel pointer is global, so it is installed before each test and cleared in TearDown
    // with the preset, program and window state, so no test sees another's leftovers.
    void SetUp() override { FormMain::SetParameterPanel(&panel_); }
    void TearDown() override {
        FormMain::SetParameterPanel(nullptr);
        ResetCurrentPreset();
        ResetProgramState();
        FormMain::ResetWindowState();
    }
    std::u16string FromPanel() {
        std::u16string program;
        // The program output is dropped; tests that need it call BuildUrlFromPanel themselves.
        return FormMain::BuildUrlFromPanel(program);
    }
    FakePanel panel_;
};

TEST_F(AddressBuilding, FirstFragmentTurnsItsAmpersandIntoAQuestionMarkEvenAfterOne) {
    // The third Preset argument is the footer appended after all fragments.
    Preset(u"http://s.example/find?lang=ja", {{u"Text", u"&q="}, {u"Text", u"&r="}}, u"&end");
    // The first non-empty fragment's "&" becomes "?" even though the base already has one, giving
    // "lang=ja?q=a".
    EXPECT_EQ(FromEntry(Entry({u"a", u"b"})), u"http://s.example/find?lang=ja?q=a&r=b&end");
}

TEST_F(AddressBuilding, BracketedAmpersandStaysAnAmpersandOnlyUpToTheFirstFragment) {
    Preset(u"http://s.example/find?lang=ja[&]x=1", {{u"Text", u"[&]q="}, {u"Text", u"[&]r="}});
    // The base's "[&]" and the first fragment's "[&]" become "&"; the second fragment keeps its
    // "[&]" unchanged.
    EXPECT_EQ(FromEntry(Entry({u"a", u"b"})), u"http://s.example/find?lang=ja&x=1&q=a[&]r=b");
}

TEST_F(AddressBuilding, EmptyFragmentsDoNotCountAsTheFirst) {
    Preset(u"http://s.example/?", {{u"Text", u"&q="}, {u"File", u"&f="}, {u"Text", u"&r="}});
    EXPECT_EQ(FromEntry(Entry({u"", u"", u"b"})), u"http://s.example/??r=b");
}

TEST_F(AddressBuilding, UnusedParametersAreSkipped) {
    Preset(u"h", {{u"Fix", u"&a=", u"1"}, {u"Fix", u"&b=", u"2"}});
    MenuEntry entry = Entry({u"", u""});
    // FlagUse is per parameter; clearing entry 0 drops "&a=1" and makes "&b=2" the first fragment.
    entry.FlagUse[0] = false;
    EXPECT_EQ(FromEntry(entry), u"h?b=2");
    // Check value 2 is greyed and still counts; 0 drops the parameter.
    panel_.check = {{0, 2}, {1, 0}};
    EXPECT_EQ(FromPanel(), u"h?a=1") << "a greyed box counts, an empty one does not";
}

struct KindCase {
    const char* name;
    Param param;
    // Used both as the entry's stored value and as the panel's text for parameter 0.
    std::u16string_view stored;  // the entry's value and the panel's text box
    std::u16string_view fromEntry;
    std::u16string_view fromPanel;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// Combines the fixture's panel setup and teardown with the KindCase parameters.
class FragmentByKind : public AddressBuilding, public ::testing::WithParamInterface<KindCase> {};

// No expression starts with "&", so the first fragment goes in as it is.
TEST_P(FragmentByKind, FromAnEntryAndFromThePanel) {
    const KindCase& c = GetParam();
    Preset(u"h?x", {c.param});
    EXPECT_EQ(FromEntry(Entry({c.stored})), u"h?x" + std::u16string(c.fromEntry));
    panel_.text[0] = c.stored;
    bool combo = c.param.kind == u"Combo";
    // A combo's panel selection is the stored text read as a number; text that is not a number
    // selects index -1.
    if (combo) panel_.combo[0] = NumberFromText(c.stored) ? static_cast<int>(*NumberFromText(c.stored)) : -1;
    EXPECT_EQ(FromPanel(), u"h?x" + std::u16string(c.fromPanel));
}

// Choices are "label<TAB>value". The second value carries an entity and a trailing space, the
// third has an empty value and the fourth has no tab.
constexpr std::initializer_list<std::u16string_view> kChoices = {u"一\tone", u"二\t&amp;two ", u"空\t", u"無し"};

// Per the rows: Text is UTF-8 percent-encoded with "+" for spaces; PlaneText adds its value alone.
// An empty Numeric keeps its expression; an empty File adds nothing. Option and Fix use their
// default, and only the panel decodes entities. A combo adds its choice's value with the trailing
// space dropped, and nothing for an empty value, a missing tab, an out-of-range index or a
// non-number. MaskedText, Split and unknown kinds add nothing.
INSTANTIATE_TEST_SUITE_P(
    , FragmentByKind,
    ::testing::Values(
        KindCase{"TextEncoded", {u"Text", u";q="}, u"日 本", u";q=%E6%97%A5+%E6%9C%AC", u";q=%E6%97%A5+%E6%9C%AC"},
        KindCase{"TextEmpty", {u"Text", u";q="}, u"", u"", u""},
        KindCase{"PlaneTextAsItIs", {u"PlaneText", u";q="}, u"日 本", u"日 本", u"日 本"},
        KindCase{"NumericEmptyKeepsItsExpression", {u"Numeric", u";n="}, u"", u";n=", u";n="},
        KindCase{"Numeric", {u"Numeric", u";n="}, u"20", u";n=20", u";n=20"},
        KindCase{"File", {u"File", u";f="}, u"/tmp/a b", u";f=/tmp/a b", u";f=/tmp/a b"},
        KindCase{"FileEmpty", {u"File", u";f="}, u"", u"", u""},
        KindCase{"OptionDecodedOnlyInThePanel", {u"Option", u";o=", u"a&amp;b"}, u"", u";o=a&amp;b", u";o=a&b"},
        KindCase{"FixUnencoded", {u"Fix", u";l=", u"日本"}, u"", u";l=日本", u";l=日本"},
        KindCase{"FixEmptyDefault", {u"Fix", u";l="}, u"", u";l=", u";l="},
        KindCase{"ComboFirst", {u"Combo", u";c=", u"", u"", kChoices}, u"0", u";c=one", u";c=one"},
        KindCase{"ComboEntityDecodedOnlyInThePanel",
                 {u"Combo", u";c=", u"", u"", kChoices},
                 u"1",
                 u";c=&amp;two",
                 u";c=&two"},
        KindCase{"ComboEmptyValueAddsNothing", {u"Combo", u";c=", u"", u"", kChoices}, u"2", u"", u""},
        KindCase{"ComboChoiceWithoutTab", {u"Combo", u";c=", u"", u"", kChoices}, u"3", u"", u""},
        KindCase{"ComboOutsideItsList", {u"Combo", u";c=", u"", u"", kChoices}, u"4", u"", u""},
        KindCase{"ComboNegative", {u"Combo", u";c=", u"", u"", kChoices}, u"-1", u"", u""},
        KindCase{"ComboNotANumber", {u"Combo", u";c=", u"", u"", kChoices}, u"x", u"", u""},
        KindCase{"MaskedText", {u"MaskedText", u";m="}, u"secret", u"", u""},
        KindCase{"Split", {u"Split", u";s="}, u"x", u"", u""},
        KindCase{"UnknownKind", {u"Bogus", u";s="}, u"x", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddressBuilding, StoredComboNumberIsRoundedToTheNearestChoice) {
    Preset(u"h", {{u"Combo", u"&c=", u"", u"", {u"a\t0", u"b\t1", u"c\t2"}}});
    // The stored value is rounded to a choice index: 1.4 picks index 1 (value "1"), 1.6 picks
    // index 2 (value "2").
    EXPECT_EQ(FromEntry(Entry({u"1.4"})), u"h?c=1");
    EXPECT_EQ(FromEntry(Entry({u"1.6"})), u"h?c=2");
}

TEST_F(AddressBuilding, AComboReadsOnlyItsOwnChoices) {
    Preset(u"h", {{u"Combo", u"&a=", u"", u"", {u"a\t1"}}, {u"Combo", u"&b=", u"", u"", {u"b\t2"}}});
    // Index 1 lies past the first combo's single choice, so it adds nothing and the second combo
    // becomes the first fragment.
    EXPECT_EQ(FromEntry(Entry({u"1", u"0"})), u"h?b=2") << "choice 1 of the first list is not the second list's";
}

TEST_F(AddressBuilding, PageValueGoesToTheInsertPosition) {
    Preset(u"h", {{u"Text", u"&q="}, {u"PlaneText", u"&p="}});
    // Entry's second argument is the insert position. At 0 the page value replaces "stored" and is
    // encoded as "a+b". At 1 it replaces the PlaneText value raw. At -1 both stored values stay.
    EXPECT_EQ(FromEntry(Entry({u"stored", u"plain"}, 0), u"a b"), u"h?q=a+bplain");
    EXPECT_EQ(FromEntry(Entry({u"stored", u"plain"}, 1), u"a b"), u"h?q=storeda b");
    EXPECT_EQ(FromEntry(Entry({u"stored", u"plain"}, -1), u"a b"), u"h?q=storedplain");

    panel_.text = {{0, u"stored"}, {1, u"plain"}};
    // In the panel the page value comes from the search box, and insert picks the parameter that
    // takes it.
    FormMain::ComboSearch().Text = u"a b";
    panel_.insert = 1;
    EXPECT_EQ(FromPanel(), u"h?q=storeda b");
    panel_.insert = 0;
    EXPECT_EQ(FromPanel(), u"h?q=a+bplain");
}

TEST_F(AddressBuilding, ReportsWhereThePageValueBegins) {
    std::u16string program;
    size_t at = 99;
    // After the parameter's expression.
    Preset(u"h", {{u"Text", u"&q="}, {u"Text", u"&r="}});
    EXPECT_EQ(BuildUrlFromEntry(Entry({u"", u"x"}, 0), u"a b", program, &at), u"h?q=a+b&r=x");
    // The value starts after "h?q=", so at is 4.
    EXPECT_EQ(at, 4u);
    // Not in the address: the address's length.
    EXPECT_EQ(BuildUrlFromEntry(Entry({u"", u"x"}, -1), u"a", program, &at), u"h?r=x");
    // A page value that is not placed reports the address length, here 5 for "h?r=x"; an empty
    // page value counts as not placed.
    EXPECT_EQ(at, 5u);
    EXPECT_EQ(BuildUrlFromEntry(Entry({u"", u"x"}, 0), u"", program, &at), u"h?r=x");
    EXPECT_EQ(at, 5u);
    // After the preset's own switches; as the first fragment its "[&]" becomes "&".
    Preset(u"", {{u"Option", u"", u" -h"}, {u"Text", u" "}}, u"", UrlEncodingCode::NoEncode);
    // NoEncode keeps the value raw. It starts after " -h ", at 4, and its "[&]" stays because the
    // Option fragment came first.
    EXPECT_EQ(BuildUrlFromEntry(Entry({u"", u""}, 1), u"a[&]b", program, &at), u" -h a[&]b");
    EXPECT_EQ(at, 4u);
    MenuEntry alone = Entry({u"", u""}, 1);
    alone.FlagUse[0] = false;
    // With the Option unused, the Text fragment is first, so even the value's "[&]" becomes "&".
    EXPECT_EQ(BuildUrlFromEntry(alone, u"a[&]b", program, &at), u" a&b");
    EXPECT_EQ(at, 1u);
    // Wrapped in a redirect, the address is one piece.
    Preset(u"h", {{u"Text", u"&q="}});
    CurrentPreset.RedirectHeader = u"http://r.example/?u=";
    // The redirect header wraps the whole address, so the value's position is reported as 0.
    BuildUrlFromEntry(Entry({u""}, 0), u"a", program, &at);
    EXPECT_EQ(at, 0u);
}

TEST_F(AddressBuilding, TitlePlaceholderIsThePageTitleOnlyInARequest) {
    Preset(u"h", {{u"Fix", u"&t=", u"{Title}"}});
    // ArgTitle is global; it replaces a Fix default that is exactly "{Title}", encoded like a Text
    // value.
    ArgTitle = u"日 本";
    EXPECT_EQ(FromEntry(Entry({u""})), u"h?t=%E6%97%A5+%E6%9C%AC");
    // The panel path leaves the placeholder untouched.
    EXPECT_EQ(FromPanel(), u"h?t={Title}");
    Preset(u"h", {{u"Fix", u"&t=", u"{Title} "}});
    EXPECT_EQ(FromEntry(Entry({u""})), u"h?t={Title} ") << "only exactly \"{Title}\"";
}

TEST_F(AddressBuilding, FooterThenRedirectWrapTheWholeAddress) {
    Preset(u"http://s.example/?", {{u"Text", u"&q="}}, u"&f=1");
    CurrentPreset.RedirectHeader = u"http://r.example/go?u=";
    CurrentPreset.RedirectFooter = u"&r=1";
    CurrentPreset.RedirectEncoding = UrlEncodingCode::Utf8;
    // The footer "&f=1" is added first. The whole address is then percent-encoded in the
    // redirect's encoding and placed between RedirectHeader and RedirectFooter.
    EXPECT_EQ(FromEntry(Entry({u"a"})), u"http://r.example/go?u=http%3A%2F%2Fs.example%2F%3F%3Fq%3Da%26f%3D1&r=1");
}

TEST_F(AddressBuilding, ProgramFromAFileExeParameter) {
    Preset(u"", {{u"FileExe", u""}, {u"Text"}});
    std::u16string program;
    // The FileExe value goes to program in quotes and adds nothing to the address. The Text
    // parameter has no expression, so placing the page value at 1 gives just "page".
    EXPECT_EQ(BuildUrlFromEntry(Entry({u"/opt/app/app.exe", u"x"}, 1), u"page", program), u"page");
    EXPECT_EQ(program, u"\"/opt/app/app.exe\"");
    // An empty FileExe value clears program.
    BuildUrlFromEntry(Entry({u"", u"x"}), u"", program);
    EXPECT_EQ(program, u"");
}

// openMode is the entry's mode value and button the panel caption; both should pick the browser
// whose path GetBrowserExePath gives for code and file.
struct Browser {
    const char* name;
    int32_t openMode;
    std::u16string_view button;
    std::u16string_view code;
    std::u16string_view file;
};
void PrintTo(const Browser& b, std::ostream* os) { *os << b.name; }

class BrowserChoice : public AddressBuilding, public ::testing::WithParamInterface<Browser> {};

TEST_P(BrowserChoice, WinsOverAFileExeProgram) {
    const Browser& b = GetParam();
    Preset(u"http://s.example/", {{u"FileExe"}, {u"Text", u"&q="}});
    MenuEntry entry = Entry({u"/opt/app/app.exe", u"a"});
    entry.OpenMode = b.openMode;
    std::u16string program;
    size_t valueAt = 99;
    // The FileExe path is ignored. A browser takes the address as one argument, so valueAt is 0.
    EXPECT_EQ(BuildUrlFromEntry(entry, u"", program, &valueAt), u"http://s.example/?q=a");
    EXPECT_EQ(program, GetBrowserExePath(b.code, b.file));
    EXPECT_EQ(valueAt, 0u) << "a browser takes the whole address as one argument";

    panel_.text = {{0, u"/opt/app/app.exe"}, {1, u"a"}};
    panel_.pressed = b.button;
    EXPECT_EQ(FormMain::BuildUrlFromPanel(program), u"http://s.example/?q=a");
    EXPECT_EQ(program, GetBrowserExePath(b.code, b.file));
    // The panel shows the program, one space, then the address.
    EXPECT_EQ(panel_.shown, program + u" http://s.example/?q=a");
}

INSTANTIATE_TEST_SUITE_P(, BrowserChoice,
                         ::testing::Values(Browser{"IE", 256, u"開く：IE", u"IE", u"iexplore.exe"},
                                           Browser{"Firefox", 257, u"開く：FireFox", u"FF", u"firefox.exe"},
                                           Browser{"Opera", 258, u"開く：Opera", u"OP", u"launcher.exe"},
                                           Browser{"Chrome", 260, u"開く：GoogleChrome", u"GC", u"chrome.exe"},
                                           Browser{"Vivaldi", 264, u"開く：Vivaldi", u"VV", u"vivaldi.exe"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddressBuilding, OtherOpenModesAndButtonsSelectNoBrowser) {
    Preset(u"h", {{u"FileExe"}});
    // These modes select no browser, so program stays the quoted FileExe path.
    for (int32_t mode : {0, 1, 259, 512}) {
        MenuEntry entry = Entry({u"/opt/app"});
        entry.OpenMode = mode;
        std::u16string program;
        BuildUrlFromEntry(entry, u"", program);
        EXPECT_EQ(program, u"\"/opt/app\"") << mode;
    }
    panel_.text[0] = u"/opt/app";
    panel_.pressed = u"開く：新しいウィンドウ";
    std::u16string program;
    EXPECT_EQ(FormMain::BuildUrlFromPanel(program), u"h");
    EXPECT_EQ(program, u"\"/opt/app\"");
    // Even without a browser, the panel shows the quoted program before the address.
    EXPECT_EQ(panel_.shown, u"\"/opt/app\" h");
}

TEST_F(AddressBuilding, FromMenuUsesTheEntryAtTheIndex) {
    Preset(u"h", {{u"Text", u"&q="}});
    // Menus is global, so it is emptied before filling and again at the end.
    ResetMenuModel();
    Menus.push_back(Entry({u"zero"}));
    Menus.push_back(Entry({u"one"}));
    std::u16string program = u"left over";
    EXPECT_EQ(BuildUrlFromMenu(1, u"", program), u"h?q=one");
    // program is overwritten even though it started non-empty, because the preset has no FileExe
    // parameter.
    EXPECT_EQ(program, u"");
    // Both index 2, one past the end, and index -1 return an empty address.
    EXPECT_EQ(BuildUrlFromMenu(2, u"", program), u"") << "an index outside Menus builds nothing";
    EXPECT_EQ(BuildUrlFromMenu(-1, u"", program), u"");
    ResetMenuModel();
}

}  // namespace
}  // namespace kb
