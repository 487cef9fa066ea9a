// A save's journal from arbitrary bytes ("$ROOT" standing for the fuzzer's folder, so that
// a seed can name real files): reading it never fails; one it cannot trust is set aside
// with nothing carried out, keeping only the content that waited beside its files when it
// may have run; one it carries out changes only the files its scope allows, and is gone
// afterwards. No file outside the scope ever changes.
#include <cstddef>
#include <cstdint>

#include "fuzz/CommitFolder.h"
#include "platform/FileCommit.h"

namespace {

namespace fs = std::filesystem;
using namespace kb;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const fuzz::CommitFolder folder;
    const fs::path& journal = folder.journal;
    fuzz::WriteFile(journal, folder.Bytes(data, size));

    const auto before = folder.Files();
    const InterruptedCommit pending = InterruptedCommit::Read(journal, folder.Scope());
    fuzz::Check(pending.Found(), "a journal in place is found");
    if (pending.Damage()) {
        const SetAsideOutcome aside = pending.MoveAsideKeepingWaitingContent();
        fuzz::Check(!aside.failure, "a journal is set aside");
        fuzz::Check(!fs::exists(journal), "a journal set aside is gone");
        fuzz::Check(aside.kept.empty() || pending.MayHaveRun(), "only a journal that may have run keeps content");
        folder.CheckOnlyKeptAside(before, aside);
        fuzz::Check(!ForgetSetAside(journal) && !fs::exists(SetAsideRecordOf(journal)), "its record goes once told");
        return 0;
    }
    const auto failure = pending.Finish();
    fuzz::Check(!failure, "a trusted journal is carried out");
    fuzz::Check(!fs::exists(journal), "a journal carried out is gone");
    const auto after = folder.Files();
    for (const auto& [file, content] : before) {
        if (file == journal) continue;
        const bool ownTemporary =
            file.filename().native().starts_with(".") && file.parent_path() != folder.root / "outside";
        if (folder.OwnFile(file) || ownTemporary) continue;
        const auto kept = after.find(file);
        fuzz::Check(kept != after.end() && kept->second == content, "no file outside the scope changes");
    }
    return 0;
}
