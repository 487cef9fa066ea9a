// The readers of clsFile that take a whole file in one call.
#include <algorithm>

#include "foundation/CommonArray.h"
#include "foundation/CommonSplit.h"
#include "foundation/TextBasics.h"
#include "foundation/clsFile.h"

namespace kb {

std::vector<uint8_t> clsFile::OpenReadBinary(std::u16string_view FileName) {
    const int16_t n = OpenRead(FileName, 0, 0);
    if (n < 0) return {};
    const std::string bytes = FileGetBytes(n, FileLength(n));
    FileClose(n);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::u16string clsFile::OpenReadString(std::u16string_view FileName, int16_t Ofst, bool FlgOsp) {
    const int16_t n = OpenRead(FileName, 1, Ofst);
    std::u16string text;
    while (!FileAtEnd(n)) {
        const std::u16string line = FileLineInput(n);
        if (FlgOsp && line.empty()) continue;
        text += line;
        if (!FileAtEnd(n)) text += u"\r\n";
    }
    FileClose(n);
    return text;
}

namespace {

// Whether a line passes the filters of the token readers.
bool Taken(const std::u16string& line, bool dropComments, bool dropEmpty) {
    if (dropComments && line.starts_with(u"//")) return false;
    if (dropEmpty && line.empty()) return false;
    return true;
}

}  // namespace

StringArray clsFile::OpenReadToken(std::u16string_view FileName, int16_t Ofst, bool FlgWcm, bool FlgWbl) {
    const int16_t n = OpenRead(FileName, 1, Ofst);
    StringArray lines;
    while (!FileAtEnd(n)) {
        std::u16string line = FileLineInput(n);
        if (Taken(line, FlgWcm, FlgWbl)) lines.Append(std::move(line));
    }
    FileClose(n);
    return lines;
}

StringArray clsFile::OpenReadToken_MultiLineFeed(std::u16string_view FileName, int16_t Ofst, bool FlgWcm,
                                                 bool FlgWbl) {
    std::u16string text = ReplaceAll(ReplaceAll(OpenReadString(FileName, 0, false), u"\r\n", u"\n"), u"\r", u"\n");
    if (text.ends_with(u'\n')) text.pop_back();
    StringArray lines;
    if (text.empty()) return lines;
    const StringArray all = SplitList(text, u"\n");
    for (int32_t i = std::max<int32_t>(Ofst, 0); i < all.Count(); ++i)
        if (Taken(all[i], FlgWcm, FlgWbl)) lines.Append(all[i]);
    return lines;
}

StringGrid clsFile::OpenReadArrayCSV(std::u16string_view FileName, std::u16string_view Dlm, bool FlgRpd) {
    const StringArray lines = OpenReadToken_MultiLineFeed(FileName, 0, false, false);
    // The width counts plain pieces: quotes play no part in it.
    int32_t width = 0;
    for (const std::u16string& line : lines) width = std::max(width, SplitList(line, Dlm).Count());
    if (width == 0) return {};  // no line, or only empty ones: no table

    StringGrid table(width, lines.Count());
    for (int32_t row = 0; row < lines.Count(); ++row) {
        std::u16string line = lines[row];
        // A leading delimiter would otherwise vanish in the quote-aware cut: an empty
        // quoted cell keeps its place.
        if (!Dlm.empty() && line.starts_with(Dlm)) line.insert(0, u"\"\"");
        const StringArray cells = FlgRpd ? SplitList(line, Dlm)
                                         : SplitQuoted(line, Dlm, false, false, false, false, u"\"", u"\"", 1);
        for (int32_t column = 0; column < cells.Count() && column < width; ++column)
            table(column, row) = Unquote(cells[column]);
    }
    return table;
}

}  // namespace kb
