// Making folders, the shell's file operations, comparing files and the folder chooser.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/clsFile.h"
#include "platform/CodePage.h"
#include "platform/FolderChooser.h"
#include "platform/Folders.h"
#include "tests/support/TestHost.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

class FolderOperations : public ::testing::Test {
protected:
    void SetUp() override { test::Prompts().Clear(); }
    void TearDown() override { test::Prompts().Clear(); }
    // At gives a path in clsFile's form, and Disk gives the same place for std::filesystem checks.
    // BoxTexts collects the text of every box shown since the log was last cleared.
    std::u16string At(const std::string& name) const { return folders::FromPath(dir.path() / name); }
    fs::path Disk(const std::string& name) const { return dir.path() / name; }
    std::vector<std::u16string> BoxTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : test::Prompts().Shown()) texts.push_back(box.text);
        return texts;
    }

    test::TempDir dir;
    clsFile file;
};

// With TellMakeFolder set, each folder created is announced: one box per level, outermost first,
// each with the information icon.
TEST_F(FolderOperations, MakeFolderCreatesMissingParentsOutermostFirst) {
    file.TellMakeFolder = true;
    file.MakeFolder(At("a/b/c"));
    EXPECT_TRUE(fs::is_directory(Disk("a/b/c")));
    EXPECT_EQ(BoxTexts(), (std::vector<std::u16string>{u"「 " + At("a") + u" 」フォルダを作成しました。",
                                                        u"「 " + At("a/b") + u" 」フォルダを作成しました。",
                                                        u"「 " + At("a/b/c") + u" 」フォルダを作成しました。"}));
    EXPECT_EQ(test::Prompts().Shown()[0].icon, MsgIcon::Information);
}

// An existing folder and an empty path both create nothing, so nothing is announced.
TEST_F(FolderOperations, MakeFolderOnAnExistingFolderDoesNothing) {
    file.TellMakeFolder = true;
    fs::create_directory(Disk("there"));
    file.MakeFolder(At("there"));
    file.MakeFolder(u"");
    EXPECT_TRUE(test::Prompts().Shown().empty());
}

// By default nothing is announced. A file standing in the path is neither replaced nor written to,
// and the next call still works.
TEST_F(FolderOperations, MakeFolderIsSilentByDefaultAndLeavesAFileAlone) {
    test::WriteBytes(Disk("file"), "x");
    file.MakeFolder(At("file/sub"));  // a file stands where a parent should be
    file.MakeFolder(At("p/q"));
    EXPECT_EQ(test::ReadBytes(Disk("file")), "x");
    EXPECT_TRUE(fs::is_directory(Disk("p/q")));
    EXPECT_TRUE(test::Prompts().Shown().empty());
}

TEST_F(FolderOperations, NullFileAndOneLineFileReplaceTheOldContent) {
    test::WriteBytes(Disk("n.txt"), "old content");
    // MakeNullFile cuts the file to zero bytes. OpenWriteString writes in the same code page the
    // Cp932Text reader case decodes, and adds CR LF after the text.
    file.MakeNullFile(At("n.txt"));
    EXPECT_EQ(test::ReadBytes(Disk("n.txt")), "");
    file.OpenWriteString(At("n.txt"), u"表");
    EXPECT_EQ(test::ReadBytes(Disk("n.txt")), "\x95\x5c\r\n");
}

// Files of equal length are compared by digest, so a one-byte difference makes them unequal. A
// different length, or any missing file, gives false, even when both names are the same missing
// file.
TEST_F(FolderOperations, CompareByLengthAndDigest) {
    test::WriteBytes(Disk("a"), "same bytes");
    test::WriteBytes(Disk("b"), "same bytes");
    test::WriteBytes(Disk("c"), "same bytez");
    test::WriteBytes(Disk("d"), "longer bytes");
    EXPECT_TRUE(file.Compare(At("a"), At("b")));
    EXPECT_FALSE(file.Compare(At("a"), At("c")));
    EXPECT_FALSE(file.Compare(At("a"), At("d")));
    EXPECT_FALSE(file.Compare(At("a"), At("missing")));
    EXPECT_FALSE(file.Compare(At("missing"), At("missing")));
}

TEST_F(FolderOperations, CopyMoveAndRename) {
    test::WriteBytes(Disk("src.txt"), "data");
    fs::create_directory(Disk("into"));
    file.Copy(At("src.txt"), At("copy.txt"));
    // When the target is an existing folder, the file goes inside it under its own name. No box is
    // shown while the targets are free.
    file.Copy(At("src.txt"), At("into"));  // onto a folder: into it
    EXPECT_EQ(test::ReadBytes(Disk("copy.txt")), "data");
    EXPECT_EQ(test::ReadBytes(Disk("into/src.txt")), "data");

    file.Move(At("copy.txt"), At("moved.txt"));
    EXPECT_FALSE(fs::exists(Disk("copy.txt")));
    EXPECT_EQ(test::ReadBytes(Disk("moved.txt")), "data");

    file.Rename(At("moved.txt"), At("renamed.txt"));
    EXPECT_EQ(test::ReadBytes(Disk("renamed.txt")), "data");
    EXPECT_TRUE(test::Prompts().Shown().empty());
}

// Without 0x10, an existing target stops Copy, Move and Rename alike, and the source is kept.
// Passing 0x10 lets Copy overwrite it.
TEST_F(FolderOperations, AnExistingTargetIsReplacedOnlyWhenNoConfirmationIsAsked) {
    test::WriteBytes(Disk("new.txt"), "new");
    test::WriteBytes(Disk("old.txt"), "old");
    file.Copy(At("new.txt"), At("old.txt"));
    file.Move(At("new.txt"), At("old.txt"));
    file.Rename(At("new.txt"), At("old.txt"), 0x10);
    EXPECT_EQ(test::ReadBytes(Disk("old.txt")), "old");
    EXPECT_TRUE(fs::exists(Disk("new.txt")));

    file.Copy(At("new.txt"), At("old.txt"), 0x10);
    EXPECT_EQ(test::ReadBytes(Disk("old.txt")), "new");
}

// However the target names the source (itself, its folder, a link to it), replacing
// without asking must not remove the only copy.
TEST_F(FolderOperations, ACopyOrMoveOntoItselfLeavesTheFileAsItIs) {
    test::WriteBytes(Disk("self.txt"), "only copy");
    // link.txt leads to self.txt, so replacing it would write the file over its own source.
    fs::create_symlink(Disk("self.txt"), Disk("link.txt"));
    // At("") is the temp folder, the source's own folder. ./self.txt and the link name the same
    // file by other spellings.
    for (const auto& target : {At("self.txt"), At(""), At("./self.txt"), At("link.txt")}) {
        file.Copy(At("self.txt"), target, 0x10);
        file.Move(At("self.txt"), target, 0x10);
        // ASSERT stops at the first target that loses the content, and the streamed path names
        // that target.
        ASSERT_EQ(test::ReadBytes(Disk("self.txt")), "only copy") << ToUtf8(target);
    }
    // The link is not turned into a plain file either.
    EXPECT_TRUE(fs::is_symlink(Disk("link.txt")));
}

TEST_F(FolderOperations, DeleteGoesToTheTrashUnlessUndoIsOff) {
    // The trash is the test root's, shared by every test of the process: this test
    // empties it before and after, so a second run finds it as the first did.
    const fs::path trash = folders::UserDataFolder() / "Trash";
    fs::remove_all(trash);
    // The guard's destructor empties the trash at the end of the test, whatever the expectations
    // found.
    struct EmptyTrash {
        fs::path trash;
        ~EmptyTrash() { fs::remove_all(trash); }
    } emptyAfterwards{trash};
    test::WriteBytes(Disk("bin me.txt"), "keep me");
    file.Delete(At("bin me.txt"));
    EXPECT_FALSE(fs::exists(Disk("bin me.txt")));
    EXPECT_EQ(test::ReadBytes(trash / "files" / "bin me.txt"), "keep me");
    const std::string info = test::ReadBytes(trash / "info" / "bin me.txt.trashinfo");
    // The trashinfo records the original path with the space percent-encoded as %20.
    EXPECT_NE(info.find("Path=" + (dir.path() / "bin%20me.txt").string()), std::string::npos) << info;

    // A second item of the same name does not overwrite the first in the trash.
    test::WriteBytes(Disk("bin me.txt"), "second");
    EXPECT_TRUE(file.RecyclerDelete(nullptr, At("bin me.txt")));
    EXPECT_EQ(test::ReadBytes(trash / "files" / "bin me.txt"), "keep me");
    // The second item with the same name is stored under the name plus ".2", and RecyclerDelete
    // reports success as true.
    EXPECT_EQ(test::ReadBytes(trash / "files" / "bin me.txt.2"), "second");

    fs::create_directories(Disk("tree/sub"));
    // Here 0x10 deletes the folder tree outright, subfolders included, and nothing reaches the
    // trash.
    file.Delete(At("tree"), 0x10);  // without undo: gone for good
    EXPECT_FALSE(fs::exists(Disk("tree")));
    EXPECT_FALSE(fs::exists(trash / "files" / "tree"));
}

TEST_F(FolderOperations, FolderChooserAnswersThePathOrNothing) {
    ScriptedFolderChooser& chooser = test::Hosts().chooser;
    // The scripted chooser has one answer ready. The second call finds none and gives an empty
    // string, and both calls show the same title.
    chooser.SetNextAnswer(u"/chosen/folder");
    EXPECT_EQ(file.OpenDialogFolder(), u"/chosen/folder");
    EXPECT_EQ(file.OpenDialogFolder(), u"");  // cancelled
    EXPECT_EQ(chooser.Titles(), (std::vector<std::u16string>{u"フォルダを選択してください", u"フォルダを選択してください"}));
}

TEST_F(FolderOperations, MakeFolderAutoBuildsTheOutline) {
    // Depth by leading TABs; a leaf becomes a file, a node with deeper lines a folder;
    // every line after the first is numbered; "END" only closes the outline.
    test::WriteBytes(Disk("outline.txt"),
                     "top\r\n"
                     "\tgroup\r\n"
                     "\t\tleaf a\r\n"
                     "\t\tleaf/b\r\n"
                     "//skipped\r\n"
                     "\tsingle\r\n"
                     "END\r\n");
    // A file left from an earlier tree under root must be gone once the outline is built.
    test::WriteBytes(Disk("root/stale.txt"), "from before");
    file.MakeFolderAuto(At("outline.txt"), At("root"));
    EXPECT_FALSE(fs::exists(Disk("root/stale.txt")));
    EXPECT_TRUE(fs::is_directory(Disk("root/top/1 group")));
    EXPECT_EQ(test::ReadBytes(Disk("root/top/1 group/2 leaf a")), "ElementDummy..\r\n");
    // The //skipped line gets no number, and the slash in "leaf/b" becomes a full-width slash, so
    // it does not make a subfolder. Each leaf file holds the same placeholder line.
    EXPECT_EQ(test::ReadBytes(Disk("root/top/1 group/3 leaf／b")), "ElementDummy..\r\n");
    EXPECT_EQ(test::ReadBytes(Disk("root/top/4 single")), "ElementDummy..\r\n");
}

TEST_F(FolderOperations, MakeFolderAutoWithoutAnOutlineKeepsTheOldTree) {
    test::WriteBytes(Disk("root/keep.txt"), "x");
    // With the outline file missing, nothing under root is removed.
    file.MakeFolderAuto(At("missing.txt"), At("root"));
    EXPECT_TRUE(fs::exists(Disk("root/keep.txt")));
}

}  // namespace
}  // namespace kb
