#include "engine/Script.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Utilities.h"
#include "foundation/Common.h"
#include "foundation/FileNumbers.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/ContentDigest.h"
#include "platform/Digits.h"
#include "platform/Folders.h"

namespace kb {
namespace {

// The program's own two presets, whose scripts open the editor with the selection.
constexpr std::u16string_view kOwnGroup = u"ターンホロウ";
constexpr std::u16string_view kSettingsTitle = u"Kestrelbayの設定をする";
constexpr std::u16string_view kLauncherTitle = u"Kestrelbayランチャで開く";

// The head every script shares: it gathers the page data from the browser. Line 1 (the
// entry's group and title) and line 3 (the program folder) come before and inside it.
constexpr std::array<std::u16string_view, 18> kGatherLines = {
    u"var WshShell = new ActiveXObject(\"WScript.Shell\");",
    u"var parentwin = external.menuArguments;",
    u"var parentdoc = parentwin.document;",
    u"var srcEvent = parentwin.event;",
    u"var srcObj = srcEvent.srcElement;",
    u"var EventType = srcEvent.type;",
    u"try{",
    u" var sel = parentdoc.selection;",
    u" var PullSel = sel.createRange().text;",
    u"}catch(e){",
    u" var PullSel = parentwin.getSelection().toString();",
    u"}",
    u"var PullUrl = parentwin.document.URL;",
    u"var PullLink = srcObj.href;",
    u"var PullHref = srcObj.parentElement.href;",
    u"var PullTitle = parentwin.document.title",
    u"",
    u"if(PullHref != undefined)PullLink = PullHref;",
};

std::u16string HexUnit(char16_t c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
    return std::u16string(buffer, buffer + 6);
}

// A text as the contents of a double-quoted JavaScript string inside a <script> block.
// Everything beyond printable ASCII is written as \uXXXX, so the string holds the exact
// path whatever the code page of the file can represent; "<" is escaped too, so no
// folder name can end the script block.
std::u16string JavaScriptStringContents(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\\' || c == u'"') {
            out += u'\\';
            out += c;
        } else if (c < 0x20 || c > 0x7E || c == u'<') {
            out += HexUnit(c);
        } else {
            out += c;
        }
    }
    return out;
}

// A text that stands in HTML outside any element: no markup can open in it.
std::u16string HtmlText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
            case u'&': out += u"&amp;"; break;
            case u'<': out += u"&lt;"; break;
            case u'>': out += u"&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::u16string ExecutableBaseName() { return IsDeveloperEdition() ? u"KestrelbayVestrum" : u"Kesbay"; }

// The switches a Run line starts the program with, as the writer puts them and the reader
// (ScriptStarts) finds them.
constexpr std::string_view kMenuSwitch = "/m ";
constexpr std::string_view kIdentitySwitch = " /id ";
constexpr std::string_view kBatchSwitch = " /batch ";
constexpr std::string_view kKeywordSwitch = "/Keyword ";
constexpr size_t kIdentityDigits = 16;

std::u16string Wide(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

bool IsIdentityDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The token at `at` up to the next blank or quote (the end of a switch's value on a Run line).
std::string_view TokenAt(std::string_view text, size_t at) {
    const size_t end = text.find_first_of(" \t\"\r\n", at);
    return text.substr(at, (end == std::string_view::npos ? text.size() : end) - at);
}

// The start of the program: "\"" + p + "/Kesbay.exe\"" and the switches, page values
// percent-encoded.
std::u16string RunLine(std::u16string_view switches) {
    return u" WshShell.Run(\"\\\"\" + p + \"/" + ExecutableBaseName() + u".exe\\\" " + std::u16string(switches) +
           u",0,1);";
}

void AddLine(std::u16string& text, std::u16string_view line) {
    text += line;
    text += kCrLf;
}

}  // namespace

std::u16string MenuScriptPath(int16_t index) {
    return DataFolder + u"/Script/Script_" + PadLeftFixed(static_cast<int64_t>(index), u"0", 3) + u".htm";
}

std::u16string EntryIdentity(const MenuEntry& entry) {
    // The name and the key as one text; neither holds a NUL (the menu file holds no control
    // character in a value).
    const std::uint64_t digest = ContentDigest(ToUtf8(entry.Text + u'\0' + entry.Key));
    char digits[kIdentityDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(digest));
    return Wide(std::string_view(digits, kIdentityDigits));
}

std::u16string BatchPlaceText(const BatchPlace& batch) { return batch.group + u"." + NumberToText(batch.place); }

std::optional<BatchPlace> ReadBatchPlace(std::u16string_view text) {
    const size_t dot = text.find(u'.');
    if (dot != kIdentityDigits) return std::nullopt;
    const std::u16string_view group = text.substr(0, dot);
    if (!std::all_of(group.begin(), group.end(),
                     [](char16_t c) { return c < 0x80 && IsIdentityDigit(static_cast<char>(c)); }))
        return std::nullopt;
    const auto place = ParseDecimal<uint16_t>(text.substr(dot + 1));
    if (!place) return std::nullopt;
    return BatchPlace{std::u16string(group), *place};
}

std::vector<ScriptStart> ScriptStarts(std::string_view script) {
    std::vector<ScriptStart> starts;
    for (size_t at = script.find('/'); at != std::string_view::npos; at = script.find('/', at + 1)) {
        const std::string_view rest = script.substr(at);
        ScriptStart start;
        if (rest.starts_with(kKeywordSwitch)) {
            start.editor = true;
        } else if (rest.starts_with(kMenuSwitch)) {
            const std::string_view digits = TokenAt(script, at + kMenuSwitch.size());
            const auto number = ParseDecimal<uint16_t>(digits);
            if (!number) continue;
            start.number = *number;
            size_t next = at + kMenuSwitch.size() + digits.size();
            if (script.substr(next).starts_with(kIdentitySwitch)) {
                start.identity = TokenAt(script, next + kIdentitySwitch.size());
                next += kIdentitySwitch.size() + start.identity.size();
                if (script.substr(next).starts_with(kBatchSwitch))
                    start.batch = TokenAt(script, next + kBatchSwitch.size());
            }
            at = next;
        } else {
            continue;
        }
        // A body starts the program on one of two lines, with the link and without.
        if (starts.empty() || starts.back() != start) starts.push_back(std::move(start));
    }
    return starts;
}

bool IsMenuScriptName(std::string_view name) {
    constexpr std::string_view kHead = "Script_", kTail = ".htm";
    if (name.size() != kHead.size() + 3 + kTail.size() || !name.starts_with(kHead) || !name.ends_with(kTail))
        return false;
    const std::string_view digits = name.substr(kHead.size(), 3);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::u16string BuildRunScript(int16_t index, const std::u16string& style, const std::u16string& plainTarget,
                              const std::u16string& shiftTarget, const std::optional<BatchPlace>& batch) {
    const MenuEntry& entry = Menus[static_cast<size_t>(index)];
    std::u16string text;
    if (entry.Group == kOwnGroup && entry.Title == kSettingsTitle) {
        AddLine(text, RunLine(Wide(kKeywordSwitch) + u"\" + encodeURIComponent(PullSel)"));
        return text;
    }
    if (entry.Group == kOwnGroup && entry.Title == kLauncherTitle) {
        AddLine(text, RunLine(u"/Launcher " + Wide(kKeywordSwitch) + u"\" + encodeURIComponent(PullSel)"));
        return text;
    }

    std::u16string menu = Wide(kMenuSwitch) + NumberToText(index) + Wide(kIdentitySwitch) + EntryIdentity(entry);
    if (batch) menu += Wide(kBatchSwitch) + BatchPlaceText(*batch);
    menu += u" /ps \" + encodeURIComponent(PullSel) + \"";
    AddLine(text, u"if(PullLink != null){");
    AddLine(text, RunLine(menu + u" /pl \" + encodeURIComponent(PullLink) + \" /e \" + encodeURIComponent(EventType) + "
                                 u"\" /pt \" + encodeURIComponent(PullTitle)"));
    AddLine(text, u"} else {");
    AddLine(text, RunLine(menu + u" /pu \" + encodeURIComponent(PullUrl) + \" /e \" + encodeURIComponent(EventType) + "
                                 u"\" /pl \" + encodeURIComponent(PullLink) + \" /pt \" + encodeURIComponent(PullTitle)"));
    AddLine(text, u"}");
    AddLine(text, u"");
    if (style == u"URL") {
        AddLine(text, u"objFileSys = new ActiveXObject(\"Scripting.FileSystemObject\");");
        AddLine(text, u"strFilePath = \"" + JavaScriptStringContents(TempFolder) + u"/Temp_" +
                          PadLeftFixed(static_cast<int64_t>(index), u"0", 4) + u".Txt\";");
        AddLine(text, u"objInFile = objFileSys.OpenTextFile(strFilePath,1);");
        AddLine(text, u"strData = objInFile.ReadAll();");
        AddLine(text, u"objInFile.Close();");
        AddLine(text, u"if((srcEvent.shiftKey == true) || (srcEvent.ctrlKey == true)){");
        AddLine(text, u"\tparentwin.window.open(strData,\"" + shiftTarget + u"\");");
        AddLine(text, u"} else {");
        AddLine(text, u"\tparentwin.window.open(strData,\"" + plainTarget + u"\");");
        AddLine(text, u"}");
    }
    return text;
}

std::u16string MenuScriptText(int16_t index) {
    const MenuEntry& entry = Menus[static_cast<size_t>(index)];
    const bool sameWindow = entry.OpenMode != OpenMode::NewWindow;
    const std::u16string plainTarget = sameWindow ? u"_self" : u"_blank";
    const std::u16string shiftTarget = sameWindow ? u"_blank" : u"_self";

    std::u16string text;
    AddLine(text, u"// " + HtmlText(entry.Group) + u"(" + HtmlText(entry.Title) + u")");
    AddLine(text, u"<script type=\"text/javascript\">");
    AddLine(text, u"var p = \"" + JavaScriptStringContents(folders::FromPath(app::ProgramFolder())) + u"\";");
    for (std::u16string_view line : kGatherLines) AddLine(text, line);
    AddLine(text, u"");

    if (entry.Style == u"BAT") {
        BatchPlace batch{EntryIdentity(entry), 0};
        for (int k = 0; k < kParameterSlots; ++k) {
            if (!entry.FlagUse[k]) continue;
            // A slot whose member is gone (a file edited by hand) runs nothing.
            const int16_t member = FindMenuIndex(u"Context_" + entry.Parameter[k]);
            if (member < 0) continue;
            text += BuildRunScript(member, Menus[static_cast<size_t>(member)].Style, u"_blank", u"_blank", batch);
            text += kCrLf;
            ++batch.place;
        }
    } else {
        text += BuildRunScript(index, entry.Style, plainTarget, shiftTarget);
        text += kCrLf;
    }
    AddLine(text, u"</script>");
    return text;
}

std::u16string WriteMenuScript(int16_t index) {
    const std::u16string path = MenuScriptPath(index);
    // A new content that takes the old file's place in one step when closed.
    const int16_t number = FileUtil().OpenWrite(path, 1, true);
    if (number < 0) return path;
    FilePrint(number, MenuScriptText(index));
    FileClose(number);
    return path;
}

}  // namespace kb
