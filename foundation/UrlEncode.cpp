#include "foundation/UrlEncode.h"

#include <cstdint>

#include "platform/CodePage.h"

namespace kb {
namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// The characters every encoder but UrlEncodeEUCAllBytes writes unescaped. The tilde,
// "!", "'", "(" and ")" are not among them: some sites read them differently.
constexpr bool IsKept(unsigned c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

// One encoder's result: allocated once for the worst case and filled from the front, so
// that a long text costs one allocation rather than one per piece.
class Output {
public:
    explicit Output(size_t worstCase) : text_(worstCase, u'\0') {}

    void Put(char16_t c) { text_[pos_++] = c; }
    void Escape(uint8_t b) {
        Put(u'%');
        Put(kHexDigits[b >> 4]);
        Put(kHexDigits[b & 0xF]);
    }
    // A byte of the query text: a space as "+", a kept character as itself when `keep`,
    // anything else escaped.
    void Byte(uint8_t b, bool keep) {
        if (b == 0x20)
            Put(u'+');
        else if (keep && IsKept(b))
            Put(static_cast<char16_t>(b));
        else
            Escape(b);
    }
    std::u16string Take() && {
        text_.resize(pos_);
        return std::move(text_);
    }

private:
    std::u16string text_;
    size_t pos_ = 0;
};

// The byte loop all four byte encoders share: `step` writes the piece that starts at
// byte i and returns how many bytes it took (1 or 2). No piece is longer than
// `worstPerByte` characters per byte it takes.
template <typename Step>
std::u16string EncodeBytes(std::string_view bytes, size_t worstPerByte, Step step) {
    Output out(bytes.size() * worstPerByte);
    size_t i = 0;
    while (i < bytes.size()) i += step(out, bytes, i);
    return std::move(out).Take();
}

uint8_t ByteAt(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }
bool IsHalfWidthKatakana(uint8_t b) { return b >= 0xA1 && b <= 0xDF; }

// Writes the piece of the EUC-JP form that starts at byte i; `keep` leaves the kept
// characters unescaped.
size_t EucStep(Output& out, std::string_view bytes, size_t i, bool keep) {
    const uint8_t s1 = ByteAt(bytes, i);
    if (s1 == 0x20 || (keep && IsKept(s1))) {
        out.Byte(s1, keep);
        return 1;
    }
    if (IsHalfWidthKatakana(s1)) {
        out.Escape(0x8E);
        out.Escape(s1);
        return 1;
    }
    if (i + 1 < bytes.size() && IsLeadByte(s1) && IsTrailByte(ByteAt(bytes, i + 1))) {
        const uint8_t s2 = ByteAt(bytes, i + 1);
        if (s1 >= 0xF0) {
            // User-defined and extension characters of the code page: EUC-JP has no code
            // for them, so they go as the code page's substitute for any character it lacks.
            out.Escape('?');
            return 2;
        }
        unsigned e1, e2;
        if (s2 < 0x9F) {
            e1 = s1 < 0xE0 ? 2u * s1 - 0x61 : 2u * s1 - 0xE1;
            e2 = s2 < 0x7F ? s2 + 0x61u : s2 + 0x60u;
        } else {
            e1 = s1 < 0xE0 ? 2u * s1 - 0x60 : 2u * s1 - 0xE0;
            e2 = s2 + 2u;
        }
        out.Escape(static_cast<uint8_t>(e1));
        out.Escape(static_cast<uint8_t>(e2));
        return 2;
    }
    out.Escape(s1);
    return 1;
}

}  // namespace

std::u16string UrlEncodeSJIS(std::u16string_view text) {
    return EncodeBytes(ToAnsi(text), 3, [](Output& out, std::string_view bytes, size_t i) -> size_t {
        const uint8_t b = ByteAt(bytes, i);
        // A double-byte character is escaped whole: its second byte may look like "\" or
        // a letter, and must not be read as one.
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF)) {
            out.Escape(b);
            if (i + 1 == bytes.size()) return 1;
            out.Escape(ByteAt(bytes, i + 1));
            return 2;
        }
        out.Byte(b, true);
        return 1;
    });
}

std::u16string UrlEncodeUTF8(std::u16string_view text) {
    return EncodeBytes(ToUtf8(text), 3, [](Output& out, std::string_view bytes, size_t i) -> size_t {
        out.Byte(ByteAt(bytes, i), true);
        return 1;
    });
}

std::u16string UrlEncodeEUC(std::u16string_view text) {
    // Six characters per byte: a half-width katakana byte becomes "%8E" and its escape.
    return EncodeBytes(ToAnsi(text), 6,
                       [](Output& out, std::string_view bytes, size_t i) { return EucStep(out, bytes, i, true); });
}

std::u16string UrlEncodeEUCAllBytes(std::u16string_view text) {
    return EncodeBytes(ToAnsi(text), 6,
                       [](Output& out, std::string_view bytes, size_t i) { return EucStep(out, bytes, i, false); });
}

std::u16string EscapeUnicode(std::u16string_view text) {
    Output out(text.size() * 6);
    for (char16_t u : text) {
        if (IsKept(u)) {
            out.Put(u);
            continue;
        }
        out.Put(u'%');
        out.Put(u'u');
        for (int shift = 12; shift >= 0; shift -= 4) out.Put(kHexDigits[(u >> shift) & 0xF]);
    }
    return std::move(out).Take();
}

}  // namespace kb
