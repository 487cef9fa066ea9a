// Listing a folder tree with file-search patterns, and deleting old files by date.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "foundation/clsFile.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// root: A.TXT b.txt c.log .hidden.txt sub/d.txt sub/deeper/e.txt .hiddendir/f.txt,
// and "link", a link to sub.
class FileList : public ::testing::Test {
protected:
    // Every entry is a one-byte file. The nested names put files two levels down and inside a
    // dot-named folder, so the cases can tell recursion and hidden handling apart.
    void SetUp() override {
        for (const char* name : {"A.TXT", "b.txt", "c.log", ".hidden.txt", "sub/d.txt", "sub/deeper/e.txt",
                                 ".hiddendir/f.txt"})
            test::WriteBytes(dir.path() / name, "x");
        // The link leads to sub. A listing that followed links into folders would show d.txt
        // twice, but the subfolder cases expect it once, under sub only.
        fs::create_directory_symlink(dir.path() / "sub", dir.path() / "link");
    }
    // Root is converted afresh from the temporary folder on each call, so it has the form clsFile
    // returns paths in; Relative matches it as a plain prefix.
    std::u16string Root() const { return folders::FromPath(dir.path()); }
    // The list with the root folder written as "~".
    std::vector<std::u16string> Relative(const StringArray& list) const {
        std::vector<std::u16string> out;
        for (const auto& item : list) {
            // Entries without the root prefix, such as the bare names returned when withPath is
            // false, pass through unchanged, so one helper serves both kinds of case.
            if (!item.starts_with(Root())) {
                out.push_back(item);
                continue;
            }
            // The root is replaced by one tilde and the rest is kept: Root() + u"/sub/d.txt"
            // becomes "~/sub/d.txt".
            std::u16string shown(1, u'~');
            shown.append(item, Root().size());
            out.push_back(shown);
        }
        return out;
    }

    test::TempDir dir;
    clsFile file;
};

// Holds one call's arguments and its expected result. attr is the attribute mask: the cases use 0
// for plain files and 2 to add hidden entries. 16 alone gives only link and sub, while 18 gives
// files, folders and hidden entries together.
struct ListCase {
    const char* name;
    std::u16string pattern;
    int32_t attr;
    bool sub, withPath;
    std::vector<std::u16string> expected;
};

// gtest prints a parameter through this, so a failing case is shown by its name instead of its
// strings.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class GetFileList : public FileList, public ::testing::WithParamInterface<ListCase> {};

TEST_P(GetFileList, FindsTheMatchingEntries) {
    const ListCase& c = GetParam();
    // The whole vector is compared, so the expected lists fix the order of the entries as well as
    // their set.
    const StringArray list = file.GetFileList(Root(), c.pattern, c.attr, c.sub, c.withPath);
    EXPECT_EQ(Relative(list), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetFileList,
    ::testing::Values(
        ListCase{"PlainFilesIgnoringCase", u"*.txt", 0, false, true, {u"~/A.TXT", u"~/b.txt"}},
        ListCase{"BareNames", u"*.TXT", 0, false, false, {u"A.TXT", u"b.txt"}},
        ListCase{"AllPlainFiles", u"*.*", 0, false, false, {u"A.TXT", u"b.txt", u"c.log"}},
        ListCase{"HiddenEntriesAdded", u"*.txt", 2, false, false, {u".hidden.txt", u"A.TXT", u"b.txt"}},
        ListCase{"FoldersOnly", u"*", 16, false, false, {u"link", u"sub"}},
        ListCase{"FilesFoldersAndHidden",
                 u"*",
                 18,
                 false,
                 false,
                 {u".hidden.txt", u".hiddendir", u"A.TXT", u"b.txt", u"c.log", u"link", u"sub"}},
        // Depth first; neither the hidden folder nor the link to a folder is entered.
        ListCase{"SubfoldersWithPaths",
                 u"*.txt",
                 0,
                 true,
                 true,
                 {u"~/A.TXT", u"~/b.txt", u"~/sub/d.txt", u"~/sub/deeper/e.txt"}},
        ListCase{"SubfoldersBareNames", u"*.txt", 0, true, false, {u"A.TXT", u"b.txt", u"d.txt", u"e.txt"}},
        ListCase{"QuestionMarks", u"?.txt", 0, false, false, {u"A.TXT", u"b.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Finding nothing is reported as an unallocated array, not just an empty one. A missing root
// searched recursively gives the same.
TEST_F(FileList, NothingFoundIsUnallocated) {
    EXPECT_FALSE(file.GetFileList(Root(), u"*.none").IsAllocated());
    EXPECT_FALSE(file.GetFileList(Root() + u"/missing", u"*.*", 0, true).IsAllocated());
    EXPECT_FALSE(file.GetFileList_Simple(Root(), u"*.none").IsAllocated());
}

// GetFileList_Simple lists one folder without descending and without paths. Unlike GetFileList
// with 16, it gives the file d.txt as well as the folder deeper.
TEST_F(FileList, SimpleListGivesBareNamesOfOneFolder) {
    EXPECT_EQ(Relative(file.GetFileList_Simple(Root(), u"*.txt")), (std::vector<std::u16string>{u"A.TXT", u"b.txt"}));
    EXPECT_EQ(Relative(file.GetFileList_Simple(Root() + u"/sub", u"*", 16)),
              (std::vector<std::u16string>{u"d.txt", u"deeper"}));
}

// The first existing path in list order wins, so c.log comes before b.txt. No existing entry, or
// an empty list, gives an empty string.
TEST_F(FileList, FirstExistingEntry) {
    const StringArray list{Root() + u"/none", Root() + u"/c.log", Root() + u"/b.txt"};
    EXPECT_EQ(file.GetFile1st(list), Root() + u"/c.log");
    EXPECT_EQ(file.GetFile1st(StringArray{u"/no/such"}), u"");
    EXPECT_EQ(file.GetFile1st(StringArray{}), u"");
}

// Deleting old files. Today is fixed at 15 March 2024, 12:00 local time, so "seven days
// ago" begins at 8 March 00:00.
class CleanOldFile : public ::testing::Test {
protected:
    // Builds a local time in March 2024; tm_mon counts from zero, so 2 is March. tm_isdst -1 lets
    // mktime settle daylight saving, so the hour stays the local one.
    static clock::TimePoint Local(int day, int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = 2024 - 1900;
        t.tm_mon = 2;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    }
    // Fixes "now" as the clock reports it to clsFile. TearDown clears it with nullopt, so later
    // tests see real time again.
    void SetUp() override { clock::SetNowForTests(Local(15, 12, 0, 0)); }
    void TearDown() override { clock::SetNowForTests(std::nullopt); }
    // Writes the file, then sets its modification time through file_clock::from_sys; that time is
    // what the cleaning compares.
    void Make(const char* name, clock::TimePoint changed) {
        test::WriteBytes(dir.path() / name, "x");
        fs::last_write_time(dir.path() / name, std::chrono::file_clock::from_sys(changed));
    }
    bool Exists(const char* name) const { return fs::exists(dir.path() / name); }

    test::TempDir dir;
    clsFile file;
};

// With 7 days the cutoff is 8 March 00:00. So 7 March 23:59:59 is deleted and exactly midnight
// stays: only files strictly older than the cutoff go.
TEST_F(CleanOldFile, DeletesWhatIsOlderThanTheStartOfTheDaySevenDaysAgo) {
    Make("ResultPage_before.html", Local(7, 23, 59, 59));
    Make("ResultPage_midnight.html", Local(8, 0, 0, 0));
    Make("ResultPage_today.html", Local(15, 8, 0, 0));
    Make("other_before.txt", Local(1, 0, 0, 0));
    file.CleanOldFile(folders::FromPath(dir.path()), u"ResultPage_*.html", 7);
    EXPECT_FALSE(Exists("ResultPage_before.html"));
    EXPECT_TRUE(Exists("ResultPage_midnight.html"));
    EXPECT_TRUE(Exists("ResultPage_today.html"));
    EXPECT_TRUE(Exists("other_before.txt"));  // another pattern
}

// With neither pattern nor days given, old.txt of 7 March goes and recent of 9 March stays. A name
// without an extension is matched too, and a folder is skipped however old it is.
TEST_F(CleanOldFile, DefaultsTakeEveryPlainFileAndSevenDays) {
    Make("old.txt", Local(7, 12, 0, 0));
    Make("recent", Local(9, 12, 0, 0));
    fs::create_directory(dir.path() / "oldfolder");
    fs::last_write_time(dir.path() / "oldfolder", std::chrono::file_clock::from_sys(Local(1, 0, 0, 0)));
    file.CleanOldFile(folders::FromPath(dir.path()));
    EXPECT_FALSE(Exists("old.txt"));
    EXPECT_TRUE(Exists("recent"));
    EXPECT_TRUE(Exists("oldfolder"));  // folders are not files to clean
}

// With 0 days the cutoff is today's midnight, 15 March 00:00. So 23:00 the day before goes, and
// one second past midnight stays.
TEST_F(CleanOldFile, ZeroDaysKeepsOnlyToday) {
    Make("yesterday.txt", Local(14, 23, 0, 0));
    Make("today.txt", Local(15, 0, 0, 1));
    file.CleanOldFile(folders::FromPath(dir.path()), u"*.txt", 0);
    EXPECT_FALSE(Exists("yesterday.txt"));
    EXPECT_TRUE(Exists("today.txt"));
}

// A folder whose own name is a link leads to files that are not the folder's: nothing
// goes there. A folder above it may be a link (the user keeps it where they like).
TEST_F(CleanOldFile, NothingGoesWhereTheFolderItselfIsALink) {
    Make("elsewhere/ResultPage_old.html", Local(1, 0, 0, 0));
    // Data is itself a link to elsewhere, so cleaning through it must leave the old file.
    fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "Data");
    file.CleanOldFile(folders::FromPath(dir.path() / "Data"), u"ResultPage_*.html", 7);
    EXPECT_TRUE(Exists("elsewhere/ResultPage_old.html"));

    // kept is a link to the temp root, so the second path passes through a link only above the
    // last folder; that folder counts as real, and the old file goes.
    fs::create_directory_symlink(dir.path() / ".", dir.path() / "kept");
    file.CleanOldFile(folders::FromPath(dir.path() / "kept" / "elsewhere"), u"ResultPage_*.html", 7);
    EXPECT_FALSE(Exists("elsewhere/ResultPage_old.html"));
}

// A link at a file's name is neither followed nor removed, however old what it leads to;
// the plain files beside it go.
TEST_F(CleanOldFile, ALinkAtAFileNameStays) {
    Make("ResultPage_old.html", Local(1, 0, 0, 0));
    Make("elsewhere/page.html", Local(1, 0, 0, 0));
    // The link's name matches the pattern and its target is old, yet both must survive.
    fs::create_symlink(dir.path() / "elsewhere" / "page.html", dir.path() / "ResultPage_link.html");
    file.CleanOldFile(folders::FromPath(dir.path()), u"ResultPage_*.html", 7);
    EXPECT_FALSE(Exists("ResultPage_old.html"));
    // symlink_status inspects the link itself, not the file it leads to.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.path() / "ResultPage_link.html")));
    EXPECT_TRUE(Exists("elsewhere/page.html"));
}

}  // namespace
}  // namespace kb
