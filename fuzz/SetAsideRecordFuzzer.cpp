// The record of a journal's set-aside from arbitrary bytes ("$ROOT" standing for the
// fuzzer's folder), beside a journal: reading it never fails; one it cannot trust says what
// is wrong with it and is set aside itself with nothing else changed; one it completes moves
// only the temporary files of the scope's files to free copies' names of them and the
// journal to one of its own, and goes once let go. No file outside the scope ever changes, and no copy replaces a file.
#include <cstddef>
#include <cstdint>

#include "fuzz/CommitFolder.h"
#include "platform/FileCommit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kb;
    namespace fs = std::filesystem;
    fuzz::Setup();
    const fuzz::CommitFolder folder;
    const fs::path& journal = folder.journal;
    const fs::path record = SetAsideRecordOf(journal);
    fuzz::WriteFile(journal, "journal");
    fuzz::WriteFile(record, folder.Bytes(data, size));

    const auto before = folder.Files();
    const SetAsideRecord found = SetAsideRecord::Read(journal, folder.Scope());
    fuzz::Check(found.Found(), "a record in place is found");
    fuzz::Check(found.Damage().has_value() == found.WhatIsWrong().has_value(),
                "a record that is not trusted says what is wrong with it, and only such a one");
    if (found.Damage()) {
        fuzz::Check(found.Complete().failure.has_value(), "a record that is not trusted is not carried out");
        fuzz::Check(!found.MoveAsideUntouched().failure, "a record is set aside");
        fuzz::Check(!fs::exists(record), "a record set aside is gone");
        fuzz::Check(folder.Files() == before, "a record set aside carries out nothing");
        return 0;
    }
    const SetAsideOutcome completed = found.Complete();
    folder.CheckOnlyKeptAside(before, completed);
    if (completed.failure) return 0;
    fuzz::Check(!ForgetSetAside(journal) && !fs::exists(record), "a record goes once told");
    return 0;
}
