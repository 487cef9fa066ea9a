/*
 * Checks FileNameMatches against a table of name and pattern pairs, each run as its own named test
 * case. The cases pin down the wildcard rules that listing and cleaning rely on: case is ignored,
 * full-width letters included; * and ? are wildcards; '*.' picks names without an extension;
 * brackets and # are plain characters. The extension must end the name, and an empty pattern
 * matches nothing.
 */
#include "foundation/FileNamePattern.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// matches is the expected answer. name labels the case, both in failure output and as the test's
// name.
struct PatternCase {
    const char* name;
    std::u16string fileName;
    std::u16string pattern;
    bool matches;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class FileNamePattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FileNamePattern, Matches) {
    EXPECT_EQ(FileNameMatches(GetParam().fileName, GetParam().pattern), GetParam().matches);
}

// Each test takes its name field as its gtest name, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNamePattern,
    ::testing::Values(
        PatternCase{"StarDotStarMatchesEverything", u"README", u"*.*", true},
        PatternCase{"StarDotStarMatchesDottedNames", u"a.b.c", u"*.*", true},
        PatternCase{"ExtensionIgnoresCase", u"Preset.TXT", u"*.txt", true},
        PatternCase{"ExtensionMustEndTheName", u"a.txt.bak", u"*.txt", false},
        PatternCase{"ExtensionAfterSeveralDots", u"a.b.txt", u"*.txt", true},
        PatternCase{"PrefixAndExtension", u"ResultPage_20240101.html", u"ResultPage_*.html", true},
        PatternCase{"PrefixIgnoresCase", u"resultpage_1.HTML", u"ResultPage_*.html", true},
        PatternCase{"PrefixMismatch", u"Result_1.html", u"ResultPage_*.html", false},
        PatternCase{"NoShortNameQuirk", u"page.html", u"*.htm", false},
        PatternCase{"QuestionIsOneCharacter", u"Temp_0007.Txt", u"Temp_????.txt", true},
        PatternCase{"QuestionMatchesNothingBeforeADot", u"file.txt", u"file?.txt", true},
        PatternCase{"QuestionDoesNotEatTheDot", u"fil.txt", u"fi??txt", false},
        PatternCase{"StarDotMatchesNamesWithoutExtension", u"README", u"*.", true},
        PatternCase{"StarDotSkipsNamesWithExtension", u"a.txt", u"*.", false},
        PatternCase{"DotStarMatchesNoExtension", u"readme", u"README.*", true},
        PatternCase{"BracketsAreLiteral", u"[a].txt", u"[a].txt", true},
        PatternCase{"BracketsAreNoCharacterList", u"a.txt", u"[a].txt", false},
        PatternCase{"HashIsLiteral", u"1.txt", u"#.txt", false},
        PatternCase{"KanaNameExact", u"解析結果.txt", u"解析結果.TXT", true},
        PatternCase{"FullWidthLettersIgnoreCase", u"\uFF41.txt", u"\uFF21.txt", true},
        PatternCase{"EmptyPatternMatchesNothing", u"a", u"", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
