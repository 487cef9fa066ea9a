#pragma once
// The registry store's tree: keys with their values and subkeys, and key paths cut into
// levels. Shared by the store (Registry.cpp), its file format and the machine's facts;
// callers outside the store use platform/Registry.h.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CaseFold.h"
#include "platform/RegistryValue.h"

namespace kb::registry {

struct Key {
    std::u16string name;
    // Whether the key is written with a heading line of its own. A key that only stands on
    // the way to a deeper one in the file it was read from is not: writing a heading for
    // every level of a deep path would turn a short file into a huge one.
    bool listed = false;
    std::vector<std::pair<std::u16string, Value>> values;    // in the order created
    std::map<std::u16string, std::unique_ptr<Key>> subkeys;  // by folded name

    Key* Child(std::u16string_view childName) const {
        auto it = subkeys.find(FoldCase(childName));
        return it == subkeys.end() ? nullptr : it->second.get();
    }
    Key& ChildOrNew(const std::u16string& childName) {
        auto& slot = subkeys[FoldCase(childName)];
        if (!slot) {
            slot = std::make_unique<Key>();
            slot->name = childName;
        }
        return *slot;
    }
    std::vector<std::pair<std::u16string, Value>>::iterator FindValue(std::u16string_view valueName) {
        for (auto it = values.begin(); it != values.end(); ++it)
            if (EqualsNoCase(it->first, valueName)) return it;
        return values.end();
    }
    void Put(const std::u16string& valueName, Value value) {
        auto it = FindValue(valueName);
        if (it != values.end())
            it->second = std::move(value);
        else
            values.emplace_back(valueName, std::move(value));
    }
    // Adds `other`'s keys and values; its values win.
    void Overlay(const Key& other) {
        for (const auto& [valueName, value] : other.values) Put(valueName, value);
        for (const auto& [folded, child] : other.subkeys) ChildOrNew(child->name).Overlay(*child);
    }
};

// Deeper paths than the system's own registry allows are taken for damage.
inline constexpr std::size_t kMaxDepth = 512;

// What Windows would make of a name passed through the ANSI interface.
std::u16string ThroughAnsi(std::u16string_view name);
bool HasLineBreak(std::u16string_view s);
// The levels of a key path; nothing when a level is empty or holds a line break.
std::optional<std::vector<std::u16string>> Levels(std::u16string_view path);
// The key at the end of `levels` below `root`; nullptr when one is missing.
Key* Walk(Key& root, const std::vector<std::u16string>& levels);
// "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE".
const char16_t* RootName(Root root);

}  // namespace kb::registry
