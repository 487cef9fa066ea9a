// A save's journal from arbitrary bytes ("$ROOT" standing for the fuzzer's folder, so that
// a seed can name real files): reading it never fails; one it cannot trust is set aside
// with nothing carried out; one it carries out changes only the files its scope allows,
// and is gone afterwards. No file outside the scope ever changes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/FileCommit.h"
#include "platform/SafeFile.h"

namespace {

namespace fs = std::filesystem;
using namespace kb;

// Every plain file below `folder` by path and content.
std::map<fs::path, std::string> Files(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    std::error_code ec;
    for (const auto& item : fs::recursive_directory_iterator(folder, ec))
        if (item.is_regular_file() && !item.is_symlink()) files[item.path()] = ReadPlainFile(item.path()).bytes;
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const fs::path root = fuzz::Root() / "journal";
    fs::remove_all(root);
    // The scope: "own" and its "sub" folder; the files named "precious" in them and
    // everything in "outside" are no change's to make.
    for (const char* folder : {"own/sub", "outside"}) fs::create_directories(root / folder);
    for (const char* file : {"own/one", "own/precious", "own/.one.AbCdEf", "own/sub/two", "outside/three",
                             "outside/.three.AbCdEf"})
        fuzz::WriteFile(root / file, file);
    auto holds = [](std::string_view name) { return !name.starts_with('.') && name != "precious"; };
    const CommitScope scope{{{root, "own", holds}, {root, "own/sub", holds}}, 8};

    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t at; (at = bytes.find("$ROOT")) != std::string::npos;) bytes.replace(at, 5, root.string());
    const fs::path journal = root / "own" / "change.journal";
    fuzz::WriteFile(journal, bytes);

    const auto before = Files(root);
    const InterruptedCommit pending = InterruptedCommit::Read(journal, scope);
    fuzz::Check(pending.Found(), "a journal in place is found");
    if (pending.Damage()) {
        fuzz::Check(!pending.SetAside().failure, "a journal is set aside");
        fuzz::Check(!fs::exists(journal), "a journal set aside is gone");
        auto after = Files(root);
        after.erase(root / "own" / "change.journal.damaged");
        auto expected = before;
        expected.erase(journal);
        fuzz::Check(after == expected, "a journal set aside carries out nothing");
        return 0;
    }
    const auto failure = pending.Finish();
    fuzz::Check(!failure, "a trusted journal is carried out");
    fuzz::Check(!fs::exists(journal), "a journal carried out is gone");
    const auto after = Files(root);
    for (const auto& [file, content] : before) {
        if (file == journal) continue;
        const bool own = (file.parent_path() == root / "own" || file.parent_path() == root / "own/sub") &&
                         holds(file.filename().native());
        const bool ownTemporary = file.filename().native().starts_with(".") && file.parent_path() != root / "outside";
        if (own || ownTemporary) continue;
        const auto kept = after.find(file);
        fuzz::Check(kept != after.end() && kept->second == content, "no file outside the scope changes");
    }
    return 0;
}
