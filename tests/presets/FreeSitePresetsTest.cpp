// The any-site templates: one sheet per encoding, and the addresses an entry made from
// each builds from its two typed halves and the page value.
#include <gtest/gtest.h>

#include "catalogue/Presets.h"
#include "engine/MenuEntry.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "platform/CodePage.h"
#include "tests/presets/PresetTesting.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

// The title is the sheet lookup key. The encoding is the name the sheet stores in cell (2, 6), and
// code is the enumerator LoadPreset must produce from it.
struct Template {
    const char* name;
    std::u16string_view title;
    std::u16string_view id;
    std::u16string_view encoding;
    UrlEncodingCode code;
    std::u16string_view menuText;
};
void PrintTo(const Template& t, std::ostream* os) { *os << t.name; }

constexpr Template kEuc{"EUC", u"EUC", u"FreeSite_EncodeEUC", u"EUC", UrlEncodingCode::Euc, u"任意サイト(EUC)"};
constexpr Template kUnicode{
    "UNICODE", u"UNICODE", u"FreeSite_EncodeUNICODE", u"Unicode", UrlEncodingCode::Unicode, u"任意サイト(UNICODE)"};
constexpr Template kUtf8{
    "UTF8", u"UTF-8", u"FreeSite_EncodeUTF8", u"UTF-8", UrlEncodingCode::Utf8, u"任意サイト(UTF8)"};
// The no-encoding template is the only one whose menu text carries no bracketed suffix.
constexpr Template kNone{"NoEncoding", u"エンコード無し",         u"FreeSite_EncodeNon",
                         u"No-Encode", UrlEncodingCode::NoEncode, u"任意サイト"};
constexpr Template kSjis{
    "ShiftJIS", u"シフトJIS", u"FreeSite_EncodeSJIS", u"Shift-JIS", UrlEncodingCode::ShiftJis, u"任意サイト(SJIS)"};

constexpr std::u16string_view kGroup = u"任意サイト";

// An entry as a new one made from a template gets it: all three parameters in use, the
// page value going to "テキスト"; the user has typed the two halves.
MenuEntry TemplateEntry(std::u16string_view title, std::u16string_view firstHalf, std::u16string_view secondHalf) {
    // Parameter 1 stays empty, since it is the slot the page value fills at insert position 1. The
    // entry is built directly, so no preset needs loading first.
    MenuEntry entry;
    entry.Group = kGroup;
    entry.Title = title;
    entry.Parameter[0] = firstHalf;
    entry.Parameter[2] = secondHalf;
    entry.FlagUse[0] = entry.FlagUse[1] = entry.FlagUse[2] = true;
    entry.InsertPosition = 1;
    entry.Context = ContextBit::TextSelect;
    entry.Style = u"URL";
    return entry;
}

class AnySiteTemplate : public test::PresetTestWithParam<Template> {};

TEST_P(AnySiteTemplate, SheetHoldsThreeLockedHalvesAndItsEncoding) {
    const Template& t = GetParam();
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kGroup, t.title, notFound);
    ASSERT_FALSE(notFound);
    EXPECT_EQ(sheet.Columns(), 16);
    EXPECT_EQ(sheet.Rows(), 36);
    // Cell (0, 0) holds the title plus ".txt", so the template title doubles as the file name.
    EXPECT_EQ(sheet(0, 0), std::u16string(t.title) + u".txt");
    EXPECT_EQ(sheet(10, 0), t.id);
    // Row 6 holds the parameter encoding in column 2 and the redirect encoding in column 4.
    EXPECT_EQ(sheet(2, 6), t.encoding);
    EXPECT_EQ(sheet(4, 6), u"No-Encode");
    EXPECT_EQ(sheet(3, 9), u"3") << "the ruler stops at column 3";
    EXPECT_EQ(sheet(4, 9), u"");
    EXPECT_EQ(sheet(12, 8), u"テキスト>リンク");
    // The last of the 36 rows numbers itself "17" in column 1.
    EXPECT_EQ(sheet(1, 35), u"17");

    // The check on ParamEncoding below then passes only if LoadPreset writes the field itself.
    CurrentPreset.ParamEncoding = UrlEncodingCode::EucAucFan;  // whatever the preset before left
    ASSERT_TRUE(LoadPreset(kGroup, t.title));
    EXPECT_EQ(CurrentPreset.PresetGroup, kGroup);
    EXPECT_EQ(CurrentPreset.PresetTitle, t.title);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.01f);
    EXPECT_EQ(CurrentPreset.ParamEncoding, t.code);
    EXPECT_EQ(CurrentPreset.RedirectEncoding, UrlEncodingCode::NoEncode);
    EXPECT_EQ(CurrentPreset.StandardMenuText, t.menuText);
    // The preset holds no header, footer or site address, so the address comes wholly from the two
    // typed halves and the page value.
    for (auto* empty : {&CurrentPreset.UrlHeader, &CurrentPreset.UrlFooter, &CurrentPreset.RedirectHeader,
                        &CurrentPreset.RedirectFooter, &CurrentPreset.SiteTopUrl, &CurrentPreset.SiteSettingsUrl,
                        &CurrentPreset.SiteGuideUrl})
        EXPECT_EQ(*empty, u"");
    EXPECT_EQ(CurrentPreset.DefaultContext, 0x10);
    EXPECT_EQ(CurrentPreset.OfferedContext, 0x30);
    EXPECT_EQ(CurrentPreset.ContextPrecedence, u"テキスト>リンク");
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 1);
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 3);
    EXPECT_EQ(CurrentPreset.ParamName[0], u"前半URL,");
    EXPECT_EQ(CurrentPreset.ParamName[1], u"テキスト,");
    EXPECT_EQ(CurrentPreset.ParamName[2], u"後半URL,");
    EXPECT_EQ(CurrentPreset.ParamComment[0], u"前半のURLを設定します。");
    EXPECT_EQ(CurrentPreset.ParamComment[2], u"テキスト以降のURLを設定します。");
    // The halves are plain text, so they go into the address as typed. Only the page value slot,
    // the Text parameter, is encoded.
    EXPECT_EQ(CurrentPreset.ParamAttribute[0], u"PlaneText");
    EXPECT_EQ(CurrentPreset.ParamAttribute[1], u"Text");
    EXPECT_EQ(CurrentPreset.ParamAttribute[2], u"PlaneText");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(CurrentPreset.ParamRange[k], u"0");
        EXPECT_EQ(CurrentPreset.ParamExpression[k], u"");
        EXPECT_EQ(CurrentPreset.ParamDefault[k], u"");
        EXPECT_TRUE(CurrentPreset.ParamInitialUse[k]);
        EXPECT_TRUE(CurrentPreset.ParamUseLocked[k]);
        // Start -1 and count 0 mark a parameter with no choices.
        EXPECT_EQ(CurrentPreset.ParamChoiceStart[k], -1);
        EXPECT_EQ(CurrentPreset.ParamChoiceCount[k], 0);
    }
    EXPECT_FALSE(CurrentPreset.ParamChoice.IsAllocated());
    // These templates count as URL presets, unlike the application preset.
    EXPECT_TRUE(IsUrlPreset());
}

TEST_P(AnySiteTemplate, EmptyPageValueJoinsTheHalves) {
    EXPECT_EQ(test::AddressFor(TemplateEntry(GetParam().title, u"http://s.example/find?q=", u"&n=10"), u""),
              u"http://s.example/find?q=&n=10");
}

// In the first half, "[&]" becomes "&", and a leading "&" after the empty header becomes "?". A
// later half keeps "[&]" literally, as the first case shows by leaving "[&]n=10" as it is.
TEST_P(AnySiteTemplate, FirstFragmentRulesApplyToTheFirstHalfOnly) {
    const std::u16string_view title = GetParam().title;
    EXPECT_EQ(test::AddressFor(TemplateEntry(title, u"http://s.example/find[&]q=", u"[&]n=10"), u"abc"),
              u"http://s.example/find&q=abc[&]n=10");
    EXPECT_EQ(test::AddressFor(TemplateEntry(title, u"&q=", u"&n=10"), u"abc"), u"?q=abc&n=10");
    EXPECT_EQ(test::AddressFor(TemplateEntry(title, u"", u""), u"abc"), u"abc") << "both halves empty";
    EXPECT_EQ(test::AddressFor(TemplateEntry(title, u"", u"[&]n=10"), u""), u"&n=10")
        << "the second half is the first fragment when nothing comes before it";
}

// Every test of this fixture runs once for each of the five templates.
INSTANTIATE_TEST_SUITE_P(, AnySiteTemplate, ::testing::Values(kEuc, kUnicode, kUtf8, kNone, kSjis), test::CaseName());

struct PageValue {
    const char* name;
    Template preset;
    std::u16string_view page;
    std::u16string_view fragment;
};
void PrintTo(const PageValue& p, std::ostream* os) { *os << p.name; }

class AnySiteAddress : public test::PresetTestWithParam<PageValue> {};

TEST_P(AnySiteAddress, IsFirstHalfEncodedPageValueSecondHalf) {
    const PageValue& p = GetParam();
    // The expected address is the first half, the encoded fragment and the second half in that
    // order.
    EXPECT_EQ(test::AddressFor(TemplateEntry(p.preset.title, u"http://s.example/find?q=", u"&n=10"), p.page),
              u"http://s.example/find?q=" + std::u16string(p.fragment) + u"&n=10");
}

// The blank becomes "+" under EUC, UTF-8 and Shift-JIS, "%u0020" under Unicode, and stays a blank
// without encoding. Kanji follow each encoding's own bytes.
INSTANTIATE_TEST_SUITE_P(
    , AnySiteAddress,
    ::testing::Values(
        PageValue{"EUC_abc", kEuc, u"abc", u"abc"}, PageValue{"EUC_blank", kEuc, u"a b", u"a+b"},
        PageValue{"EUC_kanji", kEuc, u"日本", u"%C6%FC%CB%DC"}, PageValue{"UNICODE_abc", kUnicode, u"abc", u"abc"},
        PageValue{"UNICODE_blank", kUnicode, u"a b", u"a%u0020b"},
        PageValue{"UNICODE_kanji", kUnicode, u"日本", u"%u65E5%u672C"}, PageValue{"UTF8_abc", kUtf8, u"abc", u"abc"},
        PageValue{"UTF8_blank", kUtf8, u"a b", u"a+b"}, PageValue{"UTF8_kanji", kUtf8, u"日本", u"%E6%97%A5%E6%9C%AC"},
        PageValue{"NoEncoding_abc", kNone, u"abc", u"abc"}, PageValue{"NoEncoding_blank", kNone, u"a b", u"a b"},
        PageValue{"NoEncoding_kanji", kNone, u"日本", u"日本"}, PageValue{"ShiftJIS_abc", kSjis, u"abc", u"abc"},
        PageValue{"ShiftJIS_blank", kSjis, u"a b", u"a+b"},
        PageValue{"ShiftJIS_kanji", kSjis, u"日本", u"%93%FA%96%7B"}),
    test::CaseName());

TEST(AnySiteEntry, PageValueAsFirstFragment) {
    // Unencoded, the page value's own "&" meets the empty header; encoded, it is "%26".
    EXPECT_EQ(test::AddressFor(TemplateEntry(kNone.title, u"", u"&n=1"), u"&x=1"), u"?x=1&n=1");
    // UTF-8 turns "&" into "%26" and "=" into "%3D", so no leading "&" is left for the
    // first-fragment rule to replace.
    EXPECT_EQ(test::AddressFor(TemplateEntry(kUtf8.title, u"", u"&n=1"), u"&x=1"), u"%26x%3D1&n=1");
    // This TEST has no fixture, so it resets the shared CurrentPreset itself.
    ResetCurrentPreset();
}

// Moving the insert position to 0 writes the page value into the first half. In the first result,
// "abc" comes from there and "x+y" is the encoded parameter 1.
TEST(AnySiteEntry, InsertOptionMovedToTheFirstHalf) {
    MenuEntry entry = TemplateEntry(kUtf8.title, u"", u"&n=1");
    entry.Parameter[1] = u"x y";
    entry.InsertPosition = 0;
    EXPECT_EQ(test::AddressFor(entry, u"abc"), u"abcx+y&n=1")
        << "the page value goes in unencoded, the typed text encoded";
    // At -1 the page value fills no parameter, so the address is the first half, the encoded typed
    // text and the second half.
    entry.InsertPosition = -1;
    entry.Parameter[0] = u"http://s.example/?q=";
    EXPECT_EQ(test::AddressFor(entry, u"abc"), u"http://s.example/?q=x+y&n=1") << "inserted nowhere";
    ResetCurrentPreset();
}

// The editor builds the same address from the panel, the search box standing for the
// page value.
class TemplatePanel : public FormMain::ParameterPanelView {
public:
    std::u16string texts[3];
    int insertRow = 1;
    std::u16string shown;
    int CheckValue(int) const override { return 1; }
    bool InsertSelected(int k) const override { return k == insertRow; }
    // Rows past 2 read as empty instead of indexing past the array.
    std::u16string Text(int k) const override { return k < 3 ? texts[k] : u""; }
    int ComboIndex(int) const override { return -1; }
    bool ButtonPressed(std::u16string_view) const override { return false; }
    void ShowAddress(const std::u16string& text) override { shown = text; }
};

TEST(AnySiteEntry, FromThePanel) {
    TemplatePanel panel;
    panel.texts[0] = u"http://s.example/find?q=";
    panel.texts[2] = u"&n=10";
    // The search box stands in for the page value. Under EUC, 日本 becomes "%C6%FC%CB%DC".
    FormMain::ComboSearch().Text = u"日本";
    // The panel is a local variable, so it is detached again before the test ends.
    FormMain::SetParameterPanel(&panel);
    LoadPreset(kGroup, kEuc.title);
    std::u16string program;
    EXPECT_EQ(FormMain::BuildUrlFromPanel(program), u"http://s.example/find?q=%C6%FC%CB%DC&n=10");
    EXPECT_EQ(program, u"");
    // The builder both returns the address and shows it on the panel.
    EXPECT_EQ(panel.shown, u"http://s.example/find?q=%C6%FC%CB%DC&n=10");
    // Without this, the next test would find a pointer to this destroyed local panel.
    FormMain::SetParameterPanel(nullptr);
    // The window state and the current preset are reset so that the next test does not start from
    // this EUC template.
    FormMain::ResetWindowState();
    ResetCurrentPreset();
}

}  // namespace
}  // namespace kb
