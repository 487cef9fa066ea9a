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

bool IsMenuScriptName(std::string_view name) {
    constexpr std::string_view kHead = "Script_", kTail = ".htm";
    if (name.size() != kHead.size() + 3 + kTail.size() || !name.starts_with(kHead) || !name.ends_with(kTail))
        return false;
    const std::string_view digits = name.substr(kHead.size(), 3);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::u16string BuildRunScript(int16_t index, const std::u16string& style, const std::u16string& plainTarget,
                              const std::u16string& shiftTarget) {
    const MenuEntry& entry = Menus[static_cast<size_t>(index)];
    std::u16string text;
    if (entry.Group == kOwnGroup && entry.Title == kSettingsTitle) {
        AddLine(text, RunLine(u"/Keyword \" + encodeURIComponent(PullSel)"));
        return text;
    }
    if (entry.Group == kOwnGroup && entry.Title == kLauncherTitle) {
        AddLine(text, RunLine(u"/Launcher /Keyword \" + encodeURIComponent(PullSel)"));
        return text;
    }

    const std::u16string menu = u"/m " + NumberToText(index) + u" /ps \" + encodeURIComponent(PullSel) + \"";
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
        for (int k = 0; k < kParameterSlots; ++k) {
            if (!entry.FlagUse[k]) continue;
            // A slot whose member is gone (a file edited by hand) runs nothing.
            const int16_t member = FindMenuIndex(u"Context_" + entry.Parameter[k]);
            if (member < 0) continue;
            text += BuildRunScript(member, Menus[static_cast<size_t>(member)].Style, u"_blank", u"_blank");
            text += kCrLf;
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
