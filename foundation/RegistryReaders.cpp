#include "foundation/RegistryReaders.h"

#include <optional>
#include <vector>

#include "foundation/Common.h"
#include "platform/CodePage.h"

namespace kb {
namespace {

using registry::Value;

// The bytes a Windows query hands back: string data with its terminating zero.
std::string QueriedBytes(const Value& value) {
    std::string bytes = value.data;
    if (bytes.size() < value.DataSize()) bytes.push_back('\0');
    return bytes;
}

StringArray ToArray(const std::optional<std::vector<std::u16string>>& names) {
    StringArray array;
    if (names)
        for (const auto& name : *names) ArrayAppendString(array, name);
    return array;
}

}  // namespace

int32_t RegReadDword(RegRoot root, std::u16string_view keyPath, std::u16string_view valueName, bool& failed) {
    failed = true;
    auto value = registry::QueryValue(root, keyPath, valueName);
    if (!value) return 0;
    std::string bytes = QueriedBytes(*value);
    if (bytes.size() > 4) return 0;  // does not fit the 4-byte buffer
    uint32_t number = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) number = number * 256 + static_cast<unsigned char>(bytes[i]);
    failed = false;
    return static_cast<int32_t>(number);
}

std::u16string RegReadString(RegRoot root, std::u16string_view keyPath, std::u16string_view valueName, bool& failed) {
    failed = true;
    auto value = registry::QueryValue(root, keyPath, valueName);
    if (!value) return u"";
    std::string bytes = QueriedBytes(*value);
    if (bytes.size() > 2500 || bytes.size() <= 1) return u"";
    bytes.pop_back();
    failed = false;
    return FromAnsi(bytes);
}

// No limit on a name's length: a long name must not hide the names after it.
StringArray RegGetValueNames(RegRoot root, std::u16string_view keyPath) {
    return ToArray(registry::ValueNames(root, keyPath));
}

StringArray RegGetSubKeyNames(RegRoot root, std::u16string_view keyPath) {
    return ToArray(registry::SubKeyNames(root, keyPath));
}

}  // namespace kb
