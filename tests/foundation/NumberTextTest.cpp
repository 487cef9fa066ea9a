// The one reader of numbers written as text, with each caller's blanks, and the one
// writer.
#include <gtest/gtest.h>

#include "foundation/NumberText.h"

namespace kb {
namespace {

// numeric and value are checked separately. A text can count as a number yet have no value, as
// with 1e999, which is past the range of double.
struct Reading {
    const char* name;
    std::u16string_view text;
    std::u16string_view blanks;
    bool numeric;
    std::optional<double> value;
};
// Lets gtest print a failing row by its name rather than as the raw contents of the UTF-16 views.
void PrintTo(const Reading& r, std::ostream* os) { *os << r.name; }

class ReadNumberTable : public ::testing::TestWithParam<Reading> {};

TEST_P(ReadNumberTable, FollowsTheProgramsNumericRules) {
    const Reading& r = GetParam();
    // blanks lists the characters this caller allows around the number. The two tab rows show that
    // the same text is or is not numeric depending only on that set.
    NumberReading reading = ReadNumber(r.text, r.blanks);
    EXPECT_EQ(reading.numeric, r.numeric);
    // Comparing optionals means a missing value and a value of 0 are told apart.
    EXPECT_EQ(reading.value, r.value);
}

INSTANTIATE_TEST_SUITE_P(
    , ReadNumberTable,
    ::testing::Values(Reading{"Plain", u"42", u" ", true, 42.0}, Reading{"Decimal", u"-1.25", u" ", true, -1.25},
                      Reading{"PlusAndPoint", u"+.5", u" ", true, 0.5},
                      Reading{"PointAfterDigits", u"5.", u" ", true, 5.0},
                      Reading{"Exponent", u"1.5E+3", u" ", true, 1500.0},
                      Reading{"TabIsABlankWhereTheCallerSaysSo", u"\t7 ", u" \t", true, 7.0},
                      Reading{"TabIsNoBlankOtherwise", u"\t7", u" ", false, std::nullopt},
                      Reading{"BeyondTheRangeIsANumberWithoutValue", u"1e999", u" ", true, std::nullopt},
                      Reading{"TwoSigns", u"+-1", u" ", false, std::nullopt},
                      Reading{"SignAlone", u"+", u" ", false, std::nullopt},
                      Reading{"BlankInside", u"1 2", u" ", false, std::nullopt},
                      Reading{"Infinity", u"inf", u" ", false, std::nullopt},
                      Reading{"Hexadecimal", u"0x1A", u" ", false, std::nullopt},
                      Reading{"FullWidth", u"１２", u" ", false, std::nullopt},
                      Reading{"OnlyBlanks", u"   ", u" ", false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole values, even with 15 digits, come out with no exponent and no decimal point; only a real
// fraction, as in 0.25, adds one.
TEST(NumberToText, WritesWholeNumbersAsTheirDigits) {
    EXPECT_EQ(NumberToText(0), u"0");
    EXPECT_EQ(NumberToText(-12), u"-12");
    EXPECT_EQ(NumberToText(100000), u"100000");
    EXPECT_EQ(NumberToText(123456789012345), u"123456789012345");
    EXPECT_EQ(NumberToText(0.25), u"0.25");
}

}  // namespace
}  // namespace kb
