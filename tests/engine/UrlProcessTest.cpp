// Address building's encodings, the redirect wrapping and the scheme completion.
#include <gtest/gtest.h>

#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "platform/CodePage.h"
#include "tests/engine/MadePreset.h"

namespace kb {
namespace {

using test::Preset;

// --- EncodeParameter and WrapRedirect -------------------------------------------------

struct Encoding {
    const char* name;
    UrlEncodingCode code;
    std::u16string_view value;
    std::u16string_view fragment;
};
// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const Encoding& e, std::ostream* os) { *os << e.name; }

class EncodeParameterCodes : public ::testing::TestWithParam<Encoding> {
protected:
    // Each case installs a preset with its own encoding, so the preset is reset to keep the next
    // case from inheriting it.
    void TearDown() override { ResetCurrentPreset(); }
};

TEST_P(EncodeParameterCodes, WriteTheExpressionThenTheEncodedValue) {
    // The preset's only parameter has the expression "&q=", so the expected fragment is that
    // expression followed by the value in the case's encoding.
    Preset(u"", {{u"Text", u"&q="}}, u"", GetParam().code);
    EXPECT_EQ(EncodeParameter(GetParam().value, 0), GetParam().fragment);
}

// NoEncode leaves blanks and & untouched. ShiftJisTwice escapes the percent and plus signs of the
// single encoding once more. EucAucFan writes lower-case hex with no percent signs, and ASCII
// letters become hex too. Unicode writes %u and four hex digits per character, blank included. A
// redirect-only code and an out-of-range code 9 give an empty fragment, not even the expression.
INSTANTIATE_TEST_SUITE_P(
    , EncodeParameterCodes,
    ::testing::Values(Encoding{"NoEncode", UrlEncodingCode::NoEncode, u"日 本&", u"&q=日 本&"},
                      Encoding{"ShiftJis", UrlEncodingCode::ShiftJis, u"日 本", u"&q=%93%FA+%96%7B"},
                      Encoding{"ShiftJisTwice", UrlEncodingCode::ShiftJisTwice, u"日 本", u"&q=%2593%25FA%2B%2596%257B"},
                      Encoding{"Utf8", UrlEncodingCode::Utf8, u"日 本", u"&q=%E6%97%A5+%E6%9C%AC"},
                      Encoding{"Euc", UrlEncodingCode::Euc, u"日 本", u"&q=%C6%FC+%CB%DC"},
                      Encoding{"EucAucFanLowerCaseWithoutPercent", UrlEncodingCode::EucAucFan, u"日 Ab",
                               u"&q=c6fc+4162"},
                      Encoding{"Unicode", UrlEncodingCode::Unicode, u"日 本", u"&q=%u65E5%u0020%u672C"},
                      Encoding{"RedirectOnlyCodeGivesNothing", UrlEncodingCode::ShiftJisBidders, u"a", u""},
                      Encoding{"UnknownCodeGivesNothing", static_cast<UrlEncodingCode>(9), u"a", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// The first parameter's fourth field is ComplementUrl, so its value gets its scheme completed
// before the expression is put in front. The second, with "0", passes the value as given; the
// second argument to EncodeParameter picks the parameter by index.
TEST(EncodeParameter, CompletesTheSchemeOfAnAddressParameterFirst) {
    Preset(u"", {{u"Text", u"&u=", u"", u"ComplementUrl"}, {u"Text", u"&v=", u"", u"0"}}, u"",
           UrlEncodingCode::NoEncode);
    EXPECT_EQ(EncodeParameter(u"ttp://a.example/", 0), u"&u=http://a.example/");
    EXPECT_EQ(EncodeParameter(u"ttp://a.example/", 1), u"&v=ttp://a.example/");
    // A plain TEST has no fixture TearDown, so the preset is reset by hand.
    ResetCurrentPreset();
}

struct Wrap {
    const char* name;
    UrlEncodingCode code;
    std::u16string_view address;
    std::u16string_view wrapped;
};
void PrintTo(const Wrap& w, std::ostream* os) { *os << w.name; }

class WrapRedirectCodes : public ::testing::TestWithParam<Wrap> {
protected:
    void TearDown() override { ResetCurrentPreset(); }
};

TEST_P(WrapRedirectCodes, EncodeTheAddressBetweenTheRedirectHalves) {
    // Starting from an empty preset and setting only the redirect fields makes the result exactly
    // "[" plus the encoded address plus "]".
    ResetCurrentPreset();
    CurrentPreset.RedirectHeader = u"[";
    CurrentPreset.RedirectFooter = u"]";
    CurrentPreset.RedirectEncoding = GetParam().code;
    EXPECT_EQ(WrapRedirect(GetParam().address), u"[" + std::u16string(GetParam().wrapped) + u"]");
}

// Reserved characters such as : / ? = are encoded along with the non-ASCII text. ShiftJisBidders
// replaces percent escapes with underscore codes, giving both % and - the same _J. Utf8LinkShare
// escapes the percents of the UTF-8 result again as %25. ShiftJisTwice applies only to parameters,
// so the address passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    , WrapRedirectCodes,
    ::testing::Values(
        Wrap{"NoEncode", UrlEncodingCode::NoEncode, u"http://a/?q=日", u"http://a/?q=日"},
        Wrap{"ShiftJis", UrlEncodingCode::ShiftJis, u"http://a/?q=日", u"http%3A%2F%2Fa%2F%3Fq%3D%93%FA"},
        Wrap{"BiddersPercentAndHyphenBothBecomeJ", UrlEncodingCode::ShiftJisBidders, u"http://a-b/?q=%&r",
             u"http%3A_GK_GKa_Jb_GK_GLq_I_J_Hr"},
        Wrap{"Utf8", UrlEncodingCode::Utf8, u"http://a/?q=日", u"http%3A%2F%2Fa%2F%3Fq%3D%E6%97%A5"},
        Wrap{"Utf8LinkShareEscapesThePercentAgain", UrlEncodingCode::Utf8LinkShare, u"http://a/?q=日",
             u"http%253A%252F%252Fa%252F%253Fq%253D%25E6%2597%25A5"},
        Wrap{"Euc", UrlEncodingCode::Euc, u"a/日", u"a%2F%C6%FC"},
        Wrap{"Unicode", UrlEncodingCode::Unicode, u"a/日", u"a%u002F%u65E5"},
        Wrap{"ParameterOnlyCodeLeavesTheAddress", UrlEncodingCode::ShiftJisTwice, u"a/日", u"a/日"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- CompleteUrlScheme ----------------------------------------------------------------

struct Scheme {
    const char* name;
    std::u16string_view text;
    std::u16string_view completed;
};
void PrintTo(const Scheme& s, std::ostream* os) { *os << s.name; }

class CompleteUrlSchemeCases : public ::testing::TestWithParam<Scheme> {};

TEST_P(CompleteUrlSchemeCases, MakesTheSchemeWhole) {
    EXPECT_EQ(CompleteUrlScheme(GetParam().text), GetParam().completed);
}

INSTANTIATE_TEST_SUITE_P(
    , CompleteUrlSchemeCases,
    ::testing::Values(Scheme{"File", u"file:///tmp/a", u"file:///tmp/a"}, Scheme{"Ftp", u"ftp:x", u"ftp:x"},
                      Scheme{"Http", u"http://a/", u"http://a/"}, Scheme{"Ttp", u"ttp://a/", u"http://a/"},
                      Scheme{"Tp", u"tp://a/", u"http://a/"}, Scheme{"P", u"p://a/", u"http://a/"},
                      Scheme{"ColonSlashes", u"://a/", u"http://a/"}, Scheme{"Slashes", u"//a/", u"http://a/"},
                      Scheme{"Slash", u"/a/", u"http://a/"}, Scheme{"Https", u"https://a/", u"https://a/"},
                      Scheme{"Ttps", u"ttps://a/", u"https://a/"}, Scheme{"Tps", u"tps://a/", u"https://a/"},
                      Scheme{"Ps", u"ps://a/", u"https://a/"}, Scheme{"S", u"s://a/", u"https://a/"},
                      Scheme{"NoScheme", u"a.example/x", u"http://a.example/x"},
                      Scheme{"CapitalScheme", u"HTTP://a/", u"http://HTTP://a/"},
                      Scheme{"Empty", u"", u"http://"},
                      Scheme{"MailLink", u"mailto:a@example.org", u"http://mailto:a@example.org"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
