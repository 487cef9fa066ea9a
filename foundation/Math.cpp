/*
 * Helpers for numbers and control state: a running maximum, clamping, a log text box that keeps
 * only its tail, and a combo box's history kept in memory and in a text file. SaveComboHistory and
 * LoadComboHistory share one layout. The first line is the box's text, with the kTextFollows note
 * before it when the text starts with "//". After it come the items, one per line. ReadBackAsLine
 * lets saving predict what a later load would give back, so a text that would come back changed is
 * left out and returned instead.
 */
#include "foundation/Math.h"

#include <algorithm>

#include "foundation/CommonText.h"
#include "foundation/FileNumbers.h"
#include "foundation/clsFile.h"
#include "platform/CodePage.h"
#include "platform/Prompt.h"

namespace kb {

int16_t IndexOfMax(const DynArray<int16_t>& values, int16_t& runningMax) {
    int16_t result = 0;
    // UBound is the last valid index, so the loop includes it. The test is strict, so a tie keeps
    // the earlier index: runningMax 0 and values {3,5,5} give 1, with runningMax 5; a runningMax
    // of 10 gives 0 and stays 10.
    for (int32_t i = 0; i <= values.UBound(); ++i) {
        if (values[i] > runningMax) {
            runningMax = values[i];
            result = static_cast<int16_t>(i);
        }
    }
    return result;
}

double Clamp(double value, std::optional<double> lower, std::optional<double> upper) {
    // The lower bound is applied first, so when the bounds cross the upper one wins: Clamp(5, 10,
    // 3) becomes 10, then 3.
    if (lower && value < *lower) value = *lower;
    if (upper && *upper < value) value = *upper;
    return value;
}

void AppendToLogBox(TextBoxState& box, std::u16string_view text, int32_t limit) {
    std::u16string all = box.Text + u"\r\n";
    all += text;
    // The count cut happens first, then everything through the first CR LF is dropped. With limit
    // 10 and 14 characters, the first 4 go, then the partial line. At exactly `limit` characters
    // nothing is cut by count, but the first line is still dropped. A tail holding no CR LF is
    // kept as cut.
    if (limit >= 0 && all.size() >= static_cast<size_t>(limit)) {
        all.erase(0, all.size() - static_cast<size_t>(limit));
        const size_t lineEnd = all.find(u"\r\n");
        if (lineEnd != std::u16string::npos) all.erase(0, lineEnd + 2);
    }
    box.Text = std::move(all);
    // The caret goes to the end with nothing selected, so the newest line is in view.
    box.SelStart = static_cast<int>(box.Text.size());
    box.SelLength = 0;
}

void PushComboHistory(ComboBoxState& combo, bool removeOldCopy) {
    // An empty text adds nothing, but the trimming below still runs.
    if (!combo.Text.empty()) {
        if (removeOldCopy) {
            auto it = std::find(combo.Items.begin(), combo.Items.end(), combo.Text);
            if (it != combo.Items.end()) combo.Items.erase(it);
        }
        combo.Items.insert(combo.Items.begin(), combo.Text);
        // The new top item is the text itself; -1 leaves no list row selected.
        combo.ListIndex = -1;
    }
    while (combo.Items.size() >= 100) combo.Items.pop_back();
}

}  // namespace kb

namespace kb {

namespace {

// Written before a text that begins with "//": the line after it is the text as it is.
constexpr std::u16string_view kTextFollows = u"// 次の行は、ボックスの文字列です。";

// A text as a history file reads it back: a line in the code page, which ends at a carriage
// return.
std::u16string ReadBackAsLine(std::u16string_view text) {
    // Characters the code page lacks change in this round trip. The text then ends at the first
    // '\r', or at its full length when find gives npos: "a\rb" reads back as "a".
    std::string bytes = ToAnsi(text);
    bytes.resize(std::min(bytes.find('\r'), bytes.size()));
    return FromAnsi(bytes);
}

}  // namespace

std::vector<UnheldHistoryText> SaveComboHistory(const std::u16string& file, const ComboBoxState& combo) {
    std::vector<UnheldHistoryText> unheld;
    // Whether the file holds `text` as it is; if not, it is noted once.
    auto held = [&unheld](const std::u16string& text) {
        const std::u16string back = ReadBackAsLine(text);
        if (back == text) return true;
        // The same text can be both the box's text and an item; the none_of check reports it once.
        if (std::none_of(unheld.begin(), unheld.end(), [&](const UnheldHistoryText& u) { return u.text == text; }))
            unheld.push_back({text, FirstChangedCharacter(text, back)});
        return false;
    };
    clsFile files;
    int16_t n = files.OpenWrite(file, 1, true);
    // When the file cannot be opened, nothing is checked or written, and the list comes back
    // empty.
    if (n < 0) return unheld;
    const bool textHeld = held(combo.Text);
    if (textHeld && combo.Text.starts_with(u"//")) FilePrintLine(n, kTextFollows);
    // An unheld text still takes the first line, as an empty one, so the items always start on the
    // second line.
    FilePrintLine(n, textHeld ? combo.Text : u"");
    for (const auto& item : combo.Items)
        if (held(item)) FilePrintLine(n, item);
    FileClose(n);
    return unheld;
}

void LoadComboHistory(const std::u16string& file, ComboBoxState& combo, bool cutComments, bool selectText) {
    clsFile files;
    if (!files.Existence(file)) return;
    int16_t n = files.OpenRead(file, 1);
    if (n < 0) return;
    // A drop-down list box takes no text line, so its first line is read as an item.
    if (!combo.DropDownList && !FileAtEnd(n)) {
        std::u16string line = FileLineInput(n);
        // Comment lines are skipped until one that does not start with "//". After the note, the
        // next line is the text whatever it holds: "// a", kTextFollows, "//x" gives the text
        // "//x".
        while (line.starts_with(u"//")) {
            // A file holding nothing but comment lines restores no text.
            if (FileAtEnd(n)) {
                line.clear();
                break;
            }
            const bool textFollows = line == kTextFollows;
            line = FileLineInput(n);
            if (textFollows) break;
        }
        combo.Text = std::move(line);
    }
    while (!FileAtEnd(n)) {
        std::u16string line = FileLineInput(n);
        if (cutComments) {
            auto cut = line.find(u"//");
            // Only the part before the first "//" is kept, with TrimTabs applied, so an item of
            // only a comment becomes empty but stays in the list.
            if (cut != std::u16string::npos) line = TrimTabs(line.substr(0, cut));
        }
        combo.Items.push_back(line);
    }
    FileClose(n);
    // The list index is that of the first item equal to the text, or -1; without selectText the
    // loaded text is dropped.
    if (selectText) {
        auto it = std::find(combo.Items.begin(), combo.Items.end(), combo.Text);
        combo.ListIndex = it == combo.Items.end() ? -1 : static_cast<int>(it - combo.Items.begin());
    } else {
        combo.Text.clear();
    }
}

}  // namespace kb
