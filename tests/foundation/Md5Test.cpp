/*
 * Checks Md5Hex against fixed input and lowercase hex digest pairs, with one parameterized test
 * run once per row.
 */
#include "foundation/Md5.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// input is a std::string, not a C string, so rows such as the high-bytes case can hold a NUL byte
// and keep their full length.
struct DigestCase {
    const char* name;
    std::string input;
    const char* digest;
};

// The rows are passed in as parameters; the fixture adds no state of its own.
class Md5Digest : public ::testing::TestWithParam<DigestCase> {};

// Compares the returned string's contents with the expected C string, so a wrong letter case or a
// missing digit fails.
TEST_P(Md5Digest, MatchesTheReferenceValue) { EXPECT_EQ(Md5Hex(GetParam().input), GetParam().digest); }

// The test suite of RFC 1321, plus lengths around the block and padding boundaries.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Md5Digest,
    ::testing::Values(
        DigestCase{"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
        DigestCase{"OneLetter", "a", "0cc175b9c0f1b6a831c399e269772661"},
        DigestCase{"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        DigestCase{"MessageDigest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        DigestCase{"Alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        DigestCase{"AlphaNumeric", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                   "d174ab98d277d9f5a5611c2c9f419d9f"},
        DigestCase{"EightyDigits",
                   "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                   "57edf4a22be3c955ac49da2e2107b67a"},
        DigestCase{"FiftySixBytes", std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        DigestCase{"SixtyFourBytes", std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        DigestCase{"HighBytes", std::string("\x00\xff\x80", 3), "4fd64cb80c3f86e1e9d0f559af8b370f"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
