#pragma once
// The registry store: keys holding named values, in two roots.
//
// - Key paths use "\" between levels ("Software\Microsoft\Internet Explorer\MenuExt");
//   "" is the root itself. Names are matched without regard to letter case and keep the
//   case they were created with. Subkeys are listed in case-insensitive name order,
//   values in the order they were created. The value named "" is the key's default value.
// - Names and string data pass through the ANSI code page, as they would on Windows: a
//   character the code page cannot hold comes back as "?".
// - HKEY_CURRENT_USER is one text file in the registry export format (RegistryFile),
//   readable by a person and rewritten atomically with mode 0600 after every change, or
//   once for a whole batch of changes (Batch). A file with lines this store cannot read
//   or does not keep (a note, a broken double-byte character) is copied aside (".damaged")
//   before its first rewrite, so nothing of it is lost. A
//   file that is there but cannot be read at all (permissions, size, not a plain file)
//   reads as empty and is never written over.
// - Key paths deeper than 512 levels are refused, and taken for damage in a file.
// - HKEY_LOCAL_MACHINE is read-only. It answers from facts of this Linux system (the
//   Windows version the program is told, the default browser and Firefox as installed
//   browsers, the browser version) and from an optional file in the same format, whose
//   keys and values take precedence.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/RegistryValue.h"

namespace kb::registry {

enum class Status {
    Ok,
    NotFound,      // the key (or value) does not exist
    AccessDenied,  // a write to HKEY_LOCAL_MACHINE
    BadName,       // an empty level in a key path, or a line break in a name
    HasSubkeys,    // a key is deleted only when it has no subkeys
    WriteFailed,   // the registry file could not be written; nothing changed
};

bool KeyExists(Root root, std::u16string_view keyPath);
// Creates the key and every missing level above it; an existing key is fine.
Status CreateKey(Root root, std::u16string_view keyPath);
// Deletes a key that has no subkeys, with its values.
Status DeleteKey(Root root, std::u16string_view keyPath);

// The key must exist. An existing value of that name is replaced (and keeps its place).
Status SetValue(Root root, std::u16string_view keyPath, std::u16string_view name, const Value& value);
Status DeleteValue(Root root, std::u16string_view keyPath, std::u16string_view name);
std::optional<Value> QueryValue(Root root, std::u16string_view keyPath, std::u16string_view name);

// Nothing when the key does not exist.
std::optional<std::vector<std::u16string>> SubKeyNames(Root root, std::u16string_view keyPath);
std::optional<std::vector<std::u16string>> ValueNames(Root root, std::u16string_view keyPath);

// What the store found in the user's file when it read it.
struct UserFileState {
    std::filesystem::path file;
    int readError = 0;     // the file is there but could not be read (an errno value)
    bool damaged = false;  // some lines could not be read, and the file is not copied aside yet
    bool missing = false;  // there is no file (nor was one written since)
    // Only lines that name no key were left out (a note, a line before the heading, a value a
    // later one of its name replaces), or bytes the code page does not define were read as "?":
    // the file lists its keys, but is not copied aside yet.
    bool leftOut = false;
};
UserFileState UserFile();
// Copies a damaged user file, or one with lines left out, aside (KeepCopyAside, AtomicFile.h)
// now rather than before its next rewrite, and sets `copy` to where it went; nothing to do
// for a sound file.
std::error_code SetDamagedUserFileAside(std::filesystem::path* copy = nullptr);

struct FileContent {
    std::filesystem::path file;
    std::string bytes;
};

// While a batch is open, changes to HKEY_CURRENT_USER stay in memory (reads see them) and
// the file is written once: by Write, or by the caller, who puts Files() in place together
// with files of its own and then calls Written. Changes of a batch that end neither way
// are dropped. A batch opened inside another joins it: only the outermost one writes.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Whether the batch changed anything.
    bool Changed() const;
    // What writing the batch means: the file's new text. A damaged file must be copied
    // aside first (SetDamagedUserFileAside).
    std::vector<FileContent> Files() const;
    // Files() are in place.
    void Written();
    // Writes the file now (WriteFailed: nothing changed, the batch's changes are dropped).
    Status Write();

private:
    bool outermost_ = false;
};

// What this store makes of the text of an export file for `root`: the text it would write
// back, and whether some lines could not be read or are not kept (a rewrite copies such a
// file aside).
struct ExportText {
    std::string text;
    bool damaged = false;
};
ExportText RewriteExportText(std::string_view bytes, Root root);

// The file behind a root: RegistryFolder() + "/HKEY_CURRENT_USER.reg" or
// "/HKEY_LOCAL_MACHINE.reg".
std::filesystem::path RegistryFile(Root root);

}  // namespace kb::registry
