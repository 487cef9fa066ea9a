#pragma once
// Several files replaced and removed as one change. Killed, cut off by a power loss or
// failed at any moment, the files end up either all as they were or — once
// FinishInterruptedCommit has run — all as the change meant them to be.
//
// How: every new content is first written and flushed to a temporary file beside the
// file it replaces (AtomicFile.h). Then a journal naming every rename and removal is put
// in place atomically: that moment is the commit. Then the renames and removals are
// carried out and the journal is removed. A start that finds a journal carries out what
// is left of it; temporary files without a journal are left-overs of a change that never
// took effect, and RemoveStaleTemporaries clears them.
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <system_error>
#include <vector>

namespace kb {

struct CommitFailure {
    std::filesystem::path file;  // the file whose step failed
    std::error_code error;
    // The change took effect and only its last steps failed: the next
    // FinishInterruptedCommit completes it.
    bool committed = false;
};

class FileCommit {
public:
    explicit FileCommit(std::filesystem::path journal);

    // `file` takes `bytes` as its whole content (a new file gets `newFileMode`, an existing
    // one keeps its permission bits).
    void Replace(std::filesystem::path file, std::string bytes, mode_t newFileMode = 0600);
    // `file` goes; one that is not there is fine.
    void Remove(std::filesystem::path file);

    // Carries out the change. Nothing when it took effect; else which file failed and why,
    // and every file is as it was (a journal left by an earlier interrupted change is
    // carried out first, and a failure there is reported the same way).
    std::optional<CommitFailure> Commit();

private:
    struct Replacement {
        std::filesystem::path file;
        std::string bytes;
        mode_t mode;
    };
    std::filesystem::path journal_;
    std::vector<Replacement> replacements_;
    std::vector<std::filesystem::path> removals_;
};

// Carries out what the journal of an interrupted commit still holds, and removes the
// journal. Nothing when there was none or it is done; a journal that cannot be read is
// renamed aside (journal + ".damaged") and reported.
std::optional<CommitFailure> FinishInterruptedCommit(const std::filesystem::path& journal);

}  // namespace kb
