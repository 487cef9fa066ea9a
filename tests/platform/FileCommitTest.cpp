#include "platform/FileCommit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/WriteSteps.h"
#include "tests/support/CrashModel.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;
using Fault = SetAsideRecord::Fault;

constexpr std::size_t kMaxFiles = 8;

// Two folders "a" and "b" whose files a change may put in place or remove, but for the
// "precious" ones; "c" beside them is no one's to change.
class FileCommitTest : public ::testing::Test {
protected:
    void SetUp() override {
        write_steps::Disarm();
        for (const char* folder : {"a", "b", "c"}) fs::create_directories(At(folder));
        WriteBytes(At("c/precious"), "keep");
    }
    void TearDown() override { write_steps::Disarm(); }
    fs::path At(const std::string& name) const { return dir_.path() / name; }
    fs::path Journal() const { return At("change.journal"); }
    CommitScope Scope() const {
        auto holds = [](std::string_view name) { return !name.starts_with('.') && name != "precious"; };
        return CommitScope{{{dir_.path(), "a", holds}, {dir_.path(), "b", holds}}, kMaxFiles};
    }
    std::optional<CommitFailure> Finish() const { return InterruptedCommit::Read(Journal(), Scope()).Finish(); }

    // Every file and link below the folder but the journals, as "name=content" ("name->target").
    std::vector<std::string> Files() const {
        std::vector<std::string> found;
        for (const auto& item : fs::recursive_directory_iterator(dir_.path())) {
            const std::string name = item.path().lexically_relative(dir_.path()).string();
            if (name.starts_with("change.journal")) continue;
            if (item.is_symlink())
                found.push_back(name + "->" + fs::read_symlink(item.path()).string());
            else if (item.is_regular_file())
                found.push_back(name + "=" + ReadBytes(item.path()));
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    test::TempDir dir_;
};

TEST_F(FileCommitTest, ReplacesAndRemovesInFoldersOfTheirOwnKeepingModes) {
    WriteBytes(At("a/kept-mode"), "old");
    fs::permissions(At("a/kept-mode"), fs::perms(0640));
    WriteBytes(At("b/gone"), "old");
    FileCommit commit(Journal(), Scope());
    commit.Replace(At("a/kept-mode"), "new");
    commit.Replace(At("b/created"), "made", 0600);
    commit.Remove(At("b/gone"));
    commit.Remove(At("b/never-there"));
    EXPECT_FALSE(commit.Commit());
    EXPECT_EQ(Files(), (std::vector<std::string>{"a/kept-mode=new", "b/created=made", "c/precious=keep"}));
    EXPECT_EQ(fs::status(At("a/kept-mode")).permissions(), fs::perms(0640));
    EXPECT_EQ(fs::status(At("b/created")).permissions(), fs::perms(0600));
    EXPECT_FALSE(fs::exists(Journal()));
}

// Failed at any step, the files stay as they were unless the change had taken effect;
// then the journal left behind completes it at the next start.
TEST_F(FileCommitTest, AFailureAtAnyStepChangesAllOrNothing) {
    const std::vector<std::string> before{"a/one=1", "b/two=2", "c/precious=keep"};
    const std::vector<std::string> after{"a/one=one", "b/three=three", "c/precious=keep"};
    auto commitAll = [&] {
        FileCommit commit(Journal(), Scope());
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
        // The last step, flushing the journal's folder after its removal, only makes the end
        // surer.
        if (k == steps) {
            EXPECT_FALSE(failure);
            EXPECT_EQ(Files(), after);
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->error, std::error_code(EIO, std::generic_category()));
        if (!failure->committed) {
            EXPECT_EQ(Files(), before);
        }
        EXPECT_FALSE(Finish());
        EXPECT_EQ(Files(), failure->committed ? after : before);
        EXPECT_FALSE(fs::exists(Journal()));
    }
}

TEST_F(FileCommitTest, AChangeOfAFileOutsideItsScopeFailsBeforeAnythingIsWritten) {
    fs::remove(At("b"));
    fs::create_directory_symlink(At("c"), At("b"));
    struct Case {
        fs::path file;
        int error;
    };
    for (const Case& c : {Case{At("c/precious"), EPERM}, Case{At("a/precious"), EPERM},
                          Case{At("a/../c/precious"), EPERM}, Case{At("b/precious2"), ELOOP}}) {
        SCOPED_TRACE(c.file);
        FileCommit commit(Journal(), Scope());
        commit.Replace(At("a/one"), "one");
        commit.Replace(c.file, "written");
        const auto failure = commit.Commit();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->file, c.file);
        EXPECT_EQ(failure->error.value(), c.error);
        EXPECT_EQ(Files(), (std::vector<std::string>{"b->" + At("c").string(), "c/precious=keep"}));
        EXPECT_FALSE(fs::exists(Journal()));
    }
}

// A rename or removal that could not take the place of what stands there would leave the
// change half done: it fails before anything is written. A link there is replaced or
// removed, never followed.
TEST_F(FileCommitTest, SomethingOtherThanAFileInTheWayFailsTheChangeBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        bool remove;  // else replace
        void (*plant)(const fs::path& file);
        int error;
    };
    const Case cases[] = {
        {"FolderToReplace", false, [](const fs::path& f) { fs::create_directories(f / "inside"); }, EISDIR},
        {"FolderToRemove", true, [](const fs::path& f) { fs::create_directories(f); }, EISDIR},
        {"FifoToReplace", false, [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, EINVAL},
        {"LinkToReplace", false, [](const fs::path& f) { fs::create_symlink("../c/precious", f); }, 0},
        {"LinkToRemove", true, [](const fs::path& f) { fs::create_symlink("../c/precious", f); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(At("a"));
        fs::remove_all(At("b"));
        fs::create_directories(At("a"));
        fs::create_directories(At("b"));
        WriteBytes(At("a/one"), "1");
        c.plant(At("b/two"));
        FileCommit commit(Journal(), Scope());
        commit.Replace(At("a/one"), "one");
        if (c.remove)
            commit.Remove(At("b/two"));
        else
            commit.Replace(At("b/two"), "two");
        const auto failure = commit.Commit();
        EXPECT_EQ(ReadBytes(At("c/precious")), "keep");
        EXPECT_FALSE(fs::exists(Journal()));
        if (!c.error) {
            EXPECT_FALSE(failure);
            EXPECT_EQ(ReadBytes(At("a/one")), "one");
            EXPECT_EQ(fs::exists(fs::symlink_status(At("b/two"))), !c.remove);
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->file, At("b/two"));
        EXPECT_EQ(failure->error.value(), c.error);
        EXPECT_FALSE(failure->committed);
        EXPECT_EQ(ReadBytes(At("a/one")), "1");
        EXPECT_EQ(std::distance(fs::directory_iterator(At("a")), fs::directory_iterator()), 1);  // no temporary
    }
}

// ---- Copies aside ----------------------------------------------------------------------

// A copy aside takes the first name that is free or holds the same bytes already; nothing
// that stands under one of its names is ever replaced.
TEST_F(FileCommitTest, ACopyAsideNeverReplacesAnEarlierOne) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> before;  // name -> content ("/": a folder)
        const char* copy;
    };
    const Case cases[] = {
        {"First", {}, "file.damaged"},
        {"EarlierCopyDiffers", {{"file.damaged", "earlier"}}, "file.damaged-2"},
        {"EarlierCopyHoldsTheSame", {{"file.damaged", "bytes"}}, "file.damaged"},
        {"SecondCopyHoldsTheSame", {{"file.damaged", "earlier"}, {"file.damaged-2", "bytes"}}, "file.damaged-2"},
        {"FolderInTheWay", {{"file.damaged", "/"}}, "file.damaged-2"},
        {"LinkInTheWay", {{"file.damaged", "->"}}, "file.damaged-2"},
        {"GapBetweenCopies", {{"file.damaged", "earlier"}, {"file.damaged-3", "later"}}, "file.damaged-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(At("a"));
        fs::create_directories(At("a"));
        for (const auto& [name, content] : c.before) {
            if (content == "/")
                fs::create_directories(At("a/" + name));
            else if (content == "->")
                fs::create_symlink("../c/precious", At("a/" + name));
            else
                WriteBytes(At("a/" + name), content);
        }
        fs::path copy;
        EXPECT_FALSE(KeepCopyAside(At("a/file"), "bytes", copy));
        EXPECT_EQ(copy, At(std::string("a/") + c.copy));
        EXPECT_EQ(ReadBytes(copy), "bytes");
        for (const auto& [name, content] : c.before)
            if (content != "/" && content != "->") {
                EXPECT_EQ(ReadBytes(At("a/" + name)), content) << name;
            }
        EXPECT_EQ(ReadBytes(At("c/precious")), "keep");
        // The copy and what stood there before, and no temporary file.
        EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(At("a")), fs::directory_iterator())),
                  c.before.size() + (c.before.end() == std::find_if(c.before.begin(), c.before.end(),
                                                                    [&](const auto& b) { return b.first == c.copy; })));
    }
}

TEST_F(FileCommitTest, CopiesAsideAreToldApartFromOtherNames) {
    for (const char* name : {"Menu.INI.damaged", "Menu.INI.damaged-2", "Menu.INI.damaged-117"})
        EXPECT_TRUE(IsCopyAsideName(name, "Menu.INI")) << name;
    for (const char* name : {"Menu.INI", "Menu.INI.damaged-", "Menu.INI.damaged-02", "Menu.INI.damaged-2x",
                             "Menu.INI.damagedx", "XMenu.INI.damaged", "Menu.INI.damaged.txt"})
        EXPECT_FALSE(IsCopyAsideName(name, "Menu.INI")) << name;
}

// ---- A journal read back as anyone might have written it ------------------------------

std::string Record(std::initializer_list<std::string> fields) {
    std::string text;
    for (const auto& field : fields) text += field + '\0';
    return text;
}

struct HostileCase {
    const char* name;
    // Plants what the case needs in `dir` and gives the journal's bytes ("" when it plants
    // the journal itself).
    std::string (*plant)(const fs::path& dir);
    int error;  // why it is not trusted
    // The journal is one a change writes, kept from its steps by a file it names (which may
    // have changed after some of them were carried out); else nothing of it ever ran.
    const char* blockedAt = nullptr;
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

const std::string kHeading = "Kestrelbay commit 2";
std::string Path(const fs::path& dir, const char* name) { return (dir / name).string(); }

class HostileJournal : public FileCommitTest, public ::testing::WithParamInterface<HostileCase> {};

// Set aside whole, with nothing of it carried out, and no later change held up by it.
TEST_P(HostileJournal, IsSetAsideAndCarriesOutNothing) {
    const HostileCase& c = GetParam();
    WriteBytes(At("a/one"), "1");
    WriteBytes(At("c/victim"), "keep too");
    const std::string journal = c.plant(dir_.path());
    if (!journal.empty() && !fs::exists(Journal())) WriteBytes(Journal(), journal);
    const std::vector<std::string> before = Files();

    const InterruptedCommit pending = InterruptedCommit::Read(Journal(), Scope());
    ASSERT_TRUE(pending.Found());
    ASSERT_TRUE(pending.Damage());
    EXPECT_EQ(pending.Damage()->file, Journal());
    EXPECT_EQ(pending.Damage()->error.value(), c.error) << pending.Damage()->error.message();
    EXPECT_EQ(pending.MayHaveRun(), c.blockedAt != nullptr);
    EXPECT_FALSE(pending.Finish() == std::nullopt);
    EXPECT_EQ(Files(), before);

    FileCommit commit(Journal(), Scope());
    commit.Replace(At("a/one"), "one");
    if (c.blockedAt) {
        // Content of one that may have run could wait aside: its caller sets it aside and
        // tells where, before a change goes on.
        const auto held = commit.Commit();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->file, Journal());
        EXPECT_EQ(Files(), before);
        const SetAsideOutcome aside = pending.MoveAsideKeepingWaitingContent();
        EXPECT_FALSE(aside.failure);
        // What the box of the set-aside names as keeping the journal from its steps.
        EXPECT_EQ(aside.why.file, At(c.blockedAt));
        EXPECT_EQ(aside.why.error.value(), c.error);
        EXPECT_FALSE(ForgetSetAside(Journal()));
    }
    EXPECT_FALSE(commit.Commit());
    std::vector<std::string> after = before;
    std::replace(after.begin(), after.end(), std::string("a/one=1"), std::string("a/one=one"));
    EXPECT_EQ(Files(), after);
    EXPECT_FALSE(fs::exists(Journal()));
    fs::path aside = Journal();
    aside += ".damaged";
    if (!journal.empty()) {
        EXPECT_EQ(ReadBytes(aside), journal);
    } else {
        EXPECT_TRUE(fs::is_symlink(aside));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Journal, HostileJournal,
    ::testing::Values(
        HostileCase{"NotAJournal", [](const fs::path&) { return std::string("not a journal"); }, EILSEQ},
        HostileCase{"CutShort",
                    [](const fs::path& d) {
                        return Record({kHeading, "D", Path(d, "a/one")});
                    },
                    EILSEQ},
        HostileCase{"RemovesAFileElsewhere",
                    [](const fs::path& d) {
                        return Record({kHeading, "D", Path(d, "c/victim"), "END"});
                    },
                    EPERM},
        HostileCase{"ClimbsOutOfItsFolder",
                    [](const fs::path& d) {
                        return Record({kHeading, "D", Path(d, "a/../c/victim"), "END"});
                    },
                    EPERM},
        HostileCase{"RemovesAFileItsFolderDoesNotHold",
                    [](const fs::path& d) {
                        WriteBytes(d / "a/precious", "keep");
                        return Record({kHeading, "D", Path(d, "a/precious"), "END"});
                    },
                    EPERM},
        HostileCase{
            "ReplacesAFileElsewhereWithItsOwn",
            [](const fs::path& d) {
                WriteBytes(d / "c/.victim.AAAAAA", "planted");
                return Record({kHeading, "R", Path(d, "c/.victim.AAAAAA"), Path(d, "c/victim"), "7", "1", "END"});
            },
            EPERM},
        HostileCase{"RenamesAFileThatIsNoTemporaryOfItsTarget",
                    [](const fs::path& d) {
                        return Record({kHeading, "R", Path(d, "a/one"), Path(d, "a/victim"), "1", "1", "END"});
                    },
                    EPERM},
        HostileCase{"StepsThroughALinkInItsFolder",
                    [](const fs::path& d) {
                        fs::remove_all(d / "b");
                        fs::create_directory_symlink(d / "c", d / "b");
                        return Record({kHeading, "D", Path(d, "b/victim"), "END"});
                    },
                    ELOOP, "b/victim"},
        HostileCase{"IsItselfALinkToAJournalElsewhere",
                    [](const fs::path& d) {
                        WriteBytes(d / "c/journal", Record({kHeading, "D", Path(d, "a/one"), "END"}));
                        fs::create_symlink(d / "c/journal", d / "change.journal");
                        return std::string();
                    },
                    ELOOP},
        HostileCase{"RemovesAFolder",
                    [](const fs::path& d) {
                        fs::create_directories(d / "a/sub/inside");
                        return Record({kHeading, "D", Path(d, "a/sub"), "END"});
                    },
                    EISDIR, "a/sub"},
        HostileCase{"RenamesFromALink",
                    [](const fs::path& d) {
                        fs::create_symlink(d / "c/victim", d / "a/.one.AAAAAA");
                        return Record({kHeading, "R", Path(d, "a/.one.AAAAAA"), Path(d, "a/one"), "8", "1", "END"});
                    },
                    ELOOP, "a/.one.AAAAAA"},
        HostileCase{"NamesTheSameFileTwice",
                    [](const fs::path& d) {
                        return Record({kHeading, "D", Path(d, "a/one"), "D", Path(d, "a/one"), "END"});
                    },
                    EINVAL},
        HostileCase{"NamesMoreFilesThanAChangeCan",
                    [](const fs::path& d) {
                        std::string journal = Record({kHeading});
                        for (std::size_t i = 0; i <= kMaxFiles; ++i)
                            journal += Record({"D", Path(d, ("a/f" + std::to_string(i)).c_str())});
                        return journal + Record({"END"});
                    },
                    E2BIG},
        HostileCase{"IsLargerThanAnyChangeWrites",
                    [](const fs::path& d) {
                        return Record({kHeading, "D", Path(d, "a/one") + std::string(1 << 20, 'x'), "END"});
                    },
                    EFBIG},
        HostileCase{"IsWritableByOthers",
                    [](const fs::path& d) {
                        const std::string journal = Record({kHeading, "D", Path(d, "a/one"), "END"});
                        WriteBytes(d / "change.journal", journal);
                        fs::permissions(d / "change.journal", fs::perms(0666));
                        return journal;
                    },
                    EPERM},
        HostileCase{"GivesASizeNoFileCanHave",
                    [](const fs::path& d) {
                        return Record({kHeading, "R", Path(d, "a/.one.AAAAAA"), Path(d, "a/one"),
                                       "18446744073709551615", "1", "END"});
                    },
                    EILSEQ},
        HostileCase{"GivesNoSize",
                    [](const fs::path& d) {
                        return Record({kHeading, "R", Path(d, "a/.one.AAAAAA"), Path(d, "a/one"), "x", "1", "END"});
                    },
                    EILSEQ}),
    [](const auto& info) { return std::string(info.param.name); });

// A journal set aside takes the next free name beside earlier copies; one that no name is
// left for goes all the same: it holds up no later change.
TEST_F(FileCommitTest, AJournalIsSetAsideBesideEarlierCopiesOrGoes) {
    WriteBytes(Journal(), "not a journal");
    fs::path aside = Journal();
    aside += ".damaged";
    fs::create_directories(aside / "inside");
    auto outcome = InterruptedCommit::Read(Journal(), Scope()).MoveAsideKeepingWaitingContent();
    EXPECT_FALSE(outcome.failure);
    fs::path second = aside;
    second += "-2";
    EXPECT_EQ(outcome.copy, second);
    EXPECT_EQ(ReadBytes(second), "not a journal");
    EXPECT_TRUE(fs::exists(aside / "inside"));

    for (int number = 3; number <= 100; ++number) {
        fs::path taken = aside;
        taken += "-";
        taken += std::to_string(number);
        WriteBytes(taken, "an earlier one");
    }
    WriteBytes(Journal(), "not a journal either");
    FileCommit commit(Journal(), Scope());
    commit.Replace(At("a/one"), "one");
    EXPECT_FALSE(commit.Commit());
    EXPECT_EQ(ReadBytes(At("a/one")), "one");
    EXPECT_EQ(ReadBytes(second), "not a journal");
    EXPECT_FALSE(fs::exists(Journal()));
    outcome = InterruptedCommit::Read(Journal(), Scope()).MoveAsideKeepingWaitingContent();
    EXPECT_TRUE(outcome.copy.empty());
}

// ---- A journal set aside with the content that waited for its files ----------------------

// A change of a/one and b/three that a folder, put at a/one the moment its journal is in
// place, keeps from its place: their new content waits in temporary files.
class BlockedChange : public FileCommitTest {
protected:
    void SetUp() override {
        FileCommitTest::SetUp();
        WriteBytes(At("a/one"), "1");
        write_steps::Watch([this](const write_steps::Done& done) {
            if (done.kind != write_steps::Kind::Rename || fs::path(done.to) != Journal()) return;
            fs::remove(At("a/one"));
            fs::create_directories(At("a/one/inside"));
        });
        FileCommit commit(Journal(), Scope());
        commit.Replace(At("a/one"), "one");
        commit.Replace(At("b/three"), "three");
        const auto failure = commit.Commit();
        write_steps::Watch(nullptr);
        ASSERT_TRUE(failure && failure->committed);
    }
    fs::path Aside(const char* file, const char* suffix = ".damaged") const {
        fs::path copy = At(file);
        copy += suffix;
        return copy;
    }
};

// The copies' names are written down before anything moves, and a set-aside that fails
// keeps its record: completing it names what the first try moved, decides a name taken
// since anew, never replaces what took it, and the record stays until it is let go.
TEST_F(BlockedChange, ASetAsideCutShortIsCompletedFromItsRecord) {
    const InterruptedCommit pending = InterruptedCommit::Read(Journal(), Scope());
    ASSERT_TRUE(pending.MayHaveRun());
    const fs::path record = SetAsideRecordOf(Journal());
    bool recordedFirst = false;
    write_steps::Watch([&](const write_steps::Done& done) {
        if (done.kind == write_steps::Kind::Rename && fs::path(done.to) == Aside("a/one"))
            recordedFirst =
                SetAsideRecord::Read(Journal(), Scope()).Files() == std::vector<fs::path>{At("a/one"), At("b/three")};
        // Someone takes the name decided for b/three's copy before it moves.
        if (done.kind == write_steps::Kind::Rename && fs::path(done.to) == record)
            WriteBytes(Aside("b/three"), "someone else's");
    });
    const SetAsideOutcome first = pending.MoveAsideKeepingWaitingContent();
    write_steps::Watch(nullptr);
    EXPECT_TRUE(recordedFirst);
    ASSERT_TRUE(first.failure);
    EXPECT_EQ(first.failure->file, At("b/three"));
    EXPECT_EQ(first.why.file, At("a/one"));
    EXPECT_EQ(first.why.error.value(), EISDIR);
    ASSERT_EQ(first.kept.size(), 1u);
    EXPECT_EQ(first.kept[0].copy, Aside("a/one"));
    EXPECT_TRUE(fs::exists(Journal()));
    EXPECT_TRUE(pending.MoveAsideKeepingWaitingContent().failure);  // one set-aside at a time
    FileCommit held(Journal(), Scope());
    held.Replace(At("b/three"), "3");
    EXPECT_TRUE(held.Commit());  // until its copies are told

    const SetAsideRecord found = SetAsideRecord::Read(Journal(), Scope());
    ASSERT_TRUE(found.Found());
    ASSERT_FALSE(found.Damage());
    const SetAsideOutcome completed = found.Complete();
    EXPECT_FALSE(completed.failure);
    EXPECT_EQ(completed.why.file, At("a/one"));
    ASSERT_EQ(completed.kept.size(), 2u);
    EXPECT_EQ(completed.kept[0].copy, Aside("a/one"));
    EXPECT_EQ(completed.kept[1].copy, Aside("b/three", ".damaged-2"));
    EXPECT_EQ(completed.copy, Aside("change.journal"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"a/one.damaged=one", "b/three.damaged-2=three",
                                                 "b/three.damaged=someone else's", "c/precious=keep"}));
    EXPECT_FALSE(fs::exists(Journal()));

    // Told, then let go; until then every later read names the same copies.
    EXPECT_EQ(SetAsideRecord::Read(Journal(), Scope()).Complete().kept.size(), 2u);
    EXPECT_FALSE(ForgetSetAside(Journal()));
    EXPECT_FALSE(SetAsideRecord::Read(Journal(), Scope()).Found());
    FileCommit commit(Journal(), Scope());
    commit.Replace(At("b/three"), "3");
    EXPECT_FALSE(commit.Commit());
    EXPECT_EQ(ReadBytes(At("b/three")), "3");
}

struct EditedRecordCase {
    const char* name;
    // Edits the record as the set-aside wrote it: the heading; "J", the journal's copy, its
    // size and digest; "B", the file in the way and the error; six fields per move ("M", the
    // temporary file, its file, the copy, the content's size and digest); "END".
    void (*edit)(std::vector<std::string>& fields);
    int error;  // why it is not trusted; 0 when it is
    std::optional<SetAsideRecord::Fault> fault = std::nullopt;  // what is wrong with it
};
void PrintTo(const EditedRecordCase& c, std::ostream* os) { *os << c.name; }

constexpr std::size_t kFirstMove = 8, kMoveLength = 6;

class EditedRecord : public BlockedChange, public ::testing::WithParamInterface<EditedRecordCase> {};

// The record as the set-aside wrote it before anything moved, edited. One that does not keep
// all the content its journal, still in place, waits for (as the journal gives it), or that
// names no file in the way, is not trusted: it is set aside untouched, and the journal's own
// set-aside then keeps every file's new content, as completing a record that is trusted does.
TEST_P(EditedRecord, IsTrustedOnlyWhenItKeepsAllItsJournalWaitsFor) {
    const EditedRecordCase& c = GetParam();
    const fs::path record = SetAsideRecordOf(Journal());
    // Someone takes the first copy's name once the record is written: nothing moves.
    write_steps::Watch([&](const write_steps::Done& done) {
        if (done.kind == write_steps::Kind::Rename && fs::path(done.to) == record)
            WriteBytes(Aside("a/one"), "someone else's");
    });
    ASSERT_TRUE(InterruptedCommit::Read(Journal(), Scope()).MoveAsideKeepingWaitingContent().failure);
    write_steps::Watch(nullptr);
    fs::remove(Aside("a/one"));
    std::vector<std::string> fields = test::ZeroEndedFields(ReadBytes(record));
    ASSERT_EQ(fields.size(), kFirstMove + 2 * kMoveLength + 1);
    c.edit(fields);
    WriteBytes(record, test::ZeroEnded(fields));
    fs::permissions(record, fs::perms(0600));
    const std::vector<std::string> before = Files();

    const SetAsideRecord found = SetAsideRecord::Read(Journal(), Scope());
    ASSERT_TRUE(found.Found());
    EXPECT_EQ(found.Damage() ? found.Damage()->error.value() : 0, c.error);
    EXPECT_EQ(found.WhatIsWrong(), c.fault);
    SetAsideOutcome outcome;
    if (found.Damage()) {
        EXPECT_FALSE(found.MoveAsideUntouched().failure);
        EXPECT_EQ(Files(), before);
        EXPECT_FALSE(fs::exists(record));
        outcome = InterruptedCommit::Read(Journal(), Scope()).MoveAsideKeepingWaitingContent();
    } else {
        outcome = found.Complete();
    }
    EXPECT_FALSE(outcome.failure);
    EXPECT_EQ(outcome.why.file, At("a/one"));
    EXPECT_EQ(outcome.kept.size(), 2u);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a/one.damaged=one", "b/three.damaged=three", "c/precious=keep"}));
    EXPECT_FALSE(fs::exists(Journal()));
}

INSTANTIATE_TEST_SUITE_P(
    Record, EditedRecord,
    ::testing::Values(
        EditedRecordCase{"AsWritten", [](std::vector<std::string>&) {}, 0},
        EditedRecordCase{"ListsNoMoves",
                         [](std::vector<std::string>& f) { f.erase(f.begin() + kFirstMove, f.end() - 1); }, EINVAL,
                         Fault::LeavesOutWaitingContent},
        EditedRecordCase{"LeavesOutTheLastMove",
                         [](std::vector<std::string>& f) { f.erase(f.end() - 1 - kMoveLength, f.end() - 1); }, EINVAL,
                         Fault::LeavesOutWaitingContent},
        EditedRecordCase{"ChangesADigitOfADigest",
                         [](std::vector<std::string>& f) {
                             char& digit = f[kFirstMove + 5].back();
                             digit = digit == '9' ? '0' : static_cast<char>(digit + 1);
                         },
                         EINVAL, Fault::LeavesOutWaitingContent},
        EditedRecordCase{"NamesAnotherTemporaryFile",
                         [](std::vector<std::string>& f) {
                             char& last = f[kFirstMove + 1].back();
                             last = last == 'A' ? 'B' : 'A';
                         },
                         EINVAL, Fault::LeavesOutWaitingContent},
        EditedRecordCase{"NamesNoFileInTheWay", [](std::vector<std::string>& f) { f[6].clear(); }, EILSEQ,
                         Fault::NamesNoFileInTheWay},
        EditedRecordCase{"GivesNoErrorForTheFileInTheWay", [](std::vector<std::string>& f) { f[7] = "0"; }, EILSEQ,
                         Fault::NamesNoFileInTheWay},
        EditedRecordCase{"GivesAnErrorThatIsNoNumber", [](std::vector<std::string>& f) { f[7] = "x"; }, EILSEQ,
                         Fault::NotARecord}),
    [](const auto& info) { return std::string(info.param.name); });

struct HostileRecordCase {
    const char* name;
    // Plants what the case needs in `dir` and gives the record's bytes ("" when it plants
    // the record itself).
    std::string (*plant)(const fs::path& dir);
    int error;  // why it is not trusted
    SetAsideRecord::Fault fault;  // what is wrong with it
};
void PrintTo(const HostileRecordCase& c, std::ostream* os) { *os << c.name; }

const std::string kSetAsideHeading = "Kestrelbay set aside 1";
// A record of the journal's set-aside that keeps `from` for `file` as `copy`.
std::string SetAsideOf(const fs::path& d, const char* from, const char* file, const char* copy,
                       const std::string& blockedAt = "a/one") {
    return Record({kSetAsideHeading, "J", "", "1", "1", "B", Path(d, blockedAt.c_str()), "21", "M", Path(d, from),
                   Path(d, file), Path(d, copy), "", "", "END"});
}
std::string RecordPath(const fs::path& d) { return (d / "change.journal.aside").string(); }

class HostileRecord : public FileCommitTest, public ::testing::WithParamInterface<HostileRecordCase> {};

// Set aside itself, untouched, with nothing of it carried out.
TEST_P(HostileRecord, IsSetAsideAndCarriesOutNothing) {
    const HostileRecordCase& c = GetParam();
    WriteBytes(At("a/.one.AAAAAA"), "one");
    WriteBytes(At("c/victim"), "keep too");
    WriteBytes(At("c/.victim.AAAAAA"), "planted");
    WriteBytes(Journal(), "a journal");
    const std::string record = c.plant(dir_.path());
    if (!record.empty() && !fs::exists(RecordPath(dir_.path()))) WriteBytes(RecordPath(dir_.path()), record);
    const std::vector<std::string> before = Files();

    const SetAsideRecord found = SetAsideRecord::Read(Journal(), Scope());
    ASSERT_TRUE(found.Found());
    ASSERT_TRUE(found.Damage());
    EXPECT_EQ(found.Damage()->file, SetAsideRecordOf(Journal()));
    EXPECT_EQ(found.Damage()->error.value(), c.error) << found.Damage()->error.message();
    EXPECT_EQ(found.WhatIsWrong(), c.fault);
    EXPECT_TRUE(found.Complete().failure);
    EXPECT_EQ(Files(), before);

    const SetAsideOutcome aside = found.MoveAsideUntouched();
    EXPECT_FALSE(aside.failure);
    EXPECT_EQ(aside.copy, RecordPath(dir_.path()) + ".damaged");
    EXPECT_FALSE(fs::exists(RecordPath(dir_.path())));
    if (record.empty())
        EXPECT_TRUE(fs::is_symlink(aside.copy));
    else
        EXPECT_EQ(ReadBytes(aside.copy), record);
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(ReadBytes(Journal()), "a journal");
}

INSTANTIATE_TEST_SUITE_P(
    Record, HostileRecord,
    ::testing::Values(
        HostileRecordCase{"NotARecord", [](const fs::path&) { return std::string("not a record"); }, EILSEQ,
                          Fault::NotARecord},
        HostileRecordCase{"CutShort",
                          [](const fs::path& d) {
                              std::string record = SetAsideOf(d, "a/.one.AAAAAA", "a/one", "a/one.damaged");
                              return record.substr(0, record.size() - 4);
                          },
                          EILSEQ, Fault::NotARecord},
        HostileRecordCase{
            "MovesAFileElsewhere",
            [](const fs::path& d) { return SetAsideOf(d, "c/.victim.AAAAAA", "c/victim", "c/victim.damaged"); }, EPERM,
            Fault::NamesAnotherFile},
        HostileRecordCase{"MovesAFileThatIsNoTemporaryOfItsFile",
                          [](const fs::path& d) { return SetAsideOf(d, "a/two", "a/one", "a/one.damaged"); }, EPERM,
                          Fault::NamesAnotherFile},
        HostileRecordCase{"MovesToANameNoCopyHas",
                          [](const fs::path& d) { return SetAsideOf(d, "a/.one.AAAAAA", "a/one", "a/other"); }, EPERM,
                          Fault::NamesAnotherFile},
        HostileRecordCase{"MovesIntoAnotherFolder",
                          [](const fs::path& d) { return SetAsideOf(d, "a/.one.AAAAAA", "a/one", "c/one.damaged"); },
                          EPERM, Fault::NamesAnotherFile},
        HostileRecordCase{"KeepsTheJournalElsewhere",
                          [](const fs::path& d) {
                              return Record({kSetAsideHeading, "J", Path(d, "c/change.journal.damaged"), "9", "1", "B",
                                             Path(d, "a/one"), "21", "END"});
                          },
                          EPERM, Fault::NamesAnotherFile},
        HostileRecordCase{
            "NamesAFileElsewhereAsInTheWay",
            [](const fs::path& d) { return SetAsideOf(d, "a/.one.AAAAAA", "a/one", "a/one.damaged", "c/victim"); },
            EPERM, Fault::NamesAnotherFile},
        HostileRecordCase{"StepsThroughALinkInItsFolder",
                          [](const fs::path& d) {
                              fs::remove_all(d / "b");
                              fs::create_directory_symlink(d / "c", d / "b");
                              return SetAsideOf(d, "b/.victim.AAAAAA", "b/victim", "b/victim.damaged");
                          },
                          ELOOP, Fault::FolderNotReached},
        HostileRecordCase{"IsItselfALinkToARecordElsewhere",
                          [](const fs::path& d) {
                              WriteBytes(d / "c/record", SetAsideOf(d, "a/.one.AAAAAA", "a/one", "a/one.damaged"));
                              fs::create_symlink(d / "c/record", RecordPath(d));
                              return std::string();
                          },
                          ELOOP, Fault::Unreadable},
        HostileRecordCase{"IsWritableByOthers",
                          [](const fs::path& d) {
                              const std::string record = SetAsideOf(d, "a/.one.AAAAAA", "a/one", "a/one.damaged");
                              WriteBytes(RecordPath(d), record);
                              fs::permissions(RecordPath(d), fs::perms(0666));
                              return record;
                          },
                          EPERM, Fault::NotTheUsersAlone},
        HostileRecordCase{"NamesTheSameFileTwice",
                          [](const fs::path& d) {
                              return Record({kSetAsideHeading,
                                             "J",
                                             "",
                                             "1",
                                             "1",
                                             "B",
                                             Path(d, "a/one"),
                                             "21",
                                             "M",
                                             Path(d, "a/.one.AAAAAA"),
                                             Path(d, "a/one"),
                                             Path(d, "a/one.damaged"),
                                             "",
                                             "",
                                             "M",
                                             Path(d, "a/.one.BBBBBB"),
                                             Path(d, "a/one"),
                                             Path(d, "a/one.damaged-2"),
                                             "",
                                             "",
                                             "END"});
                          },
                          EINVAL, Fault::NamesAFileTwice},
        HostileRecordCase{
            "NamesMoreFilesThanAChangeCan",
            [](const fs::path& d) {
                std::string record = Record({kSetAsideHeading, "J", "", "1", "1", "B", Path(d, "a/one"), "21"});
                for (std::size_t i = 0; i <= kMaxFiles; ++i) {
                    const std::string f = "a/f" + std::to_string(i);
                    record += Record({"M", Path(d, ("a/.f" + std::to_string(i) + ".AAAAAA").c_str()),
                                      Path(d, f.c_str()), Path(d, (f + ".damaged").c_str()), "", ""});
                }
                return record + Record({"END"});
            },
            E2BIG, Fault::NamesTooManyFiles}),
    [](const auto& info) { return std::string(info.param.name); });

// A change cut short once its journal was in place; returns it unfinished.
class LostFiles : public FileCommitTest {
protected:
    void CommitUntilTheJournal() {
        WriteBytes(At("a/one"), "1");
        WriteBytes(At("b/two"), "2");
        // The step of the first rename after the journal's own.
        int done = 0, firstRename = 0;
        bool journalInPlace = false;
        write_steps::Watch([&](const write_steps::Done& step) {
            ++done;
            if (step.kind != write_steps::Kind::Rename || firstRename) return;
            if (fs::path(step.to) == Journal())
                journalInPlace = true;
            else if (journalInPlace)
                firstRename = done;
        });
        ASSERT_FALSE(Commit());
        write_steps::Watch(nullptr);
        ASSERT_GT(firstRename, 0);
        WriteBytes(At("a/one"), "1");
        WriteBytes(At("b/two"), "2");
        fs::remove(At("b/three"));
        write_steps::Arm(firstRename, write_steps::Fault::Fail, EIO);
        const auto failure = Commit();
        write_steps::Disarm();
        ASSERT_TRUE(failure && failure->committed);
    }
    std::optional<CommitFailure> Commit() {
        FileCommit commit(Journal(), Scope());
        commit.Replace(At("a/one"), "one");
        commit.Replace(At("b/three"), "three");
        commit.Remove(At("b/two"));
        return commit.Commit();
    }
    fs::path TemporaryOf(const std::string& file) const {
        for (const auto& item : fs::directory_iterator(At(file).parent_path()))
            if (IsTemporaryFor(item.path(), At(file))) return item.path();
        return {};
    }
};

// What a rename was to put in place is told apart from a file the disk lost: the same
// size and digest in the target mean the rename was done.
TEST_F(LostFiles, AreToldAndTheRestIsCarriedOut) {
    CommitUntilTheJournal();
    // a/one's new content never reached the disk; b/three's reached it already.
    fs::remove(TemporaryOf("a/one"));
    fs::rename(TemporaryOf("b/three"), At("b/three"));
    const InterruptedCommit pending = InterruptedCommit::Read(Journal(), Scope());
    ASSERT_FALSE(pending.Damage());
    EXPECT_EQ(pending.Lost(), std::vector<fs::path>{At("a/one")});
    EXPECT_FALSE(pending.Finish());
    EXPECT_EQ(Files(), (std::vector<std::string>{"a/one=1", "b/three=three", "c/precious=keep"}));
    EXPECT_FALSE(fs::exists(Journal()));
}

// A finish may be told to leave files as they are (a file written after the journal, which
// the journal knew nothing of); it tells what is still to be carried out.
TEST_F(LostFiles, AFinishLeavesTheFilesItIsToldToKeep) {
    CommitUntilTheJournal();
    const InterruptedCommit pending = InterruptedCommit::Read(Journal(), Scope());
    EXPECT_EQ(pending.Files(), (std::vector<fs::path>{At("a/one"), At("b/three"), At("b/two")}));
    EXPECT_TRUE(pending.MayHaveRun());
    EXPECT_TRUE(pending.Pending(At("a/one")));
    EXPECT_TRUE(pending.Pending(At("b/two")));
    EXPECT_FALSE(pending.Pending(At("b/four")));
    EXPECT_FALSE(pending.Finish({At("b/two")}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"a/one=one", "b/three=three", "b/two=2", "c/precious=keep"}));
    EXPECT_FALSE(fs::exists(Journal()));
}

TEST_F(LostFiles, ATemporaryFileThatIsNotWhatWasWrittenIsNeverPutInPlace) {
    CommitUntilTheJournal();
    WriteBytes(TemporaryOf("a/one"), "on");  // cut short by a disk that did not keep its flush
    const InterruptedCommit pending = InterruptedCommit::Read(Journal(), Scope());
    EXPECT_EQ(pending.Lost(), std::vector<fs::path>{At("a/one")});
    EXPECT_FALSE(pending.Finish());
    EXPECT_EQ(ReadBytes(At("a/one")), "1");
    EXPECT_EQ(ReadBytes(At("b/three")), "three");
}

// The earlier build's journal: renames without digests, and the removals its folder allowed
// that build (here "precious" in "b"); a journal of today's format may not make them.
TEST_F(FileCommitTest, AJournalOfTheEarlierBuildIsCarriedOut) {
    CommitScope scope = Scope();
    scope.folders[1].earlierFormatRemoves = [](std::string_view name) { return name == "precious"; };
    WriteBytes(At("a/.one.AbCdEf"), "one");
    WriteBytes(At("b/two"), "2");
    WriteBytes(At("b/precious"), "the earlier build's to remove");
    WriteBytes(Journal(), Record({kHeading, "D", At("b/precious").string(), "END"}));
    EXPECT_EQ(InterruptedCommit::Read(Journal(), scope).Damage()->error.value(), EPERM);
    WriteBytes(Journal(), Record({"Kestrelbay commit 1", "R", At("a/.one.AbCdEf").string(), At("a/one").string(), "D",
                                  At("b/two").string(), "D", At("b/precious").string(), "END"}));
    EXPECT_FALSE(InterruptedCommit::Read(Journal(), scope).Finish());
    EXPECT_EQ(Files(), (std::vector<std::string>{"a/one=one", "c/precious=keep"}));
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
        EXPECT_EQ(Files(), (std::vector<std::string>{"a/file=" + ReadBytes(At("a/file")), "c/precious=keep"})) << k;
    }
}

// ---- A power cut ---------------------------------------------------------------------

// Every disk a power cut can leave at any point of the change, once its journal is
// finished, holds all of the old files or all of the new — a folder made just before it
// included.
TEST_F(FileCommitTest, APowerCutAtAnyPointLeavesAllOrNothing) {
    WriteBytes(At("a/one"), "1");
    const fs::path fresh = At("b/fresh");
    const fs::path journal = At("a/.journal");
    auto any = [](std::string_view) { return true; };
    const CommitScope scope{{{dir_.path(), "a", any}, {dir_.path(), "b/fresh", any}}, kMaxFiles};
    test::CrashModel model({At("a"), At("b")});
    ASSERT_FALSE(folders::CreatePrivateFolder(fresh));
    FileCommit commit(journal, scope);
    commit.Replace(At("a/one"), "one");
    commit.Replace(fresh / "new", "new");
    ASSERT_FALSE(commit.Commit());
    // The temporary files and the journal start with a dot.
    auto shown = [this] {
        std::vector<std::string> files = Files();
        std::erase_if(files, [](const std::string& f) { return f.find("/.") != std::string::npos; });
        return files;
    };
    const std::vector<std::string> old{"a/one=1", "c/precious=keep"};
    const std::vector<std::string> made = shown();
    ASSERT_EQ(made, (std::vector<std::string>{"a/one=one", "b/fresh/new=new", "c/precious=keep"}));
    model.Stop();

    const int disks = model.ReplayEveryDisk([&] {
        EXPECT_FALSE(InterruptedCommit::Read(journal, scope).Finish());
        const std::vector<std::string> files = shown();
        EXPECT_TRUE(files == old || files == made) << ::testing::PrintToString(files);
    });
    EXPECT_GT(disks, model.Steps());
}

// A change whose carrying out failed after its first rename, finished by a later start,
// then a power cut: the first rename is on the disk only once the later finish has
// flushed its folder too.
TEST_F(FileCommitTest, APowerCutAfterAFinishThatCompletesAFailedOneLeavesAllOrNothing) {
    auto commitBoth = [this] {
        FileCommit commit(Journal(), Scope());
        commit.Replace(At("a/one"), "one");
        commit.Replace(At("b/three"), "three");
        return commit.Commit();
    };
    auto reset = [this] {
        fs::remove_all(At("a"));
        fs::remove_all(At("b"));
        fs::create_directories(At("a"));
        fs::create_directories(At("b"));
        WriteBytes(At("a/one"), "1");
        fs::remove(Journal());
    };
    // The step that fails the second rename: the first is done, the journal in place.
    int k = 1;
    for (;; ++k) {
        ASSERT_LT(k, 100);
        reset();
        write_steps::Arm(k, write_steps::Fault::Fail, EIO);
        const auto failure = commitBoth();
        write_steps::Disarm();
        ASSERT_TRUE(failure);
        if (failure->committed && ReadBytes(At("a/one")) == "one" && !fs::exists(At("b/three"))) break;
    }
    reset();
    // What happened before the failure is taken to be on the disk; the model follows the rest.
    write_steps::Arm(k, write_steps::Fault::Fail, EIO);
    test::CrashModel model({At("a"), At("b")});
    ASSERT_TRUE(commitBoth());
    write_steps::Disarm();
    ASSERT_FALSE(Finish());
    model.Stop();

    const std::vector<std::string> old{"a/one=1", "c/precious=keep"};
    const std::vector<std::string> made{"a/one=one", "b/three=three", "c/precious=keep"};
    for (const test::Disk& disk : model.DisksAt(model.Steps())) {
        SCOPED_TRACE(disk.landed);
        model.Restore(disk);
        EXPECT_FALSE(Finish());
        std::vector<std::string> files = Files();
        std::erase_if(files, [](const std::string& f) { return f.find("/.") != std::string::npos; });
        EXPECT_TRUE(files == old || files == made) << ::testing::PrintToString(files);
    }
}

}  // namespace
}  // namespace kb
