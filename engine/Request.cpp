#include "engine/Request.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/ContextMenu.h"
#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "engine/MenuSession.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/RequestRefusal.h"
#include "engine/SaveOnDisk.h"
#include "engine/UrlProcess.h"
#include "engine/Utilities.h"
#include "foundation/Common.h"
#include "foundation/FileNumbers.h"
#include "foundation/Launch.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "foundation/TextCase.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Prompt.h"

namespace kb {

namespace {

// "Temp_" + four digits + ".Txt": request `menuIndex`'s hand-over file in the hand-over
// folder.
std::filesystem::path HandOverFileLeaf(int16_t menuIndex) {
    return "Temp_" + ToUtf8(PadLeftFixed(menuIndex, u"0", 4)) + ".Txt";
}

bool HasLink() { return !ArgLink.empty() && ArgLink != u"undefined"; }

// The window title each of the maker's browsers shows, by its code.
const char16_t* BrowserTitlePattern(const std::u16string& code) {
    if (code == u"Glintvoyage") return u"GLINT VOYAGE [[]Japan[]] *";
    if (code == u"Parcelwren") return u"PARCEL WREN [[]Japan[]] *";
    if (code == u"Bidlantern") return u"BID LANTERN [[]Japan[]] *";
    if (code == u"Sorrelgate") return u"ソレルゲート[[]Sorrelgate[]] Ver.*";
    return nullptr;
}

// Where the one argument made from the page value begins: from the last blank before the
// page value (at `valueAt`) on; npos when the address holds no page value.
size_t PageArgumentStart(const std::u16string& address, size_t valueAt) {
    if (valueAt >= address.size()) return std::u16string::npos;
    const size_t blank = valueAt == 0 ? std::u16string::npos : address.find_last_of(u' ', valueAt - 1);
    return blank == std::u16string::npos ? 0 : blank + 1;
}

bool IsProgram(const std::u16string& program, const std::u16string& file) {
    if (WildcardMatch(LowerCase(program), u"*.exe*")) return true;
    return process::IsProgramFile(folders::ToPath(file));
}

// The hand-over file holds one line, whatever the entry's encoding: line breaks and tabs
// go, as a browser drops them from an address (a selection across lines still opens as
// the address it shows), and other control characters (a NUL) are written
// percent-encoded.
std::u16string OneLine(const std::u16string& address) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string line;
    line.reserve(address.size());
    for (char16_t c : address) {
        if (c == u'\r' || c == u'\n' || c == u'\t') continue;
        if (c < 0x20 || c == 0x7F) {
            line += u'%';
            line += kHex[c >> 4];
            line += kHex[c & 0xF];
        } else {
            line += c;
        }
    }
    return line;
}

// Why the hand-over folder cannot be used, as the box says it.
std::u16string_view NotPrivateReason(folders::NotPrivate why) {
    switch (why) {
        case folders::NotPrivate::Missing: return u"作成できない";
        case folders::NotPrivate::NotAFolder: return u"フォルダではない";
        case folders::NotPrivate::Link: return u"リンクである";
        case folders::NotPrivate::OthersOwn: return u"他のユーザーが所有している";
        case folders::NotPrivate::OpenToOthers: return u"他のユーザーも開ける (アクセス権が 0700 ではない)";
        case folders::NotPrivate::Unreadable: break;
    }
    return u"状態を調べられない";
}

// Scripts saved by earlier builds read their hand-over file in the temporary folder of
// their day, which requests no longer write. The file an earlier request left there goes,
// so that such a script finds no address rather than an old one until the next save names
// today's folder; only from a folder that is the user's alone.
void RemoveEarlierHandOverFiles(int16_t menuIndex) {
    const std::filesystem::path name = HandOverFileLeaf(menuIndex);
    for (const std::filesystem::path& temporary : folders::EarlierTemporaryFolders()) {
        const std::filesystem::path folder = temporary / folders::ToPath(kHandOverFolderName);
        if (!folders::WhyNotPrivate(folder)) ::unlink((folder / name).c_str());
    }
}

// Removes the hand-over file `file`; where it cannot be removed (a read-only folder) it is
// emptied instead; why not, when neither could be done.
std::error_code RemoveHandOverFileAt(const std::filesystem::path& file) {
    std::error_code removed;
    std::filesystem::remove(file, removed);
    if (!removed || removed == std::errc::no_such_file_or_directory) return {};
    // The folder may forbid removing (read-only, or a read-only file system) while the file
    // is not there at all, or may itself still be emptied.
    int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? std::error_code() : removed;
    struct stat st {};
    const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return plain ? std::error_code() : removed;
}

// What kept a request's hand-over file from being readied: the hand-over folder (why it is
// not the user's alone), else the old file that could neither be removed nor emptied, else
// the new, empty one that could not be written.
struct HandOverUnready {
    std::optional<folders::NotPrivate> folder = std::nullopt;
    std::error_code removed = {};
    std::error_code written = {};
};

// Readies request `menuIndex`'s hand-over file in the hand-over folder `folder`, saying
// nothing: the file that scripts saved by earlier builds read goes, and in `folder` the old
// file goes and an empty one takes its place, only while `folder` is the user's alone. In a
// folder of the user's own that others may enter, the old file still goes, so that the
// previous address is not opened again; through a link or in another user's folder nothing
// is touched.
std::optional<HandOverUnready> ReadyEmptyHandOver(const std::filesystem::path& folder, int16_t menuIndex) {
    RemoveEarlierHandOverFiles(menuIndex);
    const std::filesystem::path file = folder / HandOverFileLeaf(menuIndex);
    if (const auto why = folders::WhyNotPrivate(folder)) {
        if (*why == folders::NotPrivate::OpenToOthers) RemoveHandOverFileAt(file);
        return HandOverUnready{.folder = why};
    }
    if (const std::error_code removed = RemoveHandOverFileAt(file)) return HandOverUnready{.removed = removed};
    // Written the way the address will be.
    if (const std::error_code written = WriteFileAtomically(file, "", 0600, Flush::No))
        return HandOverUnready{.written = written};
    return std::nullopt;
}

// Writes request `menuIndex`'s hand-over file: `line`, or nothing at all when the request
// serves nothing (a failed start, an entry it may not serve), so that the script has
// nothing to open. False when the file could not be written: a box has said so.
bool HandOver(int16_t menuIndex, const std::optional<std::u16string>& line) {
    // The file lives until the script has read it, right after this program ends: it need
    // not wait for the disk.
    const FileOpenResult handOver = OpenFileNumber(HandOverFileName(menuIndex), FileAccess::WriteTransient);
    if (handOver.number < 0) {
        ShowFileFailure(HandOverFileName(menuIndex), handOver.error);
        return false;
    }
    if (line) FilePrintLine(handOver.number, *line);
    return FileClose(handOver.number) == 0;
}

}  // namespace

std::u16string HandOverFileName(int16_t menuIndex) {
    return TempFolder + u"/" + folders::FromPath(HandOverFileLeaf(menuIndex));
}

std::error_code RemoveHandOverFile(int16_t menuIndex) {
    if (!IsPossibleMenuIndex(menuIndex)) return {};
    return RemoveHandOverFileAt(folders::ToPath(HandOverFileName(menuIndex)));
}

bool PrepareHandOver(int16_t menuIndex) {
    if (!IsPossibleMenuIndex(menuIndex)) return true;
    const std::optional<HandOverUnready> unready = ReadyEmptyHandOver(folders::ToPath(TempFolder), menuIndex);
    if (!unready) return true;
    if (unready->removed) {
        MsgBox(u"前回の受け渡しファイル " + HandOverFileName(menuIndex) + u" を削除できないため (" +
                   Reason(unready->removed) + u")、右クリックメニューの項目を実行できません。",
               MsgButtons::OK, MsgIcon::Critical);
    } else if (unready->written) {
        // What keeps it from being written (a read-only file system) is told before the
        // entry's program starts, in words.
        MsgBox(u"受け渡しファイル " + HandOverFileName(menuIndex) + u" を書き込めないため (" +
                   Reason(unready->written) + u")、右クリックメニューの項目を実行できません。",
               MsgButtons::OK, MsgIcon::Critical);
    } else {
        MsgBox(u"受け渡しファイルのフォルダ " + TempFolder + u" は、" +
                   std::u16string(NotPrivateReason(*unready->folder)) + u"ため、使えません。" + std::u16string(kCrLf) +
                   u"このフォルダは、リンクではなく、自分が所有し、自分だけが開けるフォルダ "
                   u"(アクセス権 0700) でなければなりません。",
               MsgButtons::OK, MsgIcon::Critical);
    }
    return false;
}

void EmptyHandOverBeforeStart(int16_t menuIndex) {
    if (IsPossibleMenuIndex(menuIndex)) ReadyEmptyHandOver(HandOverFolder(), menuIndex);
}

std::filesystem::path HandOverFolder() { return folders::TemporaryFolder() / folders::ToPath(kHandOverFolderName); }

bool IsPossibleMenuIndex(int32_t menuIndex) { return menuIndex >= 0 && menuIndex <= 999; }

int16_t MenuNumberOf(const std::u16string& text) {
    auto number = ParseNumber(text);
    if (!number) return -1;
    return RoundToInt16(*number).value_or(-1);
}

bool NamesNoPossibleEntry(const std::u16string& text) {
    auto number = ParseNumber(text);
    if (!number) return false;
    auto index = RoundToInt16(*number);
    if (index == -1) return false;
    return !index || !IsPossibleMenuIndex(*index);
}

void RemoveStaleHandOverTemporaries() {
    // Left by a request killed while it wrote its hand-over file or its refusal note; never
    // looked for in a folder that is not the user's alone, nor through a link below the
    // folder that holds the temporary folder (the data folder, or the root of an override).
    const std::filesystem::path folder = folders::ToPath(TempFolder);
    if (folders::WhyNotPrivate(folder)) return;
    const std::filesystem::path temporary = folder.parent_path();
    RemoveStaleTemporaries(
        {temporary.parent_path(), temporary.filename() / folder.filename(), [](std::string_view name) {
             return WildcardMatch(FromUtf8(name), u"Temp_????.Txt") || IsRefusalNoteName(name);
         }});
}

bool ChooseRequestInput(std::u16string& input) {
    if (ArgEvent == u"MenuExtTextSelect") {
        input = ArgSelection;
    } else if (ArgEvent == u"MenuExtImage" || ArgEvent == u"MenuExtAnchor") {
        input = ArgLink;
    } else if (ArgEvent != u"MenuExtUnknown") {
        input = ArgPageUrl;
    } else if (CurrentPreset.ContextPrecedence.empty()) {
        input = HasLink() ? ArgLink : !ArgSelection.empty() ? ArgSelection : ArgPageUrl;
    } else {
        for (const auto& name : SplitQuoted(CurrentPreset.ContextPrecedence, u">", false, false, false, true)) {
            if (name == u"テキスト") {
                if (!ArgSelection.empty()) return input = ArgSelection, true;
            } else if (name == u"リンク") {
                if (HasLink()) return input = ArgLink, true;
            } else if (!ArgPageUrl.empty()) {
                return input = ArgPageUrl, true;
            }
        }
        return false;
    }
    return true;
}

std::vector<std::u16string> ProgramArguments(const std::u16string& programFile, const std::u16string& address,
                                             size_t valueAt) {
    // The file itself, never cut again as a command line: a name may hold blanks and quotes.
    std::vector<std::u16string> args{programFile};
    auto addWords = [&args](std::u16string_view text) {
        for (auto& word : process::SplitCommandLine(text)) args.push_back(std::move(word));
    };
    // The preset's own words before the page value ("/url ", " -h -b ") stay arguments of
    // their own; the rest of the address, page value included, is one argument.
    const size_t rest = PageArgumentStart(address, valueAt);
    if (rest == std::u16string::npos) {
        addWords(address);  // all of it the preset's own
        return args;
    }
    addWords(std::u16string_view(address).substr(0, rest));
    args.push_back(address.substr(rest));
    return args;
}

bool StartEntryProgram(const std::u16string& program, const std::u16string& address, size_t valueAt, bool browser,
                       const std::function<void()>& reportMissing) {
    const std::u16string named = Unquote(program);
    if (!FileUtil().Existence(named)) {
        reportMissing();
        return false;
    }
    // What starts is the file just found: a relative name is taken in the working folder,
    // as the check took it, and never looked up in PATH, where another program of that name
    // may stand first.
    std::error_code cwdError;
    const std::filesystem::path found = std::filesystem::absolute(folders::ToPath(named), cwdError);
    if (cwdError) {
        reportMissing();
        return false;
    }
    const std::u16string file = folders::FromPath(found);
    const std::u16string code = CurrentPreset.ParamDefault.HasElements() ? CurrentPreset.ParamDefault[0] : u"";
    if (const char16_t* title = BrowserTitlePattern(code)) return PassUrlToBrowserApp(file, title, address);
    if (browser || IsProgram(program, file)) {
        // A page value beginning with "-" would be read as one of the program's options
        // (a browser's "--remote-debugging-port=..."); it is never passed.
        const size_t start = PageArgumentStart(address, valueAt);
        if (start != std::u16string::npos && address[start] == u'-') {
            MsgBox(u"「-」で始まる値は、" + program + u" にオプションとして読まれるため、渡せません。", MsgButtons::OK,
                   MsgIcon::Exclamation);
            return false;
        }
        return StartProgramReported(ProgramArguments(file, address, valueAt));
    }
    return LaunchApplication_by_File(windows::WindowHandle{}, file, u"", u"", true);
}

bool ServeMenuRequest(int16_t menuIndex) {
    MenuRunMode = true;
    RemoveHandOverFile(menuIndex);

    std::u16string line;
    std::u16string program;
    std::u16string address;
    const bool known = menuIndex >= 0 && static_cast<size_t>(menuIndex) < Menus.size();
    std::u16string input;
    size_t valueAt = 0;
    // An index the menu file does not hold answers with an empty line.
    const bool haveInput = known && LoadPreset(Menus[menuIndex].Group, Menus[menuIndex].Title) &&
                           ChooseRequestInput(input);
    if (haveInput) address = BuildUrlFromMenu(menuIndex, input, program, &valueAt);

    bool served = true;
    if (haveInput && !program.empty()) {
        const bool browser = Menus[menuIndex].OpenMode >= OpenMode::InternetExplorer;
        served = StartEntryProgram(program, address, valueAt, browser, [&program] {
            MsgBox(u"指定された実行ファイル " + QuotedName(program) +
                       u" は、存在しません。起動したいアプリのインストール先を確認して下さい。",
                   MsgButtons::OK, MsgIcon::Exclamation);
        });
        if (served) line = u"Fin";
    } else if (haveInput) {
        line = OneLine(address);
    }
    return HandOver(menuIndex, served ? std::optional(line) : std::nullopt) && served;
}

void HandOverNothing(int16_t menuIndex) { HandOver(menuIndex, std::nullopt); }

bool MenuMayServeRequest(int16_t menuIndex, int menuFileError) {
    if (ClickRefusedAlready(menuIndex)) {
        HandOverNothing(menuIndex);
        return false;
    }
    std::u16string why;
    // The launcher's menu has no registration.
    if (!LauncherMode) why = OutOfStepRefusal(RegistrationOutOfStep());
    if (why.empty() && menuFileError != 0)
        why = u"メニューファイル " + MenuFileName() + u" を読み込めないため (" + Reason(menuFileError) +
              u")、右クリックメニューの項目を実行できません。";
    // The number the script gives may be another entry's since a later save.
    if (why.empty()) why = EntryChangedRefusal(menuIndex);
    // Only a script of an earlier menu, or a command line typed by hand, sends a group's own
    // number: nothing is damaged, and nothing runs.
    if (why.empty() && menuIndex >= 0 && static_cast<size_t>(menuIndex) < Menus.size() &&
        Menus[menuIndex].Style == u"BAT")
        why = u"右クリックメニューの項目番号 " + NumberToText(menuIndex) + u" はバッチグループ「" +
              QuotedName(Menus[menuIndex].Text) + u"」のため、何も実行しません。";
    if (why.empty()) return true;
    TellRefusal(why, menuIndex);
    HandOverNothing(menuIndex);
    return false;
}

}  // namespace kb
