#include "engine/Request.h"

#include <filesystem>

#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "engine/Utilities.h"
#include "foundation/Common.h"
#include "foundation/FileNumbers.h"
#include "foundation/TextCase.h"
#include "foundation/WindowsAPI.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Prompt.h"

namespace kb {

namespace {

bool HasLink() { return !ArgLink.empty() && ArgLink != u"undefined"; }

// The window title each of the maker's browsers shows, by its code.
const char16_t* BrowserTitlePattern(const std::u16string& code) {
    if (code == u"Glintvoyage") return u"GLINT VOYAGE [[]Japan[]] *";
    if (code == u"Parcelwren") return u"PARCEL WREN [[]Japan[]] *";
    if (code == u"Bidlantern") return u"BID LANTERN [[]Japan[]] *";
    if (code == u"Sorrelgate") return u"ソレルゲート[[]Sorrelgate[]] Ver.*";
    return nullptr;
}

// Starts a program file with the address; a failed start is not reported, as the
// request has nobody to tell but the script.
void StartProgramWithAddress(const std::u16string& program, const std::u16string& address) {
    std::vector<std::string> argv;
    for (const auto& arg : ProgramArguments(program, address)) argv.push_back(ToUtf8(arg));
    if (argv.empty()) return;
    process::StartProgram(argv);
}

bool IsProgram(const std::u16string& program, const std::u16string& file) {
    if (WildcardMatch(LowerCase(program), u"*.exe*")) return true;
    return process::IsProgramFile(folders::ToPath(file));
}

// Starts the program the entry names; false when its file is missing (the message is
// shown then).
bool StartEntryProgram(const std::u16string& program, const std::u16string& address) {
    const std::u16string file = Unquote(program);
    if (!FileUtil().Existence(file)) {
        MsgBox(u"指定された実行ファイル " + program + u" は、存在しません。起動したいアプリのインストール先を確認して下さい。",
               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    const std::u16string code = ParamDefault.HasElements() ? ParamDefault[0] : u"";
    if (const char16_t* title = BrowserTitlePattern(code)) {
        PassUrlToBrowserApp(file, title, address);
    } else if (IsProgram(program, file)) {
        StartProgramWithAddress(program, address);
    } else {
        LaunchApplication_by_File(windows::WindowHandle{}, program, u"", u"", true);
    }
    return true;
}

}  // namespace

std::u16string HandOverFileName(int16_t menuIndex) {
    return TempFolder + u"/Temp_" + PadLeftFixed(menuIndex, u"0", 4) + u".Txt";
}

void RemoveHandOverFile(int16_t menuIndex) {
    if (menuIndex < 0) return;
    std::error_code ec;
    std::filesystem::remove(folders::ToPath(HandOverFileName(menuIndex)), ec);
}

bool ChooseRequestInput(std::u16string& input) {
    if (ArgEvent == u"MenuExtTextSelect") {
        input = ArgSelection;
    } else if (ArgEvent == u"MenuExtImage" || ArgEvent == u"MenuExtAnchor") {
        input = ArgLink;
    } else if (ArgEvent != u"MenuExtUnknown") {
        input = ArgPageUrl;
    } else if (ContextPrecedence.empty()) {
        input = HasLink() ? ArgLink : !ArgSelection.empty() ? ArgSelection : ArgPageUrl;
    } else {
        for (const auto& name : SplitQuoted(ContextPrecedence, u">", false, false, false, true)) {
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

std::vector<std::u16string> ProgramArguments(const std::u16string& program, const std::u16string& address) {
    std::vector<std::u16string> args = process::SplitCommandLine(program);
    if (address.empty()) return args;
    std::u16string rest = address;
    // The preset's own words before the page value ("/url ", "-h ") stay arguments of
    // their own; what follows them, page value included, is one argument.
    if (!UrlHeader.empty() && UrlHeader.back() == u' ' && address.starts_with(UrlHeader)) {
        for (auto& word : process::SplitCommandLine(UrlHeader)) args.push_back(std::move(word));
        rest = address.substr(UrlHeader.size());
    }
    if (!rest.empty()) args.push_back(rest);
    return args;
}

void ServeMenuRequest(int16_t menuIndex) {
    MenuRunMode = true;
    RemoveHandOverFile(menuIndex);
    LoadMenus(u"", -1);

    std::u16string line;
    std::u16string program;
    std::u16string address;
    const bool known = menuIndex >= 0 && static_cast<size_t>(menuIndex) < Menus.size();
    std::u16string input;
    // An index the menu file does not hold answers with an empty line.
    const bool haveInput = known && LoadPreset(Menus[menuIndex].Group, Menus[menuIndex].Title) &&
                           ChooseRequestInput(input);
    if (haveInput) address = BuildUrlFromMenu(menuIndex, input, program);

    int16_t file = FileUtil().OpenWrite(HandOverFileName(menuIndex), 1, true);
    if (haveInput && !program.empty()) {
        if (!StartEntryProgram(program, address)) {
            FileClose(file);
            return;
        }
        line = u"Fin";
    } else if (haveInput) {
        // The script opens the whole file as the address: a page value that brought line
        // breaks (a selection across lines, taken unencoded) must not split it into
        // lines. Browsers drop them from an address too.
        line = RemoveChars(address, u"\r\n");
    }
    FilePrintLine(file, line);
    FileClose(file);
}

}  // namespace kb
