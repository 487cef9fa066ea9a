#include "engine/MenuSave.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "engine/MenuRegistration.h"
#include "engine/MenuSession.h"
#include "engine/Program.h"
#include "engine/ReplacedLink.h"
#include "engine/SaveOnDisk.h"
#include "engine/Script.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/FileCommit.h"
#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"
#include "platform/SafeFile.h"

namespace kb {
namespace fs = std::filesystem;

namespace {

// What a save that wrote nothing of its own says the disk holds: an earlier save's journal, until
// this save has finished it or set it aside, may have put some of its files in place already,
// the menu file among them.
enum class Unsaved { OldMenuStays, EarlierSaveUnfinished, AsTheEarlierSaveLeftIt };

// When the rest of a save whose journal stays is done, and what right-clicks do until then
// (RegistrationOutOfStep: none runs while the journal may change the browser's menu).
std::u16string RestToFinishText() {
    std::u16string text = u"残りは、次にメニューを保存するときか、次回の起動時に終えます。";
    if (RegistrationOutOfStep() == OutOfStep::SaveUnfinished)
        text += u"それまで、右クリックメニューの項目は実行されません。";
    return text;
}

std::u16string NotSavedText(Unsaved unsaved) {
    switch (unsaved) {
        case Unsaved::OldMenuStays: break;
        case Unsaved::EarlierSaveUnfinished:
            return u"メニューは保存されていません。前回のメニューの保存は最後まで終わっていません。" +
                   RestToFinishText();
        case Unsaved::AsTheEarlierSaveLeftIt:
            return u"メニューは保存されていません。"
                   u"メニューファイルと右クリックメニューの登録は、前回の保存が残したままです。";
    }
    return u"メニューは保存されていません。前のメニューと右クリックメニューの登録はそのまま残っています。";
}
// What the mark of a registration out of step says to a person who finds it.
constexpr std::string_view kOutOfStepText =
    "The right-click registration may not match the menu file; the next save writes it again.\r\n";

// What the save alone keeps between its calls; what it shares with the load is the session's.
struct SaveState {
    bool lastSaveFailed = false;
};

SaveState& State() {
    static SaveState state;
    return state;
}

// A save that cannot be carried out this run: why, said at the start.
void ShowSaveRefused(const std::u16string& refusal) {
    MsgBox(refusal + std::u16string(kCrLf) + u"メニューファイルと右クリックメニューの登録は変更していません。",
           MsgButtons::OK, MsgIcon::Critical);
}

// `unsaved`: what the disk holds unless the failure is of this save's commit, once it took
// effect.
void ShowSaveFailure(const CommitFailure& failure, Unsaved unsaved) {
    std::u16string text = u"#System Error for Write " + folders::FromPath(failure.file) + u"!(" +
                          NumberToText(failure.error.value()) + u")" + std::u16string(kCrLf) + Reason(failure.error) +
                          std::u16string(kCrLf) + std::u16string(kCrLf);
    // An earlier save's journal that cannot be finished fails this save before it writes
    // anything, committed as that journal is.
    if (failure.committed && unsaved != Unsaved::EarlierSaveUnfinished)
        text += u"メニューの保存を最後まで終えられませんでした。" + RestToFinishText();
    else
        text += NotSavedText(unsaved);
    MsgBox(text + InTheWayText(failure.file, failure.error), MsgButtons::OK, MsgIcon::Critical);
}

// The names of the files a save or the window's settings rewrite, whose temporary files a
// killed program may leave in each folder.
bool OwnDataFile(std::string_view name) {
    for (std::string_view own :
         {"Menu.INI", "MenuLauncher.INI", "SYSTEM.INI", "SearchHistory.TXT", "MenuSave.journal", "MenuSave.link"})
        if (name == own || name == SetAsideRecordOf(fs::path(own)).native()) return true;
    return name == kOutOfStepMarker || IsCopyAsideName(name, "Menu.INI") || IsCopyAsideName(name, "MenuLauncher.INI");
}
// The registry file and its copies aside, which a rewrite may leave temporary files of.
bool RegistryFileOrItsCopy(std::string_view name) {
    return name == RegistryFileName() || IsCopyAsideName(name, RegistryFileName());
}

// A save into another menu file (a developer's spare one) may change that file too. Its
// journal is no journal of the user's menu: cut short, the next start sets it aside.
CommitScope SaveScopeInto(const fs::path& menuFile) {
    CommitScope scope = SaveScope();
    if (menuFile.parent_path() == folders::ToPath(DataFolder) && OwnMenuFile(menuFile.filename().native()))
        return scope;
    scope.folders.push_back(
        {menuFile.parent_path(), {}, [name = menuFile.filename().native()](std::string_view n) { return n == name; }});
    ++scope.maxFiles;
    return scope;
}

// Where the link standing at `file` leads; none when no link stands there.
std::optional<fs::path> LinkTarget(const fs::path& file) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(file, error))) return std::nullopt;
    const fs::path target = fs::read_symlink(file, error);
    if (error) return fs::path();
    return (target.is_absolute() ? target : file.parent_path() / target).lexically_normal();
}

// Lets the record of a link at the menu file go, with the link's replacement on the disk too.
std::optional<CommitFailure> ForgetTheLink(const ReplacedLink& link) {
    const fs::path record = ReplacedLinkRecord();
    if (auto error = RemoveFile(record)) return CommitFailure{record, error};
    for (const fs::path& folder : std::set<fs::path>{link.menuFile.parent_path(), record.parent_path()})
        if (auto error = SyncFolder(folder)) return CommitFailure{folder, error};
    return std::nullopt;
}

// Tells that the link at the menu file has given way (ReplaceTheLink): the file in its place
// holds what the link led to, or nothing stands there when it led nowhere. The record of the
// link goes only once the box is answered, so that a save or start ended while it is up leaves
// it to the next.
std::optional<CommitFailure> TellTheLinkReplaced(const ReplacedLink& link) {
    const std::u16string named = link.target.empty() ? std::u16string(u"別のファイル") : folders::FromPath(link.target);
    std::u16string text =
        u"メニューファイル " + folders::FromPath(link.menuFile) + u" は、" + named + u" へのリンクでした";
    if (link.ledNowhere)
        text += u"が、" + named + u" はありません。保存はリンク先に書き込まないため、リンクを削除しました。";
    else
        text += u"。保存はリンク先に書き込まないため、リンクを、リンク先と同じ内容のファイルに置き換えました。" +
                std::u16string(kCrLf) + named + u" には、前のメニューがそのまま残っています。";
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
    return ForgetTheLink(link);
}

// A save puts its files in place by renaming, which replaces a link and never writes through
// it. A link at the menu file gives way first, in a step of its own before the commit: to a
// plain file holding what the link led to, or to nothing when it led nowhere, so that the
// menu the program reads does not change; the box says so at once. Where the link led goes
// on the disk before it gives way, so that whatever ends the save before the box is
// answered, the next start or save tells it (TellTheLinkStillUntold). However the save then
// ends, the file the link led to keeps the menu before the save.
std::optional<CommitFailure> ReplaceTheLink(const fs::path& menuFile) {
    const std::optional<fs::path> target = LinkTarget(menuFile);
    if (!target) return std::nullopt;
    const FileBytes led = ReadPlainFile(menuFile);
    const ReplacedLink link{menuFile, *target, led.error == ENOENT};
    if (led.error != 0 && !link.ledNowhere)
        return CommitFailure{menuFile, std::error_code(led.error, std::generic_category())};
    if (auto error = WriteReplacedLink(link)) return CommitFailure{ReplacedLinkRecord(), error};
    if (link.ledNowhere) {
        if (auto error = RemoveFile(menuFile)) return CommitFailure{menuFile, error};
    } else {
        fs::path temporary;
        if (auto error = WriteTemporaryFor(menuFile, led.bytes, 0600, temporary)) return CommitFailure{menuFile, error};
        if (auto error = RenameFile(temporary, menuFile)) {
            RemoveFile(temporary);
            return CommitFailure{menuFile, error};
        }
    }
    return TellTheLinkReplaced(link);
}

std::u16string Listed(const std::vector<fs::path>& files) {
    std::u16string text;
    for (const fs::path& file : files) text += std::u16string(kCrLf) + folders::FromPath(file);
    return text;
}

}  // namespace

bool LastSaveFailed() { return State().lastSaveFailed; }

namespace {

// Who finds a save's journal: the editor's start tells what it did in a box; a save tells a
// failure in its own box, and what it sets aside in a box before it. A right-click request
// never touches one (SaveOnDisk.h says what it tells the request).
enum class Finder { EditorStart, Save };

std::u16string NotFinishedText(const fs::path& file, const std::error_code& error) {
    return u"前回のメニューの保存を最後まで終えられませんでした。" + std::u16string(kCrLf) + folders::FromPath(file) +
           u" (" + Reason(error) + u")" + InTheWayText(file, error);
}

// What is wrong with a journal, or a record, that no save wrote, in words (`error`: the
// damage's): the error alone says little of a record (EILSEQ's text speaks of multibyte
// characters).
std::u16string WhatIsWrongWith(RecordFault fault, const std::error_code& error) {
    using Fault = RecordFault;
    switch (fault) {
        case Fault::NotTheUsersAlone: return u"ほかのユーザーのファイルか、ほかのユーザーも書き換えられるファイルです";
        case Fault::Unreadable:
            if (error == std::errc::too_many_symbolic_link_levels) return u"ファイルではなくリンクです";
            if (error == std::errc::is_a_directory) return u"ファイルではなくフォルダです";
            if (error == std::errc::invalid_argument) return u"普通のファイルではありません";
            if (error == std::errc::file_too_large) return u"保存の記録としては大きすぎます";
            return u"読み込めません: " + Reason(error);
        case Fault::NotARecord: return u"途中で切れているか、壊れているか、保存の記録ではない内容です";
        case Fault::NamesNoFileInTheWay: return u"保存を止めたファイルとその理由が書かれていません";
        case Fault::NamesTooManyFiles: return u"保存で変わるファイルの数より多くのファイルを挙げています";
        case Fault::NamesAnotherFile:
            return u"メニューの保存で変わるファイル (とその一時ファイルやコピー) 以外のものを挙げています";
        case Fault::NamesAFileTwice: return u"同じファイルを二度挙げています";
        case Fault::FolderNotReached:
            if (error == std::errc::too_many_symbolic_link_levels)
                return u"挙げているファイルのフォルダがリンクの先にあります";
            if (error == std::errc::not_a_directory) return u"挙げているファイルのフォルダがフォルダではありません";
            return u"挙げているファイルのフォルダを確かめられません: " + Reason(error);
        case Fault::LeavesOutWaitingContent:
            return u"保存の記録 " + folders::FromPath(SaveJournal()) +
                   u" がまだ待っている新しい内容を、残すものに挙げていません";
    }
    return Reason(error);
}

// A journal, or the record of a set-aside, that no save wrote: set aside untouched. `why` says
// what is wrong with it.
void TellUntrusted(const fs::path& file, const std::u16string& why, const SetAsideOutcome& aside) {
    std::u16string text = u"ファイル " + folders::FromPath(file) + u" はメニューの保存の記録として使えないため (" +
                          why + u")、何も行いませんでした。";
    if (aside.failure)
        text += u"このファイルはそのまま残っています。(" + Reason(aside.failure->error) + u")";
    else if (aside.copy.empty())
        text += u"元のファイルを残す名前が空いていないため、削除しました。";
    else
        text += KeptAsideText(aside.copy);
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// Where a set-aside kept the new content: the menu file's copy first, the scripts in one
// line, then any other file's and the journal's.
std::u16string KeptText(const SetAsideOutcome& aside) {
    const fs::path data = folders::ToPath(DataFolder);
    const fs::path scriptFolder = data / "Script";
    std::u16string menu, others;
    std::vector<fs::path> scripts;
    for (const KeptContent& kept : aside.kept) {
        const fs::path folder = kept.file.parent_path();
        if (folder == data && OwnMenuFile(kept.file.filename().native()))
            menu += std::u16string(kCrLf) + u"新しいメニューは " + folders::FromPath(kept.copy) + u" に残しました。";
        else if (folder == scriptFolder)
            scripts.push_back(kept.copy);
        else
            others += std::u16string(kCrLf) + folders::FromPath(kept.file) + u" の新しい内容は " +
                      folders::FromPath(kept.copy) + u" に残しました。";
    }
    std::u16string text = menu;
    if (scripts.size() == 1)
        text +=
            std::u16string(kCrLf) + u"新しいスクリプトは " + folders::FromPath(scripts.front()) + u" に残しました。";
    else if (!scripts.empty())
        text += std::u16string(kCrLf) + u"新しいスクリプト " + NumberToText(static_cast<double>(scripts.size())) +
                u" 個は、フォルダ " + folders::FromPath(scriptFolder) + u" に " +
                folders::FromPath(scripts.front().filename()) + u" などの名前で残しました。";
    text += others;
    const fs::path journal = SaveJournal();
    if (aside.failure && aside.failure->file != journal && aside.failure->file != SetAsideRecordOf(journal))
        text += std::u16string(kCrLf) + CopyAsideFailedText(aside.failure->file, aside.failure->error);
    else if (aside.failure)
        text += std::u16string(kCrLf) + folders::FromPath(aside.failure->file) + u" (" + Reason(aside.failure->error) +
                u")";
    else if (!aside.copy.empty())
        text += std::u16string(kCrLf) + u"保存の記録 " + folders::FromPath(journal) + u" は " +
                folders::FromPath(aside.copy) + u" に残しました。";
    return text;
}

// Tells what a set-aside kept and, once told, lets its record go. Its files stay as they
// stand: the menu file decides until a save has written everything again.
std::optional<CommitFailure> TellSetAside(const SetAsideOutcome& aside) {
    std::u16string text = NotFinishedText(aside.why.file, aside.why.error) + KeptText(aside);
    if (Occupied(OutOfStepMarker())) {
        text += MenuFileDecidesText();
        Session().toldOutOfStep = true;
    }
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
    if (aside.failure) return aside.failure;
    return ForgetSetAside(SaveJournal());
}

// The mark of a registration out of step, on the disk.
std::optional<CommitFailure> PutOutOfStepMark() {
    Session().registrationOutOfStep = true;
    const fs::path mark = OutOfStepMarker();
    if (auto error = WriteFileAtomically(mark, kOutOfStepText, 0600, Flush::ToDiskWithItsName))
        return CommitFailure{mark, error, true};
    return std::nullopt;
}

// A journal that stays for the next start, as `failure` keeps it: the editor's start tells
// so in a box of its own (a save tells the failure in its own). While it is still to put this
// mode's menu file in place, the menu the editor loads now is not the newest one: no save of
// this run writes over it.
CommitFailure StaysForTheNextStart(Finder finder, const CommitFailure& failure, bool browsersMenu) {
    if (finder != Finder::EditorStart) return failure;
    MenuSession& state = Session();
    std::u16string text = NotFinishedText(failure.file, failure.error);
    if (browsersMenu) text += MenuFileDecidesText();
    if (InterruptedCommit::Read(SaveJournal(), SaveScope()).Pending(folders::ToPath(MenuFileName()))) {
        state.refusal = u"前回のメニューの保存を最後まで終えていないため、今回はメニューを保存しません。";
        text += std::u16string(kCrLf) + state.refusal + u"次回の起動時に、前回の保存を終えます。";
    }
    MsgBox(text, MsgButtons::OK, MsgIcon::Critical);
    state.toldOutOfStep = state.toldOutOfStep || browsersMenu;
    return failure;
}

// A link at the menu file that a save replaced, whose box was not answered before that save
// (or a start after it) ended: told now. One that still stands was never replaced: its record
// goes untold, and the save that replaces it tells. A record no save wrote is set aside
// untouched.
std::optional<CommitFailure> TellTheLinkStillUntold() {
    const ReplacedLinkFound found = ReadReplacedLink();
    if (!found.found) return std::nullopt;
    if (found.damage) {
        const fs::path record = ReplacedLinkRecord();
        SetAsideOutcome aside = MoveAsideOrRemove(record);
        aside.why = *found.damage;
        TellUntrusted(record, WhatIsWrongWith(found.fault, found.damage->error), aside);
        return aside.failure;
    }
    if (LinkTarget(found.link.menuFile)) return ForgetTheLink(found.link);
    return TellTheLinkReplaced(found.link);
}

// Completes the record of a set-aside that was cut short or not told yet, before anything
// else of a save is done, and names every copy it made; a record no save wrote is set aside
// untouched.
std::optional<CommitFailure> FinishSetAside(Finder finder) {
    const fs::path journal = SaveJournal();
    const SetAsideRecord record = SetAsideRecord::Read(journal, SaveScope());
    if (!record.Found()) return std::nullopt;
    if (record.Damage()) {
        const SetAsideOutcome aside = record.MoveAsideUntouched();
        TellUntrusted(SetAsideRecordOf(journal), WhatIsWrongWith(*record.WhatIsWrong(), record.Damage()->error), aside);
        return aside.failure;
    }
    if (ChangesTheBrowsersMenu(record.Files()))
        if (auto failure = PutOutOfStepMark()) return StaysForTheNextStart(finder, *failure, true);
    return TellSetAside(record.Complete());
}

// Carries out the journal of an interrupted save as far as it can be, and gives what keeps
// it in place, if anything does.
//
// A journal no save wrote is set aside untouched. Before any step of a journal that changes
// the browser's menu, the mark of a registration out of step goes on the disk: until its
// journal is finished whole with no file lost, the menu file and the registration may each
// be of another save, and the menu file must decide which entries there are at every start,
// however this one ends. The journal itself never removes that mark (it may have been
// written after the journal was); finished whole, it takes the mark away as its own save
// meant to, or as it was put there only for the finish. A journal that may have run but
// cannot be carried out is set aside with the content that waited for its files, each copy
// named (SetAsideRecord: whatever cuts that short, the next start names them).
std::optional<CommitFailure> FinishJournal(Finder finder) {
    // The link gave way before the journal was written: told first. A start goes on to the
    // journal whatever becomes of its record; a save fails as at a step of its own.
    if (auto failure = TellTheLinkStillUntold(); failure && finder == Finder::Save) return failure;
    if (auto failure = FinishSetAside(finder)) return failure;
    MenuSession& state = Session();
    const fs::path journal = SaveJournal();
    const InterruptedCommit pending = InterruptedCommit::Read(journal, SaveScope());
    if (!pending.Found()) return std::nullopt;
    if (pending.Damage() && !pending.MayHaveRun()) {
        const SetAsideOutcome aside = pending.MoveAsideKeepingWaitingContent();
        TellUntrusted(journal,
                      pending.WhatIsWrong() ? WhatIsWrongWith(*pending.WhatIsWrong(), pending.Damage()->error)
                                            : Reason(pending.Damage()->error),
                      aside);
        return aside.failure;
    }
    const std::vector<fs::path> lost = pending.Lost();

    const fs::path mark = OutOfStepMarker();
    const bool browsersMenu = ChangesTheBrowsersMenu(pending.Files());
    const bool markedBefore = Occupied(mark);
    // Nothing of the journal is carried out without the mark on the disk.
    if (browsersMenu)
        if (auto failure = PutOutOfStepMark()) return StaysForTheNextStart(finder, *failure, browsersMenu);
    // Some of its steps may have been carried out: the files stay as they stand.
    if (pending.Damage()) return TellSetAside(pending.MoveAsideKeepingWaitingContent());
    if (auto failure = pending.Finish({mark})) return StaysForTheNextStart(finder, *failure, browsersMenu);
    const auto& files = pending.Files();
    if (browsersMenu && lost.empty() && (!markedBefore || std::find(files.begin(), files.end(), mark) != files.end())) {
        if (!RemoveFile(mark) && !SyncFolder(mark.parent_path())) state.registrationOutOfStep = false;
    }
    if (finder == Finder::EditorStart && !lost.empty()) {
        std::u16string text = u"前回のメニューの保存を終えるとき、次のファイルが失われていました。" + Listed(lost);
        if (browsersMenu) {
            text += MenuFileDecidesText();
            state.toldOutOfStep = true;
        }
        MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
    }
    return std::nullopt;
}

}  // namespace

bool SaveMenus(const std::u16string& fileName) {
    const std::u16string file = fileName.empty() ? MenuFileName() : fileName;
    SaveState& state = State();
    MenuSession& session = Session();
    if (!session.refusal.empty()) {
        ShowSaveRefused(session.refusal);
        state.lastSaveFailed = true;
        return false;
    }
    if (!LauncherMode) {
        const registry::UserFileState registryFile = registry::UserFile();
        if (registryFile.readError != 0) {
            ShowSaveRefused(UnreadableRefusal(folders::FromPath(registryFile.file)));
            state.lastSaveFailed = true;
            return false;
        }
    }
    if (TellValueTheMenuFileCannotHold()) {
        state.lastSaveFailed = true;
        return false;
    }
    // The menu file's text, made once: its size decides whether a load could read it back.
    std::string menuText = Menus.empty() ? std::string() : MenuFileText();
    if (TellMenuFileTooLarge(menuText.size())) {
        state.lastSaveFailed = true;
        return false;
    }
    Unsaved unsaved = SaveNotFinishedOnDisk() ? Unsaved::EarlierSaveUnfinished : Unsaved::OldMenuStays;
    // A save that changes nothing: the box says why, then that nothing was saved.
    auto refused = [&state, &unsaved](const std::u16string& why, MsgIcon icon = MsgIcon::Critical) {
        MsgBox(why + std::u16string(kCrLf) + std::u16string(kCrLf) + NotSavedText(unsaved), MsgButtons::OK, icon);
        state.lastSaveFailed = true;
        return false;
    };
    auto failed = [&state, &unsaved](const CommitFailure& failure) {
        ShowSaveFailure(failure, unsaved);
        state.lastSaveFailed = true;
        return false;
    };
    if (RegistersBeyondTheLimit())
        return refused(u"メニューの項目が " + NumberToText(static_cast<double>(Menus.size())) +
                           u" 個あります。右クリックメニューの項目は、全てを合計して" + NumberToText(kTotalMenuLimit) +
                           u"個までしか保存できません。項目を減らしてから、もう一度保存してください。",
                       MsgIcon::Exclamation);
    // A journal of this run's failed save, carried out or set aside first as a start would
    // (its commit would otherwise remove the mark of a registration out of step with it).
    if (auto failure = FinishJournal(Finder::Save)) return failed(*failure);
    if (unsaved == Unsaved::EarlierSaveUnfinished) unsaved = Unsaved::AsTheEarlierSaveLeftIt;

    // The registry's changes stay in memory until the commit puts its file in place with
    // the menu file and the scripts.
    registry::Batch batch;
    FileCommit commit(SaveJournal(), SaveScopeInto(folders::ToPath(file)));
    // The program's own folder for the scripts, made at the start, may have gone since.
    const fs::path scripts = folders::ToPath(DataFolder + u"/Script");
    if (!LauncherMode && !Menus.empty())
        if (auto error = folders::CreatePrivateFolders(scripts)) return failed({scripts, error});
    if (Menus.empty())
        commit.Remove(folders::ToPath(file));
    else
        commit.Replace(folders::ToPath(file), std::move(menuText));
    const StringArray unregistered = RegisterMenus(commit);
    // The registration is written again with the menu file: in step from the commit on.
    const bool registersTheMenuFile = !LauncherMode && file == MenuFileName();
    if (registersTheMenuFile) commit.Remove(OutOfStepMarker());
    // Once the save registers the menu file, the registry file is on the disk even when it
    // lists nothing (every entry's name refused): the next start then drops what it does not
    // list, as the box below says, instead of finding no file and keeping them.
    if (batch.Changed() || (registersTheMenuFile && registry::UserFile().missing)) {
        const fs::path registryFile = registry::RegistryFile(registry::Root::CurrentUser);
        if (auto error = folders::CreatePrivateFolders(registryFile.parent_path()))
            return failed({registryFile.parent_path(), error});
        if (auto error = registry::SetDamagedUserFileAside()) return refused(CopyAsideFailedText(registryFile, error));
        for (registry::FileContent& content : batch.Files()) commit.Replace(content.file, std::move(content.bytes));
    }
    if (auto failure = ReplaceTheLink(folders::ToPath(file))) return failed(*failure);
    if (auto failure = commit.Commit()) return failed(*failure);
    batch.Written();
    state.lastSaveFailed = false;
    if (registersTheMenuFile) session.registrationOutOfStep = false;
    if (!LauncherMode && !Menus.empty()) RemoveOtherPagesOfTheScriptFolder();
    if (unregistered.HasElements())
        MsgBox(UnregisteredMenusMessage(unregistered), MsgButtons::OK, MsgIcon::Exclamation);
    return true;
}

void FinishInterruptedSave() {
    FinishJournal(Finder::EditorStart);
    // The temporary files a journal or the record of its set-aside names wait for them,
    // whatever they are; so may those a copy of either kept aside names.
    if (SaveNotFinishedOnDisk()) return;
    const std::optional<std::set<fs::path>> named = TemporariesNamedBy(SaveJournal());
    if (!named) return;
    auto keep = [&named](const fs::path& temporary) { return named->count(temporary) > 0; };
    // As a save, the sweep never goes through a link below the folders the user keeps.
    const fs::path data = folders::ToPath(DataFolder);
    RemoveStaleTemporaries({data, {}, OwnDataFile, keep});
    RemoveStaleTemporaries({data, "Script", IsMenuScriptName, keep});
    RemoveStaleTemporaries(
        {registry::RegistryFile(registry::Root::CurrentUser).parent_path(), {}, RegistryFileOrItsCopy, keep});
}

void ResetMenuSaveState() {
    State() = SaveState{};
    ResetMenuSession();
}

}  // namespace kb
