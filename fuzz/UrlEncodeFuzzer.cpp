// The five URL encoders on arbitrary text (every UTF-16 code unit, lone surrogates
// included). Each result is plain ASCII whose escapes decode to the bytes the encoder
// stands for; percent-decoding the UTF-8 result as the program does gives the text back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/CommandLine.h"
#include "foundation/UrlEncode.h"
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"

namespace {

using namespace kb;

int Hex(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;  // the encoders write upper-case digits only
}

// The bytes a query text stands for: "%XX" one byte, "+" a space, any other character
// itself; nothing when an escape is broken or a character is no plain ASCII.
std::optional<std::string> QueryBytes(std::u16string_view encoded) {
    std::string bytes;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char16_t c = encoded[i];
        if (c == u'%') {
            if (encoded.size() - i < 3) return std::nullopt;
            const int hi = Hex(encoded[i + 1]), lo = Hex(encoded[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (c == u'+') {
            bytes.push_back(' ');
        } else if (c > 0x20 && c < 0x7F) {
            bytes.push_back(static_cast<char>(c));
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

// The code units "%uXXXX" stand for, other characters themselves.
std::optional<std::u16string> UnicodeUnits(std::u16string_view encoded) {
    std::u16string units;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != u'%') {
            if (encoded[i] <= 0x20 || encoded[i] >= 0x7F) return std::nullopt;
            units.push_back(encoded[i]);
            continue;
        }
        if (encoded.size() - i < 6 || encoded[i + 1] != u'u') return std::nullopt;
        unsigned unit = 0;
        for (std::size_t k = 2; k < 6; ++k) {
            const int d = Hex(encoded[i + k]);
            if (d < 0) return std::nullopt;
            unit = unit * 16 + static_cast<unsigned>(d);
        }
        units.push_back(static_cast<char16_t>(unit));
        i += 5;
    }
    return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::u16string text = fuzz::Text(data, size);

    const std::u16string utf8 = UrlEncodeUTF8(text);
    const auto utf8Bytes = QueryBytes(utf8);
    fuzz::Check(utf8Bytes && *utf8Bytes == ToUtf8(text), "UTF-8: the escapes are the UTF-8 bytes");
    std::u16string spacesEscaped;
    for (char16_t c : utf8) spacesEscaped += c == u'+' ? std::u16string(u"%20") : std::u16string(1, c);
    fuzz::Check(PercentDecodeUtf8(spacesEscaped) == FromUtf8(ToUtf8(text)),
                "UTF-8: decoding gives the text back, a lone surrogate as U+FFFD");

    const auto sjisBytes = QueryBytes(UrlEncodeSJIS(text));
    fuzz::Check(sjisBytes && *sjisBytes == ToAnsi(text), "Shift-JIS: the escapes are the code page's bytes");

    const auto eucBytes = QueryBytes(UrlEncodeEUC(text));
    const auto eucAllBytes = QueryBytes(UrlEncodeEUCAllBytes(text));
    fuzz::Check(eucBytes && eucAllBytes, "EUC: well-formed escapes");
    fuzz::Check(*eucBytes == *eucAllBytes, "EUC: escaping every byte changes no byte");

    const auto units = UnicodeUnits(EscapeUnicode(text));
    fuzz::Check(units && *units == text, "Unicode: the escapes are the code units");
    return 0;
}
