/*
 * Wraps the program's typed array classes and delimiter-separated list strings: appending,
 * finding, removing, concatenating and splitting. Indexes start at 0, and -1 means not found.
 * Lists are split into a StringArray whenever they need searching.
 */
#include "foundation/CommonArray.h"

#include <algorithm>

namespace kb {

void ArrayAppendBoolean(BooleanArray& array, bool value) { array.Append(value); }
void ArrayAppendInteger(IntegerArray& array, int16_t value) { array.Append(value); }
void ArrayAppendLong(LongArray& array, int32_t value) { array.Append(value); }
void ArrayAppendString(StringArray& array, std::u16string_view value) {
    array.Append(std::u16string(value));
}

int32_t ArrayFindOrAppend(StringArray& array, std::u16string_view text) {
    const int32_t found = ArrayIndexOf(array, text);
    if (found >= 0) return found;
    array.Append(std::u16string(text));
    // After the append, UBound is the index of the new item.
    return array.UBound();
}

int32_t ArrayIndexOf(const StringArray& array, std::u16string_view text) {
    const auto& items = array.Items();
    const auto found = std::find(items.begin(), items.end(), text);
    return found == items.end() ? -1 : static_cast<int32_t>(found - items.begin());
}

void ArrayRemoveAt(StringArray& array, int32_t index) {
    // An array with one element or none is emptied whatever the index, so removing index 5 from a
    // one-element array still empties it.
    if (array.UBound() <= 0) {
        array.Erase();
        return;
    }
    if (index >= 0 && index <= array.UBound()) array.RemoveAt(index);
}

void ArrayRemoveValue(StringArray& array, std::u16string_view text, bool all) {
    // Each pass searches from the start again; with all false, only the first match is removed.
    for (int32_t found = ArrayIndexOf(array, text); found >= 0; found = ArrayIndexOf(array, text)) {
        array.RemoveAt(found);
        if (!all) break;
    }
}

bool StringArrayIsAllocated(const StringArray& array) { return array.IsAllocated(); }
bool ArrayIsAllocated(const LongArray& array) { return array.IsAllocated(); }

StringArray ArrayConcat(const StringArray& a, const StringArray& b) {
    // When one operand is unallocated, the other is returned as it is.
    if (!a.IsAllocated()) return b;
    if (!b.IsAllocated()) return a;
    std::vector<std::u16string> items(a.Items());
    items.insert(items.end(), b.begin(), b.end());
    return StringArray(std::move(items));
}

StringArray SplitList(std::u16string_view list, std::u16string_view delimiter) {
    std::vector<std::u16string> items;
    // An empty list gives an empty array, and an empty delimiter gives the whole list as one item.
    if (list.empty()) return StringArray(std::move(items));
    if (delimiter.empty()) return StringArray{std::u16string(list)};
    std::size_t from = 0;
    for (auto found = list.find(delimiter); found != std::u16string_view::npos;
         found = list.find(delimiter, from)) {
        // Empty pieces are kept, so "a,,b" split on "," gives "a", "", "b".
        items.emplace_back(list.substr(from, found - from));
        from = found + delimiter.size();
    }
    // The text after the last delimiter is always added, so a trailing delimiter yields a final
    // empty item.
    items.emplace_back(list.substr(from));
    return StringArray(std::move(items));
}

std::u16string ListAppend(std::u16string& list, std::u16string_view item,
                          std::u16string_view delimiter) {
    // The first item goes in without a delimiter; the function returns a copy of the updated list.
    if (list.empty()) {
        list = item;
    } else {
        list.append(delimiter);
        list.append(item);
    }
    return list;
}

int32_t ListIndexOf(std::u16string_view list, std::u16string_view item,
                    std::u16string_view delimiter, int32_t startIndex) {
    const StringArray items = SplitList(list, delimiter);
    // A negative startIndex counts as 0; the list is split again on every call.
    for (int32_t i = startIndex < 0 ? 0 : startIndex; i < items.Count(); ++i)
        if (items[i] == item) return i;
    return -1;
}

}  // namespace kb
