/*
 * Checks the search, sort and between-markers helpers against tables of named rows. Text positions
 * are 1-based with 0 for not found, and list and section indexes are 0-based. InStrFirstOf finds
 * the earliest of several comma-separated tokens, CountCharsOf counts the characters of a set
 * ignoring case, and SortIndex and SortStrings order a StringArray. DeleteBetween, GetBetween and
 * GetBetweenFrom cut or read the text between a start marker and an end marker.
 */
#include <gtest/gtest.h>

#include "foundation/CommonArray.h"
#include "foundation/CommonText.h"
#include "tests/foundation/TestPrinting.h"

namespace kb {
namespace {

// Names each instantiated row after its name field, so failing rows are listed by name.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// position is where the earliest token starts, length is that token's length, and index is its
// 0-based place in the comma-separated list, or -1 when nothing matches.
struct FirstOfCase {
    const char* name;
    int32_t start;
    std::u16string text;
    std::u16string tokens;
    int32_t position;
    int32_t length;
    int32_t index;
};
void PrintTo(const FirstOfCase& c, std::ostream* os) { PrintCaseName(c, os); }

class InStrFirstOfTable : public ::testing::TestWithParam<FirstOfCase> {};

TEST_P(InStrFirstOfTable, FindsTheEarliestToken) {
    const auto& c = GetParam();
    // Outputs start at 99, so rows with no match prove they are reset to 0 and -1.
    int32_t length = 99, index = 99;
    EXPECT_EQ(InStrFirstOf(c.start, c.text, c.tokens, length, index), c.position);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(index, c.index);
}

// Traced rows: in "ab" with tokens "b,a", "a" at 1 comes before "b" at 2, so index is 1 despite
// the list order. When two tokens start at the same place, the one earlier in the list wins
// whatever its length: "ab,a" gives length 2 and "a,ab" gives 1. A start of 2 in "abab" skips the
// first "a" and finds the one at 3.
INSTANTIATE_TEST_SUITE_P(
    InStrFirstOf, InStrFirstOfTable,
    ::testing::Values(FirstOfCase{"EarliestWinsOverListOrder", 1, u"ab", u"b,a", 1, 1, 1},
                      FirstOfCase{"SamePositionEarlierTokenWins", 1, u"abc", u"ab,a", 1, 2, 0},
                      FirstOfCase{"SamePositionShorterFirstInList", 1, u"abc", u"a,ab", 1, 1, 0},
                      FirstOfCase{"SearchBeginsAtStart", 2, u"abab", u"a", 3, 1, 0},
                      FirstOfCase{"NoTokenFound", 1, u"abc", u"x,y", 0, 0, -1},
                      FirstOfCase{"StartBeyondTheText", 4, u"abc", u"c", 0, 0, -1},
                      FirstOfCase{"LetterCaseCounts", 1, u"ABC", u"b", 0, 0, -1}),
    CaseName);

// Each character of the set is counted on its own, so one that appears twice counts twice. Case is
// ignored for full-width letters too, so "ａ" matches both "Ａ" and "ａ". 40000 matches give 32767:
// the count stops there instead of wrapping to a negative.
TEST(CountCharsOf, CountsEachCharacterOfTheSetIgnoringCase) {
    EXPECT_EQ(CountCharsOf(u"Hello", u"l"), 2);
    EXPECT_EQ(CountCharsOf(u"Hello", u"L"), 2);
    EXPECT_EQ(CountCharsOf(u"Hello", u"lL"), 4);  // a character twice in the set counts twice
    EXPECT_EQ(CountCharsOf(u"a,b;c,", u",;"), 3);
    EXPECT_EQ(CountCharsOf(u"ＡＢａ", u"ａ"), 2);
    EXPECT_EQ(CountCharsOf(u"", u"a"), 0);
    EXPECT_EQ(CountCharsOf(u"abc", u""), 0);
    EXPECT_EQ(CountCharsOf(std::u16string(40000, u'x'), u"x"), 32767);  // held in 16 bits
}

struct SortCase {
    const char* name;
    StringArray array;
    // kSortAscending sorts ascending, and the rows show that other codes such as 0, 1 and 2 sort
    // descending.
    int32_t orderCode;
    LongArray order;
};
void PrintTo(const SortCase& c, std::ostream* os) { PrintCaseName(c, os); }

class SortIndexTable : public ::testing::TestWithParam<SortCase> {};

// SortIndex returns the 0-based indexes of the elements in sorted order.
TEST_P(SortIndexTable, GivesTheIndexesInSortedOrder) {
    const auto& c = GetParam();
    EXPECT_EQ(SortIndex(c.array, c.orderCode), c.order);
}

// Traced rows: {b,a,c} ascending puts a (1), then b (0), then c (2), giving {1,0,2}. Equal
// elements come out higher index first in both directions, so the two "x" at 0 and 2 appear as 2
// then 0. Comparison is by code unit, so "B" sorts before "a" and both before "あ", and a prefix
// sorts before the longer string.
INSTANTIATE_TEST_SUITE_P(
    SortIndex, SortIndexTable,
    ::testing::Values(SortCase{"Ascending", {u"b", u"a", u"c"}, kSortAscending, {1, 0, 2}},
                      SortCase{"AnyOtherCodeIsDescending", {u"b", u"a", u"c"}, 0, {2, 0, 1}},
                      SortCase{"AscendingEqualsHigherIndexFirst", {u"x", u"a", u"x"},
                               kSortAscending, {1, 2, 0}},
                      SortCase{"DescendingEqualsHigherIndexFirst", {u"x", u"a", u"x"}, 1,
                               {2, 0, 1}},
                      SortCase{"ComparesCodeUnits", {u"a", u"B", u"あ"}, kSortAscending,
                               {1, 0, 2}},
                      SortCase{"PrefixComesFirst", {u"ab", u"a"}, kSortAscending, {1, 0}},
                      SortCase{"UnallocatedStaysUnallocated", StringArray(), kSortAscending,
                               LongArray()}),
    CaseName);

// SortStrings returns the elements themselves, and an unallocated array stays unallocated.
TEST(SortStrings, ReturnsTheElementsInSortedOrder) {
    EXPECT_EQ(SortStrings({u"b", u"a", u"c"}, kSortAscending), (StringArray{u"a", u"b", u"c"}));
    EXPECT_EQ(SortStrings({u"b", u"a", u"c"}, 2), (StringArray{u"c", u"b", u"a"}));
    EXPECT_FALSE(StringArrayIsAllocated(SortStrings(StringArray(), kSortAscending)));
}

struct BetweenCase {
    const char* name;
    std::u16string text;
    std::u16string startMarker;
    std::u16string endMarker;
    // Section -1 means every section; any other value picks one 0-based section. start is the
    // 1-based position where the search begins.
    int32_t section;
    int32_t start;
    std::u16string expected;
    int32_t startAfter;  // DeleteBetween only
};
void PrintTo(const BetweenCase& c, std::ostream* os) { PrintCaseName(c, os); }

class DeleteBetweenTable : public ::testing::TestWithParam<BetweenCase> {};

// DeleteBetween removes the chosen sections with their markers and writes a new value back into
// start, which the row's startAfter checks.
TEST_P(DeleteBetweenTable, DropsTheChosenSections) {
    const auto& c = GetParam();
    int32_t start = c.start;
    EXPECT_EQ(DeleteBetween(c.text, c.startMarker, c.endMarker, c.section, start), c.expected);
    EXPECT_EQ(start, c.startAfter);
}

// Traced rows: with section 0, only "<x>" goes from "a<x>b<y>c". An unclosed section is cut to the
// end of the text only when it is chosen. Text before start stays even when it forms a section, so
// start 4 keeps "<a>". In "a<!-->b-->c" the end marker is found inside "<!-->", so only those five
// characters go.
INSTANTIATE_TEST_SUITE_P(
    DeleteBetween, DeleteBetweenTable,
    ::testing::Values(
        BetweenCase{"EverySection", u"a<x>b<y>c", u"<", u">", -1, 1, u"abc", 9},
        BetweenCase{"FirstSectionOnly", u"a<x>b<y>c", u"<", u">", 0, 1, u"ab<y>c", 9},
        BetweenCase{"SecondSectionOnly", u"a<x>b<y>c", u"<", u">", 1, 1, u"a<x>bc", 9},
        BetweenCase{"NoSuchSection", u"a<x>b", u"<", u">", 5, 1, u"a<x>b", 5},
        BetweenCase{"UnclosedChosenSectionDropsTheRest", u"a<x>b<y", u"<", u">", -1, 1, u"ab", 5},
        BetweenCase{"UnclosedOtherSectionStays", u"a<x>b<y", u"<", u">", 0, 1, u"ab<y", 5},
        BetweenCase{"TextBeforeStartStays", u"<a>b<c>", u"<", u">", -1, 4, u"<a>b", 8},
        BetweenCase{"StartBeyondTheText", u"abc", u"<", u">", -1, 10, u"abc", 10},
        BetweenCase{"LongMarkers", u"x<!-- c -->y<!--d-->", u"<!--", u"-->", -1, 1, u"xy", 21},
        // The end marker is sought from the second character of the start marker on.
        BetweenCase{"EndMarkerMayOverlapStartMarker", u"a<!-->b-->c", u"<!--", u"-->", -1, 1,
                    u"ab-->c", 7}),
    CaseName);

// GetBetween returns the inner text of one 0-based section counted from start, and a missing or
// unclosed section gives "". Unlike DeleteBetween, the end marker is not found inside the start
// marker, so with start "ab" and end "b" in "ab" nothing is returned.
class GetBetweenTable : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(GetBetweenTable, ReturnsTheInnerTextOfTheChosenSection) {
    const auto& c = GetParam();
    // startAfter is not used here; the rows leave it at 0.
    EXPECT_EQ(GetBetween(c.text, c.startMarker, c.endMarker, c.section, c.start), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    GetBetween, GetBetweenTable,
    ::testing::Values(
        BetweenCase{"FirstSection", u"a[1]b[2]c", u"[", u"]", 0, 1, u"1", 0},
        BetweenCase{"SecondSection", u"a[1]b[2]c", u"[", u"]", 1, 1, u"2", 0},
        BetweenCase{"NoSuchSection", u"a[1]b[2]c", u"[", u"]", 2, 1, u"", 0},
        BetweenCase{"CountsFromTheStartPosition", u"a[1]b[2]c", u"[", u"]", 0, 4, u"2", 0},
        BetweenCase{"UnclosedSection", u"a[1", u"[", u"]", 0, 1, u"", 0},
        BetweenCase{"LongMarkers", u"<td>x</td><td>y</td>", u"<td>", u"</td>", 1, 1, u"y", 0},
        BetweenCase{"EmptySection", u"a[]b", u"[", u"]", 0, 1, u"", 0},
        BetweenCase{"EndMarkerInsideStartMarker", u"ab", u"ab", u"b", 0, 1, u"", 0}),
    CaseName);

struct FromCase {
    const char* name;
    int32_t position;
    std::u16string text;
    std::u16string startMarker;
    std::u16string endMarker;
    std::u16string expected;
    int32_t positionAfter;
};
void PrintTo(const FromCase& c, std::ostream* os) { PrintCaseName(c, os); }

class GetBetweenFromTable : public ::testing::TestWithParam<FromCase> {};

// GetBetweenFrom returns the text between the markers and moves position just past the end marker.
// In "k=v;x" the ";" is at 4, so position becomes 5.
TEST_P(GetBetweenFromTable, ReturnsTheTextAndMovesThePosition) {
    const auto& c = GetParam();
    int32_t position = c.position;
    EXPECT_EQ(GetBetweenFrom(position, c.text, c.startMarker, c.endMarker), c.expected);
    EXPECT_EQ(position, c.positionAfter);
}

// Traced rows: a missing start marker sets position to 0, and a missing end marker leaves it on
// the start marker, at 3 in "ab=c". An empty start marker starts reading at position itself. An
// empty end marker reads to the end and sets position one past the text, which is 5 for the four
// characters of "a=bc".
INSTANTIATE_TEST_SUITE_P(
    GetBetweenFrom, GetBetweenFromTable,
    ::testing::Values(FromCase{"BothMarkers", 1, u"k=v;x", u"=", u";", u"v", 5},
                      FromCase{"FromAPosition", 4, u"a=1;b=2;", u"=", u";", u"2", 9},
                      FromCase{"StartMarkerMissingSetsPositionZero", 1, u"abc", u"=", u";", u"", 0},
                      FromCase{"EndMarkerMissingLeavesPositionAtStartMarker", 1, u"ab=c", u"=",
                               u";", u"", 3},
                      FromCase{"EmptyStartMarkerBeginsAtPosition", 3, u"abc;d", u"", u";", u"c", 5},
                      FromCase{"EmptyEndMarkerRunsToTheEnd", 1, u"a=bc", u"=", u"", u"bc", 5},
                      FromCase{"LongMarkers", 1, u"<b>bold</b>", u"<b>", u"</b>", u"bold", 12}),
    CaseName);

}  // namespace
}  // namespace kb
