#include "platform/FileCommit.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/ContentDigest.h"
#include "platform/Digits.h"
#include "platform/SafeFile.h"

namespace kb {
namespace fs = std::filesystem;

namespace {

// The journal: a heading, then one record per step, fields ended by a zero byte (a path
// may hold any other byte): "R" temporary target size digest, or "D" file; then "END".
// An earlier build wrote its renames without size and digest, under its own heading.
constexpr std::string_view kHeading = "Kestrelbay commit 2";
constexpr std::string_view kHeadingWithoutDigests = "Kestrelbay commit 1";

// What a rename puts in place: a file whose content is the same size, with the same
// digest, is taken for it.
struct Content {
    std::uint64_t size = 0;
    std::uint64_t digest = 0;
};

// Telling the content a change wrote from any other, not a defence against someone who can
// write the journal (who could write the files themselves).
Content ContentOf(std::string_view bytes) { return {bytes.size(), ContentDigest(bytes)}; }

// Whether `file` is a plain file (not followed when a link) holding `content`.
bool Holds(const fs::path& file, const Content& content) {
    const FileBytes read = ReadPlainFile(file, content.size, AtLink::Refuse);
    return read.error == 0 && read.bytes.size() == content.size && ContentOf(read.bytes).digest == content.digest;
}

struct Record {
    bool rename = false;
    fs::path from;  // the temporary file of a rename
    fs::path file;  // the file renamed into or removed
    std::optional<Content> content;
};

void AddField(std::string& out, std::string_view field) {
    out.append(field);
    out.push_back('\0');
}

std::string JournalText(const std::vector<Record>& records) {
    std::string out;
    AddField(out, kHeading);
    for (const Record& record : records) {
        AddField(out, record.rename ? "R" : "D");
        if (record.rename) AddField(out, record.from.native());
        AddField(out, record.file.native());
        if (record.rename) {
            AddField(out, std::to_string(record.content->size));
            AddField(out, std::to_string(record.content->digest));
        }
    }
    AddField(out, "END");
    return out;
}

struct Journal {
    std::vector<Record> records;
    bool earlierFormat = false;  // without digests
};

// The fields of a journal or a record; nothing when the last is not ended.
std::optional<std::vector<std::string_view>> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        if (end == std::string_view::npos) return std::nullopt;
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return fields;
}

// Nothing when the text is not a whole journal.
std::optional<Journal> ParseJournal(std::string_view text) {
    const auto split = Fields(text);
    if (!split) return std::nullopt;
    const std::vector<std::string_view>& fields = *split;
    if (fields.size() < 2 || fields.back() != "END") return std::nullopt;
    if (fields.front() != kHeading && fields.front() != kHeadingWithoutDigests) return std::nullopt;
    const bool digests = fields.front() == kHeading;
    std::vector<Record> records;
    for (std::size_t i = 1; i + 1 < fields.size();) {
        Record record;
        record.rename = fields[i] == "R";
        if (!record.rename && fields[i] != "D") return std::nullopt;
        const std::size_t needed = record.rename ? (digests ? 4 : 2) : 1;
        if (i + needed >= fields.size()) return std::nullopt;
        std::size_t at = i + 1;
        if (record.rename) record.from = fs::path(std::string(fields[at++]));
        record.file = fs::path(std::string(fields[at++]));
        if (record.rename && digests) {
            const auto size = ParseDecimal<std::uint64_t>(fields[at++]);
            const auto digest = ParseDecimal<std::uint64_t>(fields[at++]);
            if (!size || !digest || *size > kReadLimitBytes) return std::nullopt;
            record.content = Content{*size, *digest};
        }
        records.push_back(std::move(record));
        i = at;
    }
    return Journal{std::move(records), !digests};
}

bool OwnFile(const struct stat& st) { return st.st_uid == ::geteuid(); }

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

std::error_code Error(int error) { return {error, std::generic_category()}; }

using Names = std::function<bool(std::string_view name)> CommitScope::Folder::*;

// The scope's folder whose `names` (the names it holds, by default) take `file` by its
// exact path, or none.
const CommitScope::Folder* FolderFor(const CommitScope& scope, const fs::path& file,
                                     Names names = &CommitScope::Folder::holds) {
    if (!file.has_filename()) return nullptr;
    const fs::path folder = file.parent_path();
    const std::string name = file.filename().native();
    for (const CommitScope::Folder& candidate : scope.folders)
        if (folder == candidate.Path() && candidate.*names && (candidate.*names)(name)) return &candidate;
    return nullptr;
}

// 0 when the folder is reached without a link on the way below its base; ENOENT when it
// is missing (a folder a power cut took, say); else ELOOP or ENOTDIR.
int CheckFolder(const CommitScope::Folder& folder) {
    struct stat st {};
    if (::stat(folder.base.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    fs::path at = folder.base;
    for (const fs::path& part : folder.below) {
        at /= part;
        if (::lstat(at.c_str(), &st) != 0) return errno;
        if (S_ISLNK(st.st_mode)) return ELOOP;
        if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    }
    return 0;
}

struct Refusal {
    int error;
    fs::path file;  // the record's file the scope refuses
    RecordFault fault = RecordFault::FolderNotReached;
};

// The scope's folder of each record, in order; nothing when a record names a file the scope
// does not allow (each file once, a rename from a temporary file of its target — a record
// about to be written has none yet), and why.
struct Placed {
    std::vector<const CommitScope::Folder*> folders;
    std::optional<Refusal> refusal;
};
Placed PlaceRecords(const std::vector<Record>& records, const CommitScope& scope, bool earlierFormat = false) {
    Placed placed;
    if (records.size() > scope.maxFiles) {
        placed.refusal = Refusal{E2BIG, records.back().file, RecordFault::NamesTooManyFiles};
        return placed;
    }
    std::set<fs::path> files;
    for (const Record& record : records) {
        const CommitScope::Folder* folder = FolderFor(scope, record.file);
        if (!folder && earlierFormat && !record.rename)
            folder = FolderFor(scope, record.file, &CommitScope::Folder::earlierFormatRemoves);
        if (!folder || (record.rename && !record.from.empty() && !IsTemporaryFor(record.from, record.file)))
            placed.refusal = Refusal{EPERM, record.file, RecordFault::NamesAnotherFile};
        else if (!files.insert(record.file).second)
            placed.refusal = Refusal{EINVAL, record.file, RecordFault::NamesAFileTwice};
        if (placed.refusal) return placed;
        placed.folders.push_back(folder);
    }
    return placed;
}

// Nothing when the folder of every record is reached without a link (or is missing); else
// why not.
std::optional<Refusal> CheckFolders(const std::vector<Record>& records, const Placed& placed) {
    std::set<const CommitScope::Folder*> checked;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!checked.insert(placed.folders[i]).second) continue;
        if (int error = CheckFolder(*placed.folders[i]); error != 0 && error != ENOENT)
            return Refusal{error, records[i].file};
    }
    return std::nullopt;
}

// Nothing when every record names a file the scope allows in a folder reached without a
// link; else why not.
std::optional<Refusal> CheckRecords(const std::vector<Record>& records, const CommitScope& scope) {
    const Placed placed = PlaceRecords(records, scope);
    return placed.refusal ? placed.refusal : CheckFolders(records, placed);
}

// Far above what a change of `scope` writes (`paths` per file): each of its files once,
// with paths as long as its folders allow, and a line of its own.
std::size_t ListLimit(const CommitScope& scope, std::size_t paths) {
    std::size_t folder = 0;
    for (const CommitScope::Folder& f : scope.folders) folder = std::max(folder, f.Path().native().size());
    const std::size_t path = folder + 1 + 255 + 1;
    return 64 + (scope.maxFiles + 2) * (2 + paths * path + 2 * 21);
}

// 0 when `file` is missing, a plain file or a link (which a rename replaces and a removal
// takes away, never following it); EISDIR for a folder, EINVAL for anything else.
int CheckReplaceable(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

std::optional<CommitFailure> SyncFolders(const std::set<fs::path>& folders) {
    for (const fs::path& folder : folders)
        if (auto error = SyncFolder(folder)) return CommitFailure{folder, error};
    return std::nullopt;
}

using ContentPair = std::pair<std::uint64_t, std::uint64_t>;

// Whether `file` is a plain file of the user's own (not followed when a link) holding
// `content`, or any such file when the content is not known.
bool HoldsOwn(const fs::path& file, const std::optional<ContentPair>& content) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !OwnFile(st)) return false;
    return !content || Holds(file, Content{content->first, content->second});
}

// Whether `copy` is one of the names of a copy aside of `file`, beside it.
bool IsCopyOf(const fs::path& copy, const fs::path& file) {
    return copy.has_filename() && copy.parent_path() == file.parent_path() &&
           IsCopyAsideName(copy.filename().native(), file.filename().native());
}

// The first of `file`'s copies' names where nothing stands and that `chosen` does not hold;
// empty when none is free.
fs::path FreeCopyName(const fs::path& file, const std::set<fs::path>& chosen) {
    for (int number = 1; number <= kMostCopiesAside; ++number) {
        const fs::path candidate = CopyAsideName(file, number);
        if (!chosen.count(candidate) && !Occupied(candidate)) return candidate;
    }
    return {};
}

// The file that `temporary` is named as a temporary file of, beside it; empty when it is
// not named as one.
fs::path FileOfTemporary(const fs::path& temporary) {
    const std::string name = temporary.filename().native();
    const auto file = FileNameOfTemporary(name);
    return file ? temporary.parent_path() / *file : fs::path();
}

// Whether a journal that may have run could name `file`: a file of the scope (also one an
// earlier build removed) or a temporary file of one.
bool NamedByScope(const CommitScope& scope, const fs::path& file) {
    if (FolderFor(scope, file) || FolderFor(scope, file, &CommitScope::Folder::earlierFormatRemoves)) return true;
    const fs::path target = FileOfTemporary(file);
    return !target.empty() && FolderFor(scope, target);
}

// Whether `temporary` holds nothing but what its file holds already.
bool HeldByItsFile(const fs::path& temporary) {
    const FileBytes own = ReadPlainFile(temporary, kReadLimitBytes, AtLink::Refuse);
    if (own.error != 0) return false;
    const FileBytes held = ReadPlainFile(FileOfTemporary(temporary), own.bytes.size(), AtLink::Refuse);
    return held.error == 0 && held.bytes == own.bytes;
}

}  // namespace

SetAsideOutcome MoveAsideOrRemove(const fs::path& file) {
    SetAsideOutcome outcome;
    if (auto error = MoveAside(file, outcome.copy)) {
        outcome.copy.clear();
        struct stat st {};
        const bool folder = ::lstat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        if (folder ? ::rmdir(file.c_str()) != 0 : static_cast<bool>(RemoveFile(file)))
            outcome.failure = CommitFailure{file, error};
        SyncFolder(FolderOf(file));
    }
    return outcome;
}

// ---- An interrupted change ------------------------------------------------------------

InterruptedCommit InterruptedCommit::Read(const fs::path& journal, const CommitScope& scope) {
    InterruptedCommit pending;
    pending.journal_ = journal;
    struct stat st {};
    const bool there = ::lstat(journal.c_str(), &st) == 0;
    if (!there && errno == ENOENT) return pending;
    pending.found_ = true;
    auto damaged = [&pending](int error, std::optional<RecordFault> fault = std::nullopt) {
        pending.damage_ = CommitFailure{pending.journal_, Error(error)};
        pending.fault_ = fault;
        pending.steps_.clear();
        return pending;
    };
    // The program writes its journal for the user alone.
    if (there && S_ISREG(st.st_mode) && (!OwnFile(st) || (st.st_mode & 022) != 0))
        return damaged(EPERM, RecordFault::NotTheUsersAlone);

    const FileBytes read = ReadPlainFile(journal, ListLimit(scope, 2), AtLink::Refuse);
    if (read.error != 0) return damaged(read.error, RecordFault::Unreadable);
    const std::optional<Journal> parsed = ParseJournal(read.bytes);
    if (!parsed) return damaged(EILSEQ, RecordFault::NotARecord);
    const Content content = ContentOf(read.bytes);
    pending.content_ = {content.size, content.digest};
    const std::vector<Record>* records = &parsed->records;
    const Placed placed = PlaceRecords(*records, scope, parsed->earlierFormat);
    if (placed.refusal) return damaged(placed.refusal->error, placed.refusal->fault);
    if (std::any_of(records->begin(), records->end(), [](const Record& r) { return r.rename && r.from.empty(); }))
        return damaged(EILSEQ, RecordFault::NotARecord);

    // A journal a change wrote: from here on, what keeps it from being finished is the state
    // of a file it names, which may have changed after some of its steps were carried out.
    pending.mayHaveRun_ = true;
    for (const Record& record : *records) pending.files_.push_back(record.file);
    for (std::size_t i = 0; i < records->size(); ++i) {
        const Record& record = (*records)[i];
        if (!record.rename || CheckFolder(*placed.folders[i]) != 0) continue;
        std::optional<std::pair<std::uint64_t, std::uint64_t>> content;
        if (record.content) content = std::pair(record.content->size, record.content->digest);
        pending.awaited_.push_back({record.from, record.file, content});
    }
    auto blocked = [&](int error, const fs::path& file) {
        pending.blockedAt_ = file;
        return damaged(error);
    };
    if (const auto refusal = CheckFolders(*records, placed)) return blocked(refusal->error, refusal->file);

    // What each step comes to, decided before any is carried out.
    for (const Record& record : *records) {
        struct stat target {};
        const bool targetThere = ::lstat(record.file.c_str(), &target) == 0;
        // A folder can never be replaced or removed.
        if (targetThere && S_ISDIR(target.st_mode)) return blocked(EISDIR, record.file);
        if (!record.rename) {
            pending.steps_.push_back({targetThere ? Action::Remove : Action::Nothing, {}, record.file});
            continue;
        }
        struct stat from {};
        Action action;
        if (::lstat(record.from.c_str(), &from) == 0) {
            if (!S_ISREG(from.st_mode)) return blocked(S_ISLNK(from.st_mode) ? ELOOP : EINVAL, record.from);
            if (!OwnFile(from)) return blocked(EPERM, record.from);
            action = !record.content || Holds(record.from, *record.content) ? Action::Rename : Action::Lost;
        } else if (errno == ENOENT) {
            // Renamed already, or lost; an earlier build's journal cannot tell and trusted the
            // rename.
            action = !record.content || Holds(record.file, *record.content) ? Action::Nothing : Action::Lost;
        } else {
            return blocked(errno, record.from);
        }
        pending.steps_.push_back({action, record.from, record.file});
    }
    return pending;
}

bool InterruptedCommit::Pending(const fs::path& file) const {
    if (damage_) return false;
    return std::any_of(steps_.begin(), steps_.end(), [&](const Step& step) {
        return step.file == file && (step.action == Action::Rename || step.action == Action::Remove);
    });
}

std::vector<fs::path> InterruptedCommit::Lost() const {
    std::vector<fs::path> lost;
    for (const Step& step : steps_)
        if (step.action == Action::Lost) lost.push_back(step.file);
    return lost;
}

bool InterruptedCommit::IsWaiting(const Awaited& awaited) const {
    // An earlier build's journal cannot tell its content: the temporary file is taken for it.
    return HoldsOwn(awaited.from, awaited.content) &&
           !(awaited.content && Holds(awaited.file, Content{awaited.content->first, awaited.content->second}));
}

std::optional<CommitFailure> InterruptedCommit::Finish(const std::vector<fs::path>& keep) const {
    if (!found_ || damage_) return damage_;
    // Every step's folder, also of steps an earlier try carried out and did not flush.
    std::set<fs::path> folders;
    for (const Step& step : steps_) {
        std::error_code error;
        if (std::find(keep.begin(), keep.end(), step.file) != keep.end())
            continue;
        else if (step.action == Action::Rename)
            error = RenameFile(step.from, step.file);
        else if (step.action == Action::Remove)
            error = RemoveFile(step.file);
        if (error) return CommitFailure{step.file, error, true};
        folders.insert(FolderOf(step.file));
    }
    if (auto failure = SyncFolders(folders)) {
        failure->committed = true;
        return failure;
    }
    if (auto error = RemoveFile(journal_)) return CommitFailure{journal_, error, true};
    // A journal that came back after a power cut would find its files changed since.
    SyncFolder(FolderOf(journal_));
    return std::nullopt;
}

SetAsideOutcome InterruptedCommit::MoveAsideKeepingWaitingContent() const {
    if (!mayHaveRun_) {
        // Nothing of it ran: no content of its to keep. One that is not trusted goes rather
        // than hold up every later change when no name is free for its copy.
        SetAsideOutcome outcome = MoveAsideOrRemove(journal_);
        if (damage_) outcome.why = *damage_;
        return outcome;
    }
    SetAsideRecord plan;
    plan.journal_ = journal_;
    plan.found_ = true;
    plan.journalContent_ = content_;
    plan.why_ = CommitFailure{blockedAt_, damage_ ? damage_->error : std::error_code()};
    // Once the journal is gone, a temporary file would be swept as a left-over of a change
    // that never took effect: the only new content of its file is kept under a copy's name.
    for (const Awaited& awaited : awaited_)
        if (IsWaiting(awaited)) plan.moves_.push_back({awaited.from, awaited.file, {}, awaited.content});
    if (const fs::path record = SetAsideRecordOf(journal_); Occupied(record)) {
        SetAsideOutcome outcome;
        outcome.why = plan.why_;
        outcome.failure = CommitFailure{record, Error(EEXIST)};
        return outcome;
    }
    return plan.CarryOut(false);
}

// ---- A set-aside cut short or not told yet ----------------------------------------------

// The record, in the journal's form: a heading; "J", the journal's copy (empty when it
// goes), its size and digest; "B", the file that kept the journal from being carried out
// and the error; then per content kept "M", the temporary file, its file, the copy, and the
// content's size and digest (both empty when the journal did not give them); then "END".
namespace {
constexpr std::string_view kSetAsideHeading = "Kestrelbay set aside 1";
constexpr std::size_t kSetAsideFields = 9, kMoveFields = 6;
}  // namespace

fs::path SetAsideRecordOf(const fs::path& journal) {
    fs::path record = journal;
    record += ".aside";
    return record;
}

std::string SetAsideRecord::Text() const {
    std::string out;
    AddField(out, kSetAsideHeading);
    AddField(out, "J");
    AddField(out, journalCopy_.native());
    AddField(out, std::to_string(journalContent_.first));
    AddField(out, std::to_string(journalContent_.second));
    AddField(out, "B");
    AddField(out, why_.file.native());
    AddField(out, std::to_string(why_.error.value()));
    for (const Move& move : moves_) {
        AddField(out, "M");
        for (const fs::path* path : {&move.from, &move.file, &move.copy}) AddField(out, path->native());
        AddField(out, move.content ? std::to_string(move.content->first) : "");
        AddField(out, move.content ? std::to_string(move.content->second) : "");
    }
    AddField(out, "END");
    return out;
}

SetAsideRecord SetAsideRecord::Read(const fs::path& journal, const CommitScope& scope) {
    SetAsideRecord record;
    record.journal_ = journal;
    const fs::path file = SetAsideRecordOf(journal);
    struct stat st {};
    const bool there = ::lstat(file.c_str(), &st) == 0;
    if (!there && errno == ENOENT) return record;
    record.found_ = true;
    auto damaged = [&record, &file](int error, Fault fault) {
        record.damage_ = CommitFailure{file, Error(error)};
        record.fault_ = fault;
        record.moves_.clear();
        return record;
    };
    // The program writes it for the user alone.
    if (there && S_ISREG(st.st_mode) && (!OwnFile(st) || (st.st_mode & 022) != 0))
        return damaged(EPERM, Fault::NotTheUsersAlone);
    const FileBytes read = ReadPlainFile(file, ListLimit(scope, 3), AtLink::Refuse);
    if (read.error != 0) return damaged(read.error, Fault::Unreadable);

    const auto split = Fields(read.bytes);
    if (!split) return damaged(EILSEQ, Fault::NotARecord);
    const std::vector<std::string_view>& fields = *split;
    if (fields.size() < kSetAsideFields || fields[0] != kSetAsideHeading || fields[1] != "J" || fields[5] != "B" ||
        fields.back() != "END" || (fields.size() - kSetAsideFields) % kMoveFields != 0)
        return damaged(EILSEQ, Fault::NotARecord);
    auto path = [](std::string_view field) { return fs::path(std::string(field)); };
    const auto size = ParseDecimal<std::uint64_t>(fields[3]);
    const auto digest = ParseDecimal<std::uint64_t>(fields[4]);
    const auto error = ParseDecimal<std::uint16_t>(fields[7]);
    if (!size || !digest || !error) return damaged(EILSEQ, Fault::NotARecord);
    // A set-aside always names the file that kept its journal from being carried out, and why.
    if (*error == 0 || fields[6].empty()) return damaged(EILSEQ, Fault::NamesNoFileInTheWay);
    record.journalCopy_ = path(fields[2]);
    record.journalContent_ = {*size, *digest};
    record.why_ = CommitFailure{path(fields[6]), Error(*error)};
    for (std::size_t i = kSetAsideFields - 1; i + 1 < fields.size(); i += kMoveFields) {
        if (fields[i] != "M") return damaged(EILSEQ, Fault::NotARecord);
        Move move{path(fields[i + 1]), path(fields[i + 2]), path(fields[i + 3]), std::nullopt};
        if (!fields[i + 4].empty() || !fields[i + 5].empty()) {
            const auto moveSize = ParseDecimal<std::uint64_t>(fields[i + 4]);
            const auto moveDigest = ParseDecimal<std::uint64_t>(fields[i + 5]);
            if (!moveSize || !moveDigest || *moveSize > kReadLimitBytes) return damaged(EILSEQ, Fault::NotARecord);
            move.content = ContentPair{*moveSize, *moveDigest};
        }
        record.moves_.push_back(std::move(move));
    }
    if (record.moves_.size() > scope.maxFiles) return damaged(E2BIG, Fault::NamesTooManyFiles);

    // Only the journal's own copies, the scope's files, their temporary files and copies, each
    // once, in folders reached without a link.
    if (!record.journalCopy_.empty() && !IsCopyOf(record.journalCopy_, journal))
        return damaged(EPERM, Fault::NamesAnotherFile);
    if (!NamedByScope(scope, record.why_.file)) return damaged(EPERM, Fault::NamesAnotherFile);
    std::set<fs::path> files, copies{record.journalCopy_};
    for (const Move& move : record.moves_) {
        const CommitScope::Folder* folder = FolderFor(scope, move.file);
        if (!folder || !IsTemporaryFor(move.from, move.file) || !IsCopyOf(move.copy, move.file))
            return damaged(EPERM, Fault::NamesAnotherFile);
        if (!files.insert(move.file).second || !copies.insert(move.copy).second)
            return damaged(EINVAL, Fault::NamesAFileTwice);
        if (int folderError = CheckFolder(*folder); folderError != 0 && folderError != ENOENT)
            return damaged(folderError, Fault::FolderNotReached);
    }

    // Its journal, while in place, waits for no content it does not keep as the journal gives it.
    const InterruptedCommit pending = InterruptedCommit::Read(journal, scope);
    if (pending.mayHaveRun_ && pending.content_ == record.journalContent_)
        for (const InterruptedCommit::Awaited& awaited : pending.awaited_) {
            auto keeps = [&awaited](const Move& move) {
                return move.from == awaited.from && move.file == awaited.file && move.content == awaited.content;
            };
            if (pending.IsWaiting(awaited) && std::none_of(record.moves_.begin(), record.moves_.end(), keeps))
                return damaged(EINVAL, Fault::LeavesOutWaitingContent);
        }
    return record;
}

std::vector<fs::path> SetAsideRecord::Files() const {
    std::vector<fs::path> files;
    for (const Move& move : moves_) files.push_back(move.file);
    return files;
}

SetAsideOutcome SetAsideRecord::Complete() const {
    if (!found_ || damage_) {
        SetAsideOutcome outcome;
        outcome.failure = damage_;
        return outcome;
    }
    return CarryOut(true);
}

SetAsideOutcome SetAsideRecord::MoveAsideUntouched() const {
    SetAsideOutcome outcome = MoveAsideOrRemove(SetAsideRecordOf(journal_));
    if (damage_) outcome.why = *damage_;
    return outcome;
}

SetAsideOutcome SetAsideRecord::CarryOut(bool written) const {
    SetAsideRecord plan = *this;
    SetAsideOutcome outcome;
    outcome.why = why_;
    // What still waits to be moved, and where to: a name taken since it was decided (or not
    // decided yet) is decided anew, and the record written again before anything moves.
    std::set<fs::path> chosen;
    for (const Move& move : plan.moves_) chosen.insert(move.copy);
    chosen.insert(plan.journalCopy_);
    bool changed = !written;
    auto decide = [&](fs::path& copy, const fs::path& file) {
        if (!copy.empty() && !Occupied(copy)) return;
        copy = FreeCopyName(file, chosen);
        chosen.insert(copy);
        changed = true;
    };
    std::vector<bool> waits, moved(plan.moves_.size(), false);
    for (Move& move : plan.moves_) {
        waits.push_back(HoldsOwn(move.from, move.content));
        if (waits.back()) decide(move.copy, move.file);
    }
    const bool journalThere = HoldsOwn(journal_, journalContent_);
    if (journalThere) decide(plan.journalCopy_, journal_);

    // Everything kept, also by an earlier try.
    auto finish = [&](std::optional<CommitFailure> failure) {
        for (std::size_t i = 0; i < plan.moves_.size(); ++i) {
            const Move& move = plan.moves_[i];
            if (moved[i] || (!waits[i] && HoldsOwn(move.copy, move.content)))
                outcome.kept.push_back({move.file, move.copy});
        }
        outcome.failure = std::move(failure);
        return outcome;
    };
    for (std::size_t i = 0; i < plan.moves_.size(); ++i)
        if (waits[i] && plan.moves_[i].copy.empty()) return finish(CommitFailure{plan.moves_[i].file, Error(EEXIST)});
    const fs::path record = SetAsideRecordOf(journal_);
    if (changed)
        if (auto error = WriteFileAtomically(record, plan.Text(), 0600, Flush::ToDiskWithItsName))
            return finish(CommitFailure{record, error});
    for (std::size_t i = 0; i < plan.moves_.size(); ++i) {
        if (!waits[i]) continue;
        if (auto error = MoveToFreeName(plan.moves_[i].from, plan.moves_[i].copy))
            return finish(CommitFailure{plan.moves_[i].file, error});
        moved[i] = true;
    }
    if (journalThere) {
        // No name free for its copy: a journal that cannot be carried out goes rather than
        // hold up every later change.
        std::error_code error;
        if (plan.journalCopy_.empty()) {
            error = RemoveFile(journal_);
            if (!error) error = SyncFolder(FolderOf(journal_));
        } else {
            error = MoveToFreeName(journal_, plan.journalCopy_);
        }
        if (error) return finish(CommitFailure{journal_, error});
        outcome.copy = plan.journalCopy_;
    } else if (!plan.journalCopy_.empty() && HoldsOwn(plan.journalCopy_, journalContent_)) {
        outcome.copy = plan.journalCopy_;
    }
    return finish(std::nullopt);
}

std::optional<CommitFailure> ForgetSetAside(const fs::path& journal) {
    const fs::path record = SetAsideRecordOf(journal);
    std::error_code error = RemoveFile(record);
    if (!error) error = SyncFolder(FolderOf(record));
    if (error) return CommitFailure{record, error};
    return std::nullopt;
}

std::optional<std::set<fs::path>> TemporariesNamedBy(const fs::path& journal) {
    const std::string journalName = journal.filename().native();
    const std::string recordName = SetAsideRecordOf(journal).filename().native();
    std::error_code error;
    fs::directory_iterator entries(FolderOf(journal), error);
    if (error) return std::nullopt;
    std::set<fs::path> named;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().native();
        if (name != journalName && name != recordName && !IsCopyAsideName(name, journalName) &&
            !IsCopyAsideName(name, recordName))
            continue;
        // The program writes its journals and records as plain files of a size it reads.
        const FileBytes read = ReadPlainFile(entry.path(), kReadLimitBytes, AtLink::Refuse);
        if (read.error == ENOENT || read.error == ELOOP || read.error == EISDIR || read.error == EINVAL ||
            read.error == EFBIG)
            continue;
        if (read.error != 0) return std::nullopt;
        // Every field, wherever it stands: one cut short names what it holds all the same.
        for (std::string_view text = read.bytes; !text.empty();) {
            const std::size_t end = std::min(text.find('\0'), text.size());
            fs::path field{std::string(text.substr(0, end))};
            if (!FileOfTemporary(field).empty()) named.insert(std::move(field));
            text.remove_prefix(std::min(end + 1, text.size()));
        }
    }
    // Nothing is lost with one whose file holds the very same bytes.
    std::erase_if(named, HeldByItsFile);
    return named;
}

// ---- A change --------------------------------------------------------------------------

FileCommit::FileCommit(fs::path journal, CommitScope scope) : journal_(std::move(journal)), scope_(std::move(scope)) {}

void FileCommit::Replace(fs::path file, std::string bytes, mode_t newFileMode) {
    replacements_.push_back({std::move(file), std::move(bytes), newFileMode});
}

void FileCommit::Remove(fs::path file) { removals_.push_back(std::move(file)); }

std::optional<CommitFailure> FileCommit::Commit() {
    // The journal names only what a later start will trust it with.
    std::vector<Record> records;
    for (const Replacement& r : replacements_) records.push_back({true, {}, r.file, ContentOf(r.bytes)});
    for (const fs::path& file : removals_) records.push_back({false, {}, file, std::nullopt});
    if (const auto refusal = CheckRecords(records, scope_)) return CommitFailure{refusal->file, Error(refusal->error)};
    // What a rename or removal could not take the place of would fail the change half way.
    for (const Record& record : records)
        if (int error = CheckReplaceable(record.file)) return CommitFailure{record.file, Error(error)};

    // Content an earlier change keeps aside must be told of first, by whoever can tell: the
    // record of a set-aside, or a journal that may have run and cannot be carried out.
    if (const fs::path record = SetAsideRecordOf(journal_); Occupied(record))
        return CommitFailure{record, Error(EEXIST)};
    const InterruptedCommit earlier = InterruptedCommit::Read(journal_, scope_);
    if (earlier.Damage() && earlier.MayHaveRun()) return earlier.Damage();
    if (earlier.Damage()) {
        if (auto failure = earlier.MoveAsideKeepingWaitingContent().failure) return failure;
    } else if (earlier.Found()) {
        if (auto failure = earlier.Finish()) return failure;
    }

    auto abandon = [&](CommitFailure failure) {
        for (const Record& record : records)
            if (record.rename && !record.from.empty()) RemoveFile(record.from);
        return failure;
    };
    std::set<fs::path> folders;
    for (std::size_t i = 0; i < replacements_.size(); ++i) {
        const Replacement& r = replacements_[i];
        if (auto error = WriteTemporaryFor(r.file, r.bytes, r.mode, records[i].from))
            return abandon(CommitFailure{r.file, error});
        folders.insert(FolderOf(r.file));
    }
    // The temporary files' names must be on the disk before a journal names them.
    if (auto failure = SyncFolders(folders)) return abandon(*failure);
    // The journal's rename, flushed with its folder, is the moment the change takes effect.
    fs::path journalTemporary;
    if (auto error = WriteTemporaryFor(journal_, JournalText(records), 0600, journalTemporary))
        return abandon(CommitFailure{journal_, error});
    if (auto error = RenameFile(journalTemporary, journal_)) {
        ::unlink(journalTemporary.c_str());
        return abandon(CommitFailure{journal_, error});
    }
    if (auto error = SyncFolder(FolderOf(journal_))) {
        // The journal may yet be on the disk: its temporary files stay (old ones go at a
        // later start) unless its removal is.
        if (!RemoveFile(journal_) && !SyncFolder(FolderOf(journal_))) return abandon(CommitFailure{journal_, error});
        return CommitFailure{journal_, error};
    }
    // Committed: from here on a failure leaves the journal for the next start to finish.
    InterruptedCommit committed;
    committed.journal_ = journal_;
    committed.found_ = true;
    for (const Record& record : records)
        committed.steps_.push_back(
            {record.rename ? InterruptedCommit::Action::Rename : InterruptedCommit::Action::Remove, record.from,
             record.file});
    return committed.Finish();
}

}  // namespace kb
