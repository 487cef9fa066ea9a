#pragma once
// The folder the fuzzers of a save's journal and of the record of its set-aside work in, and
// what a set-aside may change there: each content it keeps moves from the temporary file
// beside its file to a copy's name of that file that nothing held, the journal to a copy's
// name of its own, and nothing else changes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/AtomicFile.h"
#include "platform/FileCommit.h"
#include "platform/SafeFile.h"

namespace kb::fuzz {

using FileContents = std::map<std::filesystem::path, std::string>;

// "own" and its "sub" folder are the scope's; the files named "precious" in them, names
// beginning with a dot, and everything in "outside" are no change's to make. Each file holds
// its own name below the root; the journal is own/change.journal.
struct CommitFolder {
    std::filesystem::path root = Root() / "journal";
    std::filesystem::path journal = root / "own" / "change.journal";

    CommitFolder() {
        std::filesystem::remove_all(root);
        for (const char* folder : {"own/sub", "outside"}) std::filesystem::create_directories(root / folder);
        for (const char* file : {"own/one", "own/precious", "own/.one.AbCdEf", "own/sub/two", "own/sub/.two.AbCdEf",
                                 "outside/three", "outside/.three.AbCdEf"})
            WriteFile(root / file, file);
    }
    static bool Holds(std::string_view name) { return !name.starts_with('.') && name != "precious"; }
    CommitScope Scope() const { return CommitScope{{{root, "own", Holds}, {root, "own/sub", Holds}}, 8}; }
    bool OwnFile(const std::filesystem::path& file) const {
        return (file.parent_path() == root / "own" || file.parent_path() == root / "own/sub") &&
               Holds(file.filename().native());
    }
    // The input with "$ROOT" standing for the root, so that a seed can name real files.
    std::string Bytes(const uint8_t* data, std::size_t size) const {
        std::string bytes(reinterpret_cast<const char*>(data), size);
        for (std::size_t at; (at = bytes.find("$ROOT")) != std::string::npos;) bytes.replace(at, 5, root.string());
        return bytes;
    }
    // Every plain file below the root by path and content, but the record of a set-aside
    // and its copies.
    FileContents Files() const {
        const std::string record = SetAsideRecordOf(journal).filename().native();
        FileContents files;
        std::error_code ec;
        for (const auto& item : std::filesystem::recursive_directory_iterator(root, ec)) {
            if (!item.is_regular_file() || item.is_symlink()) continue;
            const std::string name = item.path().filename().native();
            if (name == record || IsCopyAsideName(name, record)) continue;
            files[item.path()] = ReadPlainFile(item.path()).bytes;
        }
        return files;
    }

    void CheckOnlyKeptAside(const FileContents& before, const SetAsideOutcome& outcome) const {
        const FileContents after = Files();
        FileContents expected = before;
        for (const KeptContent& kept : outcome.kept) {
            Check(OwnFile(kept.file), "only content of the scope's files is kept");
            Check(IsCopyBeside(kept.copy, kept.file), "content is kept under a copy's name of its file");
            if (before.count(kept.copy)) continue;  // kept by an earlier try
            const auto moved = std::find_if(before.begin(), before.end(), [&](const auto& entry) {
                return IsTemporaryFor(entry.first, kept.file) && !after.count(entry.first);
            });
            Check(moved != before.end(), "what is kept waited beside its file");
            if (moved == before.end()) return;
            expected[kept.copy] = moved->second;
            expected.erase(moved->first);
        }
        if (before.count(journal) && !after.count(journal)) {
            if (!outcome.copy.empty()) {
                Check(IsCopyBeside(outcome.copy, journal) && !before.count(outcome.copy),
                      "the journal goes to a copy's name of its own that was free");
                expected[outcome.copy] = before.at(journal);
            }
            expected.erase(journal);
        }
        Check(after == expected, "a set-aside moves nothing but what it keeps and the journal");
    }

private:
    static bool IsCopyBeside(const std::filesystem::path& copy, const std::filesystem::path& file) {
        return copy.parent_path() == file.parent_path() &&
               IsCopyAsideName(copy.filename().native(), file.filename().native());
    }
};

}  // namespace kb::fuzz
