// The English dictionary search, whose search word becomes a path segment, and the two
// microblog presets, whose unused redirect encoding must never touch the address.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"
#include "engine/Project.h"
#include "tests/presets/PresetTesting.h"

namespace kb {
namespace {

// The dictionary search reaches its preset under the lookup group "SPACEALC", while the loaded
// PresetGroup reads differently (see below).
class Dictionary : public test::PresetTest {};

TEST_F(Dictionary, SheetCarriesTheAddressTailInAFixParameter) {
    // The procedure's raw output must come to 22 lines of 16 columns.
    test::ExpectLinesOfWidth(Preset_SpaceALC_SearchEijiro(), 22, 16);
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(u"SPACEALC", u"英辞朗検索", notFound);
    ASSERT_FALSE(notFound);
    // The cells are compared in order. The empty eighth cell is the settings address, where the
    // microblog sheets carry one.
    test::ExpectSheetHead(sheet, {u"英辞朗検索.txt", u"スペースアルク", u"英辞朗検索", u"SpaceALC_SearchEijiro",
                                  u"0.01", u"http://www.alc.co.jp/", u"http://eow.alc.co.jp/", u"",
                                  u"http://ja.wikipedia.org/wiki/%E3%82%A2%E3%83%AB%E3%82%AF", u"UTF-8", u"No-Encode",
                                  u"英辞朗検索", u"ーーーー○×ー", u"テキスト>リンク"});
    EXPECT_EQ(sheet(3, 15), u"") << "the search word's range is empty, not \"0\"";
    // Rows 18 to 21 number themselves in column 1: row 18 holds "0" and row 21 holds "3".
    for (int r = 18; r < 22; ++r) EXPECT_EQ(sheet(1, r), std::u16string(1, static_cast<char16_t>(u'0' + r - 18)));

    LoadPreset(u"SPACEALC", u"英辞朗検索");
    EXPECT_EQ(CurrentPreset.PresetGroup, u"スペースアルク");
    // There are two parameters: the search word (Text) and the address tail (Fix). Both are
    // locked, and insert position 0 puts the page value into the word.
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 2);
    EXPECT_EQ(CurrentPreset.ParamName[0], u"検索文字列,");
    EXPECT_EQ(CurrentPreset.ParamName[1], u"フッタ,");
    EXPECT_EQ(CurrentPreset.ParamAttribute[0], u"Text");
    EXPECT_EQ(CurrentPreset.ParamAttribute[1], u"Fix");
    EXPECT_EQ(CurrentPreset.ParamExpression[0], u"");
    EXPECT_EQ(CurrentPreset.ParamExpression[1], u"");
    // The tail follows the word, so with the header ending in "/" the word becomes a path segment
    // of its own.
    EXPECT_EQ(CurrentPreset.ParamDefault[1], u"/UTF-8/?ref=sa");
    EXPECT_TRUE(CurrentPreset.ParamUseLocked[0] && CurrentPreset.ParamUseLocked[1]);
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 0);
    EXPECT_EQ(CurrentPreset.DefaultContext, ContextBit::TextSelect);
    EXPECT_EQ(CurrentPreset.OfferedContext, ContextBit::TextSelect | ContextBit::Anchor);
    // No parameter has choices, so the choice list is never allocated.
    EXPECT_FALSE(CurrentPreset.ParamChoice.IsAllocated());
}

struct Lookup {
    const char* name;
    std::u16string_view word;
    std::u16string_view address;
};
void PrintTo(const Lookup& l, std::ostream* os) { *os << l.name; }

class DictionaryAddress : public test::PresetTestWithParam<Lookup> {};

TEST_P(DictionaryAddress, PutsTheWordIntoThePath) {
    MenuEntry entry = test::NewEntryFromPreset(u"SPACEALC", u"英辞朗検索");
    EXPECT_EQ(entry.Parameter[1], u"/UTF-8/?ref=sa");
    EXPECT_EQ(test::AddressFor(entry, GetParam().word), u"http://eow.alc.co.jp" + std::u16string(GetParam().address));
}

// The blank becomes "+", and kanji become UTF-8 escapes. "/" becomes %2F and "?" becomes %3F, so
// the word stays one segment and the tail's "?" is the only query mark. An empty word leaves "//".
INSTANTIATE_TEST_SUITE_P(, DictionaryAddress,
                         ::testing::Values(Lookup{"Word", u"abc", u"/abc/UTF-8/?ref=sa"},
                                           Lookup{"TwoWords", u"big apple", u"/big+apple/UTF-8/?ref=sa"},
                                           Lookup{"Kanji", u"辞書", u"/%E8%BE%9E%E6%9B%B8/UTF-8/?ref=sa"},
                                           Lookup{"SlashStaysInTheSegment", u"and/or", u"/and%2For/UTF-8/?ref=sa"},
                                           Lookup{"QuestionMarkIsTheTailsOwn", u"why?", u"/why%3F/UTF-8/?ref=sa"},
                                           Lookup{"EmptyWordLeavesADoubleSlash", u"", u"//UTF-8/?ref=sa"}),
                         test::CaseName());

// The post and the search: one sheet but for six cells.
struct Microblog {
    const char* name;
    std::u16string_view title;
    // Returns the preset's raw sheet text, which is checked for its line count and width before
    // the sheet is looked up by title.
    StringArray (*procedure)();
    std::u16string_view id;
    std::u16string_view header;
    std::u16string_view menuText;
    // The parameter's expression, starting with "&". As the first fragment after the header, that
    // "&" becomes "?".
    std::u16string_view expression;
    std::u16string_view address;  // for the page value 日本 a&b
};
void PrintTo(const Microblog& m, std::ostream* os) { *os << m.name; }

class MicroblogPreset : public test::PresetTestWithParam<Microblog> {};

TEST_P(MicroblogPreset, SheetDiffersFromItsSiblingInSixCells) {
    const Microblog& m = GetParam();
    test::ExpectLinesOfWidth(m.procedure(), 25, 18);
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(u"twitter", m.title, notFound);
    ASSERT_FALSE(notFound);
    // Both sheets name "UTF-8_LinkShare" as the redirect encoding, yet the redirect header stays
    // empty (checked below).
    test::ExpectSheetHead(
        sheet, {std::u16string(m.title) + u".txt", u"twitter", m.title, m.id, u"0.01", u"http://twitter.com/", m.header,
                u"http://twitter.com/settings/account", u"http://ja.wikipedia.org/wiki/Twitter", u"UTF-8",
                u"UTF-8_LinkShare", m.menuText, u"ーーーー○×ー", u"テキスト>リンク"});
    EXPECT_EQ(sheet(2, 11), u"キーワード");
    EXPECT_EQ(sheet(2, 14), m.expression);
    EXPECT_EQ(sheet(3, 15), u"0");
    // Columns 13 to 17 are empty in all 25 rows, so only the first 13 of the 18 columns hold data.
    for (int r = 0; r < 25; ++r)
        for (int c = 13; c < 18; ++c) EXPECT_EQ(sheet(c, r), u"") << "r" << r << " c" << c;

    LoadPreset(u"twitter", m.title);
    // The redirect encoding is loaded, but with an empty RedirectHeader the address tests show it
    // never changes the address.
    EXPECT_EQ(CurrentPreset.RedirectEncoding, UrlEncodingCode::Utf8LinkShare);
    EXPECT_EQ(CurrentPreset.RedirectHeader, u"");
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 1);
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 0);
    EXPECT_EQ(CurrentPreset.DefaultContext, ContextBit::TextSelect);
    EXPECT_EQ(CurrentPreset.OfferedContext, ContextBit::TextSelect | ContextBit::Anchor);
}

TEST_P(MicroblogPreset, EncodesTheTextOnceAndNeverWrapsIt) {
    const Microblog& m = GetParam();
    MenuEntry entry = test::NewEntryFromPreset(u"twitter", m.title);
    EXPECT_EQ(entry.Text, m.menuText);
    const std::u16string header(m.header);
    EXPECT_EQ(test::AddressFor(entry, u"abc"), header + u"?" + std::u16string(m.expression.substr(1)) + u"abc");
    // The UTF-8 pass alone turns the blank into "+" and "&" into "%26", leaving
    // "...?status=%E6%97%A5%E6%9C%AC+a%26b".
    EXPECT_EQ(test::AddressFor(entry, u"日本 a&b"), m.address) << "no \"%\" is doubled";
    // An empty page value drops the whole expression, leaving the bare header without a "?".
    EXPECT_EQ(test::AddressFor(entry, u""), header);
}

INSTANTIATE_TEST_SUITE_P(, MicroblogPreset,
                         ::testing::Values(Microblog{"Tweet", u"ツイート", Preset_Twitter_Tweet, u"Twitter_Tweet",
                                                     u"http://twitter.com/home", u"ツイート", u"&status=",
                                                     u"http://twitter.com/home?status=%E6%97%A5%E6%9C%AC+a%26b"},
                                           Microblog{"Search", u"検索", Preset_Twitter_Search, u"Twitter_Search",
                                                     u"http://twitter.com/search", u"twitter検索", u"&q=",
                                                     u"http://twitter.com/search?q=%E6%97%A5%E6%9C%AC+a%26b"}),
                         test::CaseName());

}  // namespace
}  // namespace kb
