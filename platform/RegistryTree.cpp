#include "platform/RegistryTree.h"

#include <algorithm>
#include <unordered_map>

#include "platform/CodePage.h"

namespace kb::registry {

// What Windows would make of a name passed through the ANSI interface. The same paths come
// again and again (a request reads a value of each key whose name it has just read): the
// answers are kept.
std::u16string ThroughAnsi(std::u16string_view name) {
    if (std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; })) return std::u16string(name);
    static std::unordered_map<std::u16string, std::u16string> known;
    std::u16string key(name);
    if (auto it = known.find(key); it != known.end()) return it->second;
    if (known.size() >= 4096) known.clear();
    return known.emplace(std::move(key), FromAnsi(ToAnsi(name))).first->second;
}

bool HasLineBreak(std::u16string_view s) { return s.find_first_of(u"\r\n") != std::u16string_view::npos; }

// The levels of a key path; nothing when a level is empty or holds a line break.
std::optional<std::vector<std::u16string>> Levels(std::u16string_view path) {
    std::vector<std::u16string> levels;
    if (path.empty()) return levels;
    std::u16string normalized = ThroughAnsi(path);
    std::size_t start = 0;
    while (true) {
        std::size_t end = normalized.find(u'\\', start);
        std::u16string level =
            normalized.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        if (level.empty() || HasLineBreak(level) || levels.size() == kMaxDepth) return std::nullopt;
        levels.push_back(std::move(level));
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    return levels;
}

Key* Walk(Key& root, const std::vector<std::u16string>& levels) {
    Key* key = &root;
    for (const auto& level : levels) {
        key = key->Child(level);
        if (!key) return nullptr;
    }
    return key;
}

const char16_t* RootName(Root root) { return root == Root::CurrentUser ? u"HKEY_CURRENT_USER" : u"HKEY_LOCAL_MACHINE"; }

}  // namespace kb::registry
