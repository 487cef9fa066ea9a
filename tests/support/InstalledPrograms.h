#pragma once
// Programs a test makes look installed: browsers found in PATH, and the install records
// of the machine's registry that name the other browsers' folders.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/CodePage.h"
#include "platform/Registry.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb::test {

// Writes the machine's registry file (registry export lines after the header); the
// store's own facts stay beneath it.
inline void SeedMachineRegistry(const std::string& lines) {
    WriteBytes(registry::RegistryFile(registry::Root::LocalMachine), ToAnsi(FromUtf8("REGEDIT4\r\n\r\n" + lines)));
}

// The machine registry's "Path" (or, with an empty name, default) value of `key` set to
// `folder`.
inline std::string MachineValue(const std::string& key, const std::string& name, const std::filesystem::path& folder) {
    return "[HKEY_LOCAL_MACHINE\\" + key + "]\r\n" + (name.empty() ? "@" : "\"" + name + "\"") + "=\"" +
           folder.string() + "\"\r\n\r\n";
}

// PATH searched in `folder` first (with `only`, in nothing else, so that no browser of
// the machine's own answers), for the length of the object; the machine registry file is
// removed at the end.
class InstalledPrograms {
public:
    explicit InstalledPrograms(const std::filesystem::path& folder, bool only = false)
        : path_("PATH", SearchPath(folder, only).c_str()) {}
    ~InstalledPrograms() {
        std::error_code ignored;
        std::filesystem::remove(registry::RegistryFile(registry::Root::LocalMachine), ignored);
    }
    InstalledPrograms(const InstalledPrograms&) = delete;
    InstalledPrograms& operator=(const InstalledPrograms&) = delete;

private:
    static std::string SearchPath(const std::filesystem::path& folder, bool only) {
        std::string path = folder.string();
        const char* old = std::getenv("PATH");
        if (!only && old) path.append(1, ':').append(old);
        return path;
    }
    ScopedEnv path_;
};

}  // namespace kb::test
