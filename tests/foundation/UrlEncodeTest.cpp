#include "foundation/UrlEncode.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/CodePage.h"

namespace kb {
namespace {

// One text and what each of the five encoders makes of it.
struct EncodeCase {
    const char* name;
    std::u16string text;
    std::u16string sjis, utf8, euc, eucAll, unicode;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class UrlEncoders : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(UrlEncoders, EncodeTheText) {
    const auto& c = GetParam();
    EXPECT_EQ(UrlEncodeSJIS(c.text), c.sjis);
    EXPECT_EQ(UrlEncodeUTF8(c.text), c.utf8);
    EXPECT_EQ(UrlEncodeEUC(c.text), c.euc);
    EXPECT_EQ(UrlEncodeEUCAllBytes(c.text), c.eucAll);
    EXPECT_EQ(EscapeUnicode(c.text), c.unicode);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UrlEncoders,
    ::testing::Values(
        EncodeCase{"Empty", u"", u"", u"", u"", u"", u""},
        EncodeCase{"Letters", u"abc", u"abc", u"abc", u"abc", u"%61%62%63", u"abc"},
        EncodeCase{"SpaceIsPlusExceptInEscapeUnicode", u"a b", u"a+b", u"a+b", u"a+b", u"%61+%62", u"a%u0020b"},
        EncodeCase{"Punctuation", u"A&B=1/2", u"A%26B%3D1%2F2", u"A%26B%3D1%2F2", u"A%26B%3D1%2F2",
                   u"%41%26%42%3D%31%2F%32", u"A%u0026B%u003D1%u002F2"},
        EncodeCase{"Hiragana", u"あ", u"%82%A0", u"%E3%81%82", u"%A4%A2", u"%A4%A2", u"%u3042"},
        // 漢 has a second byte from 0x9F, 字 one below: both arms of the EUC-JP arithmetic.
        EncodeCase{"Kanji", u"漢字", u"%8A%BF%8E%9A", u"%E6%BC%A2%E5%AD%97", u"%B4%C1%BB%FA", u"%B4%C1%BB%FA",
                   u"%u6F22%u5B57"},
        // Lead bytes from 0xE0 (漾 = E0 40, 熙 = EA A4), again with both kinds of second byte.
        EncodeCase{"KanjiWithHighLeadByte", u"漾熙", u"%E0%40%EA%A4", u"%E6%BC%BE%E7%86%99", u"%DF%A1%F4%A6",
                   u"%DF%A1%F4%A6", u"%u6F3E%u7199"},
        EncodeCase{"HalfWidthKatakana", u"\uFF71", u"%B1", u"%EF%BD%B1", u"%8E%B1", u"%8E%B1", u"%uFF71"},
        // The second byte of 表 is 0x5C, the code of "\": it must be escaped as part of
        // the character, not taken for a backslash.
        EncodeCase{"TrailByteBackslash", u"表", u"%95%5C", u"%E8%A1%A8", u"%C9%BD", u"%C9%BD", u"%u8868"},
        // A double-byte character whose second byte is a kept letter (ア = 83 41).
        EncodeCase{"TrailByteLetter", u"ア", u"%83%41", u"%E3%82%A2", u"%A5%A2", u"%A5%A2", u"%u30A2"},
        EncodeCase{"Tilde", u"~", u"%7E", u"%7E", u"%7E", u"%7E", u"%u007E"},
        EncodeCase{"TabAndNul", std::u16string(u"\t\0", 2), u"%09%00", u"%09%00", u"%09%00", u"%09%00",
                   u"%u0009%u0000"},
        EncodeCase{"KeptPunctuation", u"@*-._", u"@*-._", u"@*-._", u"@*-._", u"%40%2A%2D%2E%5F", u"@*-._"},
        EncodeCase{"NotKeptPunctuation", u"!'()", u"%21%27%28%29", u"%21%27%28%29", u"%21%27%28%29",
                   u"%21%27%28%29", u"%u0021%u0027%u0028%u0029"},
        EncodeCase{"TwoByteUtf8", u"é", u"%3F", u"%C3%A9", u"%3F", u"%3F", u"%u00E9"},
        // A character outside the BMP is one four-byte UTF-8 sequence; %u escapes each
        // code unit; CP932 lacks it, so the byte encoders see its substitute "?".
        EncodeCase{"SurrogatePair", u"\U0001F600", u"%3F", u"%F0%9F%98%80", u"%3F", u"%3F", u"%uD83D%uDE00"},
        EncodeCase{"LoneHighSurrogate", std::u16string(u"a\xD83Dz"), u"a%3Fz", u"a%EF%BF%BDz", u"a%3Fz", u"%61%3F%7A",
                   u"a%uD83Dz"},
        EncodeCase{"LoneLowSurrogateAtEnd", std::u16string(u"\xDE00"), u"%3F", u"%EF%BF%BD", u"%3F", u"%3F",
                   u"%uDE00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UrlEncoders, KeepExactlyTheUnreservedSet) {
    const std::u16string kept = u"@*-._0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (char16_t c = 0; c < 0x80; ++c) {
        const std::u16string text(1, c);
        const bool isKept = kept.find(c) != std::u16string::npos;
        const char16_t hex[] = {u'%', u"0123456789ABCDEF"[c >> 4], u"0123456789ABCDEF"[c & 0xF], 0};
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_EQ(UrlEncodeSJIS(text), isKept ? text : c == u' ' ? u"+" : hex);
        EXPECT_EQ(UrlEncodeUTF8(text), UrlEncodeSJIS(text));
        EXPECT_EQ(UrlEncodeEUC(text), UrlEncodeSJIS(text));
        EXPECT_EQ(EscapeUnicode(text).size(), isKept ? 1u : 6u);
    }
}

// Converts CP932 bytes to EUC-JP with the system's converter, "" when it cannot.
std::string SystemEucJp(const std::string& sjis) {
    iconv_t cd = iconv_open("EUC-JP", "SHIFT_JIS");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(8, '\0');
    char* in = const_cast<char*>(sjis.data());
    size_t inLeft = sjis.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || inLeft != 0) return {};
    out.resize(out.size() - outLeft);
    return out;
}

std::u16string PercentBytes(const std::string& bytes) {
    static const char16_t* digits = u"0123456789ABCDEF";
    std::u16string out;
    for (unsigned char b : bytes) out += {u'%', digits[b >> 4], digits[b & 0xF]};
    return out;
}

TEST(UrlEncoders, EucMatchesTheSystemConverterForEveryJisCharacter) {
    int compared = 0;
    for (int s1 = 0x81; s1 <= 0xEF; ++s1) {
        if (s1 > 0x9F && s1 < 0xE0) continue;
        for (int s2 = 0x40; s2 <= 0xFC; ++s2) {
            if (s2 == 0x7F) continue;
            const std::string sjis{static_cast<char>(s1), static_cast<char>(s2)};
            const std::u16string text = FromAnsi(sjis);
            if (ToAnsi(text) != sjis) continue;  // not a character of the code page
            const std::string euc = SystemEucJp(sjis);
            if (euc.size() != 2) continue;  // outside JIS X 0208
            ASSERT_EQ(UrlEncodeEUC(text), PercentBytes(euc)) << std::hex << s1 << ' ' << s2;
            ++compared;
        }
    }
    EXPECT_GT(compared, 6000);  // JIS X 0208 holds 6879 characters
}

TEST(UrlEncoders, UserDefinedCharactersBecomeTheSubstituteInEuc) {
    // U+E000 is the code page's first user-defined character (F0 40); EUC-JP has no code.
    ASSERT_EQ(ToAnsi(u"\uE000"), "\xF0\x40");
    EXPECT_EQ(UrlEncodeEUC(u"a\uE000b"), u"a%3Fb");
    EXPECT_EQ(UrlEncodeEUCAllBytes(u"\uE000"), u"%3F");
    // The Shift_JIS form escapes F0 alone and lets the "@" of the second byte through.
    EXPECT_EQ(UrlEncodeSJIS(u"\uE000"), u"%F0@");
}

}  // namespace
}  // namespace kb
