#pragma once
// The developer edition's search-site analysis: the drop-down lists of a search form,
// pasted into the developer window as HTML, become choice lines of a preset sheet.
#include <string>
#include <string_view>
#include <vector>

namespace kb::FormDebug {

// For each list ("<select name", in order): a head line "//========" TAB "選択肢" TAB
// the list's name text as written (quotes included), then one line per option: its
// visible text, TAB, its value. Only the lower-case tags and the exact upper-case forms
// "<OPTION VALUE=", "<SELECT NAME=" and "</SELECT>" are recognised.
std::vector<std::u16string> SearchSiteChoiceLines(std::u16string_view html);

// In the developer edition: the lines for the developer window's pasted HTML, written
// anew to "解析結果.txt" in app::ProgramOutputFolder(), which is then opened in the text editor.
void AnalyzeSearchSite();

}  // namespace kb::FormDebug
