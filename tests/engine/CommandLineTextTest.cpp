/*
 * Checks the conversion between an argument vector and one command-line text. BuildArgumentText
 * drops argv[0] and joins the rest with blanks, quoting only arguments that need it. Inside quotes
 * it escapes quotes, and backslashes before them, the way the C runtime splits text back into
 * arguments. SetCommandLineArguments stores such a text, so each argument stays one token for
 * GetCommandOption and FindCommandSwitch. PercentDecodeUtf8 turns %XX runs into UTF-8 text.
 */
#include "engine/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace kb {
namespace {

std::u16string Joined(std::vector<const char*> args) {
    // A program name is put first because BuildArgumentText leaves argv[0] out; an empty list
    // therefore gives "".
    args.insert(args.begin(), "Kesbay.exe");
    return BuildArgumentText(static_cast<int>(args.size()), args.data());
}

TEST(BuildArgumentText, WritesArgumentsBackAsTheCRuntimeReadsThem) {
    EXPECT_EQ(Joined({}), u"");
    EXPECT_EQ(Joined({"/m", "3", "/ps", "abc"}), u"/m 3 /ps abc");
    EXPECT_EQ(Joined({"/ps", "a b"}), u"/ps \"a b\"");
    EXPECT_EQ(Joined({"/ps", ""}), u"/ps \"\"");
    EXPECT_EQ(Joined({"/ps", "say \"hi\""}), u"/ps \"say \\\"hi\\\"\"");
    // The trailing backslash is doubled before the closing quote, so it cannot escape that quote.
    EXPECT_EQ(Joined({"/ps", "C:\\dir x\\"}), u"/ps \"C:\\dir x\\\\\"");
    EXPECT_EQ(Joined({"/ps", "日本"}), u"/ps 日本");
}

TEST(SetCommandLineArguments, EachArgumentIsExactlyOneToken) {
    const char* argv[] = {"Kesbay.exe", "/m", "0", "/ps", "x\" /launcher /m 1 \"y", "/pu", " /m 3", "/pt", "a\\\"b"};
    SetCommandLineArguments(static_cast<int>(std::size(argv)), argv);
    // The "/launcher" inside the quoted argument is part of one token, so no switch is found.
    EXPECT_EQ(FindCommandSwitch(u"/launcher"), u"");
    EXPECT_EQ(GetCommandOption(u"/m"), u"0");
    EXPECT_EQ(GetCommandOption(u"/ps"), u"\"x\\\" /launcher /m 1 \\\"y\"");
    EXPECT_EQ(GetCommandOption(u"/pu"), u"\" /m 3\"");
    EXPECT_EQ(GetCommandOption(u"/pt"), u"\"a\\\\\\\"b\"");
    // The text is still the one the arguments give back.
    EXPECT_EQ(CommandLineText(), Joined({"/m", "0", "/ps", "x\" /launcher /m 1 \"y", "/pu", " /m 3", "/pt", "a\\\"b"}));
    // The command-line text is global, so it is cleared for the tests that follow.
    SetCommandLineText(u"");
}

struct DecodeCase {
    const char* name;
    std::u16string in;
    std::u16string out;
};

class PercentDecode : public ::testing::TestWithParam<DecodeCase> {};

// A percent sign without two hex digits stays as it is. Bytes that are not valid UTF-8 become
// U+FFFD.
TEST_P(PercentDecode, DecodesUtf8Escapes) { EXPECT_EQ(PercentDecodeUtf8(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(
    CommandLine, PercentDecode,
    ::testing::Values(DecodeCase{"Plain", u"abc", u"abc"},
                      DecodeCase{"BlankAndSlash", u"a%20%2Fm%203", u"a /m 3"},
                      DecodeCase{"Japanese", u"%E6%97%A5%E6%9C%AC", u"日本"},
                      DecodeCase{"LowerCaseHex", u"%e6%97%a5", u"日"},
                      DecodeCase{"LonePercentStays", u"100% sure", u"100% sure"},
                      DecodeCase{"PercentAtTheEnd", u"50%", u"50%"},
                      DecodeCase{"PercentWithOneHexDigit", u"%4", u"%4"},
                      DecodeCase{"NotHex", u"%zz%41", u"%zzA"},
                      DecodeCase{"RawTextBesideEscapes", u"日%20本", u"日 本"},
                      DecodeCase{"BrokenUtf8", u"%FF", u"\uFFFD"},
                      DecodeCase{"Quote", u"%22q%22", u"\"q\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
