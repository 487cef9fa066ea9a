/*
 * Tests the INI profile reader and writer against ANSI code page files. ReadString finds a value
 * by section and key names compared without regard to case, and WriteString changes only one key's
 * line, quoting a value when reading would otherwise alter it. ScanSections, SectionReader and
 * IniDocument read the same bytes in one pass and must agree with ReadString. Each test works in
 * its own TempDir with bytes put there by WriteBytes, and compares text through ToUtf8 so that a
 * failure prints readable strings.
 */
#include "platform/Profile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "platform/CodePage.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// One lookup case: the raw file bytes, the section and key asked for, and what ReadString must
// return.
struct ReadCase {
    const char* name;
    std::string file;  // ANSI bytes
    std::u16string section;
    std::u16string key;
    std::u16string expected;  // default "<default>"
};
// Printing only the name keeps the gtest report short and free of raw code page bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

// A fresh TempDir per case means no file written by another case can be found.
TEST_P(ProfileRead, FindsTheValueTheWayTheProgramExpects) {
    const auto& c = GetParam();
    TempDir dir;
    WriteBytes(dir.path() / "a.ini", c.file);
    EXPECT_EQ(ToUtf8(profile::ReadString(dir.path() / "a.ini", c.section, c.key, u"<default>", 1024)),
              ToUtf8(c.expected));
}

// The lambda turns each case's name into its test name. Blanks are trimmed only at the ends, so "
// k  =  v w \t" reads as key "k" and value "v w". Only one pair of quotes is stripped: ""a b""
// reads back as "a b" still in quotes. When two equal keys or sections appear, the first one is
// used even if it lacks the key.
INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileRead,
    ::testing::Values(
        ReadCase{"SectionNameIsCaseBlind", "[Form Main]\r\nLEFT=1\r\n", u"FORM MAIN", u"LEFT", u"1"},
        ReadCase{"KeyNameIsCaseBlind", "[S]\r\nLeft=1\r\n", u"S", u"LEFT", u"1"},
        ReadCase{"FullWidthLettersAreCaseBlindToo", "[\x82\x60]\r\nk=1\r\n", u"ａ", u"k", u"1"},
        ReadCase{"BlanksAroundNamesAndValueAreIgnored", "  [ S ]  \r\n  k  =  v w \t\r\n", u"S", u"k", u"v w"},
        ReadCase{"OnePairOfDoubleQuotesIsRemoved", "[S]\r\nk=\"\"a b\"\"\r\n", u"S", u"k", u"\"a b\""},
        ReadCase{"SingleQuotesCountToo", "[S]\r\nk='a'\r\n", u"S", u"k", u"a"},
        ReadCase{"UnbalancedQuoteStays", "[S]\r\nk=\"a\r\n", u"S", u"k", u"\"a"},
        ReadCase{"StoredEmptyValueIsNotTheDefault", "[S]\r\nk=\r\n", u"S", u"k", u""},
        ReadCase{"MissingKeyGivesTheDefault", "[S]\r\nother=1\r\n", u"S", u"k", u"<default>"},
        ReadCase{"KeyOfAnotherSectionIsNotTaken", "[S]\r\n[T]\r\nk=1\r\n", u"S", u"k", u"<default>"},
        ReadCase{"KeyBeforeAnySectionBelongsToNone", "k=1\r\n[S]\r\n", u"S", u"k", u"<default>"},
        ReadCase{"FirstOfTwoEqualKeysCounts", "[S]\r\nk=1\r\nK=2\r\n", u"S", u"k", u"1"},
        ReadCase{"FirstOfTwoEqualSectionsCounts", "[S]\r\na=1\r\n[s]\r\nk=2\r\n", u"S", u"k", u"<default>"},
        ReadCase{"ValueMayHoldEqualsSigns", "[S]\r\nk=a=b\r\n", u"S", u"k", u"a=b"},
        ReadCase{"LoneLineFeedsEndLinesToo", "[S]\nk=1\nj=2", u"S", u"j", u"2"},
        ReadCase{"ValueIsInTheAnsiCodePage", "[S]\r\nk=\x93\xfa\x96\x7b\r\n", u"S", u"k", u"日本"},
        // 0x5B and 0x5D are trail bytes in the code page: "ー" is 81 5B.
        ReadCase{"TrailByteLikeABracketStaysInTheName", "[\x81\x5B]\r\nk=1\r\n", u"ー", u"k", u"1"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no file at all, the default comes back unchanged.
TEST(Profile, MissingFileGivesTheDefault) {
    TempDir dir;
    EXPECT_EQ(profile::ReadString(dir.path() / "none.ini", u"S", u"k", u"7", 1024), u"7");
}

TEST(Profile, LongValuesComeBackCutWithoutSplittingACharacter) {
    TempDir dir;
    auto file = dir.path() / "a.ini";
    WriteBytes(file, "[S]\r\nascii=" + std::string(2000, 'x') + "\r\nkanji=" + std::string(1021, 'x') +
                         "\x93\xfa\r\n");
    // The size counts one slot more than the bytes returned: at 1023 only 1022 bytes of the
    // 2000-byte value come back.
    EXPECT_EQ(profile::ReadString(file, u"S", u"ascii", u"", 1023), std::u16string(1022, u'x'));
    // The double-byte character would need bytes 1022 and 1023: it is left out whole.
    EXPECT_EQ(profile::ReadString(file, u"S", u"kanji", u"", 1023), std::u16string(1021, u'x'));
    // At 1024 there is room for 1023 bytes, exactly 1021 single bytes plus the 2-byte character.
    EXPECT_EQ(profile::ReadString(file, u"S", u"kanji", u"", 1024), std::u16string(1021, u'x') + u"日");
}

// A value written and read back, by the settings reader and by the section reader the menu
// file is read through: what reading would change is written inside one more pair of
// double quotes, anything else as it is.
struct WriteCase {
    // A value given to WriteString, and the key line it must produce.
    const char* name;
    std::u16string value;
    std::string line;  // the key's line as written, ANSI bytes
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, WritesAValueSoThatItReadsBackAsItWas) {
    const auto& c = GetParam();
    TempDir dir;
    const auto file = dir.path() / "a.ini";
    // WriteString returns false when it succeeds and true when it fails (see the missing-folder
    // test).
    ASSERT_FALSE(profile::WriteString(file, u"S", u"k", c.value));
    const std::string bytes = ReadBytes(file);
    // A new file holds just the section heading and the key line, each ending in CR LF.
    EXPECT_EQ(bytes, "[S]\r\n" + c.line + "\r\n");
    EXPECT_EQ(ToUtf8(profile::ReadString(file, u"S", u"k", u"<default>", 1024)), ToUtf8(c.value));
    std::optional<std::u16string> read;
    // The value is read back a second way, through the one-pass scanner and a section reader,
    // which must give the same value that ReadString gives.
    profile::ScanSections(bytes, [&](std::string_view, std::string_view lines) {
        // The key is given as "K", in the folded form that the scan cases below also use for
        // looking up keys.
        constexpr std::u16string_view kKey[] = {u"K"};
        profile::SectionReader().Find(lines, kKey, &read, 1);
    });
    EXPECT_EQ(read, c.value);
    // ReadBackValue predicts what a write followed by a read returns; for every case here that is
    // the value itself.
    EXPECT_EQ(profile::ReadBackValue(c.value), c.value);
}

// What the file cannot hold comes back changed, as the writer and the reader make it.
TEST(Profile, AValueTheFileCannotHoldReadsBackChanged) {
    // CR LF turns into one blank, as does a lone LF, so "a\r\nb" becomes "a b".
    EXPECT_EQ(profile::ReadBackValue(u"a\r\nb"), u"a b");
    EXPECT_EQ(profile::ReadBackValue(u"x\n"), u"x ");
    EXPECT_EQ(profile::ReadBackValue(u"\u301C"), u"\uFF5E");  // the wave dash comes back full width
    // A character the code page cannot hold comes back as "?".
    EXPECT_EQ(profile::ReadBackValue(u"\uD55C"), u"?");
}

// Values that reading would change get one more pair of double quotes. "'x'" is written as "'x'"
// inside double quotes, and " x" is quoted so that its leading blank survives trimming. A lone or
// mismatched quote is not stripped when read, so it is written as it stands.
INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileWrite,
    ::testing::Values(WriteCase{"PlainValueAsItIs", u"v w", "k=v w"}, WriteCase{"EmptyValueAsItIs", u"", "k="},
                      WriteCase{"QuotesInsideAsTheyAre", u"a \"b\" 'c'", "k=a \"b\" 'c'"},
                      WriteCase{"ALoneQuoteAsItIs", u"\"", "k=\""},
                      WriteCase{"QuotesThatDoNotMatchAsTheyAre", u"\"a'", "k=\"a'"},
                      WriteCase{"DoubleQuotedInMoreQuotes", u"\"/opt/my tools/run\"", "k=\"\"/opt/my tools/run\"\""},
                      WriteCase{"SingleQuotedInMoreQuotes", u"'x'", "k=\"'x'\""},
                      WriteCase{"TwoQuotesAloneInMoreQuotes", u"''", "k=\"''\""},
                      WriteCase{"QuotedTwiceInMoreQuotes", u"\"\"h\"\"", "k=\"\"\"h\"\"\""},
                      WriteCase{"LeadingBlankInQuotes", u" x", "k=\" x\""},
                      WriteCase{"TrailingTabInQuotes", u"x\t", "k=\"x\t\""},
                      WriteCase{"BlanksAloneInQuotes", u"  ", "k=\"  \""},
                      WriteCase{"DoubleByteTextInMoreQuotes", u"\"日本\"", "k=\"\"\x93\xfa\x96\x7b\"\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Sections are appended in call order, names and values are converted to code page bytes, and a
// new file gets mode 0600.
TEST(Profile, WriteCreatesTheFileAndTheSectionInTheCodePage) {
    TempDir dir;
    auto file = dir.path() / "new.ini";
    ASSERT_FALSE(profile::WriteString(file, u"FORM MAIN", u"LEFT", u"12"));
    ASSERT_FALSE(profile::WriteString(file, u"日本", u"k", u"表"));
    EXPECT_EQ(ReadBytes(file), "[FORM MAIN]\r\nLEFT=12\r\n[\x93\xfa\x96\x7b]\r\nk=\x95\x5c\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The key is matched without regard to case and its line is rewritten as "LEFT=5", using the name
// as given and without the old blanks. The new WIDTH line goes after the section's last key and
// before the blank line. Lines ending in LF alone come back ending in CR LF.
TEST(Profile, WriteChangesOnlyTheKeysLineAndKeepsEveryOtherLine) {
    TempDir dir;
    auto file = dir.path() / "a.ini";
    WriteBytes(file, "; comment\r\n[A]\r\n  left = 1 \r\nTOP=2\r\n\r\n[B]\nx=1\n");
    ::chmod(file.c_str(), 0640);
    ASSERT_FALSE(profile::WriteString(file, u"a", u"LEFT", u"5"));
    ASSERT_FALSE(profile::WriteString(file, u"A", u"WIDTH", u"7"));
    EXPECT_EQ(ReadBytes(file), "; comment\r\n[A]\r\nLEFT=5\r\nTOP=2\r\nWIDTH=7\r\n\r\n[B]\r\nx=1\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // a rewrite keeps the file's permissions
}

TEST(Profile, LineBreaksCannotAddKeysOrSections) {
    TempDir dir;
    auto file = dir.path() / "a.ini";
    // Each CR, LF or CR LF in a value, section or key becomes a single blank, so "[EVIL]" stays
    // part of the value text and never becomes a heading.
    ASSERT_FALSE(profile::WriteString(file, u"S", u"k", u"a\r\n[EVIL]\r\nCOUNT=999"));
    ASSERT_FALSE(profile::WriteString(file, u"S\n[T]", u"j\rx", u"b\nc"));
    EXPECT_EQ(ReadBytes(file), "[S]\r\nk=a [EVIL] COUNT=999\r\n[S [T]]\r\nj x=b c\r\n");
    // The planted section cannot be found, so the default is returned.
    EXPECT_EQ(profile::ReadString(file, u"EVIL", u"COUNT", u"none", 1024), u"none");
}

// The second read has to return the new bytes, so no earlier read may be served from a cache.
TEST(Profile, ReadSeesAFileChangedByAnotherWriter) {
    TempDir dir;
    auto file = dir.path() / "a.ini";
    WriteBytes(file, "[S]\r\nk=1\r\n");
    EXPECT_EQ(profile::ReadString(file, u"S", u"k", u"", 1024), u"1");
    WriteBytes(file, "[S]\r\nk=22\r\n");
    EXPECT_EQ(profile::ReadString(file, u"S", u"k", u"", 1024), u"22");
}

TEST(Profile, WriteReplacesAPlantedLinkInsteadOfWritingThroughIt) {
    TempDir dir;
    auto victim = dir.path() / "victim.txt";
    WriteBytes(victim, "precious");
    std::filesystem::create_symlink(victim, dir.path() / "a.ini");
    // The link itself is replaced by a regular file, and the file it pointed to keeps its bytes.
    ASSERT_FALSE(profile::WriteString(dir.path() / "a.ini", u"S", u"k", u"v"));
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "a.ini"));
    EXPECT_EQ(profile::ReadString(dir.path() / "a.ini", u"S", u"k", u"", 1024), u"v");
}

TEST(Profile, WriteIntoAMissingFolderFailsAndCreatesNothing) {
    TempDir dir;
    // The write reports failure (true), and it creates neither the folder nor the file.
    EXPECT_TRUE(profile::WriteString(dir.path() / "no" / "a.ini", u"S", u"k", u"v"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no"));
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// The one-pass reading of an INI file's bytes, which the menu file is read through: the
// sections in file order, and the first section of each name read alike by a walk over
// all its keys and by a look-up of a few, with the values the settings files' reader gives.
struct ScanCase {
    // The bytes to scan, and what the scanner and both readers must report for them.
    const char* name;
    std::string file;                // ANSI bytes
    std::vector<std::string> names;  // the sections found, folded, in file order
    // The first section of each name: its keys, folded, with their values (the first of a
    // key counts).
    std::map<std::string, std::map<std::u16string, std::u16string>> keys;
    // What no reader takes: text outside every section or behind a header's "]", and the
    // lines of the first sections (by name) that are no key lines.
    std::vector<std::string> unread = {};
    // What ForEachLine passes to its text callback: one string per line, without its line break.
    // In contrast, unread keeps the breaks, as in "k=1\r\n".
    std::vector<std::string> text = {};
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ProfileScan : public ::testing::TestWithParam<ScanCase> {};

// The first pass collects section names and each name's first section. The second pass reads those
// sections with SectionReader and IniDocument and checks that all of them agree with the case.
TEST_P(ProfileScan, ReadsTheSectionsKeysAndValuesAlikeWalkedOrLookedUp) {
    const auto& c = GetParam();
    std::vector<std::string> names;
    std::map<std::string, std::string_view> firsts;  // the first section of each name
    std::vector<std::string> unread;
    // The second callback receives text that belongs to no section, or text after a heading's "]".
    profile::ScanSections(
        c.file,
        [&](std::string_view name, std::string_view lines) {
            names.emplace_back(name);
            // map::emplace never overwrites, so a later section with the same folded name is
            // ignored here.
            firsts.emplace(name, lines);
        },
        [&](std::string_view text) { unread.emplace_back(text); });
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(unread, c.unread);

    // IniDocument parses the whole file once and looks values up by section and key.
    const auto document = profile::IniDocument::Parse(c.file);
    profile::SectionReader reader;
    std::vector<std::string> text;
    for (const auto& [folded, lines] : firsts) {
        SCOPED_TRACE(folded);
        const auto expected = c.keys.find(folded);
        ASSERT_NE(expected, c.keys.end());
        std::map<std::u16string, std::u16string> walked;
        // The walk passes each key together with a getter, called as value(). Returning true
        // continues the walk. Only the first value of a repeated key is kept here.
        reader.ForEach(lines, [&](std::u16string_view key, const auto& value) {
            if (!walked.count(std::u16string(key))) walked.emplace(key, value());
            return true;
        });
        EXPECT_EQ(walked, expected->second);
        // Key lines are skipped; every other line of the section goes to the text callback.
        reader.ForEachLine(
            lines, [](std::u16string_view, const auto&) { return true; },
            [&](std::string_view line) { text.emplace_back(line); });

        // All the keys looked up at once, and each alone; a missing key finds nothing.
        std::vector<std::u16string_view> wanted{u"MISSING"};
        // "MISSING" comes first and is a key in no case, so Find has to leave its slot empty.
        for (const auto& [key, value] : expected->second) wanted.push_back(key);
        // Find fills found[k] for wanted[k], so the two arrays run in parallel and the count gives
        // their length.
        std::vector<std::optional<std::u16string>> found(wanted.size());
        reader.Find(lines, wanted.data(), found.data(), wanted.size());
        for (size_t k = 0; k < wanted.size(); ++k) {
            SCOPED_TRACE(ToUtf8(wanted[k]));
            const auto value = expected->second.find(std::u16string(wanted[k]));
            const auto want = value == expected->second.end() ? std::nullopt : std::optional(value->second);
            EXPECT_EQ(found[k], want);
            std::optional<std::u16string> alone;
            // A lookup of one key has to match the batch lookup of the same key.
            reader.Find(lines, &wanted[k], &alone, 1);
            EXPECT_EQ(alone, want);
            // IniDocument takes the section name in UTF-16, so the folded UTF-8 name is converted
            // first.
            EXPECT_EQ(document.Find(FromUtf8(folded), wanted[k]), want);
        }
    }
    // Text from all sections is gathered in the map's order of folded names.
    EXPECT_EQ(text, c.text);
}

// "  [ Form main ] tail" gives the name "FORM MAIN", and because text follows "]", the whole line
// is unread. " q = ' x ' \t" reads as key Q with value " x ": the quotes are stripped after
// trimming. "=lone" gives an empty key. "\r[U]" shows that a lone CR neither ends a line nor
// counts as a blank before a heading. A double-byte blank after "]" is not trimmed, so that line
// is unread text.
INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileScan,
    ::testing::Values(
        ScanCase{"NamesFoldedAndTrimmed",
                 "  [ Form main ] tail\r\nleft = 1 \r\n[b]\r\n",
                 {"FORM MAIN", "B"},
                 {{"FORM MAIN", {{u"LEFT", u"1"}}}, {"B", {}}},
                 {"  [ Form main ] tail"}},
        ScanCase{"EverySectionComesTheFirstOfANameCounts",
                 "[S]\r\na=1\r\n[s]\r\na=2\r\nk=3\r\n",
                 {"S", "S"},
                 {{"S", {{u"A", u"1"}}}}},
        ScanCase{"KeysBeforeAnySectionBelongToNone", "k=1\r\n[S]\r\nj=2", {"S"}, {{"S", {{u"J", u"2"}}}}, {"k=1\r\n"}},
        ScanCase{"BlankLinesBeforeAnySectionAreNothing", " \r\n\t\r\n[S]\r\n", {"S"}, {{"S", {}}}},
        ScanCase{"NoSectionAtAll", "just text\r\nk=v\r\n", {}, {}, {"just text\r\nk=v\r\n"}},
        ScanCase{"ABracketInsideALineIsNoHeader",
                 "[S]\r\nk=a[b]\r\nx [T]\r\n\r[U]\r\nj=2\r\n",
                 {"S"},
                 {{"S", {{u"K", u"a[b]"}, {u"J", u"2"}}}},
                 {},
                 {"x [T]", "\r[U]"}},
        ScanCase{"FirstOfTwoEqualKeysAndQuotes",
                 "[S]\nk=\"1\"\nK=2\n q = ' x ' \t\nv=\"a\nw=\n=lone\nno equals\n",
                 {"S"},
                 {{"S", {{u"K", u"1"}, {u"Q", u" x "}, {u"V", u"\"a"}, {u"W", u""}, {u"", u"lone"}}}},
                 {},
                 {"no equals"}},
        ScanCase{"TextKeysAndValues",
                 "[\x93\xfa\x96\x7b]\r\n\x93\xfa=\x96\x7b\r\nk=\x93\xfa\x96\x7b \r\nkey\x81=1\r\n",
                 {"\xE6\x97\xA5\xE6\x9C\xAC"},
                 {{"\xE6\x97\xA5\xE6\x9C\xAC", {{u"日", u"本"}, {u"K", u"日本"}, {u"KEY?", u"1"}}}}},
        // 0x5B and 0x5D are trail bytes in the code page: "ー" is 81 5B, "ゾ" 83 5D.
        ScanCase{"TrailBytesLikeBracketsStayInTheName",
                 "[\x81\x5B\x83\x5D]\r\nk=1\r\n[\x83\x5D] ]\r\n",
                 {"\xE3\x83\xBC\xE3\x82\xBE", "\xE3\x82\xBE"},
                 {{"\xE3\x83\xBC\xE3\x82\xBE", {{u"K", u"1"}}}, {"\xE3\x82\xBE", {}}},
                 {"[\x83\x5D] ]"}},
        ScanCase{"AFullWidthBlankAfterAHeaderIsText", "[S]\x81\x40\r\n", {"S"}, {{"S", {}}}, {"[S]\x81\x40"}},
        ScanCase{"AnUnfinishedLastLine", "[S]\r\nk=1\r\n[T", {"S", "T"}, {{"S", {{u"K", u"1"}}}, {"T", {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
