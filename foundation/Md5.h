#pragma once
// The MD5 digest (RFC 1321, computed by nettle), by which two files are compared. Part
// of the file-comparison library (kb_file_compare), not of the core: the request road
// never loads nettle for it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kb {

std::array<uint8_t, 16> Md5(std::string_view bytes);
// The digest as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace kb
