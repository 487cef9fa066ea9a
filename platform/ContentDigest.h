#pragma once
// A 64-bit digest of bytes (FNV-1a): it tells one content the program wrote from another,
// the same on every run and in every build. Not a defence against someone who can write
// the files it is taken of: they could write anything else there as well.
#include <cstdint>
#include <string_view>

namespace kb {

constexpr std::uint64_t ContentDigest(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace kb
