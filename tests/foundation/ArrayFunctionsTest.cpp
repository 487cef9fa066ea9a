/*
 * Checks the array helpers in CommonArray, which keep three states apart: unallocated, allocated
 * but empty, and filled. The two empty states both report UBound -1 but compare unequal. Appending
 * to either empty state starts at element zero. Any removal that empties an array leaves it
 * unallocated rather than allocated-empty. Lookups and removals compare text exactly, letter case
 * included. The table-driven suites share CaseName, and StringGrid is indexed by column and then
 * row.
 */
#include "foundation/CommonArray.h"

#include <gtest/gtest.h>

#include "tests/foundation/TestPrinting.h"

namespace kb {
namespace {

// A default-constructed array is the unallocated state; the tables use it as the expected result
// of every removal that empties an array.
const StringArray kUnallocated;
// Allocated with no elements; it differs from kUnallocated only in allocation, so EXPECT_EQ on
// arrays can tell the two apart.
const StringArray kAllocatedEmpty = StringArray::AllocatedEmpty();

// One generic lambda names the cases of all three tables, since each case struct carries a name
// field.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

TEST(ArrayStates, UnallocatedEmptyAndFilledAreToldApart) {
    EXPECT_FALSE(StringArrayIsAllocated(kUnallocated));
    EXPECT_FALSE(ArrayHasElements(kUnallocated));
    EXPECT_EQ(kUnallocated.UBound(), -1);

    EXPECT_TRUE(StringArrayIsAllocated(kAllocatedEmpty));
    EXPECT_FALSE(ArrayHasElements(kAllocatedEmpty));
    EXPECT_EQ(kAllocatedEmpty.UBound(), -1);
    // Equality compares allocation state as well as elements, and the tables below rely on that to
    // check which empty state a result is in.
    EXPECT_NE(kAllocatedEmpty, kUnallocated);

    const StringArray filled{u"a"};
    EXPECT_TRUE(StringArrayIsAllocated(filled));
    EXPECT_TRUE(ArrayHasElements(filled));
    EXPECT_EQ(filled.UBound(), 0);

    LongArray numbers;
    EXPECT_FALSE(ArrayIsAllocated(numbers));
    ArrayAppendLong(numbers, 70000);
    EXPECT_TRUE(ArrayIsAllocated(numbers));
    EXPECT_EQ(numbers, (LongArray{70000}));
}

TEST(ArrayAppend, EveryElementTypeStartsAnUnallocatedArrayAtElementZero) {
    BooleanArray flags;
    ArrayAppendBoolean(flags, true);
    ArrayAppendBoolean(flags, false);
    EXPECT_EQ(flags, (BooleanArray{true, false}));

    IntegerArray shorts;
    ArrayAppendInteger(shorts, -32768);
    EXPECT_EQ(shorts, (IntegerArray{-32768}));

    StringArray texts;
    ArrayAppendString(texts, u"a");
    ArrayAppendString(texts, u"b");
    EXPECT_EQ(texts, (StringArray{u"a", u"b"}));

    // An allocated-empty array also starts at element zero: one append gives exactly {x}.
    StringArray empty = StringArray::AllocatedEmpty();
    ArrayAppendString(empty, u"x");
    EXPECT_EQ(empty, (StringArray{u"x"}));
}

TEST(ArrayAppend, AnArrayEmptiedByRemovalStartsAgainAtElementZero) {
    StringArray texts{u"old"};
    // Removing the only element drops the allocation; the ASSERT makes the append below test the
    // unallocated path.
    ArrayRemoveAt(texts, 0);
    ASSERT_FALSE(StringArrayIsAllocated(texts));
    ArrayAppendString(texts, u"new");
    EXPECT_EQ(texts, (StringArray{u"new"}));
}

struct RemoveAtCase {
    const char* name;
    StringArray array;
    int32_t index;
    StringArray expected;
};
void PrintTo(const RemoveAtCase& c, std::ostream* os) { PrintCaseName(c, os); }

class ArrayRemoveAtTable : public ::testing::TestWithParam<RemoveAtCase> {};

// The parameter is const, so it is copied first; ArrayRemoveAt changes the array in place.
TEST_P(ArrayRemoveAtTable, RemovesOneElement) {
    StringArray array = GetParam().array;
    ArrayRemoveAt(array, GetParam().index);
    EXPECT_EQ(array, GetParam().expected);
}

// Index 3 on a one-element array still removes that element instead of failing, and removing from
// an allocated-empty array yields unallocated, not allocated-empty.
INSTANTIATE_TEST_SUITE_P(
    ArrayRemoveAt, ArrayRemoveAtTable,
    ::testing::Values(RemoveAtCase{"Middle", {u"a", u"b", u"c"}, 1, {u"a", u"c"}},
                      RemoveAtCase{"First", {u"a", u"b", u"c"}, 0, {u"b", u"c"}},
                      RemoveAtCase{"Last", {u"a", u"b", u"c"}, 2, {u"a", u"b"}},
                      RemoveAtCase{"OnlyElementLeavesUnallocated", {u"a"}, 0, kUnallocated},
                      RemoveAtCase{"OneElementGoesWhateverTheIndex", {u"a"}, 3, kUnallocated},
                      RemoveAtCase{"AllocatedEmptyBecomesUnallocated", kAllocatedEmpty, 0,
                                   kUnallocated}),
    CaseName);

// all selects between removing every equal element and removing only the first one.
struct RemoveValueCase {
    const char* name;
    StringArray array;
    std::u16string text;
    bool all;
    StringArray expected;
};
void PrintTo(const RemoveValueCase& c, std::ostream* os) { PrintCaseName(c, os); }

class ArrayRemoveValueTable : public ::testing::TestWithParam<RemoveValueCase> {};

TEST_P(ArrayRemoveValueTable, RemovesEqualElements) {
    const auto& c = GetParam();
    StringArray array = c.array;
    ArrayRemoveValue(array, c.text, c.all);
    EXPECT_EQ(array, c.expected);
}

// For example, {x, a, x} with "x" becomes {a} when all is set and {a, x} when it is not; an array
// that ends up empty is unallocated.
INSTANTIATE_TEST_SUITE_P(
    ArrayRemoveValue, ArrayRemoveValueTable,
    ::testing::Values(RemoveValueCase{"AllFlagRemovesEvery", {u"x", u"a", u"x"}, u"x", true, {u"a"}},
                      RemoveValueCase{"WithoutFlagRemovesTheFirst", {u"x", u"a", u"x"}, u"x", false,
                                      {u"a", u"x"}},
                      RemoveValueCase{"OnlyElementLeavesUnallocated", {u"x"}, u"x", false,
                                      kUnallocated},
                      RemoveValueCase{"RemovingEveryElementLeavesUnallocated", {u"x", u"x"}, u"x",
                                      true, kUnallocated},
                      RemoveValueCase{"NoEqualElement", {u"a", u"b"}, u"x", true, {u"a", u"b"}},
                      RemoveValueCase{"LetterCaseCounts", {u"X"}, u"x", true, {u"X"}}),
    CaseName);

// The returned index is the same whether the text was found or appended, and a value already
// present is never added twice.
TEST(ArrayFindOrAppend, ReturnsTheExistingIndexOrAppends) {
    StringArray array{u"a", u"b"};
    EXPECT_EQ(ArrayFindOrAppend(array, u"b"), 1);
    EXPECT_EQ(array, (StringArray{u"a", u"b"}));
    EXPECT_EQ(ArrayFindOrAppend(array, u"c"), 2);
    EXPECT_EQ(array, (StringArray{u"a", u"b", u"c"}));

    StringArray unallocated;
    // Both empty states append at index 0 and end as the same one-element array.
    EXPECT_EQ(ArrayFindOrAppend(unallocated, u"a"), 0);
    EXPECT_EQ(unallocated, (StringArray{u"a"}));

    StringArray empty = kAllocatedEmpty;
    EXPECT_EQ(ArrayFindOrAppend(empty, u"a"), 0);
    EXPECT_EQ(empty, (StringArray{u"a"}));
}

// Letter case counts ("A" is not found in {a}), and both empty states return -1 even for an empty
// string.
TEST(ArrayIndexOf, FindsTheFirstExactlyEqualElement) {
    EXPECT_EQ(ArrayIndexOf({u"a", u"b", u"a"}, u"a"), 0);
    EXPECT_EQ(ArrayIndexOf({u"a", u"b"}, u"b"), 1);
    EXPECT_EQ(ArrayIndexOf({u"a"}, u"A"), -1);
    EXPECT_EQ(ArrayIndexOf(kUnallocated, u""), -1);
    EXPECT_EQ(ArrayIndexOf(kAllocatedEmpty, u""), -1);
}

struct ConcatCase {
    const char* name;
    StringArray a;
    StringArray b;
    StringArray expected;
};
void PrintTo(const ConcatCase& c, std::ostream* os) { PrintCaseName(c, os); }

class ArrayConcatTable : public ::testing::TestWithParam<ConcatCase> {};

TEST_P(ArrayConcatTable, JoinsInOrder) {
    const auto& c = GetParam();
    EXPECT_EQ(ArrayConcat(c.a, c.b), c.expected);
}

// An unallocated side is skipped; the result is unallocated only when both are. kAllocatedEmpty
// joined with kUnallocated stays allocated-empty.
INSTANTIATE_TEST_SUITE_P(
    ArrayConcat, ArrayConcatTable,
    ::testing::Values(ConcatCase{"BothFilled", {u"a"}, {u"b", u"c"}, {u"a", u"b", u"c"}},
                      ConcatCase{"OnlySecondAllocated", kUnallocated, {u"x"}, {u"x"}},
                      ConcatCase{"OnlyFirstAllocated", {u"x"}, kUnallocated, {u"x"}},
                      ConcatCase{"NeitherAllocated", kUnallocated, kUnallocated, kUnallocated},
                      ConcatCase{"EmptyAndFilled", kAllocatedEmpty, {u"x"}, {u"x"}},
                      ConcatCase{"EmptyStaysAllocated", kAllocatedEmpty, kUnallocated,
                                 kAllocatedEmpty}),
    CaseName);

// Cells are addressed as grid(column, row); Resize(3, 2) gives UBoundColumn 2 and UBoundRow 1, and
// new cells read as empty text.
TEST(StringGrid, HoldsCellsByColumnAndRowAndKeepsThemWhenResized) {
    StringGrid grid;
    EXPECT_FALSE(grid.IsAllocated());
    EXPECT_EQ(grid.UBoundColumn(), -1);

    grid.Resize(3, 2);
    EXPECT_TRUE(grid.IsAllocated());
    EXPECT_EQ(grid.UBoundColumn(), 2);
    EXPECT_EQ(grid.UBoundRow(), 1);
    grid(2, 0) = u"c2r0";
    grid(0, 1) = u"c0r1";
    EXPECT_EQ(grid(1, 1), u"");

    // Growing to 4 by 3 keeps cells written earlier at their places and fills the new ones with
    // empty text.
    grid.Resize(4, 3);
    EXPECT_EQ(grid(2, 0), u"c2r0");
    EXPECT_EQ(grid(0, 1), u"c0r1");
    EXPECT_EQ(grid(3, 2), u"");

    // Shrinking to one column drops columns 1 and 2 but keeps column 0 with both of its rows.
    grid.Resize(1, 2);
    EXPECT_EQ(grid(0, 1), u"c0r1");
    EXPECT_EQ(grid.Columns(), 1);

    // Erase returns the grid to the unallocated state it had before the first Resize.
    grid.Erase();
    EXPECT_FALSE(grid.IsAllocated());
}

}  // namespace
}  // namespace kb
