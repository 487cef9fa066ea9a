#include "engine/PresetSourceExport.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Program.h"
#include "foundation/Common.h"
#include "foundation/FileNumbers.h"
#include "foundation/Launch.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "foundation/clsFile.h"
#include "platform/App.h"
#include "platform/Folders.h"

namespace kb {

namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kTabTerm = u"vbTab";
// Runs of TABs this long and shorter down to 3 are written as one String$ term.
constexpr int kLongestTabRun = 27;
constexpr int kShortestTabRun = 3;

// The cell as a quoted literal, its own quotes doubled.
std::u16string Literal(std::u16string_view cell) {
    std::u16string literal(1, u'"');
    literal += ReplaceAll(cell, u"\"", u"\"\"");
    literal += u'"';
    return literal;
}

// One pass over the terms: every run of `n` vbTab terms whose joining "&" on either side
// is still free becomes one String$ term. A replaced run uses up the "&" after it, so a
// run that follows directly cannot begin there.
std::vector<std::u16string> JoinTabRuns(const std::vector<std::u16string>& terms, size_t n) {
    std::vector<std::u16string> out;
    bool joinerUsed = false;
    size_t i = 0;
    while (i < terms.size()) {
        bool run = !joinerUsed && i > 0 && i + n < terms.size();
        for (size_t k = 0; run && k < n; ++k) run = terms[i + k] == kTabTerm;
        if (run) {
            out.push_back(u"String$(" + NumberToText(static_cast<double>(n)) + u", vbTab)");
            i += n;
            joinerUsed = true;
        } else {
            out.push_back(terms[i]);
            ++i;
            joinerUsed = false;
        }
    }
    return out;
}

// The preset file's row-0 cell, "" when the file has no such cell.
std::u16string HeadCell(const StringGrid& sheet, int32_t column) {
    if (!sheet.IsAllocated() || sheet.Rows() < 1 || column >= sheet.Columns()) return {};
    return sheet(column, 0);
}

bool IsNewer(const fs::path& file, fs::file_time_type than) {
    std::error_code ec;
    const auto changed = fs::last_write_time(file, ec);
    return !ec && changed > than;
}

}  // namespace

std::u16string PresetLineStatement(int32_t index, std::u16string_view line) {
    // The line as terms: its cells as literals with a vbTab between each two; an empty
    // cell between two TABs has no term of its own, so neighbouring TABs read
    // vbTab & vbTab. The first and the last cell always keep theirs. Joining terms rather
    // than rewriting the finished text keeps a cell's own "&", quotes and words out of the
    // joining rules.
    const StringArray cells = SplitList(line, u"\t");
    std::vector<std::u16string> terms;
    for (int32_t c = 0; c < cells.Count(); ++c) {
        if (c > 0) terms.emplace_back(kTabTerm);
        if (c == 0 || c == cells.UBound() || !cells[c].empty()) terms.push_back(Literal(cells[c]));
    }
    if (terms.empty()) terms.push_back(Literal(u""));
    for (int n = kLongestTabRun; n >= kShortestTabRun; --n) terms = JoinTabRuns(terms, static_cast<size_t>(n));

    std::u16string statement = u"SheetLine(" + NumberToText(index) + u")=";
    for (size_t t = 0; t < terms.size(); ++t) {
        if (t > 0) statement += u" & ";
        statement += terms[t];
    }
    return statement;
}

void AppendPresetSource(std::u16string_view presetFile, std::u16string_view copyPasteFile) {
    clsFile files;
    const StringGrid sheet = files.OpenReadArrayCSV(presetFile, u"\t", false);
    const std::u16string group = HeadCell(sheet, 1);
    const std::u16string title = HeadCell(sheet, 4);
    const std::u16string identifier = HeadCell(sheet, 10);

    const int16_t in = files.OpenRead(presetFile, 1, 0);
    const int16_t out = files.OpenAppend(copyPasteFile);
    const std::u16string rule = u"'" + std::u16string(64, u'=');
    FilePrintLine(out, rule);
    FilePrintLine(out, u"'   プリセットデータ定義：" + group + u" " + title);
    FilePrintLine(out, rule);
    FilePrintLine(out, u"Public Function Preset_" + identifier + u"() As String()");
    FilePrintLine(out, u"");
    std::vector<std::u16string> statements;
    while (!FileAtEnd(in))
        statements.push_back(PresetLineStatement(static_cast<int32_t>(statements.size()), FileLineInput(in)));
    FilePrintLine(out, u"Dim SheetLine(" + NumberToText(static_cast<double>(statements.size()) - 1) + u") As String");
    FilePrintLine(out, u"");
    for (const std::u16string& statement : statements) FilePrintLine(out, statement);
    FilePrintLine(out, u"Preset_" + identifier + u" = SheetLine");
    FilePrintLine(out, u"");
    FilePrintLine(out, u"End Function");
    FilePrintLine(out, u"");
    FileClose(in);
    FileClose(out);

    WriteDebugLog(u"コピペファイル " + std::u16string(copyPasteFile) + u" に、" + std::u16string(presetFile) +
                      u" のプリセットを追記しました。",
                  true);
}

void ExportPresetSources() {
    if (!IsDeveloperEdition()) return;
    const fs::path programFolder = app::ProgramFolder();
    const std::u16string presetFolder = folders::FromPath(programFolder / "Preset");
    StringArray presetFiles = clsFile().GetFileList(presetFolder, u"*.Txt", 0, true, true);
    ArrayRemoveValue(presetFiles, presetFolder + clsFile::kSeparator + u"リファレンス.txt", false);
    if (!presetFiles.HasElements()) return;

    const std::u16string copyPasteFile = folders::FromPath(app::ProgramOutputFolder() / "コピペ.Txt");
    std::error_code ec;
    const auto exported = fs::last_write_time(folders::ToPath(copyPasteFile), ec);
    if (!ec) {
        bool outOfDate = false;
        for (const std::u16string& file : presetFiles) outOfDate = outOfDate || IsNewer(folders::ToPath(file), exported);
        if (!outOfDate) return;
    }

    DeleteFileQuietly(copyPasteFile);
    for (const std::u16string& file : presetFiles) AppendPresetSource(file, copyPasteFile);
    OpenInTextEditor(0, copyPasteFile, true, true);
    app::EndProgram(0);
}

}  // namespace kb
