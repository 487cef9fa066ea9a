#pragma once
// The registry store's two roots and the values its keys hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kb::registry {

enum class Root : uint32_t { CurrentUser = 0x80000001u, LocalMachine = 0x80000002u };

enum class ValueType : uint32_t { String = 1, ExpandString = 2, Binary = 3, Dword = 4, MultiString = 7 };

struct Value {
    uint32_t type = static_cast<uint32_t>(ValueType::String);
    // As stored: ANSI bytes without a terminating zero for the string types, four
    // little-endian bytes for a DWORD, the raw bytes for any other type.
    std::string data;

    static Value String(std::u16string_view text);
    static Value Dword(uint32_t number);
    // The size Windows reports for the data: string types count their terminating zero.
    std::size_t DataSize() const;
    friend bool operator==(const Value&, const Value&) = default;
};

}  // namespace kb::registry
