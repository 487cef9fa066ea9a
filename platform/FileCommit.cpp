#include "platform/FileCommit.h"

#include <set>
#include <string_view>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/SafeFile.h"

namespace kb {
namespace fs = std::filesystem;

namespace {

// The journal: a heading, then one record per step, fields ended by a zero byte (a path
// may hold any other byte): "R" temporary target, or "D" file; then "END".
constexpr std::string_view kHeading = "Kestrelbay commit 1";

struct Step {
    bool rename = false;
    fs::path from;  // the temporary file of a rename
    fs::path file;  // the file renamed into or removed
};

void AddField(std::string& out, std::string_view field) {
    out.append(field);
    out.push_back('\0');
}

std::string JournalText(const std::vector<Step>& steps) {
    std::string out;
    AddField(out, kHeading);
    for (const Step& step : steps) {
        AddField(out, step.rename ? "R" : "D");
        if (step.rename) AddField(out, step.from.native());
        AddField(out, step.file.native());
    }
    AddField(out, "END");
    return out;
}

// Nothing when the text is not a whole journal, or names a rename from a file that is
// not a temporary file of its target.
std::optional<std::vector<Step>> ParseJournal(std::string_view text) {
    std::vector<std::string_view> fields;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        if (end == std::string_view::npos) return std::nullopt;
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (fields.size() < 2 || fields.front() != kHeading || fields.back() != "END") return std::nullopt;
    std::vector<Step> steps;
    for (std::size_t i = 1; i + 1 < fields.size();) {
        Step step;
        step.rename = fields[i] == "R";
        if (!step.rename && fields[i] != "D") return std::nullopt;
        const std::size_t needed = step.rename ? 2 : 1;
        if (i + needed >= fields.size()) return std::nullopt;
        if (step.rename) step.from = fs::path(std::string(fields[i + 1]));
        step.file = fs::path(std::string(fields[i + needed]));
        if (step.file.empty() || (step.rename && !IsTemporaryFor(step.from, step.file))) return std::nullopt;
        steps.push_back(std::move(step));
        i += needed + 1;
    }
    return steps;
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

std::optional<CommitFailure> SyncFolders(const std::set<fs::path>& folders) {
    for (const fs::path& folder : folders)
        if (auto error = SyncFolder(folder)) return CommitFailure{folder, error};
    return std::nullopt;
}

// The renames and removals of a journal that is in place, then the journal's removal. A
// rename whose temporary file is gone was carried out already.
std::optional<CommitFailure> CarryOut(const std::vector<Step>& steps, const fs::path& journal) {
    std::set<fs::path> touched;
    for (const Step& step : steps) {
        std::error_code error;
        if (step.rename) {
            if (fs::is_symlink(step.from, error) || !fs::exists(step.from, error)) continue;
            error = RenameFile(step.from, step.file);
        } else {
            error = RemoveFile(step.file);
        }
        if (error) return CommitFailure{step.file, error};
        touched.insert(FolderOf(step.file));
    }
    if (auto failure = SyncFolders(touched)) return failure;
    if (auto error = RemoveFile(journal)) return CommitFailure{journal, error};
    return std::nullopt;
}

}  // namespace

FileCommit::FileCommit(fs::path journal) : journal_(std::move(journal)) {}

void FileCommit::Replace(fs::path file, std::string bytes, mode_t newFileMode) {
    replacements_.push_back({std::move(file), std::move(bytes), newFileMode});
}

void FileCommit::Remove(fs::path file) { removals_.push_back(std::move(file)); }

std::optional<CommitFailure> FileCommit::Commit() {
    if (auto failure = FinishInterruptedCommit(journal_)) return failure;

    std::vector<Step> steps;
    auto abandon = [&](CommitFailure failure) {
        for (const Step& step : steps)
            if (step.rename) ::unlink(step.from.c_str());
        return failure;
    };
    std::set<fs::path> folders;
    for (const Replacement& r : replacements_) {
        fs::path temporary;
        if (auto error = WriteTemporaryFor(r.file, r.bytes, r.mode, temporary))
            return abandon(CommitFailure{r.file, error});
        steps.push_back({true, std::move(temporary), r.file});
        folders.insert(FolderOf(r.file));
    }
    for (const fs::path& file : removals_) steps.push_back({false, {}, file});
    // The temporary files' names must be on the disk before a journal names them.
    if (auto failure = SyncFolders(folders)) return abandon(*failure);
    // The journal's rename, flushed with its folder, is the moment the change takes effect.
    fs::path journalTemporary;
    if (auto error = WriteTemporaryFor(journal_, JournalText(steps), 0600, journalTemporary))
        return abandon(CommitFailure{journal_, error});
    if (auto error = RenameFile(journalTemporary, journal_)) {
        ::unlink(journalTemporary.c_str());
        return abandon(CommitFailure{journal_, error});
    }
    if (auto error = SyncFolder(FolderOf(journal_))) {
        RemoveFile(journal_);
        return abandon(CommitFailure{journal_, error});
    }
    // Committed: from here on a failure leaves the journal for the next start to finish.
    auto failure = CarryOut(steps, journal_);
    if (failure) failure->committed = true;
    return failure;
}

std::optional<CommitFailure> FinishInterruptedCommit(const fs::path& journal) {
    FileBytes read = ReadPlainFile(journal);
    if (read.error == ENOENT) return std::nullopt;
    std::optional<std::vector<Step>> steps;
    if (read.error == 0) steps = ParseJournal(read.bytes);
    if (!steps) {
        fs::path aside = journal;
        aside += ".damaged";
        RenameFile(journal, aside);
        return CommitFailure{
            journal, std::make_error_code(read.error ? std::errc(read.error) : std::errc::illegal_byte_sequence)};
    }
    return CarryOut(*steps, journal);
}

}  // namespace kb
