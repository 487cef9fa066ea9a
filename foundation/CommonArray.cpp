#include "foundation/CommonArray.h"

namespace kb {

void ArrayAppendBoolean(BooleanArray&, bool) {}
void ArrayAppendInteger(IntegerArray&, int16_t) {}
void ArrayAppendLong(LongArray&, int32_t) {}
void ArrayAppendString(StringArray&, std::u16string_view) {}
int32_t ArrayFindOrAppend(StringArray&, std::u16string_view) { return 0; }
int32_t ArrayIndexOf(const StringArray&, std::u16string_view) { return -1; }
void ArrayRemoveAt(StringArray&, int32_t) {}
void ArrayRemoveValue(StringArray&, std::u16string_view, bool) {}
bool StringArrayIsAllocated(const StringArray& array) { return array.IsAllocated(); }
bool ArrayIsAllocated(const LongArray& array) { return array.IsAllocated(); }
StringArray ArrayConcat(const StringArray&, const StringArray&) { return {}; }
StringArray SplitList(std::u16string_view, std::u16string_view) { return {}; }
std::u16string ListAppend(std::u16string& list, std::u16string_view, std::u16string_view) {
    return list;
}
int32_t ListIndexOf(std::u16string_view, std::u16string_view, std::u16string_view, int32_t) {
    return -1;
}

}  // namespace kb
