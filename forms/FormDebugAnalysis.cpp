#include "forms/FormDebugAnalysis.h"

#include "engine/Utilities.h"
#include "forms/FormDebugModel.h"
#include "foundation/Common.h"
#include "foundation/FileNumbers.h"
#include "foundation/Launch.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/Folders.h"

namespace kb::FormDebug {

namespace {

constexpr std::u16string_view kOptionValue = u"option value=";

// An option's text without line breaks and its value without enclosing quotes, numeric
// references decoded in both.
std::u16string OptionText(std::u16string_view raw) { return RemoveList(DecodeNumericEntities(raw), u"\r,\n", u","); }
std::u16string OptionValue(std::u16string_view raw) { return Unquote(DecodeNumericEntities(raw)); }

// The option lines of one list's block.
void AddOptionLines(std::u16string_view block, std::vector<std::u16string>& lines) {
    int32_t at = 1;
    for (;;) {
        const int32_t found = FindFrom(block, kOptionValue, at);
        if (found == 0) return;
        const int32_t valueStart = found + static_cast<int32_t>(kOptionValue.size());
        int32_t tokenLength = 0;
        int32_t tokenIndex = -1;
        const int32_t valueEnd = InStrFirstOf(valueStart, block, u" ,>", tokenLength, tokenIndex);
        if (valueEnd == 0) {
            // Neither a blank nor a tag end follows: the rest of the block is the value,
            // and the option has no text.
            std::u16string line(1, u'\t');
            line += OptionValue(MidText(block, valueStart));
            lines.push_back(std::move(line));
            return;
        }
        const std::u16string value = OptionValue(MidText(block, valueStart, valueEnd - valueStart));
        at = valueEnd;
        const std::u16string shown = GetBetweenFrom(at, block, u">", u"<");
        lines.push_back(OptionText(shown) + u"\t" + value);
        if (at == 0) return;  // no tag end after the value: nothing further can be read
    }
}

}  // namespace

std::vector<std::u16string> SearchSiteChoiceLines(std::u16string_view html) {
    std::u16string text = ReplaceAll(html, u"<OPTION VALUE=", u"<option value=");
    text = ReplaceAll(text, u"<SELECT NAME=", u"<select name=");
    text = ReplaceAll(text, u"</SELECT>", u"</select>");

    std::vector<std::u16string> lines;
    int32_t position = 1;
    for (;;) {
        const int32_t start = FindFrom(text, u"<select name", position);
        if (start == 0) break;
        int32_t blockPosition = start - 1;
        const std::u16string block = GetBetweenFrom(blockPosition, text, u"", u"/select>");
        position = start;
        const std::u16string name = GetBetweenFrom(position, text, u"=", u">");
        // Without an "=" after it the search would begin at this list again.
        if (position <= start) position = start + 1;
        lines.push_back(u"//========\t選択肢\t" + name);
        AddOptionLines(block, lines);
    }
    return lines;
}

void AnalyzeSearchSite() {
    if (!IsDeveloperEdition()) return;
    const std::u16string file = folders::FromPath(app::ProgramOutputFolder() / "解析結果.txt");
    const int16_t out = FileUtil().OpenWrite(file, 1, true);
    for (const std::u16string& line : SearchSiteChoiceLines(FormDebug::TextTool().Text)) FilePrintLine(out, line);
    FileClose(out);
    OpenInTextEditor(0, file, true, true);
}

}  // namespace kb::FormDebug
