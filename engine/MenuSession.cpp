/*
 * Keeps what the load and the saves share in one function-local static that Session() returns,
 * with the data-folder lock held beside it. TakeDataFolderForEditor takes that lock once per
 * folder and tells the user when another editor holds it. LetGoOfDataFolder and ResetMenuSession
 * drop it again. The other functions build the paths of the marker and journal in the data folder,
 * and the box texts for refusals, things in the way and copies kept aside.
 * TellWithTheMenuFileAside ties these together: it copies the menu file aside, and when no copy
 * can be made it sets the session's refusal so that no later save of this run writes.
 */
#include "engine/MenuSession.h"

#include <optional>
#include <sys/stat.h>

#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/FileCommit.h"
#include "platform/FolderLock.h"
#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/SafeFile.h"

namespace kb {
namespace fs = std::filesystem;

namespace {

// Holding the lock here lets one assignment in ResetMenuSession clear the session and empty the
// lock together.
struct SessionState {
    MenuSession shared;
    std::optional<FolderLock> editorLock;
};

SessionState& State() {
    static SessionState state;
    return state;
}

}  // namespace

const std::u16string_view kBuiltFromTheMenuFile = u"右クリックメニューの項目は、メニューファイルから組み立てました。";
const std::u16string_view kRegisteredAgain = u"次の保存で、右クリックメニューの登録とスクリプトを書き直します。";

MenuSession& Session() { return State().shared; }

bool TakeDataFolderForEditor() {
    SessionState& state = State();
    const fs::path folder = folders::ToPath(DataFolder);
    // When this folder is already held, it returns at once rather than waiting on its own lock.
    // When the folder has changed, the next line lets the old one go first.
    if (state.editorLock && state.editorLock->Folder() == folder) return true;
    state.editorLock.reset();
    folders::CreatePrivateFolders(folder);
    // A right-click request that asks whether an editor is at work holds the folder for a
    // moment (FolderLock::TakenByAnother).
    int error = 0;
    state.editorLock = FolderLock::Take(folder, std::chrono::seconds(2), error);
    // Only EWOULDBLOCK, another holder after up to two seconds of waiting, makes this false. Any
    // other error still lets the editor open, without the lock.
    if (state.editorLock || error != EWOULDBLOCK) return true;
    MsgBox(app::Title() + u" のエディタは既に開いています。" + std::u16string(kCrLf) + u"同じデータフォルダ (" +
               DataFolder + u") のメニューを二つのエディタで同時に編集することはできません。",
           MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

void LetGoOfDataFolder() { State().editorLock.reset(); }

fs::path OutOfStepMarker() { return folders::ToPath(DataFolder) / kOutOfStepMarker; }

fs::path SaveJournal() { return folders::ToPath(DataFolder) / kSaveJournal; }

// The set-aside record counts too, so a set-aside that was cut short still leaves the save
// unfinished.
bool SaveNotFinishedOnDisk() { return Occupied(SaveJournal()) || Occupied(SetAsideRecordOf(SaveJournal())); }

std::u16string UnreadableRefusal(const std::u16string& file) {
    return u"ファイル " + file + u" を読み込めなかったため、メニューを保存しません。";
}

std::u16string InTheWayText(const fs::path& file, const std::error_code& error) {
    const bool inTheWay = error == std::errc::is_a_directory || error == std::errc::not_a_directory ||
                          error == std::errc::invalid_argument || error == std::errc::directory_not_empty ||
                          error == std::errc::file_exists;
    struct stat st {};
    // Gives text only for one of the five listed errors while lstat finds something that is
    // neither a regular file nor a link. For example, a folder at the menu file with
    // is_a_directory gives the text, and a path where nothing stands gives empty.
    if (!inTheWay || ::lstat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return {};
    return std::u16string(kCrLf) + folders::FromPath(file) +
           u" には、ファイルではないもの (フォルダなど) があります。これを別の場所へ移すか削除してから、"
           u"もう一度保存してください。";
}

std::u16string CopyAsideFailedText(const fs::path& file, const std::error_code& error) {
    std::u16string text = u"ファイル " + folders::FromPath(file) + u" のコピーを残せませんでした。";
    // Per the message, file_exists means every copy name from 1 through kMostCopiesAside is taken.
    if (error == std::errc::file_exists)
        return text + std::u16string(kCrLf) + u"コピーを残す名前 (" + folders::FromPath(CopyAsideName(file, 1)) +
               u" から " + folders::FromPath(CopyAsideName(file, kMostCopiesAside)) +
               u" まで) が全て使われています。要らなくなったコピーを削除してください。";
    return text + u"(" + Reason(error) + u")" + InTheWayText(file, error);
}

std::u16string MenuFileDecidesText() {
    return std::u16string(kCrLf) + std::u16string(kBuiltFromTheMenuFile) + std::u16string(kRegisteredAgain);
}

std::u16string KeptAsideText(const fs::path& copy) {
    return u"元のファイルを " + folders::FromPath(copy) + u" に残しました。";
}

MenuFileAside KeepMenuFileAside(const std::u16string& menuFile, int readError, const std::string& bytes) {
    const fs::path file = folders::ToPath(menuFile);
    MenuFileAside aside;
    // With no file there is nothing to keep: both copy and failure stay empty.
    if (readError == ENOENT) return aside;
    // A copy that holds these very bytes already serves again (KeepCopyAside): a load that
    // both leaves parts out and drops entries names one copy in each box, however often the
    // same file is started.
    const std::error_code error =
        readError != 0 ? std::error_code(readError, std::generic_category()) : KeepCopyAside(file, bytes, aside.copy);
    if (error) aside.failure = CopyAsideFailedText(file, error);
    return aside;
}

void TellWithTheMenuFileAside(const std::u16string& menuFile, const std::string& bytes, const std::u16string& told,
                              std::u16string_view after) {
    const MenuFileAside aside = KeepMenuFileAside(menuFile, 0, bytes);
    if (aside.failure.empty()) {
        MsgBox(told + KeptAsideText(aside.copy) + (after.empty() ? u"" : std::u16string(kCrLf) + std::u16string(after)),
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The refusal is set before the box, so every later save of this run refuses whatever the user
    // answers.
    Session().refusal = aside.failure + std::u16string(kCrLf) + u"そのため、メニューを保存しません。";
    MsgBox(told + std::u16string(kCrLf) + Session().refusal, MsgButtons::OK, MsgIcon::Critical);
}

// A fresh SessionState clears the refusal and the flags and empties the optional lock.
void ResetMenuSession() { State() = SessionState{}; }

}  // namespace kb
