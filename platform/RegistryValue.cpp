/*
 * Builds stored values in the byte form the registry keeps. Strings become ANSI bytes without a
 * terminator and DWORDs become four little-endian bytes; DataSize adds the terminator back for
 * string types.
 */
#include "platform/RegistryValue.h"

#include <utility>

#include "platform/CodePage.h"

namespace kb::registry {

Value Value::String(std::u16string_view text) { return Value{static_cast<uint32_t>(ValueType::String), ToAnsi(text)}; }

Value Value::Dword(uint32_t number) {
    std::string data(4, '\0');
    // For example, 0x12345678 is stored as the bytes 78 56 34 12.
    for (std::size_t i = 0; i < 4; ++i) data[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return Value{static_cast<uint32_t>(ValueType::Dword), std::move(data)};
}

std::size_t Value::DataSize() const {
    bool stringType =
        type == static_cast<uint32_t>(ValueType::String) || type == static_cast<uint32_t>(ValueType::ExpandString);
    // For example, a String or ExpandString holding "abc" reports 4.
    return data.size() + (stringType ? 1 : 0);
}

}  // namespace kb::registry
