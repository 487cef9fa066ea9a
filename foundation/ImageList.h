#pragma once
// An image list as the core sees it: the keys of its pictures, in index order. The
// editor holds the pictures themselves; trees refer to them by 1-based index.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

struct ImageList {
    std::vector<std::u16string> keys;  // keys[0] is image 1
};

// The 1-based index of the first image whose key equals `key` (letter case counts); -1
// when none.
inline int16_t FindImageIndex(const ImageList& list, std::u16string_view key) {
    for (std::size_t i = 0; i < list.keys.size(); ++i) {
        if (list.keys[i] == key) return static_cast<int16_t>(i + 1);
    }
    return -1;
}

}  // namespace kb
