// Case-blind comparison: every alphabet the C library's Unicode mapping knows, not just
// a few.
#include <gtest/gtest.h>

#include "platform/CaseFold.h"

namespace kb {
namespace {

// The same text spelled in lower case and in upper case in one alphabet.
struct Fold {
    const char* name;
    std::u16string_view lower;
    std::u16string_view upper;
};
void PrintTo(const Fold& fold, std::ostream* os) { *os << fold.name; }

class CaseFoldTable : public ::testing::TestWithParam<Fold> {};

TEST_P(CaseFoldTable, LowerAndUpperCaseAreOneName) {
    const Fold& f = GetParam();
    EXPECT_TRUE(EqualsNoCase(f.lower, f.upper));
    EXPECT_EQ(CompareNoCase(f.lower, f.upper), 0);
    // FoldCase maps to upper case, so the result must equal the upper column.
    EXPECT_EQ(FoldCase(f.lower), f.upper);
    std::u16string lowered(f.upper);
    // LowerCaseOf maps one UTF-16 unit at a time, so it is applied to each unit in turn.
    for (auto& c : lowered) c = LowerCaseOf(c);
    EXPECT_EQ(lowered, f.lower);
}

INSTANTIATE_TEST_SUITE_P(, CaseFoldTable,
                         ::testing::Values(Fold{"Ascii", u"menu.ini", u"MENU.INI"}, Fold{"Latin1", u"àéîõü", u"ÀÉÎÕÜ"},
                                           Fold{"LatinExtended", u"ąćęłńśźż", u"ĄĆĘŁŃŚŹŻ"},
                                           Fold{"Greek", u"αβγω", u"ΑΒΓΩ"}, Fold{"Cyrillic", u"яёђ", u"ЯЁЂ"},
                                           Fold{"Armenian", u"բարեւ", u"ԲԱՐԵՒ"},
                                           Fold{"FullWidth", u"ｋｅｙ", u"ＫＥＹ"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaseFold, WhatHasNoCaseStaysAsItIs) {
    EXPECT_EQ(FoldCase(u"キー名1_÷×"), u"キー名1_÷×");
    // A lone high surrogate has no case, and FoldCase keeps it as it is.
    EXPECT_EQ(FoldCase(std::u16string(1, char16_t(0xD83D))), std::u16string(1, char16_t(0xD83D)));
    EXPECT_FALSE(EqualsNoCase(u"abc", u"abd"));
    // Apart from case, "abc" and "ABD" differ only at 'c' against 'd', so the first one sorts
    // before.
    EXPECT_LT(CompareNoCase(u"abc", u"ABD"), 0);
}

}  // namespace
}  // namespace kb
