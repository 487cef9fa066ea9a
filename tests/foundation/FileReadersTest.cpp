// Reading a whole file in one call: bytes, text, filtered lines and delimited tables.
#include <gtest/gtest.h>

#include "foundation/clsFile.h"
#include "platform/Folders.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

// Write puts the bytes into in.txt in a fresh temp folder and returns its path in clsFile's form.
// The prompt log is cleared around each test, so counts of shown boxes belong to that test alone.
class FileReaders : public ::testing::Test {
protected:
    void SetUp() override { test::Prompts().Clear(); }
    void TearDown() override { test::Prompts().Clear(); }
    std::u16string Write(const std::string& bytes) {
        test::WriteBytes(dir.path() / "in.txt", bytes);
        return folders::FromPath(dir.path() / "in.txt");
    }
    static std::vector<std::u16string> Lines(const StringArray& a) { return a.Items(); }

    test::TempDir dir;
    clsFile file;
};

using Rows = std::vector<std::vector<std::u16string>>;

// bytes is the file's raw content, so line ends and code-page bytes reach the reader exactly as
// written.
struct TableCase {
    const char* name;
    std::string bytes;
    std::u16string dlm;
    bool raw;  // FlgRpd: cut plainly at every delimiter
    Rows rows;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class DelimitedTable : public FileReaders, public ::testing::WithParamInterface<TableCase> {};

TEST_P(DelimitedTable, ReadsTheCells) {
    const TableCase& c = GetParam();
    // The grid is indexed column first, as table(col, r). Each row is read to the table's full
    // width, so padding appears as empty cells.
    const StringGrid table = file.OpenReadArrayCSV(Write(c.bytes), c.dlm, c.raw);
    ASSERT_TRUE(table.IsAllocated());
    Rows rows(static_cast<size_t>(table.Rows()));
    for (int32_t r = 0; r < table.Rows(); ++r)
        for (int32_t col = 0; col < table.Columns(); ++col) rows[r].push_back(table(col, r));
    EXPECT_EQ(rows, c.rows);
}

// The width is the largest cell count of any line, so shorter lines get empty cells. In raw mode
// the quotes no longer protect a delimiter, but doubled quotes are still reduced.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelimitedTable,
    ::testing::Values(
        TableCase{"EmptyCellBetweenTabs", "label\tA\t\tB\r\n", u"\t", false, {{u"label", u"A", u"", u"B"}}},
        TableCase{"LeadingTabGivesEmptyFirstCell", "\tx\ty\r\n", u"\t", false, {{u"", u"x", u"y"}}},
        // The quoted tab does not cut, but the width counts it.
        TableCase{"QuotedTabStaysInTheCell", "\"x\ty\"\r\n", u"\t", false, {{u"x\ty", u""}}},
        TableCase{"DoubledQuotesBecomeOne", "\"say\"\"hi\"\"\"\tz\r\n", u"\t", false, {{u"say\"hi\"", u"z"}}},
        TableCase{"QuotesInsideACellStay", "a\"b\tc\"\r\n", u"\t", false, {{u"a\"b\tc\"", u""}}},
        TableCase{"UnmatchedQuoteRunsToTheEnd", "\"x\ty\r\n", u"\t", false, {{u"\"x\ty", u""}}},
        TableCase{"LineWithoutDelimiterIsTrimmed", "  text  \r\n", u"\t", false, {{u"text"}}},
        TableCase{"CellsKeepTheirBlanks", " a \t b \r\n", u"\t", false, {{u" a ", u" b "}}},
        TableCase{"RawCutIgnoresQuotes", "\"x\ty\"\r\n", u"\t", true, {{u"\"x", u"y\""}}},
        TableCase{"RawCutStillUnquotes", "\"a\"\"b\"\tc\r\n", u"\t", true, {{u"a\"b", u"c"}}},
        TableCase{"ShortLinesArePadded", "a\r\nb\tc\td\r\n", u"\t", false, {{u"a", u"", u""}, {u"b", u"c", u"d"}}},
        TableCase{"TrailingDelimitersAddNoText", "a\t\t\r\nb\r\n", u"\t", false, {{u"a", u"", u""}, {u"b", u"", u""}}},
        TableCase{"EmptyLineInsideGivesEmptyCells",
                  "a\tb\r\n\r\nc\r\n",
                  u"\t",
                  false,
                  {{u"a", u"b"}, {u"", u""}, {u"c", u""}}},
        TableCase{"LfCrAndCrLfEndLinesAlike",
                  "a\tb\nc\td\re\tf\r\n",
                  u"\t",
                  false,
                  {{u"a", u"b"}, {u"c", u"d"}, {u"e", u"f"}}},
        TableCase{"NoLineEndAtTheEnd", "a\tb\nc", u"\t", false, {{u"a", u"b"}, {u"c", u""}}},
        TableCase{"CommaDelimiter", "a,\"b,c\",d\r\n", u",", false, {{u"a", u"b,c", u"d", u""}}},
        TableCase{"Cp932Text", "\x95\x5c\t\x8a\xbf\x8e\x9a\r\n", u"\t", false, {{u"表", u"漢字"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file with no bytes, or with only empty lines, gives an unallocated grid. An empty line between
// filled ones still counts as a row.
TEST_F(FileReaders, TableOfNothingIsUnallocated) {
    EXPECT_FALSE(file.OpenReadArrayCSV(Write(""), u"\t").IsAllocated());
    EXPECT_FALSE(file.OpenReadArrayCSV(Write("\r\n\r\n\r\n"), u"\t").IsAllocated());
}

// A missing file is reported in exactly one message box, and the call still returns an unallocated
// grid.
TEST_F(FileReaders, TableOfAMissingFileShowsOneBoxAndIsUnallocated) {
    EXPECT_FALSE(file.OpenReadArrayCSV(folders::FromPath(dir.path() / "none.txt"), u"\t").IsAllocated());
    EXPECT_EQ(test::Prompts().Shown().size(), 1u);
}

TEST_F(FileReaders, BinaryGivesEveryByte) {
    // The string is built with an explicit length of 5 so the NUL byte is kept. Every byte comes
    // back untouched, CR LF included.
    const std::vector<uint8_t> bytes = file.OpenReadBinary(Write(std::string("a\r\n\0\xff", 5)));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', '\r', '\n', 0, 0xff}));
    EXPECT_TRUE(file.OpenReadBinary(Write("")).empty());
}

TEST_F(FileReaders, BinaryOfAMissingFileIsEmpty) {
    // A missing file gives an empty vector and, as with tables, exactly one box.
    EXPECT_TRUE(file.OpenReadBinary(folders::FromPath(dir.path() / "none.bin")).empty());
    EXPECT_EQ(test::Prompts().Shown().size(), 1u);
}

TEST_F(FileReaders, StringJoinsLinesWithCrLf) {
    const std::u16string path = Write("a\r\n\r\nb\r\n");
    EXPECT_EQ(file.OpenReadString(path), u"a\r\n\r\nb");
    EXPECT_EQ(file.OpenReadString(path, 0, true), u"a\r\nb");  // empty lines dropped
    // The second argument skips leading lines. Skipping 1 drops a, so the result starts with the
    // CR LF that joins the empty line to b. The last line gets no line end after it.
    EXPECT_EQ(file.OpenReadString(path, 1), u"\r\nb");
    // Dropped empty lines at the end leave the line end of the last taken one.
    EXPECT_EQ(file.OpenReadString(Write("a\r\n\r\n"), 0, true), u"a\r\n");
}

// The arguments after the path are a count of lines to skip, a flag dropping lines with // at
// column one, and a flag dropping empty lines. The skip comes first: with 2, true, true, the
// comment and " //kept" are skipped, the empty line is dropped, and line and last remain.
TEST_F(FileReaders, TokensFilterCommentsAndEmptyLines) {
    const std::u16string path = Write("//comment\r\n //kept\r\nline\r\n\r\nlast\r\n");
    EXPECT_EQ(Lines(file.OpenReadToken(path)), (std::vector<std::u16string>{u"//comment", u" //kept", u"line", u"", u"last"}));
    EXPECT_EQ(Lines(file.OpenReadToken(path, 0, true)), (std::vector<std::u16string>{u" //kept", u"line", u"", u"last"}));
    EXPECT_EQ(Lines(file.OpenReadToken(path, 2, true, true)), (std::vector<std::u16string>{u"line", u"last"}));
    EXPECT_FALSE(file.OpenReadToken(Write("")).IsAllocated());
    EXPECT_FALSE(file.OpenReadToken(Write("\r\n"), 0, false, true).IsAllocated());
}

// Lines are cut only at CR LF, so a lone LF stays inside the line.
TEST_F(FileReaders, TokensKeepALoneLfInsideTheLine) {
    EXPECT_EQ(Lines(file.OpenReadToken(Write("a\nb\r\nc"))), (std::vector<std::u16string>{u"a\nb", u"c"}));
}

TEST_F(FileReaders, MultiLineFeedTokensTakeEveryLineEnd) {
    // This variant ends a line at LF, CR or CR LF alike. With 2, true, true, a and b are skipped,
    // and //d and the empty line are dropped, leaving c and e.
    const std::u16string path = Write("a\nb\rc\r\n//d\n\ne\n");
    EXPECT_EQ(Lines(file.OpenReadToken_MultiLineFeed(path)),
              (std::vector<std::u16string>{u"a", u"b", u"c", u"//d", u"", u"e"}));
    EXPECT_EQ(Lines(file.OpenReadToken_MultiLineFeed(path, 2, true, true)), (std::vector<std::u16string>{u"c", u"e"}));
    // A lone LF, or nothing left after the skip, gives an unallocated array.
    EXPECT_FALSE(file.OpenReadToken_MultiLineFeed(Write("\n")).IsAllocated());
    EXPECT_FALSE(file.OpenReadToken_MultiLineFeed(Write("a\n"), 1).IsAllocated());
}

}  // namespace
}  // namespace kb
