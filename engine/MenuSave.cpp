#include "engine/MenuSave.h"

#include <optional>
#include <sys/stat.h>

#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "engine/MenuRegistration.h"
#include "engine/Program.h"
#include "engine/Script.h"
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

struct SaveState {
    std::optional<FolderLock> editorLock;
    // The file the full load could not read, with the reason: no save writes over it.
    std::u16string unreadableFile;
    bool lastSaveFailed = false;
    // Finishing the last save found files of it lost: the registration may not match the
    // menu file, which then alone says which entries there are until the next save.
    bool registrationOutOfStep = false;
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

// The box's first line for a file with parts the program could not read, copied aside
// (or not, with the reason).
std::u16string DamagedFileText(const std::u16string& file, const std::error_code& asideError) {
    std::u16string text = u"ファイル " + file + u" に読めない部分があります。";
    if (!asideError) text += u"元のファイルを " + file + u".damaged に残しました。";
    return text;
}

// The names of the files a save or the window's settings rewrite, whose temporary files a
// killed program may leave in each folder.
bool OwnDataFile(std::string_view name) {
    for (std::string_view own : {"Menu.INI", "MenuLauncher.INI", "SYSTEM.INI", "SearchHistory.TXT", "MenuSave.journal",
                                 "Menu.INI.damaged", "MenuLauncher.INI.damaged"})
        if (name == own) return true;
    return false;
}
bool OwnMenuFile(std::string_view name) { return name == "Menu.INI" || name == "MenuLauncher.INI"; }
bool OwnRegistryFile(std::string_view name) {
    return name == registry::RegistryFile(registry::Root::CurrentUser).filename().native() ||
           name == registry::RegistryFile(registry::Root::CurrentUser).filename().native() + ".damaged";
}

// The files a save may change, and so all a journal found at a start may name: the menu
// file of either mode, the scripts, the registry file and its copy aside, each in its own
// folder.
CommitScope SaveScope() {
    const fs::path data = folders::ToPath(DataFolder);
    return CommitScope{{{data, {}, OwnMenuFile},
                        {data, "Script", IsMenuScriptName},
                        {registry::RegistryFile(registry::Root::CurrentUser).parent_path(), {}, OwnRegistryFile}},
                       2 + kTotalMenuLimit + 2};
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
    if (batch.Changed()) {
        const fs::path folder = registry::RegistryFile(registry::Root::CurrentUser).parent_path();
        if (auto error = folders::CreatePrivateFolders(folder)) return failed({folder, error});
        for (registry::FileContent& content : batch.Files()) commit.Replace(content.file, std::move(content.bytes));
    }
    if (auto failure = commit.Commit()) return failed(*failure);
    batch.Written();
    state.lastSaveFailed = false;
    state.registrationOutOfStep = false;
    if (!LauncherMode && !Menus.empty()) RemoveOtherPagesOfTheScriptFolder();
    if (unregistered.HasElements())
        MsgBox(UnregisteredMenusMessage(unregistered), MsgButtons::OK, MsgIcon::Exclamation);
    return true;
}

void FinishInterruptedSave() {
    const fs::path journal = folders::ToPath(SaveJournalFile());
    const InterruptedCommit pending = InterruptedCommit::Read(journal, SaveScope());
    if (pending.Damage()) {
        const std::optional<CommitFailure> aside = pending.SetAside();
        std::u16string text = u"ファイル " + folders::FromPath(journal) +
                              u" はメニューの保存の記録として使えないため (" + Reason(pending.Damage()->error) +
                              u")、何も行いませんでした。";
        text += aside ? u"(" + Reason(aside->error) + u")"
                      : u"元のファイルを " + folders::FromPath(journal) + u".damaged に残しました。";
        MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
    } else if (pending.Found()) {
        const std::vector<fs::path> lost = pending.Lost();
        if (auto failure = pending.Finish()) {
            MsgBox(u"前回のメニューの保存を最後まで終えられませんでした。" + std::u16string(kCrLf) +
                       folders::FromPath(failure->file) + u" (" + Reason(failure->error) + u")",
                   MsgButtons::OK, MsgIcon::Critical);
        } else if (!lost.empty()) {
            State().registrationOutOfStep = !LauncherMode;
            std::u16string text = u"前回のメニューの保存を終えるとき、次のファイルが失われていました。" + Listed(lost);
            if (!LauncherMode)
                text += std::u16string(kCrLf) + u"右クリックメニューの項目は、メニューファイルから組み立てました。" +
                        u"次の保存で、右クリックメニューの登録とスクリプトを書き直します。";
            MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
        }
    }
    const fs::path data = folders::ToPath(DataFolder);
    RemoveStaleTemporaries(data, OwnDataFile);
    RemoveStaleTemporaries(data / "Script", IsMenuScriptName);
    RemoveStaleTemporaries(registry::RegistryFile(registry::Root::CurrentUser).parent_path(), OwnRegistryFile);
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

void TellMenuFileProblem(const std::u16string& menuFile) {
    // Entries read: the file was read whole.
    if (!Menus.empty()) return;
    const fs::path file = folders::ToPath(menuFile);
    const FileBytes read = ReadPlainFile(file);
    if (read.error == ENOENT || (read.error == 0 && ShowsNoEntry(read.bytes))) return;
    std::u16string text;
    if (read.error == 0) {
        // Something the reader could not take: the menu loads empty, and its save may
        // replace the file once a copy of it is kept.
        const std::error_code aside = WriteFileAtomically(DamagedCopyOf(file), read.bytes);
        text = DamagedFileText(menuFile, aside);
        if (!aside) {
            MsgBox(text + std::u16string(kCrLf) + u"メニューは空として読み込みました。", MsgButtons::OK,
                   MsgIcon::Exclamation);
            return;
        }
        text += std::u16string(kCrLf) + u"(" + menuFile + u".damaged: " + Reason(aside) + u")";
    } else {
        text = u"ファイル " + menuFile + u" を読み込めません。(" + Reason(read.error) + u")";
    }
    State().unreadableFile = menuFile;
    MsgBox(text + std::u16string(kCrLf) +
               u"このファイルと右クリックメニューの登録を上書きしないよう、今回はメニューを保存しません。",
           MsgButtons::OK, MsgIcon::Critical);
}

bool RegistryCanListEntries() {
    const registry::UserFileState file = registry::UserFile();
    return file.readError == 0 && !file.damaged && !State().registrationOutOfStep;
}

void TellRegistryProblem() {
    const registry::UserFileState file = registry::UserFile();
    const std::u16string path = folders::FromPath(file.file);
    std::u16string text;
    if (file.readError != 0) {
        State().unreadableFile = path;
        text = u"ファイル " + path + u" を読み込めません。(" + Reason(file.readError) + u")" + std::u16string(kCrLf) +
               u"このファイルを上書きしないよう、今回はメニューを保存しません。";
    } else if (file.damaged) {
        text = DamagedFileText(path, registry::SetDamagedUserFileAside());
    } else {
        return;  // out of step with the menu file: told when the last save was finished
    }
    text += std::u16string(kCrLf) + u"右クリックメニューの項目は、メニューファイルから組み立てました。";
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

void ResetMenuSaveState() { State() = SaveState{}; }

}  // namespace kb
