#pragma once
// The MD5 digest (RFC 1321), by which two files are compared.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kb {

std::array<uint8_t, 16> Md5(std::string_view bytes);
// The digest as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace kb
