#include "platform/Graphemes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

// The ends of the characters of `text`, as NextCharacterBoundary walks them from its start.
std::vector<size_t> Ends(std::u16string_view text) {
    std::vector<size_t> ends;
    for (size_t at = 0; at < text.size();) {
        const size_t end = NextCharacterBoundary(text, at);
        if (end <= at) {
            ADD_FAILURE() << "no progress at " << at;
            break;
        }
        ends.push_back(at = end);
    }
    return ends;
}

void AppendCodePoint(std::u16string& text, char32_t c) {
    if (c < 0x10000) {
        text.push_back(static_cast<char16_t>(c));
        return;
    }
    text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
}

// Unicode's own tests (tests/data/GraphemeBreakTest.txt, copied from the same database as the
// break table): each line a run of code points, "÷" where a character ends, "×" where it does not.
TEST(Graphemes, EndEveryCharacterWhereUnicodesTestsSay) {
    std::ifstream file(test::DataFile("GraphemeBreakTest.txt"));
    ASSERT_TRUE(file);
    const std::string kBreak = "\xC3\xB7";    // ÷
    const std::string kNoBreak = "\xC3\x97";  // ×
    int cases = 0;
    for (std::string line; std::getline(file, line);) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::istringstream fields(line);
        std::u16string text;
        std::vector<size_t> expected;
        for (std::string field; fields >> field;) {
            if (field == kBreak) {
                if (!text.empty()) expected.push_back(text.size());
            } else if (field != kNoBreak) {
                AppendCodePoint(text, static_cast<char32_t>(std::stoul(field, nullptr, 16)));
            }
        }
        EXPECT_EQ(Ends(text), expected) << line;
        ++cases;
    }
    EXPECT_GT(cases, 500);
}

}  // namespace
}  // namespace kb
