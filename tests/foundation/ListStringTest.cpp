/*
 * Tests fix the behaviour of the delimited-list helpers on UTF-16 text. SplitList cuts at every
 * occurrence of a delimiter of any length. ListAppend joins an item onto a list in place.
 * ListIndexOf finds a whole item starting from an index. The rows show that items are never
 * trimmed, that empty items are kept at both ends and between adjacent delimiters, and that
 * comparison is case-sensitive.
 */
#include <gtest/gtest.h>

#include "foundation/CommonArray.h"
#include "tests/foundation/TestPrinting.h"

namespace kb {
namespace {

auto CaseName = [](const auto& info) { return std::string(info.param.name); };

struct SplitListCase {
    const char* name;
    std::u16string list;
    std::u16string delimiter;
    // Brace lists build the expected items, while AllocatedEmpty is an array that exists but holds
    // no items.
    StringArray expected;
};
void PrintTo(const SplitListCase& c, std::ostream* os) { PrintCaseName(c, os); }

class SplitListTable : public ::testing::TestWithParam<SplitListCase> {};

TEST_P(SplitListTable, CutsAtEveryDelimiter) {
    const auto& c = GetParam();
    EXPECT_EQ(SplitList(c.list, c.delimiter), c.expected);
}

// An empty delimiter does not split at all and yields the whole text as one item. An empty list
// yields an allocated array with no items, not an array holding one empty item.
INSTANTIATE_TEST_SUITE_P(
    SplitList, SplitListTable,
    ::testing::Values(
        SplitListCase{"EmptyListIsAllocatedWithoutElements", u"", u",", StringArray::AllocatedEmpty()},
        SplitListCase{"AdjacentDelimitersGiveEmptyItem", u"a,,b", u",", {u"a", u"", u"b"}},
        SplitListCase{"EndsGiveEmptyItems", u",a,", u",", {u"", u"a", u""}},
        SplitListCase{"ItemsAreNotTrimmed", u" a , b", u",", {u" a ", u" b"}},
        SplitListCase{"LongDelimiter", u"a<>b<>", u"<>", {u"a", u"b", u""}},
        SplitListCase{"EmptyDelimiterGivesWholeText", u"a,b", u"", {u"a,b"}}),
    CaseName);

TEST(SplitList, EmptyListIsAllocatedButHasNoElements) {
    const StringArray items = SplitList(u"", u",");
    EXPECT_TRUE(StringArrayIsAllocated(items));
    EXPECT_FALSE(ArrayHasElements(items));
}

// ListAppend writes the joined list back into its first argument and also returns it. An empty
// list takes the item without a leading delimiter, while an empty item still adds the delimiter.
TEST(ListAppend, JoinsWithTheDelimiterAndWritesTheArgument) {
    std::u16string list = u"a";
    EXPECT_EQ(ListAppend(list, u"b", u","), u"a,b");
    EXPECT_EQ(list, u"a,b");

    std::u16string empty;
    EXPECT_EQ(ListAppend(empty, u"b", u","), u"b");
    EXPECT_EQ(empty, u"b");

    std::u16string withEmptyItem = u"a";
    EXPECT_EQ(ListAppend(withEmptyItem, u"", u"<>"), u"a<>");
}

struct IndexCase {
    const char* name;
    std::u16string list;
    std::u16string item;
    std::u16string delimiter;
    // 0-based item index where the search begins; a start past the last item gives -1.
    int32_t start;
    int32_t expected;
};
void PrintTo(const IndexCase& c, std::ostream* os) { PrintCaseName(c, os); }

class ListIndexOfTable : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ListIndexOfTable, FindsTheFirstEqualItemFromTheStart) {
    const auto& c = GetParam();
    EXPECT_EQ(ListIndexOf(c.list, c.item, c.delimiter, c.start), c.expected);
}

// The empty list counts as having no items, so even an empty item is not found in it, while "a,,b"
// holds one at index 1.
INSTANTIATE_TEST_SUITE_P(
    ListIndexOf, ListIndexOfTable,
    ::testing::Values(IndexCase{"FromTheBeginning", u"a,b,b", u"b", u",", 0, 1},
                      IndexCase{"FromAStartIndex", u"a,b,b", u"b", u",", 2, 2},
                      IndexCase{"StartBeyondTheLastItem", u"a,b", u"a", u",", 2, -1},
                      IndexCase{"NotThere", u"a,b", u"c", u",", 0, -1},
                      IndexCase{"WholeItemsOnly", u"ab,b", u"a", u",", 0, -1},
                      IndexCase{"EmptyItem", u"a,,b", u"", u",", 0, 1},
                      IndexCase{"EmptyListHasNoItems", u"", u"", u",", 0, -1},
                      IndexCase{"LetterCaseCounts", u"a,B", u"b", u",", 0, -1}),
    CaseName);

}  // namespace
}  // namespace kb
