/*
 * Table-driven tests pin down two decoders of character references in UTF-16 text. Each DecodeCase
 * row pairs an input with its expected output, and a parameterized suite runs one decoder over
 * every row. DecodeHtmlEntities handles a fixed set of named references plus &#39;, and matches
 * them case-sensitively. It decodes &quot; before &amp;, and the others after it, so a decoded "&"
 * can form a further reference. It also maps U+301C to U+FF5E. DecodeNumericEntities replaces
 * decimal references up to 65535 and rescans so that newly formed references are decoded too;
 * malformed ones stay as they stand.
 */
#include "foundation/HtmlEntity.h"

#include <gtest/gtest.h>

#include "tests/foundation/TestPrinting.h"

namespace kb {
namespace {

// Gives each parameter instance the row's name as its gtest suffix, so every name in one
// instantiation must be unique and made only of letters, digits or underscores.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

struct DecodeCase {
    const char* name;
    std::u16string text;
    std::u16string expected;
};
// gtest prints a failing parameter through this, and PrintCaseName receives the whole row.
void PrintTo(const DecodeCase& c, std::ostream* os) { PrintCaseName(c, os); }

class DecodeHtmlEntitiesTable : public ::testing::TestWithParam<DecodeCase> {};

// The expected strings show the replacement order: "&amp;lt;" ends as "<" because &lt; is decoded
// after &amp;, but "&amp;quot;" stays as "&quot;" because &quot; was already handled.
TEST_P(DecodeHtmlEntitiesTable, ReplacesTheKnownReferencesInOrder) {
    EXPECT_EQ(DecodeHtmlEntities(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    DecodeHtmlEntities, DecodeHtmlEntitiesTable,
    ::testing::Values(
        DecodeCase{"EveryKnownReference", u"&quot;&amp;&lt;&gt;&nbsp;&#39;&copy;",
                   u"\"&<> '(C)"},
        DecodeCase{"NonBreakingSpaceBecomesPlainSpace", u"a&nbsp;b", u"a b"},
        DecodeCase{"WaveDashBecomesFullwidthTilde", u"1\u301C2", u"1\uFF5E2"},
        DecodeCase{"AmpersandFormsLessThan", u"&amp;lt;", u"<"},
        DecodeCase{"AmpersandFormsGreaterThan", u"&amp;gt;", u">"},
        DecodeCase{"AmpersandFormsSpace", u"&amp;nbsp;", u" "},
        DecodeCase{"AmpersandFormsApostrophe", u"&amp;#39;", u"'"},
        DecodeCase{"AmpersandFormsCopyright", u"&amp;copy;", u"(C)"},
        DecodeCase{"QuoteIsDecodedOnlyOnce", u"&amp;quot;", u"&quot;"},
        DecodeCase{"UpperCaseQuoteStays", u"&QUOT;", u"&QUOT;"},
        DecodeCase{"UpperCaseAmpersandStays", u"&AMP;", u"&AMP;"},
        DecodeCase{"UnknownReferenceStays", u"&yen;100", u"&yen;100"},
        DecodeCase{"OtherNumericReferenceStays", u"&#65;", u"&#65;"},
        DecodeCase{"Empty", u"", u""}),
    CaseName);

// One fixture serves two instantiations, WellFormed and Malformed, which differ only in their
// rows.
class DecodeNumericEntitiesTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeNumericEntitiesTable, ReplacesDecimalReferences) {
    EXPECT_EQ(DecodeNumericEntities(GetParam().text), GetParam().expected);
}

// NewReferenceAfterTheReplacement decodes &#38; to "&", which joins the following "#65;" into a
// new reference. The Around row builds &#65; from "&#6", the "5" decoded from &#53;, and the ";".
// SpaceGivesNothing shows that &#32; is dropped rather than turned into a space.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, DecodeNumericEntitiesTable,
    ::testing::Values(
        DecodeCase{"EveryOccurrence", u"&#65;x&#65;", u"AxA"},
        DecodeCase{"LeadingZeros", u"x&#065;y", u"xAy"},
        DecodeCase{"DifferentNumberTexts", u"&#65;&#065;&#66;", u"AAB"},
        DecodeCase{"Kana", u"&#12354;", u"\u3042"},
        DecodeCase{"SpaceGivesNothing", u"a&#32;b", u"ab"},
        DecodeCase{"NewReferenceAfterTheReplacement", u"&#38;#65;", u"A"},
        DecodeCase{"NewReferenceAroundTheReplacement", u"&#6&#53;;", u"A"},
        DecodeCase{"NamedReferencesStay", u"&amp;&#65;", u"&amp;A"},
        DecodeCase{"NoReference", u"a & b; #1", u"a & b; #1"},
        DecodeCase{"Empty", u"", u""}),
    CaseName);

// Anything that is not "&#", decimal digits of a value up to 65535 and ";" stays as it
// stands, and the decoding still ends.
INSTANTIATE_TEST_SUITE_P(
    Malformed, DecodeNumericEntitiesTable,
    ::testing::Values(DecodeCase{"NoSemicolon", u"&#65 and more", u"&#65 and more"},
                      DecodeCase{"NoDigits", u"&#;", u"&#;"},
                      DecodeCase{"Hexadecimal", u"&#x41;", u"&#x41;"},
                      DecodeCase{"AboveSixteenBits", u"&#70000;", u"&#70000;"},
                      DecodeCase{"LettersBeforeSemicolon", u"&#6a5;", u"&#6a5;"},
                      DecodeCase{"MalformedBeforeWellFormed", u"&#&#65;", u"&#A"},
                      DecodeCase{"AtTheEnd", u"x&#", u"x&#"}),
    CaseName);

}  // namespace
}  // namespace kb
