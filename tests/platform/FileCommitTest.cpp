#include "platform/FileCommit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/WriteSteps.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

class FileCommitTest : public ::testing::Test {
protected:
    void SetUp() override {
        write_steps::Disarm();
        fs::create_directories(At("a"));
        fs::create_directories(At("b"));
    }
    void TearDown() override { write_steps::Disarm(); }
    fs::path At(const std::string& name) const { return dir_.path() / name; }
    fs::path Journal() const { return At("change.journal"); }

    // Everything in the folders but the journal, as "name=content".
    std::vector<std::string> Files() const {
        std::vector<std::string> found;
        for (const auto& item : fs::recursive_directory_iterator(dir_.path()))
            if (item.is_regular_file() && item.path() != Journal())
                found.push_back(fs::relative(item.path(), dir_.path()).string() + "=" + ReadBytes(item.path()));
        std::sort(found.begin(), found.end());
        return found;
    }

    test::TempDir dir_;
};

TEST_F(FileCommitTest, ReplacesAndRemovesInFoldersOfTheirOwnKeepingModes) {
    WriteBytes(At("a/kept-mode"), "old");
    fs::permissions(At("a/kept-mode"), fs::perms(0640));
    WriteBytes(At("b/gone"), "old");
    FileCommit commit(Journal());
    commit.Replace(At("a/kept-mode"), "new");
    commit.Replace(At("b/created"), "made", 0600);
    commit.Remove(At("b/gone"));
    commit.Remove(At("b/never-there"));
    EXPECT_FALSE(commit.Commit());
    EXPECT_EQ(Files(), (std::vector<std::string>{"a/kept-mode=new", "b/created=made"}));
    EXPECT_EQ(fs::status(At("a/kept-mode")).permissions(), fs::perms(0640));
    EXPECT_EQ(fs::status(At("b/created")).permissions(), fs::perms(0600));
    EXPECT_FALSE(fs::exists(Journal()));
}

// Failed at any step, the files stay as they were unless the change had taken effect;
// then the journal left behind completes it at the next start.
TEST_F(FileCommitTest, AFailureAtAnyStepChangesAllOrNothing) {
    const std::vector<std::string> before{"a/one=1", "b/two=2"};
    const std::vector<std::string> after{"a/one=one", "b/three=three"};
    auto commitAll = [&] {
        FileCommit commit(Journal());
        commit.Replace(At("a/one"), "one");
        commit.Replace(At("b/three"), "three");
        commit.Remove(At("b/two"));
        return commit.Commit();
    };
    WriteBytes(At("a/one"), "1");
    WriteBytes(At("b/two"), "2");
    ASSERT_FALSE(commitAll());
    const int steps = write_steps::Count();
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        fs::remove(At("b/three"));
        WriteBytes(At("a/one"), "1");
        WriteBytes(At("b/two"), "2");
        write_steps::Arm(k, write_steps::Fault::Fail, EIO);
        const auto failure = commitAll();
        write_steps::Disarm();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->error, std::error_code(EIO, std::generic_category()));
        if (!failure->committed) {
            EXPECT_EQ(Files(), before);
        }
        EXPECT_FALSE(FinishInterruptedCommit(Journal()));
        EXPECT_EQ(Files(), failure->committed ? after : before);
        EXPECT_FALSE(fs::exists(Journal()));
    }
}

// A journal is the program's own file, but what it may rename is checked: only a
// temporary file of the target, beside it.
TEST_F(FileCommitTest, AJournalThatCannotBeReadIsSetAsideAndCarriesOutNothing) {
    WriteBytes(At("a/precious"), "keep");
    WriteBytes(At("a/victim"), "keep too");
    auto record = [](std::initializer_list<std::string> fields) {
        std::string text;
        for (const auto& field : fields) text += field + '\0';
        return text;
    };
    const std::string precious = At("a/precious").string(), victim = At("a/victim").string();
    for (const std::string& journal :
         {std::string("not a journal"), record({"Kestrelbay commit 1", "R", precious, victim, "END"}),
          record({"Kestrelbay commit 1", "D", victim}), record({"Kestrelbay commit 1", "X", victim, "END"})}) {
        WriteBytes(Journal(), journal);
        const auto failure = FinishInterruptedCommit(Journal());
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->file, Journal());
        EXPECT_FALSE(fs::exists(Journal()));
        EXPECT_EQ(ReadBytes(At("change.journal.damaged")), journal);
        EXPECT_EQ(ReadBytes(At("a/precious")), "keep");
        EXPECT_EQ(ReadBytes(At("a/victim")), "keep too");
    }
}

TEST_F(FileCommitTest, AnAtomicWriteThatFailsAtAnyStepKeepsTheOldFileAndLeavesNoTemporary) {
    WriteBytes(At("a/file"), "old");
    ASSERT_FALSE(WriteFileAtomically(At("a/file"), "new"));
    const int steps = write_steps::Count();
    for (int k = 1; k <= steps; ++k) {
        WriteBytes(At("a/file"), "old");
        write_steps::Arm(k, write_steps::Fault::Fail, ENOSPC);
        const std::error_code error = WriteFileAtomically(At("a/file"), "new");
        write_steps::Disarm();
        // Only the last step, flushing the folder after the rename, comes after the new
        // content is in place: it is then no failure of the write.
        EXPECT_EQ(error ? error.value() : 0, k < steps ? ENOSPC : 0) << k;
        EXPECT_EQ(ReadBytes(At("a/file")), error ? "old" : "new") << k;
        EXPECT_EQ(Files(), std::vector<std::string>{"a/file=" + ReadBytes(At("a/file"))}) << k;
    }
}

}  // namespace
}  // namespace kb
