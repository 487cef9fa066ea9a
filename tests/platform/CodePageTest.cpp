#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

struct AnsiCase {
    const char* name;
    std::u16string text;
    std::string bytes;
};

class AnsiRoundTrip : public ::testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiRoundTrip, EncodesAndDecodes) {
    const auto& c = GetParam();
    EXPECT_EQ(ToAnsi(c.text), c.bytes);
    EXPECT_EQ(FromAnsi(c.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    CodePage, AnsiRoundTrip,
    ::testing::Values(AnsiCase{"Ascii", u"abc 123", "abc 123"},
                      AnsiCase{"Kanji", u"日本", "\x93\xfa\x96\x7b"},
                      AnsiCase{"TrailByte5C", u"表", "\x95\x5c"},
                      AnsiCase{"HalfWidthKatakana", u"ｱ", "\xb1"},
                      // The Windows code page's own mappings, which plain Shift_JIS lacks.
                      AnsiCase{"WaveDash", u"\uFF5E", "\x81\x60"},
                      AnsiCase{"FullwidthHyphenMinus", u"\uFF0D", "\x81\x7c"},
                      AnsiCase{"Empty", u"", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(ToAnsi(u"a\u00e9b"), "a?b");
    EXPECT_EQ(ToAnsi(u"x\U0001F600y"), "x?y");  // a surrogate pair is one character
    EXPECT_EQ(ToAnsi(std::u16string(u"\xD800z")), "?z");
    EXPECT_EQ(FromAnsi("\x81"), u"?");  // a lead byte with nothing after it
}

// Whether a decoding put "?" in place of bytes: only for bytes the code page does not
// define, never for a character it holds in another byte form than ToAnsi writes.
struct DecodedCase {
    const char* name;
    std::string bytes;
    std::u16string text;
    bool substituted;
};
void PrintTo(const DecodedCase& c, std::ostream* os) { *os << c.name; }

class AnsiDecoded : public ::testing::TestWithParam<DecodedCase> {};

TEST_P(AnsiDecoded, TellsWhetherItSubstituted) {
    const auto& c = GetParam();
    bool substituted = !c.substituted;
    EXPECT_EQ(FromAnsi(c.bytes, substituted), c.text);
    EXPECT_EQ(substituted, c.substituted);
    EXPECT_EQ(FromAnsi(c.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(CodePage, AnsiDecoded,
                         ::testing::Values(DecodedCase{"Ascii", "abc", u"abc", false},
                                           DecodedCase{"Empty", "", u"", false},
                                           DecodedCase{"Standard", "\x93\xfa\x96\x7b", u"日本", false},
                                           DecodedCase{"NecSelectedIbmExtension", "\xEE\xEF", u"ⅰ", false},
                                           DecodedCase{"NecRow13", "\x87\x9A", u"∵", false},
                                           DecodedCase{"IbmExtensionOfNecRow13", "\xFA\x4A", u"Ⅰ", false},
                                           DecodedCase{"LeadByteAtTheEnd", "a\x81", u"a?", true},
                                           DecodedCase{"LeadByteWithoutATrail", "\x81 ", u"? ", true},
                                           DecodedCase{"PairNotDefined", "\x85\x40", u"?@", true},
                                           DecodedCase{"LoneByte", "\x80", u"?", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Such a character is written in one byte form, whichever it was read from.
TEST(CodePage, ACharacterOfTwoByteFormsIsWrittenInTheStandardOne) {
    EXPECT_EQ(ToAnsi(FromAnsi("\xEE\xEF")), "\xFA\x40");
    EXPECT_EQ(ToAnsi(FromAnsi("\x87\x9A")), "\x81\xE6");
    EXPECT_EQ(ToAnsi(FromAnsi("\xFA\x4A")), "\x87\x54");
}

TEST(CodePage, Utf8RoundTripAndBrokenInput) {
    std::u16string text = u"かな \U0001F600 abc";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(ToUtf8(std::u16string(u"\xDC00")), "\xEF\xBF\xBD");
    EXPECT_EQ(FromUtf8("a\xFF" "b"), u"a\uFFFDb");
}

}  // namespace
}  // namespace kb
