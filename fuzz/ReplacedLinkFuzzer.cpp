// The record of a link at the menu file that a save replaced, from arbitrary bytes ("$DATA"
// standing for the data folder, so that a seed can name its menu files): reading it never
// fails, and one it trusts names the menu file of either mode in the data folder. The
// editor's start tells of a trusted one only where no link stands at its menu file (here
// "MenuLauncher.INI"; "Menu.INI" is a link) and lets it go, or sets one it cannot trust aside
// as it is; nothing else changes, the file the link leads to least of all.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/MenuSave.h"
#include "engine/ReplacedLink.h"
#include "engine/SaveOnDisk.h"
#include "foundation/Settings.h"
#include "fuzz/FuzzSupport.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/SafeFile.h"

using namespace kb;

namespace {

namespace fs = std::filesystem;

// Every file and link below `folder` but the record and its copies aside: a file's bytes, a
// link's target.
std::map<fs::path, std::string> Disk(const fs::path& folder) {
    const std::string record(kReplacedLinkRecord);
    std::map<fs::path, std::string> disk;
    std::error_code ec;
    for (const auto& item : fs::recursive_directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().native();
        if (name == record || IsCopyAsideName(name, record)) continue;
        if (item.is_symlink())
            disk[item.path()] = "-> " + fs::read_symlink(item.path()).native();
        else if (item.is_regular_file())
            disk[item.path()] = ReadPlainFile(item.path()).bytes;
    }
    return disk;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const fs::path root = fuzz::Root() / "link";
    const fs::path folder = root / "data";
    fs::remove_all(root);
    fs::create_directories(folder);
    fs::create_directories(root / "outside");
    DataFolder = FromUtf8(folder.native());
    fuzz::WriteFile(root / "outside" / "Menu.INI", "[SYSTEM]\r\nCOUNT=0\r\n");
    fs::create_symlink(root / "outside" / "Menu.INI", folder / "Menu.INI");
    fuzz::WriteFile(folder / "MenuLauncher.INI", "[SYSTEM]\r\nCOUNT=0\r\n");

    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t at; (at = bytes.find("$DATA")) != std::string::npos;) bytes.replace(at, 5, folder.native());
    const fs::path record = ReplacedLinkRecord();
    fuzz::WriteFile(record, bytes);
    fs::permissions(record, fs::perms(0600));

    const ReplacedLinkFound found = ReadReplacedLink();
    fuzz::Check(found.found, "a record in place is found");
    if (!found.damage) {
        fuzz::Check(found.link.menuFile.parent_path() == folder && OwnMenuFile(found.link.menuFile.filename().native()),
                    "a trusted record names a menu file of the data folder");
        fuzz::Check(found.link.target.empty() || found.link.target.is_absolute(),
                    "a trusted record names where the link led from the root");
    }

    const auto before = Disk(root);
    fuzz::Prompts().Clear();
    ResetMenuSaveState();
    FinishInterruptedSave();
    fuzz::Check(!Occupied(record), "a record is told and let go, or set aside");
    bool toldTheLink = false;
    for (const MessageBoxRequest& box : fuzz::Prompts().Shown())
        toldTheLink = toldTheLink || box.text.find(u"へのリンクでした") != std::u16string::npos;
    fuzz::Check(toldTheLink == (!found.damage && found.link.menuFile.filename() == "MenuLauncher.INI"),
                "a link is told of where none stands");
    if (found.damage)
        fuzz::Check(ReadPlainFile(CopyAsideName(record, 1)).bytes == bytes, "a record set aside is kept as it was");
    fuzz::Check(Disk(root) == before, "nothing but the record changes");

    // Nothing kept between inputs.
    ResetMenuSaveState();
    ResetSettingsState();
    fuzz::Prompts().Clear();
    return 0;
}
