// The parts of a path that clsFile takes apart, and the current path they work on.
#include <gtest/gtest.h>

#include "foundation/clsFile.h"
#include "platform/App.h"
#include "platform/Folders.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

// Holds one path and what each clsFile accessor should give for it. folder is checked against both
// Path and ParentPath, which every case expects to agree.
struct PartsCase {
    const char* name;
    std::u16string path;
    std::u16string fileName, base, ext, folder, pathBase, parent;
};

void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

class PathParts : public ::testing::TestWithParam<PartsCase> {};

// Each accessor that takes a path also makes it current, so Parent and Full, called without
// arguments, then report on c.path.
TEST_P(PathParts, TakeThePathApart) {
    const PartsCase& c = GetParam();
    clsFile f;
    EXPECT_EQ(f.Name(c.path), c.fileName);
    EXPECT_EQ(f.Base(c.path), c.base);
    EXPECT_EQ(f.Ext(c.path), c.ext);
    EXPECT_EQ(f.Path(c.path), c.folder);
    EXPECT_EQ(f.ParentPath(c.path), c.folder);
    EXPECT_EQ(f.PathBase(c.path), c.pathBase);
    EXPECT_EQ(f.Parent(), c.parent);
    EXPECT_EQ(f.Full(), c.path);
}

// Parent is the last folder's bare name, such as dir for /dir/file.txt. It is empty when the file
// sits directly under the root or the path has no folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathParts,
    ::testing::Values(
        PartsCase{"FileInFolder", u"/dir/file.txt", u"file.txt", u"file", u"txt", u"/dir", u"/dir/file", u"dir"},
        PartsCase{"TwoExtensions", u"/a/archive.tar.gz", u"archive.tar.gz", u"archive.tar", u"gz", u"/a",
                  u"/a/archive.tar", u"a"},
        // The extension is sought in the whole path, as the dot is found wherever it is.
        PartsCase{"DotInFolderOnly", u"/dir.old/file", u"file", u"file", u"old/file", u"/dir.old", u"/dir.old/file",
                  u"dir.old"},
        PartsCase{"NoSeparator", u"archive.tar.gz", u"archive.tar.gz", u"archive.tar", u"gz", u"", u"/archive.tar",
                  u""},
        PartsCase{"DirectlyUnderRoot", u"/file", u"file", u"file", u"", u"", u"/file", u""},
        PartsCase{"RelativeFolder", u"dir/file", u"file", u"file", u"", u"dir", u"dir/file", u"dir"},
        PartsCase{"TrailingSeparator", u"/a/b/", u"", u"", u"", u"/a/b", u"/a/b/", u"b"},
        PartsCase{"Japanese", u"/データ/解析結果.txt", u"解析結果.txt", u"解析結果", u"txt", u"/データ",
                  u"/データ/解析結果", u"データ"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentPath, PartsWithoutAnArgumentUseTheLastPathGiven) {
    clsFile f;
    f.Full(u"/x/y.htm");
    EXPECT_EQ(f.Name(), u"y.htm");
    EXPECT_EQ(f.Name(u"/other/z.txt"), u"z.txt");
    EXPECT_EQ(f.Ext(), u"txt");  // the path given last is the current one now
}

// Existence with an argument checks that path without making it current, unlike the name
// accessors.
TEST(CurrentPath, ExistenceAndOpeningLeaveItAlone) {
    test::TempDir dir;
    const std::u16string existing = folders::FromPath(dir.path());
    clsFile f;
    f.Full(u"/current/path.txt");
    EXPECT_TRUE(f.Existence(existing));  // a folder exists too
    EXPECT_FALSE(f.Existence(existing + u"/missing"));
    EXPECT_EQ(f.Full(), u"/current/path.txt");
}

// With no current path set, Existence() is false, and so is Existence of an empty string.
TEST(CurrentPath, ExistenceOfNothingIsFalse) {
    clsFile f;
    EXPECT_FALSE(f.Existence());
    EXPECT_FALSE(f.Existence(u""));
}

// PathApp gives the current path's folder. For a bare file name, which has none, it falls back to
// the program folder.
TEST(CurrentPath, PathAppFallsBackToTheProgramFolder) {
    clsFile f;
    f.Full(u"file.txt");
    EXPECT_EQ(f.PathApp(), folders::FromPath(app::ProgramFolder()));
    f.Full(u"/dir/file.txt");
    EXPECT_EQ(f.PathApp(), u"/dir");
}

}  // namespace
}  // namespace kb
