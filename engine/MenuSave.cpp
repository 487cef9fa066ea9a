#include "engine/MenuSave.h"

#include <algorithm>
#include <optional>
#include <sys/stat.h>

#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "engine/MenuRegistration.h"
#include "engine/Program.h"
#include "engine/Script.h"
#include "foundation/FileNamePattern.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/FileCommit.h"
#include "platform/FolderLock.h"
#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"
#include "platform/SafeFile.h"

namespace kb {
namespace fs = std::filesystem;

namespace {

constexpr std::u16string_view kCrLf = u"\r\n";
constexpr std::u16string_view kBuiltFromTheMenuFile =
    u"右クリックメニューの項目は、メニューファイルから組み立てました。";
constexpr std::u16string_view kRegisteredAgain = u"次の保存で、右クリックメニューの登録とスクリプトを書き直します。";
// What the mark of a registration out of step says to a person who finds it.
constexpr std::string_view kOutOfStepText =
    "The right-click registration may not match the menu file; the next save writes it again.\r\n";

struct SaveState {
    std::optional<FolderLock> editorLock;
    // The file the full load could not read, with the reason: no save writes over it.
    std::u16string unreadableFile;
    bool lastSaveFailed = false;
    // The registration may not match the menu file, which then alone says which entries
    // there are until the next save. Kept on the disk too (OutOfStepMarker) when the next
    // start must know it.
    bool registrationOutOfStep = false;
    // This start has told the user so already.
    bool toldOutOfStep = false;
};

SaveState& State() {
    static SaveState state;
    return state;
}

std::u16string Reason(const std::error_code& error) { return FromUtf8(error.message()); }
std::u16string Reason(int error) { return Reason(std::error_code(error, std::generic_category())); }

// A save that cannot be carried out: the file it would have had to write over.
void ShowSaveRefused(const std::u16string& file) {
    MsgBox(u"ファイル " + file + u" を読み込めなかったため、メニューを保存しません。" + std::u16string(kCrLf) +
               u"このファイルと右クリックメニューの登録は変更していません。",
           MsgButtons::OK, MsgIcon::Critical);
}

void ShowSaveFailure(const CommitFailure& failure) {
    std::u16string text = u"#System Error for Write " + folders::FromPath(failure.file) + u"!(" +
                          NumberToText(failure.error.value()) + u")" + std::u16string(kCrLf) + Reason(failure.error) +
                          std::u16string(kCrLf) + std::u16string(kCrLf);
    text += failure.committed
                ? u"メニューの保存を最後まで終えられませんでした。残りは次回の起動時に終えます。"
                : u"メニューは保存されていません。前のメニューと右クリックメニューの登録はそのまま残っています。";
    MsgBox(text, MsgButtons::OK, MsgIcon::Critical);
}

// The box's first line for a file with parts the program could not read, copied aside to
// `copy` (or not: `asideError` says why).
std::u16string DamagedFileText(const std::u16string& file, const fs::path& copy, const std::error_code& asideError) {
    std::u16string text = u"ファイル " + file + u" に読めない部分があります。";
    if (!asideError) text += u"元のファイルを " + folders::FromPath(copy) + u" に残しました。";
    return text;
}

// Lies beside the menu file from a start that found the registration out of step with it
// until a save has written the registration again.
constexpr std::string_view kOutOfStepMarker = "MenuSave.outofstep";
fs::path OutOfStepMarker() { return folders::ToPath(DataFolder) / kOutOfStepMarker; }

// Whether anything at all (or what cannot be told from something) stands at `path`.
bool Occupied(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

bool OwnMenuFile(std::string_view name) { return name == "Menu.INI" || name == "MenuLauncher.INI"; }
// The names of the files a save or the window's settings rewrite, whose temporary files a
// killed program may leave in each folder.
bool OwnDataFile(std::string_view name) {
    for (std::string_view own : {"Menu.INI", "MenuLauncher.INI", "SYSTEM.INI", "SearchHistory.TXT", "MenuSave.journal"})
        if (name == own) return true;
    return name == kOutOfStepMarker || IsCopyAsideName(name, "Menu.INI") || IsCopyAsideName(name, "MenuLauncher.INI");
}
std::string RegistryFileName() { return registry::RegistryFile(registry::Root::CurrentUser).filename().native(); }
// The registry file, and its copy aside that an earlier build's journal may name.
bool OwnRegistryFile(std::string_view name) {
    return name == RegistryFileName() || name == RegistryFileName() + ".damaged";
}
bool RegistryFileOrItsCopy(std::string_view name) {
    return name == RegistryFileName() || IsCopyAsideName(name, RegistryFileName());
}

// The files a save may change, and so all a journal found at a start may name: the menu
// file of either mode, the mark of a registration out of step, the scripts, and the
// registry file, each in its own folder. An earlier build's journal removed every page of
// the Script folder its save did not write again.
CommitScope SaveScope() {
    const fs::path data = folders::ToPath(DataFolder);
    auto page = [](std::string_view name) { return FileNameMatches(FromUtf8(name), u"*.htm"); };
    return CommitScope{{{data, {}, [](std::string_view name) { return OwnMenuFile(name) || name == kOutOfStepMarker; }},
                        {data, "Script", IsMenuScriptName, page},
                        {registry::RegistryFile(registry::Root::CurrentUser).parent_path(), {}, OwnRegistryFile}},
                       3 + kTotalMenuLimit + 2};
}

// A save into another menu file (a developer's spare one) may change that file too. Its
// journal is no journal of the user's menu: cut short, the next start sets it aside.
CommitScope SaveScope(const fs::path& menuFile) {
    CommitScope scope = SaveScope();
    if (menuFile.parent_path() == folders::ToPath(DataFolder) && OwnMenuFile(menuFile.filename().native()))
        return scope;
    scope.folders.push_back(
        {menuFile.parent_path(), {}, [name = menuFile.filename().native()](std::string_view n) { return n == name; }});
    ++scope.maxFiles;
    return scope;
}

std::u16string Listed(const std::vector<fs::path>& files) {
    std::u16string text;
    for (const fs::path& file : files) text += std::u16string(kCrLf) + folders::FromPath(file);
    return text;
}

}  // namespace

std::u16string SaveJournalFile() { return DataFolder + u"/MenuSave.journal"; }

bool LastSaveFailed() { return State().lastSaveFailed; }

bool SaveMenus(const std::u16string& fileName) {
    const std::u16string file = fileName.empty() ? MenuFileName() : fileName;
    SaveState& state = State();
    if (!state.unreadableFile.empty()) {
        ShowSaveRefused(state.unreadableFile);
        state.lastSaveFailed = true;
        return false;
    }
    if (!LauncherMode) {
        const registry::UserFileState registryFile = registry::UserFile();
        if (registryFile.readError != 0) {
            ShowSaveRefused(folders::FromPath(registryFile.file));
            state.lastSaveFailed = true;
            return false;
        }
    }

    if (TellValueTheMenuFileCannotHold()) {
        state.lastSaveFailed = true;
        return false;
    }

    // The registry's changes stay in memory until the commit puts its file in place with
    // the menu file and the scripts.
    registry::Batch batch;
    FileCommit commit(folders::ToPath(SaveJournalFile()), SaveScope(folders::ToPath(file)));
    auto failed = [&state](const CommitFailure& failure) {
        ShowSaveFailure(failure);
        state.lastSaveFailed = true;
        return false;
    };
    // The program's own folder for the scripts, made at the start, may have gone since.
    const fs::path scripts = folders::ToPath(DataFolder + u"/Script");
    if (!LauncherMode && !Menus.empty())
        if (auto error = folders::CreatePrivateFolders(scripts)) return failed({scripts, error});
    if (Menus.empty())
        commit.Remove(folders::ToPath(file));
    else
        commit.Replace(folders::ToPath(file), MenuFileText());
    const StringArray unregistered = RegisterMenus(commit);
    // The registration is written again with the menu file: in step from the commit on.
    const bool registersTheMenuFile = !LauncherMode && file == MenuFileName();
    if (registersTheMenuFile) commit.Remove(OutOfStepMarker());
    if (batch.Changed()) {
        const fs::path registryFile = registry::RegistryFile(registry::Root::CurrentUser);
        if (auto error = folders::CreatePrivateFolders(registryFile.parent_path()))
            return failed({registryFile.parent_path(), error});
        if (auto error = registry::SetDamagedUserFileAside()) return failed({registryFile, error});
        for (registry::FileContent& content : batch.Files()) commit.Replace(content.file, std::move(content.bytes));
    }
    if (auto failure = commit.Commit()) return failed(*failure);
    batch.Written();
    state.lastSaveFailed = false;
    if (registersTheMenuFile) state.registrationOutOfStep = false;
    if (!LauncherMode && !Menus.empty()) RemoveOtherPagesOfTheScriptFolder();
    if (unregistered.HasElements())
        MsgBox(UnregisteredMenusMessage(unregistered), MsgButtons::OK, MsgIcon::Exclamation);
    return true;
}

void FinishInterruptedSave() {
    SaveState& state = State();
    const fs::path journal = folders::ToPath(SaveJournalFile());
    const InterruptedCommit pending = InterruptedCommit::Read(journal, SaveScope());
    if (pending.Damage()) {
        const InterruptedCommit::SetAsideOutcome aside = pending.SetAside();
        std::u16string text = u"ファイル " + folders::FromPath(journal) +
                              u" はメニューの保存の記録として使えないため (" + Reason(pending.Damage()->error) +
                              u")、何も行いませんでした。";
        if (aside.failure)
            text += u"このファイルはそのまま残っています。(" + Reason(aside.failure->error) + u")";
        else if (aside.copy.empty())
            text += u"元のファイルを残す名前が空いていないため、削除しました。";
        else
            text += u"元のファイルを " + folders::FromPath(aside.copy) + u" に残しました。";
        MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
    } else if (pending.Found()) {
        const std::vector<fs::path> lost = pending.Lost();
        // A lost file of the browser's menu leaves its registration out of step with the menu
        // file; the start after this one must know it too, whatever becomes of this one.
        const bool outOfStep = std::any_of(lost.begin(), lost.end(),
                                           [](const fs::path& file) { return file.filename() != "MenuLauncher.INI"; });
        std::error_code marked;
        if (outOfStep) {
            state.registrationOutOfStep = true;
            marked = WriteFileAtomically(OutOfStepMarker(), kOutOfStepText);
        }
        if (marked) {
            // Left unfinished, the journal tells the next start again.
            MsgBox(u"前回のメニューの保存を最後まで終えられませんでした。" + std::u16string(kCrLf) +
                       folders::FromPath(OutOfStepMarker()) + u" (" + Reason(marked) + u")",
                   MsgButtons::OK, MsgIcon::Critical);
        } else if (auto failure = pending.Finish()) {
            MsgBox(u"前回のメニューの保存を最後まで終えられませんでした。" + std::u16string(kCrLf) +
                       folders::FromPath(failure->file) + u" (" + Reason(failure->error) + u")",
                   MsgButtons::OK, MsgIcon::Critical);
        } else if (!lost.empty()) {
            std::u16string text = u"前回のメニューの保存を終えるとき、次のファイルが失われていました。" + Listed(lost);
            if (outOfStep) {
                text +=
                    std::u16string(kCrLf) + std::u16string(kBuiltFromTheMenuFile) + std::u16string(kRegisteredAgain);
                state.toldOutOfStep = true;
            }
            MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
        }
    }
    // The temporary files of a journal still in place wait for it, whatever it is.
    if (Occupied(journal)) return;
    const fs::path data = folders::ToPath(DataFolder);
    RemoveStaleTemporaries(data, OwnDataFile);
    RemoveStaleTemporaries(data / "Script", IsMenuScriptName);
    RemoveStaleTemporaries(registry::RegistryFile(registry::Root::CurrentUser).parent_path(), RegistryFileOrItsCopy);
}

void FinishInterruptedSaveForRequest() {
    const fs::path journal = folders::ToPath(SaveJournalFile());
    struct stat st {};
    if (::lstat(journal.c_str(), &st) != 0) return;
    int error = 0;
    auto lock = FolderLock::Take(folders::ToPath(DataFolder), std::chrono::milliseconds(0), error);
    if (!lock) return;
    const InterruptedCommit pending = InterruptedCommit::Read(journal, SaveScope());
    if (pending.Damage())
        pending.SetAside();
    else if (pending.Lost().empty())
        pending.Finish();
    // A save with files lost is left to the editor's next start, which tells the user.
}

bool TakeDataFolderForEditor() {
    SaveState& state = State();
    const fs::path folder = folders::ToPath(DataFolder);
    if (state.editorLock && state.editorLock->Folder() == folder) return true;
    state.editorLock.reset();
    folders::CreatePrivateFolders(folder);
    // A request that finishes an interrupted save holds the folder for a moment.
    int error = 0;
    state.editorLock = FolderLock::Take(folder, std::chrono::seconds(2), error);
    if (state.editorLock || error != EWOULDBLOCK) return true;
    MsgBox(app::Title() + u" のエディタは既に開いています。" + std::u16string(kCrLf) + u"同じデータフォルダ (" +
               DataFolder + u") のメニューを二つのエディタで同時に編集することはできません。",
           MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

void LetGoOfDataFolder() { State().editorLock.reset(); }

void TellMenuFileProblem(const std::u16string& menuFile, const MenuFileCheck& check) {
    if (check.error == ENOENT || (check.error == 0 && !check.leftOut)) return;
    std::u16string text;
    if (check.error == 0) {
        // Something the reader could not take: the menu loads what it could, and its save may
        // replace the file once a copy of it is kept.
        fs::path copy;
        const std::error_code aside = KeepCopyAside(folders::ToPath(menuFile), check.bytes, copy);
        text = DamagedFileText(menuFile, copy, aside);
        if (!aside) {
            MsgBox(text + std::u16string(kCrLf) +
                       (Menus.empty() ? u"メニューは空として読み込みました。" : u"読めた項目だけを読み込みました。"),
                   MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        text += std::u16string(kCrLf) + u"(" + Reason(aside) + u")";
    } else {
        text = u"ファイル " + menuFile + u" を読み込めません。(" + Reason(check.error) + u")";
    }
    State().unreadableFile = menuFile;
    MsgBox(text + std::u16string(kCrLf) +
               u"このファイルと右クリックメニューの登録を上書きしないよう、今回はメニューを保存しません。",
           MsgButtons::OK, MsgIcon::Critical);
}

bool RegistryCanListEntries() {
    const registry::UserFileState file = registry::UserFile();
    return file.readError == 0 && !file.damaged && !file.missing && !State().registrationOutOfStep &&
           !Occupied(OutOfStepMarker());
}

void TellRegistryProblem() {
    SaveState& state = State();
    const registry::UserFileState file = registry::UserFile();
    const std::u16string path = folders::FromPath(file.file);
    std::u16string text;
    if (file.readError != 0) {
        state.unreadableFile = path;
        text = u"ファイル " + path + u" を読み込めません。(" + Reason(file.readError) + u")" + std::u16string(kCrLf) +
               u"このファイルを上書きしないよう、今回はメニューを保存しません。" + std::u16string(kCrLf) +
               std::u16string(kBuiltFromTheMenuFile);
    } else if (file.damaged) {
        // What the copy's lines held may list entries this reading did not: the menu file
        // decides for the rest of this run too.
        state.registrationOutOfStep = true;
        fs::path copy;
        const std::error_code aside = registry::SetDamagedUserFileAside(&copy);
        text = DamagedFileText(path, copy, aside) + std::u16string(kCrLf) + std::u16string(kBuiltFromTheMenuFile);
    } else if (file.missing) {
        if (Menus.empty()) return;  // nothing to list: a first start
        text = u"ファイル " + path + u" がありません。" + std::u16string(kCrLf) +
               std::u16string(kBuiltFromTheMenuFile) + std::u16string(kRegisteredAgain);
    } else {
        // Out of step with the menu file since a start that found a save's files lost.
        if (state.toldOutOfStep) return;
        text =
            u"前回のメニューの保存で失われたファイルがあり、右クリックメニューの登録がメニューファイルと合っていません"
            u"。" +
            std::u16string(kCrLf) + std::u16string(kBuiltFromTheMenuFile) + std::u16string(kRegisteredAgain);
    }
    state.toldOutOfStep = true;
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

void ResetMenuSaveState() { State() = SaveState{}; }

}  // namespace kb
