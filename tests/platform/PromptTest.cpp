#include "platform/Prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CodePage.h"

namespace kb {
namespace {

std::u16string Repeated(std::u16string_view unit, size_t times) {
    std::u16string text;
    for (size_t i = 0; i < times; ++i) text += unit;
    return text;
}

// A box cuts a name after 100 characters as a person counts them, and only between them: an
// emoji, a flag, a family of joined emoji, a letter with its accent, a Hangul syllable of its
// jamo, CR LF each count as one and are never cut in two. A character of thousands of marks
// still leaves a name no longer than the bound.
struct QuotedCase {
    const char* name;
    std::u16string text;
    std::u16string quoted;
};
void PrintTo(const QuotedCase& c, std::ostream* os) { *os << c.name; }

class QuotedNames : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedNames, CutAfterAHundredCharactersBetweenThem) {
    EXPECT_EQ(QuotedName(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Prompt, QuotedNames,
    ::testing::Values(
        QuotedCase{"Empty", u"", u""}, QuotedCase{"AHundredLetters", Repeated(u"a", 100), Repeated(u"a", 100)},
        QuotedCase{"AHundredAndOne", Repeated(u"名", 101), Repeated(u"名", 100) + u"…"},
        QuotedCase{"FortyThousand", Repeated(u"a", 40000), Repeated(u"a", 100) + u"…"},
        QuotedCase{"AHundredEmoji", Repeated(u"😀", 100), Repeated(u"😀", 100)},
        QuotedCase{"AHundredAndFiftyEmoji", Repeated(u"😀", 150), Repeated(u"😀", 100) + u"…"},
        QuotedCase{"AnEmojiAcrossTheHundredthUnit", Repeated(u"a", 99) + u"😀" + u"b", Repeated(u"a", 99) + u"😀…"},
        QuotedCase{"LoneHalvesCountOneEach", Repeated(u"\xD800", 101), Repeated(u"\xD800", 100) + u"…"},
        QuotedCase{"AFlagAtTheHundredth", Repeated(u"a", 99) + u"🇯🇵x", Repeated(u"a", 99) + u"🇯🇵…"},
        QuotedCase{"AFamilyAtTheHundredth", Repeated(u"a", 99) + u"👨‍👩‍👧‍👦x",
                   Repeated(u"a", 99) + u"👨‍👩‍👧‍👦…"},
        QuotedCase{"AnAccentedLetterAtTheHundredth", Repeated(u"a", 99) + u"e\u0301x",
                   Repeated(u"a", 99) + u"e\u0301…"},
        QuotedCase{"ASkinToneAtTheHundredth", Repeated(u"a", 99) + u"👍🏽x", Repeated(u"a", 99) + u"👍🏽…"},
        QuotedCase{"AVariationSelectorAtTheHundredth", Repeated(u"a", 99) + u"❤\uFE0Fx",
                   Repeated(u"a", 99) + u"❤\uFE0F…"},
        QuotedCase{"HangulJamoAtTheHundredth", Repeated(u"a", 99) + u"\u1100\u1161\u11A8x",
                   Repeated(u"a", 99) + u"\u1100\u1161\u11A8…"},
        QuotedCase{"CarriageReturnLineFeedAtTheHundredth", Repeated(u"a", 99) + u"\r\nx",
                   Repeated(u"a", 99) + u"\r\n…"},
        QuotedCase{"AHundredFlagsWhole", Repeated(u"🇯🇵", 100), Repeated(u"🇯🇵", 100)},
        QuotedCase{"FamiliesPastTheBound", Repeated(u"👨‍👩‍👧‍👦", 100),
                   Repeated(u"👨‍👩‍👧‍👦", 90) + u"…"},
        QuotedCase{"ACharacterPastTheBoundAfterTheFirst", u"ab" + Repeated(u"\u0301", 5000), u"a…"},
        QuotedCase{"AFirstCharacterPastTheBound", u"e" + Repeated(u"\u0301", 5000),
                   u"e" + Repeated(u"\u0301", 999) + u"…"},
        QuotedCase{"AFirstCharacterPastTheBoundNotCutInAPair", u"e" + Repeated(u"\U0001D167", 5000),
                   u"e" + Repeated(u"\U0001D167", 499) + u"…"}),
    [](const auto& info) { return std::string(info.param.name); });

// A list in a box names the first names a line each and counts the rest, across the lists
// of one box.
TEST(Prompt, AListOfNamesNamesAsManyAsThereIsRoomForAndCountsTheRest) {
    std::u16string text = u"head";
    size_t room = 3;
    EXPECT_EQ(ListQuotedNames(text, {u"a", Repeated(u"b", 101)}, room), 0u);
    EXPECT_EQ(ListQuotedNames(text, {u"c", u"d", u"e"}, room), 2u);
    EXPECT_EQ(room, 0u);
    EXPECT_EQ(text + LeftOutOfTheList(2), u"head\r\n「a」\r\n「" + Repeated(u"b", 100) + u"…」\r\n「c」\r\nほか 2 個");
    EXPECT_EQ(LeftOutOfTheList(0), u"");
}

// What a box says of a character a file cannot hold: the character as a reader sees it that
// holds the first code point reading back otherwise (a flag, a letter with its accent, a family
// of joined emoji, CR LF), whole, with each of its code points; one of thousands of marks cut
// as a quoted name is, its codes after the first few too.
struct ChangedCase {
    const char* name;
    std::u16string was;
    std::u16string read;
    std::u16string shown;
};
void PrintTo(const ChangedCase& c, std::ostream* os) { *os << c.name; }

class FirstChanged : public ::testing::TestWithParam<ChangedCase> {};

TEST_P(FirstChanged, IsShownWithItsCode) {
    const ChangedCase& c = GetParam();
    EXPECT_EQ(CharacterText(FirstChangedCharacter(c.was, c.read)), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Prompt, FirstChanged,
    ::testing::Values(
        ChangedCase{"Hangul", u"a한국", u"a??", u"「한」(U+D55C)"},
        ChangedCase{"Emoji", u"x😀", u"x?", u"「😀」(U+1F600)"},
        ChangedCase{"Flag", u"x🇯🇵", u"x??", u"「🇯🇵」(U+1F1EF U+1F1F5)"},
        ChangedCase{"TheSecondOfTwoFlags", u"🇯🇵🇺🇸", u"🇯🇵??", u"「🇺🇸」(U+1F1FA U+1F1F8)"},
        ChangedCase{"AccentAfterAHeldLetter", u"cafe\u0301", u"cafe?", u"「e\u0301」(U+0065 U+0301)"},
        ChangedCase{"Family", u"a👨‍👩‍👧‍👦", u"a???????",
                    u"「👨‍👩‍👧‍👦」(U+1F468 U+200D U+1F469 U+200D U+1F467 U+200D U+1F466)"},
        ChangedCase{"CarriageReturnCutsTheLine", u"ab\rc", u"ab", u"U+000D"},
        ChangedCase{"CarriageReturnLineFeed", u"ab\r\nc", u"ab", u"U+000D U+000A"},
        ChangedCase{"LoneHalf", u"a\xDC00", u"a?", u"U+DC00"},
        ChangedCase{"ThousandsOfMarks", u"ab" + Repeated(u"\u0301", 5000), u"ab?",
                    u"「b" + Repeated(u"\u0301", 999) + u"…」(U+0062" + Repeated(u" U+0301", 15) + u" …)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
