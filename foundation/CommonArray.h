#pragma once
// Functions on the program's arrays (see DynArray.h for the three states) and on
// delimited list strings: texts whose items are separated by a delimiter text, cut at
// every occurrence of it, so "" has no items and two adjacent delimiters give an empty
// item. String comparisons are exact.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/DynArray.h"

namespace kb {

// Append the value; an unallocated array becomes a one-element array.
void ArrayAppendBoolean(BooleanArray& array, bool value);
void ArrayAppendInteger(IntegerArray& array, int16_t value);
void ArrayAppendLong(LongArray& array, int32_t value);
void ArrayAppendString(StringArray& array, std::u16string_view value);

// Index of the first element equal to `text`, appending it first when there is none.
int32_t ArrayFindOrAppend(StringArray& array, std::u16string_view text);
// Index of the first element equal to `text`; -1 when none or unallocated.
int32_t ArrayIndexOf(const StringArray& array, std::u16string_view text);
// Removes the element at `index` (0 to the upper bound); a one-element array becomes
// unallocated whatever the index.
void ArrayRemoveAt(StringArray& array, int32_t index);
// Removes the first element equal to `text`, or with `all` every such element; removing
// the last element leaves the array unallocated.
void ArrayRemoveValue(StringArray& array, std::u16string_view text, bool all);

// True when the array has storage, also when it holds no element.
bool StringArrayIsAllocated(const StringArray& array);
bool ArrayIsAllocated(const LongArray& array);
// True when the array has storage and at least one element.
template <typename T>
bool ArrayHasElements(const DynArray<T>& array) {
    return array.HasElements();
}

// a's elements followed by b's; unallocated when both are.
StringArray ArrayConcat(const StringArray& a, const StringArray& b);

// Cuts a list string at every occurrence of `delimiter`. "" gives an allocated array
// without elements; an empty delimiter gives the whole text as one item.
StringArray SplitList(std::u16string_view list, std::u16string_view delimiter);

// The list followed by the delimiter and the item, or the item alone when the list is "";
// `list` receives the same text.
std::u16string ListAppend(std::u16string& list, std::u16string_view item,
                          std::u16string_view delimiter);
// Index of the first item equal to `item` at or after `startIndex`; -1 when none.
int32_t ListIndexOf(std::u16string_view list, std::u16string_view item,
                    std::u16string_view delimiter, int32_t startIndex);

}  // namespace kb
