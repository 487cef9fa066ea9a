/*
 * Converts text between UTF-16 and CP932 through iconv, and between UTF-16 and UTF-8 by hand. The
 * two iconv descriptors are opened once each, on first use, and reused by every later call. A unit
 * that cannot be converted becomes '?' instead of failing the call, and pure-ASCII input skips
 * iconv altogether. CodePageUnavailable reports why either descriptor could not be opened.
 */
#include "platform/CodePage.h"

#include <cerrno>
#include <iconv.h>

namespace kb {
namespace {

// One descriptor per direction, opened on first use and kept: opening one costs far
// more than most conversions.
class Converter {
public:
    // errno is read right after iconv_open, so Failure can still tell why the open failed.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)), error_(errno) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Why it could not be opened; nothing when it was.
    std::error_code Failure() const {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) return {};
        // EINVAL stands in when errno held 0, so a failed open never reads as success.
        return {error_ != 0 ? error_ : EINVAL, std::generic_category()};
    }

    // Converts `in`; on a unit it cannot take, `skip(in, left)` says how many input bytes
    // to drop and `replacement` is written instead.
    template <typename Skip>
    std::string Run(const char* in, size_t inLeft, std::string_view replacement, size_t outFactor, Skip skip) {
        std::string out;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return out;
        // Resets the shift state, because the descriptor is reused from call to call.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // First guess at the output size: outFactor bytes per input byte plus 16. For example, 10
        // CP932 bytes with factor 2 give 36 bytes.
        out.resize(inLeft * outFactor + 16);
        char* inPtr = const_cast<char*>(in);
        char* outPtr = out.data();
        size_t outLeft = out.size();
        while (inLeft > 0) {
            size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            if (r != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) {
                size_t used = out.size() - outLeft;
                // Doubling keeps what is already written; both pointers are recomputed because the
                // resize may move the buffer.
                out.resize(out.size() * 2 + 16);
                outPtr = out.data() + used;
                outLeft = out.size() - used;
                continue;
            }
            // EILSEQ or EINVAL: an unmappable or broken unit.
            size_t drop = skip(inPtr, inLeft);
            inPtr += drop;
            inLeft -= drop;
            if (outLeft < replacement.size()) {
                size_t used = out.size() - outLeft;
                out.resize(out.size() * 2 + 16);
                outPtr = out.data() + used;
                outLeft = out.size() - used;
            }
            for (char c : replacement) {
                *outPtr++ = c;
                --outLeft;
            }
            // Clears the state that the failed unit left, so the next unit starts clean.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        // Cuts the unused tail, leaving only the converted bytes.
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t cd_;
    int error_;
};

Converter& ToCp932() {
    static Converter c("CP932", "UTF-16LE");
    return c;
}
Converter& FromCp932() {
    static Converter c("UTF-16LE", "CP932");
    return c;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::error_code CodePageUnavailable() {
    if (auto failure = ToCp932().Failure()) return failure;
    return FromCp932().Failure();
}

std::string ToAnsi(std::u16string_view text) {
    // Fast path: plain ASCII needs no converter.
    bool ascii = true;
    for (char16_t c : text) {
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) return std::string(text.begin(), text.end());
    std::u16string le(text);  // little-endian host: the bytes are UTF-16LE already
    return ToCp932().Run(reinterpret_cast<const char*>(le.data()), le.size() * 2, "?", 1,
                         [](const char* p, size_t left) -> size_t {
                             // A whole surrogate pair (4 bytes) is dropped at once, so one
                             // character yields one '?': U+1F600, as D83D DE00, gives a single
                             // '?'. Any other unit drops 2 bytes.
                             if (left >= 4) {
                                 char16_t first = static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8);
                                 char16_t second = static_cast<unsigned char>(p[2]) | (static_cast<unsigned char>(p[3]) << 8);
                                 if (IsHighSurrogate(first) && IsLowSurrogate(second)) return 4;
                             }
                             return left >= 2 ? 2 : left;
                         });
}

std::u16string FromAnsi(std::string_view bytes) {
    bool substituted = false;
    return FromAnsi(bytes, substituted);
}

std::u16string FromAnsi(std::string_view bytes, bool& substituted) {
    substituted = false;
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) return std::u16string(bytes.begin(), bytes.end());
    // The replacement "?\0" is '?' in UTF-16LE. The factor 2 allows one UTF-16 unit, two bytes,
    // per CP932 byte.
    std::string le = FromCp932().Run(bytes.data(), bytes.size(), std::string_view("?\0", 2), 2,
                                     [&substituted](const char* p, size_t left) -> size_t {
                                         // A lead byte with a bad trail drops the lead alone,
                                         // so the trail can start the next character.
                                         (void)p;
                                         substituted = true;
                                         return left > 0 ? 1 : 0;
                                     });
    // Rebuilds the units from little-endian byte pairs.
    std::u16string out(le.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(le[2 * i]) | (static_cast<unsigned char>(le[2 * i + 1]) << 8));
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    // Three bytes is the most that one UTF-16 unit needs; a surrogate pair takes four bytes for
    // two units.
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Worked example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            // A lone surrogate has no code point of its own, so it is written as U+FFFD (EF BF
            // BD).
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::u16string FromUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    size_t i = 0;
    // True when byte k exists and has the form 10xxxxxx.
    auto cont = [&](size_t k) {
        return k < bytes.size() && (static_cast<unsigned char>(bytes[k]) & 0xC0) == 0x80;
    };
    while (i < bytes.size()) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        // By default, a byte that starts no valid sequence becomes one U+FFFD, and decoding
        // resumes at the next byte.
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xC2 && b < 0xE0 && cont(i + 1)) {
            cp = ((b & 0x1F) << 6) | (bytes[i + 1] & 0x3F);
            len = 2;
        } else if (b >= 0xE0 && b < 0xF0 && cont(i + 1) && cont(i + 2)) {
            cp = ((b & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F);
            len = 3;
            // Overlong forms and encoded surrogates become U+FFFD but still consume all three
            // bytes: E0 80 80 decodes to 0 and yields one U+FFFD.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if (b >= 0xF0 && b < 0xF5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = ((b & 0x07) << 18) | ((bytes[i + 1] & 0x3F) << 12) | ((bytes[i + 2] & 0x3F) << 6) | (bytes[i + 3] & 0x3F);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            // Worked example: 0x1F600 - 0x10000 = 0xF600, giving high D800 + 0x3D = D83D and low
            // DC00 + 0x200 = DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return out;
}

}  // namespace kb
