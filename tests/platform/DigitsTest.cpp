// The one reading of bare digits: what it takes, and everything that must give no value
// (a sign, blanks, a prefix, a unit beyond ASCII that narrows to a digit, a value beyond
// the type), in both text widths.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Digits.h"

namespace kb {
namespace {

// An empty optional means the text must give no value in that base.
struct DigitsCase {
    const char* name;
    std::u16string_view text;
    std::optional<uint32_t> decimal;
    std::optional<uint32_t> hex;
};
void PrintTo(const DigitsCase& c, std::ostream* os) { *os << c.name; }

// Cuts each UTF-16 unit to a byte. It is exact only for ASCII, which is the only case the test
// uses it for.
std::string Narrow(std::u16string_view text) {
    std::string narrow;
    for (char16_t c : text) narrow += static_cast<char>(c);
    return narrow;
}

class DigitsTable : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(DigitsTable, ReadsOnlyBareDigitsThatFit) {
    const DigitsCase& c = GetParam();
    EXPECT_EQ(ParseDecimal<uint32_t>(c.text), c.decimal);
    EXPECT_EQ(ParseHex<uint32_t>(c.text), c.hex);
    // Only all-ASCII texts are also tried narrow, since a wider unit cut to a byte would become
    // different text.
    bool ascii = true;
    for (char16_t unit : c.text) ascii = ascii && unit < 0x80;
    if (ascii) {
        EXPECT_EQ(ParseDecimal<uint32_t>(Narrow(c.text)), c.decimal);
        EXPECT_EQ(ParseHex<uint32_t>(Narrow(c.text)), c.hex);
    }
}

// A short name that keeps the table's "no value" entries readable.
constexpr std::nullopt_t no = std::nullopt;

// Traced: "12abc" has no decimal value but reads as hex 0x12ABC. "100000000" is decimal 100000000,
// but as hex it is 2^32, one past the uint32 maximum. Leading zeros never cause overflow, so the
// long run of zeros still reads as 7.
INSTANTIATE_TEST_SUITE_P(
    , DigitsTable,
    ::testing::Values(DigitsCase{"Zero", u"0", 0u, 0u}, DigitsCase{"Digits", u"0042", 42u, 0x42u},
                      DigitsCase{"HexLetters", u"fF", no, 0xFFu}, DigitsCase{"Empty", u"", no, no},
                      DigitsCase{"Minus", u"-1", no, no}, DigitsCase{"Plus", u"+1", no, no},
                      DigitsCase{"LeadingBlank", u" 1", no, no}, DigitsCase{"TrailingBlank", u"1 ", no, no},
                      DigitsCase{"TrailingLetters", u"12abc", no, 0x12ABCu},
                      DigitsCase{"TrailingWord", u"12xyz", no, no}, DigitsCase{"HexPrefix", u"0x10", no, no},
                      DigitsCase{"Point", u"1.5", no, no}, DigitsCase{"FullWidthDigit", u"１", no, no},
                      // U+0131 and U+0661 would narrow to "1" and "a" if cut to a byte.
                      DigitsCase{"UnitThatNarrowsToADigit", u"\u0131", no, no},
                      DigitsCase{"UnitThatNarrowsToALetter", u"\u0661", no, no},
                      DigitsCase{"LargestDecimal", u"4294967295", 4294967295u, no},
                      DigitsCase{"BeyondDecimal", u"4294967296", no, no},
                      DigitsCase{"LargestHex", u"ffffffff", no, 0xFFFFFFFFu},
                      DigitsCase{"BeyondHex", u"100000000", 100000000u, no},
                      DigitsCase{"ManyLeadingZeros",
                                 u"000000000000000000000000000000000000000000000000000000000000000000007", 7u, 7u},
                      DigitsCase{"ManyDigits",
                                 u"99999999999999999999999999999999999999999999999999999999999999999999999", no, no}),
    [](const auto& info) { return std::string(info.param.name); });

// The template type sets the bound: uint8 takes 255 but not 256, and sixteen hex 'f's fill uint64
// while seventeen digits overflow it.
TEST(Digits, TheTypeSetsTheLimit) {
    EXPECT_EQ(ParseDecimal<uint8_t>(u"255"), uint8_t{255});
    EXPECT_EQ(ParseDecimal<uint8_t>(u"256"), std::nullopt);
    EXPECT_EQ(ParseHex<uint64_t>(u"ffffffffffffffff"), UINT64_MAX);
    EXPECT_EQ(ParseHex<uint64_t>(u"10000000000000000"), std::nullopt);
}

}  // namespace
}  // namespace kb
