#include "engine/SaveOnDisk.h"

#include <algorithm>

#include "engine/IeMenu.h"
#include "engine/MenuSession.h"
#include "engine/Script.h"
#include "foundation/FileNamePattern.h"
#include "foundation/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/SafeFile.h"

namespace kb {
namespace fs = std::filesystem;

namespace {

// The registry file, and its copy aside that an earlier build's journal may name.
bool OwnRegistryFile(std::string_view name) {
    return name == RegistryFileName() || name == RegistryFileName() + ".damaged";
}

// Whether the journal on the disk may change the browser's menu: one no save wrote may
// change anything.
bool JournalChangesTheBrowsersMenu() {
    const InterruptedCommit journal = InterruptedCommit::Read(SaveJournal(), SaveScope());
    if (!journal.Found()) return false;
    return !journal.MayHaveRun() || ChangesTheBrowsersMenu(journal.Files());
}

// Whether the record of a set-aside on the disk may be of a journal of the browser's menu: it
// names only the content it keeps, so one that keeps none cannot tell.
bool SetAsideChangesTheBrowsersMenu() {
    const SetAsideRecord record = SetAsideRecord::Read(SaveJournal(), SaveScope());
    if (!record.Found()) return false;
    const std::vector<fs::path> files = record.Files();
    return record.Damage() || files.empty() || ChangesTheBrowsersMenu(files);
}

}  // namespace

bool OwnMenuFile(std::string_view name) { return name == "Menu.INI" || name == "MenuLauncher.INI"; }

std::string RegistryFileName() { return registry::RegistryFile(registry::Root::CurrentUser).filename().native(); }

CommitScope SaveScope() {
    const fs::path data = folders::ToPath(DataFolder);
    // An earlier build's journal removed every page of the Script folder its save did not
    // write again.
    auto page = [](std::string_view name) { return FileNameMatches(FromUtf8(name), u"*.htm"); };
    return CommitScope{{{data, {}, [](std::string_view name) { return OwnMenuFile(name) || name == kOutOfStepMarker; }},
                        {data, "Script", IsMenuScriptName, page},
                        {registry::RegistryFile(registry::Root::CurrentUser).parent_path(), {}, OwnRegistryFile}},
                       3 + kTotalMenuLimit + 2};
}

bool ChangesTheBrowsersMenu(const std::vector<fs::path>& files) {
    return std::any_of(files.begin(), files.end(),
                       [](const fs::path& file) { return file.filename() != "MenuLauncher.INI"; });
}

OutOfStep RegistrationOutOfStep() {
    if (JournalChangesTheBrowsersMenu() || SetAsideChangesTheBrowsersMenu()) return OutOfStep::SaveUnfinished;
    if (Occupied(OutOfStepMarker())) return OutOfStep::Marked;
    if (Session().registrationOutOfStep) return OutOfStep::ThisRun;
    return OutOfStep::No;
}

}  // namespace kb
