#pragma once
// Readable test output: arrays print their state and elements; table rows print their
// name (PrintCaseName), which keeps the test listing short.
#include <ostream>
#include <string>
#include <type_traits>

#include "foundation/DynArray.h"
#include "platform/CodePage.h"

namespace kb {

template <typename T>
void PrintTo(const DynArray<T>& array, std::ostream* os) {
    if (!array.IsAllocated()) {
        *os << "(unallocated)";
        return;
    }
    *os << "{";
    for (int32_t i = 0; i < array.Count(); ++i) {
        if (i > 0) *os << ", ";
        if constexpr (std::is_same_v<T, std::u16string>)
            *os << "\"" << ToUtf8(array[i]) << "\"";
        else
            *os << +array[i];
    }
    *os << "}";
}

template <typename Case>
void PrintCaseName(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace kb
