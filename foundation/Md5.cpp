/*
 * Computes the MD5 digest with nettle in one pass over the bytes, and renders it as lower-case
 * hexadecimal text.
 */
#include "foundation/Md5.h"

#include <nettle/md5.h>

namespace kb {

std::array<uint8_t, 16> Md5(std::string_view bytes) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    std::array<uint8_t, 16> digest{};
    md5_digest(&context, digest.size(), digest.data());
    return digest;
}

std::string Md5Hex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : Md5(bytes)) {
        // Each byte gives two digits, high nibble first: 0x3A becomes "3a".
        text += kHex[b >> 4];
        text += kHex[b & 0xF];
    }
    return text;
}

}  // namespace kb
