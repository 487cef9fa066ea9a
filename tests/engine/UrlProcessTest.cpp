// Address building: the fragment each kind of parameter makes, the first-fragment rule,
// the encodings, the redirect wrapping and the scheme completion.
#include <gtest/gtest.h>

#include <map>

#include "engine/IeMenu.h"
#include "engine/MainWindowModel.h"
#include "engine/ParameterPanel.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "foundation/WindowsAPI.h"
#include "platform/CodePage.h"

namespace kb {
namespace {

struct Param {
    std::u16string_view kind;
    std::u16string_view expression = u"";
    std::u16string_view defaultValue = u"";
    std::u16string_view range = u"";
    std::initializer_list<std::u16string_view> choices = {};  // "display\tvalue"
};

// Makes the current preset: a header, a footer and these parameters.
void Preset(std::u16string_view header, std::initializer_list<Param> params, std::u16string_view footer = u"",
            UrlEncodingCode encoding = UrlEncodingCode::Utf8) {
    ResetCurrentPreset();
    CurrentPreset.UrlHeader = header;
    CurrentPreset.UrlFooter = footer;
    CurrentPreset.ParamEncoding = encoding;
    for (const auto& p : params) {
        CurrentPreset.ParamName.Append(u"p,");
        CurrentPreset.ParamAttribute.Append(std::u16string(p.kind));
        CurrentPreset.ParamExpression.Append(std::u16string(p.expression));
        CurrentPreset.ParamDefault.Append(std::u16string(p.defaultValue));
        CurrentPreset.ParamRange.Append(std::u16string(p.range));
        CurrentPreset.ParamChoiceStart.Append(p.choices.size() ? CurrentPreset.ParamChoice.Count() : -1);
        CurrentPreset.ParamChoiceCount.Append(static_cast<int32_t>(p.choices.size()));
        for (auto choice : p.choices) CurrentPreset.ParamChoice.Append(std::u16string(choice));
    }
}

// An entry using every parameter, with these stored values.
MenuEntry Entry(std::initializer_list<std::u16string_view> values, int16_t insertPosition = -1) {
    MenuEntry entry;
    int k = 0;
    for (auto value : values) {
        entry.Parameter[k] = value;
        entry.FlagUse[k++] = true;
    }
    entry.InsertPosition = insertPosition;
    return entry;
}

std::u16string FromEntry(const MenuEntry& entry, std::u16string_view page = u"") {
    std::u16string program;
    return BuildUrlFromEntry(entry, page, program);
}

class FakePanel : public ParameterPanelView {
public:
    std::map<int, int> check;  // default ticked
    std::map<int, std::u16string> text;
    std::map<int, int> combo;
    int insert = -1;
    std::u16string pressed;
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
    void SetUp() override { SetParameterPanel(&panel_); }
    void TearDown() override {
        SetParameterPanel(nullptr);
        ResetCurrentPreset();
        ResetProgramState();
        FormMain::ResetWindowState();
    }
    std::u16string FromPanel() {
        std::u16string program;
        return BuildUrlFromPanel(program);
    }
    FakePanel panel_;
};

TEST_F(AddressBuilding, FirstFragmentTurnsItsAmpersandIntoAQuestionMarkEvenAfterOne) {
    Preset(u"http://s.example/find?lang=ja", {{u"Text", u"&q="}, {u"Text", u"&r="}}, u"&end");
    EXPECT_EQ(FromEntry(Entry({u"a", u"b"})), u"http://s.example/find?lang=ja?q=a&r=b&end");
}

TEST_F(AddressBuilding, BracketedAmpersandStaysAnAmpersandOnlyUpToTheFirstFragment) {
    Preset(u"http://s.example/find?lang=ja[&]x=1", {{u"Text", u"[&]q="}, {u"Text", u"[&]r="}});
    EXPECT_EQ(FromEntry(Entry({u"a", u"b"})), u"http://s.example/find?lang=ja&x=1&q=a[&]r=b");
}

TEST_F(AddressBuilding, EmptyFragmentsDoNotCountAsTheFirst) {
    Preset(u"http://s.example/?", {{u"Text", u"&q="}, {u"File", u"&f="}, {u"Text", u"&r="}});
    EXPECT_EQ(FromEntry(Entry({u"", u"", u"b"})), u"http://s.example/??r=b");
}

TEST_F(AddressBuilding, UnusedParametersAreSkipped) {
    Preset(u"h", {{u"Fix", u"&a=", u"1"}, {u"Fix", u"&b=", u"2"}});
    MenuEntry entry = Entry({u"", u""});
    entry.FlagUse[0] = false;
    EXPECT_EQ(FromEntry(entry), u"h?b=2");
    panel_.check = {{0, 2}, {1, 0}};
    EXPECT_EQ(FromPanel(), u"h?a=1") << "a greyed box counts, an empty one does not";
}

struct KindCase {
    const char* name;
    Param param;
    std::u16string_view stored;  // the entry's value and the panel's text box
    std::u16string_view fromEntry;
    std::u16string_view fromPanel;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class FragmentByKind : public AddressBuilding, public ::testing::WithParamInterface<KindCase> {};

// No expression starts with "&", so the first fragment goes in as it is.
TEST_P(FragmentByKind, FromAnEntryAndFromThePanel) {
    const KindCase& c = GetParam();
    Preset(u"h?x", {c.param});
    EXPECT_EQ(FromEntry(Entry({c.stored})), u"h?x" + std::u16string(c.fromEntry));
    panel_.text[0] = c.stored;
    bool combo = c.param.kind == u"Combo";
    if (combo) panel_.combo[0] = NumberFromText(c.stored) ? static_cast<int>(*NumberFromText(c.stored)) : -1;
    EXPECT_EQ(FromPanel(), u"h?x" + std::u16string(c.fromPanel));
}

constexpr std::initializer_list<std::u16string_view> kChoices = {u"一\tone", u"二\t&amp;two ", u"空\t", u"無し"};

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
        KindCase{"ComboEntityDecodedOnlyInThePanel", {u"Combo", u";c=", u"", u"", kChoices}, u"1", u";c=&amp;two",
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
    EXPECT_EQ(FromEntry(Entry({u"1.4"})), u"h?c=1");
    EXPECT_EQ(FromEntry(Entry({u"1.6"})), u"h?c=2");
}

TEST_F(AddressBuilding, AComboReadsOnlyItsOwnChoices) {
    Preset(u"h", {{u"Combo", u"&a=", u"", u"", {u"a\t1"}}, {u"Combo", u"&b=", u"", u"", {u"b\t2"}}});
    EXPECT_EQ(FromEntry(Entry({u"1", u"0"})), u"h?b=2") << "choice 1 of the first list is not the second list's";
}

TEST_F(AddressBuilding, PageValueGoesToTheInsertPosition) {
    Preset(u"h", {{u"Text", u"&q="}, {u"PlaneText", u"&p="}});
    EXPECT_EQ(FromEntry(Entry({u"stored", u"plain"}, 0), u"a b"), u"h?q=a+bplain");
    EXPECT_EQ(FromEntry(Entry({u"stored", u"plain"}, 1), u"a b"), u"h?q=storeda b");
    EXPECT_EQ(FromEntry(Entry({u"stored", u"plain"}, -1), u"a b"), u"h?q=storedplain");

    panel_.text = {{0, u"stored"}, {1, u"plain"}};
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
    EXPECT_EQ(at, 4u);
    // Not in the address: the address's length.
    EXPECT_EQ(BuildUrlFromEntry(Entry({u"", u"x"}, -1), u"a", program, &at), u"h?r=x");
    EXPECT_EQ(at, 5u);
    EXPECT_EQ(BuildUrlFromEntry(Entry({u"", u"x"}, 0), u"", program, &at), u"h?r=x");
    EXPECT_EQ(at, 5u);
    // After the preset's own switches; as the first fragment its "[&]" becomes "&".
    Preset(u"", {{u"Option", u"", u" -h"}, {u"Text", u" "}}, u"", UrlEncodingCode::NoEncode);
    EXPECT_EQ(BuildUrlFromEntry(Entry({u"", u""}, 1), u"a[&]b", program, &at), u" -h a[&]b");
    EXPECT_EQ(at, 4u);
    MenuEntry alone = Entry({u"", u""}, 1);
    alone.FlagUse[0] = false;
    EXPECT_EQ(BuildUrlFromEntry(alone, u"a[&]b", program, &at), u" a&b");
    EXPECT_EQ(at, 1u);
    // Wrapped in a redirect, the address is one piece.
    Preset(u"h", {{u"Text", u"&q="}});
    CurrentPreset.RedirectHeader = u"http://r.example/?u=";
    BuildUrlFromEntry(Entry({u""}, 0), u"a", program, &at);
    EXPECT_EQ(at, 0u);
}

TEST_F(AddressBuilding, TitlePlaceholderIsThePageTitleOnlyInARequest) {
    Preset(u"h", {{u"Fix", u"&t=", u"{Title}"}});
    ArgTitle = u"日 本";
    EXPECT_EQ(FromEntry(Entry({u""})), u"h?t=%E6%97%A5+%E6%9C%AC");
    EXPECT_EQ(FromPanel(), u"h?t={Title}");
    Preset(u"h", {{u"Fix", u"&t=", u"{Title} "}});
    EXPECT_EQ(FromEntry(Entry({u""})), u"h?t={Title} ") << "only exactly \"{Title}\"";
}

TEST_F(AddressBuilding, FooterThenRedirectWrapTheWholeAddress) {
    Preset(u"http://s.example/?", {{u"Text", u"&q="}}, u"&f=1");
    CurrentPreset.RedirectHeader = u"http://r.example/go?u=";
    CurrentPreset.RedirectFooter = u"&r=1";
    CurrentPreset.RedirectEncoding = UrlEncodingCode::Utf8;
    EXPECT_EQ(FromEntry(Entry({u"a"})), u"http://r.example/go?u=http%3A%2F%2Fs.example%2F%3F%3Fq%3Da%26f%3D1&r=1");
}

TEST_F(AddressBuilding, ProgramFromAFileExeParameter) {
    Preset(u"", {{u"FileExe", u""}, {u"Text"}});
    std::u16string program;
    EXPECT_EQ(BuildUrlFromEntry(Entry({u"/opt/app/app.exe", u"x"}, 1), u"page", program), u"page");
    EXPECT_EQ(program, u"\"/opt/app/app.exe\"");
    BuildUrlFromEntry(Entry({u"", u"x"}), u"", program);
    EXPECT_EQ(program, u"");
}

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
    EXPECT_EQ(BuildUrlFromEntry(entry, u"", program, &valueAt), u"http://s.example/?q=a");
    EXPECT_EQ(program, GetBrowserExePath(b.code, b.file));
    EXPECT_EQ(valueAt, 0u) << "a browser takes the whole address as one argument";

    panel_.text = {{0, u"/opt/app/app.exe"}, {1, u"a"}};
    panel_.pressed = b.button;
    EXPECT_EQ(BuildUrlFromPanel(program), u"http://s.example/?q=a");
    EXPECT_EQ(program, GetBrowserExePath(b.code, b.file));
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
    EXPECT_EQ(BuildUrlFromPanel(program), u"h");
    EXPECT_EQ(program, u"\"/opt/app\"");
    EXPECT_EQ(panel_.shown, u"\"/opt/app\" h");
}

TEST_F(AddressBuilding, FromMenuUsesTheEntryAtTheIndex) {
    Preset(u"h", {{u"Text", u"&q="}});
    ResetMenuModel();
    Menus.push_back(Entry({u"zero"}));
    Menus.push_back(Entry({u"one"}));
    std::u16string program = u"left over";
    EXPECT_EQ(BuildUrlFromMenu(1, u"", program), u"h?q=one");
    EXPECT_EQ(program, u"");
    EXPECT_EQ(BuildUrlFromMenu(2, u"", program), u"") << "an index outside Menus builds nothing";
    EXPECT_EQ(BuildUrlFromMenu(-1, u"", program), u"");
    ResetMenuModel();
}

// --- EncodeParameter and WrapRedirect -------------------------------------------------

struct Encoding {
    const char* name;
    UrlEncodingCode code;
    std::u16string_view value;
    std::u16string_view fragment;
};
void PrintTo(const Encoding& e, std::ostream* os) { *os << e.name; }

class EncodeParameterCodes : public ::testing::TestWithParam<Encoding> {
protected:
    void TearDown() override { ResetCurrentPreset(); }
};

TEST_P(EncodeParameterCodes, WriteTheExpressionThenTheEncodedValue) {
    Preset(u"", {{u"Text", u"&q="}}, u"", GetParam().code);
    EXPECT_EQ(EncodeParameter(GetParam().value, 0), GetParam().fragment);
}

INSTANTIATE_TEST_SUITE_P(
    , EncodeParameterCodes,
    ::testing::Values(Encoding{"NoEncode", UrlEncodingCode::NoEncode, u"日 本&", u"&q=日 本&"},
                      Encoding{"ShiftJis", UrlEncodingCode::ShiftJis, u"日 本", u"&q=%93%FA+%96%7B"},
                      Encoding{"ShiftJisTwice", UrlEncodingCode::ShiftJisTwice, u"日 本", u"&q=%2593%25FA%2B%2596%257B"},
                      Encoding{"Utf8", UrlEncodingCode::Utf8, u"日 本", u"&q=%E6%97%A5+%E6%9C%AC"},
                      Encoding{"Euc", UrlEncodingCode::Euc, u"日 本", u"&q=%C6%FC+%CB%DC"},
                      Encoding{"EucAucFanLowerCaseWithoutPercent", UrlEncodingCode::EucAucFan, u"日 Ab",
                               u"&q=c6fc+4162"},
                      Encoding{"Unicode", UrlEncodingCode::Unicode, u"日 本", u"&q=%u65E5%u0020%u672C"},
                      Encoding{"RedirectOnlyCodeGivesNothing", UrlEncodingCode::ShiftJisBidders, u"a", u""},
                      Encoding{"UnknownCodeGivesNothing", static_cast<UrlEncodingCode>(9), u"a", u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeParameter, CompletesTheSchemeOfAnAddressParameterFirst) {
    Preset(u"", {{u"Text", u"&u=", u"", u"ComplementUrl"}, {u"Text", u"&v=", u"", u"0"}}, u"",
           UrlEncodingCode::NoEncode);
    EXPECT_EQ(EncodeParameter(u"ttp://a.example/", 0), u"&u=http://a.example/");
    EXPECT_EQ(EncodeParameter(u"ttp://a.example/", 1), u"&v=ttp://a.example/");
    ResetCurrentPreset();
}

struct Wrap {
    const char* name;
    UrlEncodingCode code;
    std::u16string_view address;
    std::u16string_view wrapped;
};
void PrintTo(const Wrap& w, std::ostream* os) { *os << w.name; }

class WrapRedirectCodes : public ::testing::TestWithParam<Wrap> {
protected:
    void TearDown() override { ResetCurrentPreset(); }
};

TEST_P(WrapRedirectCodes, EncodeTheAddressBetweenTheRedirectHalves) {
    ResetCurrentPreset();
    CurrentPreset.RedirectHeader = u"[";
    CurrentPreset.RedirectFooter = u"]";
    CurrentPreset.RedirectEncoding = GetParam().code;
    EXPECT_EQ(WrapRedirect(GetParam().address), u"[" + std::u16string(GetParam().wrapped) + u"]");
}

INSTANTIATE_TEST_SUITE_P(
    , WrapRedirectCodes,
    ::testing::Values(
        Wrap{"NoEncode", UrlEncodingCode::NoEncode, u"http://a/?q=日", u"http://a/?q=日"},
        Wrap{"ShiftJis", UrlEncodingCode::ShiftJis, u"http://a/?q=日", u"http%3A%2F%2Fa%2F%3Fq%3D%93%FA"},
        Wrap{"BiddersPercentAndHyphenBothBecomeJ", UrlEncodingCode::ShiftJisBidders, u"http://a-b/?q=%&r",
             u"http%3A_GK_GKa_Jb_GK_GLq_I_J_Hr"},
        Wrap{"Utf8", UrlEncodingCode::Utf8, u"http://a/?q=日", u"http%3A%2F%2Fa%2F%3Fq%3D%E6%97%A5"},
        Wrap{"Utf8LinkShareEscapesThePercentAgain", UrlEncodingCode::Utf8LinkShare, u"http://a/?q=日",
             u"http%253A%252F%252Fa%252F%253Fq%253D%25E6%2597%25A5"},
        Wrap{"Euc", UrlEncodingCode::Euc, u"a/日", u"a%2F%C6%FC"},
        Wrap{"Unicode", UrlEncodingCode::Unicode, u"a/日", u"a%u002F%u65E5"},
        Wrap{"ParameterOnlyCodeLeavesTheAddress", UrlEncodingCode::ShiftJisTwice, u"a/日", u"a/日"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- CompleteUrlScheme ----------------------------------------------------------------

struct Scheme {
    const char* name;
    std::u16string_view text;
    std::u16string_view completed;
};
void PrintTo(const Scheme& s, std::ostream* os) { *os << s.name; }

class CompleteUrlSchemeCases : public ::testing::TestWithParam<Scheme> {};

TEST_P(CompleteUrlSchemeCases, MakesTheSchemeWhole) {
    EXPECT_EQ(CompleteUrlScheme(GetParam().text), GetParam().completed);
}

INSTANTIATE_TEST_SUITE_P(
    , CompleteUrlSchemeCases,
    ::testing::Values(Scheme{"File", u"file:///tmp/a", u"file:///tmp/a"}, Scheme{"Ftp", u"ftp:x", u"ftp:x"},
                      Scheme{"Http", u"http://a/", u"http://a/"}, Scheme{"Ttp", u"ttp://a/", u"http://a/"},
                      Scheme{"Tp", u"tp://a/", u"http://a/"}, Scheme{"P", u"p://a/", u"http://a/"},
                      Scheme{"ColonSlashes", u"://a/", u"http://a/"}, Scheme{"Slashes", u"//a/", u"http://a/"},
                      Scheme{"Slash", u"/a/", u"http://a/"}, Scheme{"Https", u"https://a/", u"https://a/"},
                      Scheme{"Ttps", u"ttps://a/", u"https://a/"}, Scheme{"Tps", u"tps://a/", u"https://a/"},
                      Scheme{"Ps", u"ps://a/", u"https://a/"}, Scheme{"S", u"s://a/", u"https://a/"},
                      Scheme{"NoScheme", u"a.example/x", u"http://a.example/x"},
                      Scheme{"CapitalScheme", u"HTTP://a/", u"http://HTTP://a/"},
                      Scheme{"Empty", u"", u"http://"},
                      Scheme{"MailLink", u"mailto:a@example.org", u"http://mailto:a@example.org"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
