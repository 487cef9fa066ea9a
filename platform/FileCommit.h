#pragma once
// Several files replaced and removed as one change. Killed, cut off by a power loss or
// failed at any moment, the files end up either all as they were or — once the journal of
// the interrupted change has been finished — all as the change meant them to be.
//
// How: every new content is first written and flushed to a temporary file beside the
// file it replaces (AtomicFile.h), and those folders are flushed. Then a journal naming
// every rename (with the size and digest of the content it puts in place) and every
// removal is put in place atomically: that moment is the commit. Then the renames and
// removals are carried out, their folders flushed, and the journal removed. A start that
// finds a journal carries out what is left of it; temporary files without a journal are
// left-overs of a change that never took effect, and RemoveStaleTemporaries clears them.
//
// A journal is read back as something anyone could have put there: it must be the user's
// own, and may name only the files its scope allows, each in its own folder, reached
// without following a link. One that names anything else, or a step that can never be
// carried out, is set aside whole.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <system_error>
#include <utility>
#include <vector>

namespace kb {

// The files a change may put in place or remove, and so all its journal may name.
struct CommitScope {
    struct Folder {
        std::filesystem::path base;   // the user's folder it lies in (or is), reached as it is
        std::filesystem::path below;  // the folders from `base` down to it ("" for `base` itself): no link
        std::function<bool(std::string_view name)> holds;  // the names of the files it may hold
        // The names a journal of the earlier format (without digests) may also remove: what
        // that build's change removed beside its own files. None when empty.
        std::function<bool(std::string_view name)> earlierFormatRemoves = nullptr;

        std::filesystem::path Path() const { return below.empty() ? base : base / below; }
    };
    std::vector<Folder> folders;
    std::size_t maxFiles = 0;  // no change names more files
};

struct CommitFailure {
    std::filesystem::path file;  // the file whose step failed
    std::error_code error;
    // The change took effect and only its last steps failed: finishing its journal later
    // completes it.
    bool committed = false;
};

class FileCommit {
public:
    FileCommit(std::filesystem::path journal, CommitScope scope);

    // `file` takes `bytes` as its whole content (a new file gets `newFileMode`, an existing
    // one keeps its permission bits).
    void Replace(std::filesystem::path file, std::string bytes, mode_t newFileMode = 0600);
    // `file` goes; one that is not there is fine.
    void Remove(std::filesystem::path file);

    // Carries out the change. Nothing when it took effect; else which file failed and why,
    // and every file is as it was. A file the scope does not allow, or something other than a
    // plain file or a link in the place of one of its files (a folder, a FIFO), fails it
    // before anything is written. A journal left by an earlier interrupted change is
    // finished first (or set aside when no change wrote it); a failure there is reported the
    // same way. One that may have run but cannot be carried out, or the record of a set-aside
    // (SetAsideRecordOf), fails it untouched: content kept aside must be told of, and that is
    // for the caller (InterruptedCommit::MoveAsideKeepingWaitingContent, SetAsideRecord).
    std::optional<CommitFailure> Commit();

private:
    struct Replacement {
        std::filesystem::path file;
        std::string bytes;
        mode_t mode;
    };
    std::filesystem::path journal_;
    CommitScope scope_;
    std::vector<Replacement> replacements_;
    std::vector<std::filesystem::path> removals_;
};

// What a journal set aside keeps: the new content that waited for each of its files only
// as a temporary file, moved to a copy's name of that file (CopyAsideName, AtomicFile.h)
// where no sweep of old temporary files takes it, and the journal itself.
struct KeptContent {
    std::filesystem::path file;  // the file it was meant for
    std::filesystem::path copy;  // where it is kept
};
struct SetAsideOutcome {
    CommitFailure why;                     // what kept the journal from being carried out
    std::vector<KeptContent> kept;         // in the journal's order
    std::filesystem::path copy;            // where the journal is kept; empty when it was removed
    std::optional<CommitFailure> failure;  // what is left of it is still to do
};

// Moves `file` (whatever stands there: a folder, a FIFO, a link stays a link) to a copy's
// name of its own, or removes it when no name is free: how a journal or a record that cannot
// be trusted is set aside untouched. `why` is the caller's to fill in.
SetAsideOutcome MoveAsideOrRemove(const std::filesystem::path& file);

// What is wrong with a journal or a record that cannot be trusted, for a box to tell: the
// error alone says little of a record (EILSEQ's text speaks of multibyte characters).
enum class RecordFault {
    NotTheUsersAlone,         // another user's, or others may write it
    Unreadable,               // it cannot be read as a file at all (the damage gives the error)
    NotARecord,               // its text is no record's: cut short, garbled, or another file's
    NamesNoFileInTheWay,      // it names no file that kept its journal from being carried out, or not why
    NamesTooManyFiles,        // more than any change of its scope has
    NamesAnotherFile,         // a file beyond the scope's own, their temporary files and copies
    NamesAFileTwice,          // one file, or one copy's name, more than once
    FolderNotReached,         // a folder it names is reached through a link, or is none (the damage gives the error)
    LeavesOutWaitingContent,  // its journal, in place, waits for content it does not keep
};

// The journal of an interrupted change, read and checked. Nothing on the disk changes
// until Finish or MoveAsideKeepingWaitingContent.
class InterruptedCommit {
public:
    static InterruptedCommit Read(const std::filesystem::path& journal, const CommitScope& scope);

    // Whether there is a journal at all.
    bool Found() const { return found_; }
    // Why the journal cannot be trusted or carried out (the journal and the error), when it
    // cannot: it is then to be set aside, and nothing of it carried out.
    const std::optional<CommitFailure>& Damage() const { return damage_; }
    // What is wrong with it, when it cannot be trusted.
    std::optional<RecordFault> WhatIsWrong() const { return fault_; }
    // Whether the journal is one a change writes (well formed, the user's own, naming only
    // files its scope allows), so that some of its steps may have been carried out already.
    // A journal that is damaged all the same is kept from its steps by the state of one of
    // its files: a folder where a file goes, a link on the way.
    bool MayHaveRun() const { return mayHaveRun_; }
    // The files the journal names, when it may have run.
    const std::vector<std::filesystem::path>& Files() const { return files_; }
    // Whether finishing would still rename or remove `file` (a damaged journal counts as
    // never finishing).
    bool Pending(const std::filesystem::path& file) const;
    // The files the change was to put in place that hold neither their new content nor
    // wait for it beside their place: a power cut on a disk that broke its promises, or a
    // hand, took it. Finish carries out the rest.
    std::vector<std::filesystem::path> Lost() const;

    // Carries out what is left and removes the journal; a failure leaves the journal for a
    // later try (CommitFailure::committed set). The files of `keep` are left as they are,
    // whatever the journal says of them.
    std::optional<CommitFailure> Finish(const std::vector<std::filesystem::path>& keep = {}) const;

    // Moves a damaged journal aside, to a copy's name of its own; one that cannot be moved
    // (no name free) is removed, so that it holds up no later change.
    //
    // A journal that may have run first keeps the new content that waits only as a
    // temporary file beside a file (which does not hold it), and the record of that set-aside
    // (SetAsideRecordOf), naming the file that damages the journal, goes on the disk before
    // anything moves: every copy's name is decided and written down, then the content and
    // the journal move. The record stays for the caller, who lets it go (ForgetSetAside) once
    // it has told where everything went; a start that finds it completes it (SetAsideRecord)
    // and tells the same. A record already in place fails it (EEXIST): that one is completed
    // first. When content cannot be kept, the journal stays in place, with the record.
    SetAsideOutcome MoveAsideKeepingWaitingContent() const;

private:
    friend class FileCommit;      // carries out the change it has just committed
    friend class SetAsideRecord;  // checks that a record keeps all the journal waits for
    enum class Action { Rename, Remove, Nothing, Lost };
    struct Step {
        Action action;
        std::filesystem::path from;  // the temporary file of a rename
        std::filesystem::path file;
    };
    std::filesystem::path journal_;
    bool found_ = false;
    std::optional<CommitFailure> damage_;
    std::optional<RecordFault> fault_;
    bool mayHaveRun_ = false;
    std::filesystem::path blockedAt_;  // the file whose state damages a journal that may have run
    std::vector<std::filesystem::path> files_;
    std::vector<Step> steps_;
    // The size and digest of the journal, when it may have run.
    std::pair<std::uint64_t, std::uint64_t> content_{};
    // Each rename of a journal that may have run, in a folder reached without a link, with
    // the size and digest of its content when the journal gives them.
    struct Awaited {
        std::filesystem::path from;
        std::filesystem::path file;
        std::optional<std::pair<std::uint64_t, std::uint64_t>> content;
    };
    std::vector<Awaited> awaited_;
    bool IsWaiting(const Awaited& awaited) const;
};

// Where the record of a set-aside of `journal` lies: beside it.
std::filesystem::path SetAsideRecordOf(const std::filesystem::path& journal);

// The record of a set-aside that was cut short, or whose copies were not told yet, read
// back as something anyone could have put there: it must be the user's own, name the file
// that kept its journal from being carried out, and may name only the scope's own files, the
// temporary files beside them and their copies' names, in folders reached without a link.
// While its journal is in place, it must keep all the content the journal waits for, as the
// journal gives it: what it left out would stay a temporary file that nothing waits for once
// the journal has moved. Nothing on the disk changes until Complete or MoveAsideUntouched.
class SetAsideRecord {
public:
    using Fault = RecordFault;

    static SetAsideRecord Read(const std::filesystem::path& journal, const CommitScope& scope);

    bool Found() const { return found_; }
    // Why the record cannot be trusted (the record and the error): it is then to be set
    // aside itself, with nothing of it carried out.
    const std::optional<CommitFailure>& Damage() const { return damage_; }
    // What is wrong with it, when it cannot be trusted.
    std::optional<Fault> WhatIsWrong() const { return fault_; }
    // The files whose waiting content it keeps, when trusted.
    std::vector<std::filesystem::path> Files() const;

    // Carries out what is left (a copy's name taken since is decided anew and written down
    // first) and gives everything it keeps, also what an earlier try moved. The record
    // stays for ForgetSetAside.
    SetAsideOutcome Complete() const;
    // Moves a record that cannot be trusted aside, as a journal that cannot be, carrying
    // out nothing of it.
    SetAsideOutcome MoveAsideUntouched() const;

private:
    friend class InterruptedCommit;
    struct Move {
        std::filesystem::path from;  // the temporary file
        std::filesystem::path file;  // the file it waited for
        std::filesystem::path copy;  // where it goes
        std::optional<std::pair<std::uint64_t, std::uint64_t>> content;
    };
    std::filesystem::path journal_;
    bool found_ = false;
    std::optional<CommitFailure> damage_;
    std::optional<Fault> fault_;
    std::pair<std::uint64_t, std::uint64_t> journalContent_{};
    std::filesystem::path journalCopy_;  // empty: no name was free, the journal goes
    CommitFailure why_;
    std::vector<Move> moves_;
    std::string Text() const;
    // Decides the names still to decide, writes the record when they are new (`written`
    // says whether it is on the disk as it stands), then moves.
    SetAsideOutcome CarryOut(bool written) const;
};

// Lets the record of a set-aside go, once what it kept has been told.
std::optional<CommitFailure> ForgetSetAside(const std::filesystem::path& journal);

// The temporary files that the journal, the record of its set-aside, or a copy aside of
// either names, and whose file does not hold the very same bytes: content a change waited
// for, or may still, which no sweep of old temporary files takes. Nothing when one of them
// cannot be read, so that what it names cannot be told; one that is no plain file, or larger
// than any file the program reads, names nothing.
std::optional<std::set<std::filesystem::path>> TemporariesNamedBy(const std::filesystem::path& journal);

}  // namespace kb
