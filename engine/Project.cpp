/*
 * Turns a preset's tab-separated sheet into the current preset and answers questions about
 * presets. In the developer edition, LoadPreset prefers a file under the program folder's Preset
 * folder that passes SheetProblem. Otherwise it takes the catalogue's sheet with errors shown.
 * LoadPresetFromSheet then reads fixed cells, the context marks of row 8 and the parameters, two
 * columns each from column 2, into a fresh Preset that replaces CurrentPreset only at the end.
 * GetBuiltInPresetVersion caches its answer per group and title in a static map.
 */
#include "engine/Project.h"

#include <unordered_map>

#include "catalogue/Presets.h"
#include "engine/PresetRecovery.h"
#include "foundation/Common.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "foundation/clsFile.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Prompt.h"

namespace kb {

Preset CurrentPreset;

// The result is a reference: into the array when k is in range, and to one shared static empty
// string otherwise, negative k included.
const std::u16string& ParamAt(const StringArray& array, int k) {
    static const std::u16string empty;
    return k >= 0 && k < array.Count() ? array[k] : empty;
}

namespace {

// Each parameter's choice list starts in this row and runs one choice per row down to the first
// empty cell.
constexpr int kFirstChoiceRow = 18;
constexpr int kMaxParameters = 50;  // what a menu entry and the parameter panel hold

// Each row gives the encoding a keyword names and whether the parameter side, the redirect side or
// both accept it.
struct EncodingKeyword {
    std::u16string_view keyword;
    UrlEncodingCode code;
    bool forParameters;
    bool forRedirect;
};
// For example, "Shift-JISx2" is accepted only for parameters and "UTF-8_LinkShare" only for the
// redirect.
constexpr EncodingKeyword kEncodingKeywords[] = {
    {u"No-Encode", UrlEncodingCode::NoEncode, true, true},
    {u"Shift-JIS", UrlEncodingCode::ShiftJis, true, true},
    {u"Shift-JISx2", UrlEncodingCode::ShiftJisTwice, true, false},
    {u"Shift-JIS_bidders", UrlEncodingCode::ShiftJisBidders, false, true},
    {u"UTF-8", UrlEncodingCode::Utf8, true, true},
    {u"UTF-8_LinkShare", UrlEncodingCode::Utf8LinkShare, false, true},
    {u"EUC", UrlEncodingCode::Euc, true, true},
    {u"EUC_AucFan", UrlEncodingCode::EucAucFan, true, false},
    {u"Unicode", UrlEncodingCode::Unicode, true, true},
};

// A keyword valid for its side sets the code; any other text leaves it as it was.
void MapEncoding(std::u16string_view keyword, bool redirectSide, UrlEncodingCode& code) {
    // Keywords must match exactly, case included, and the first match valid for the side is used.
    for (const auto& entry : kEncodingKeywords) {
        if (entry.keyword == keyword && (redirectSide ? entry.forRedirect : entry.forParameters)) {
            code = entry.code;
            return;
        }
    }
}

// A cell of the sheet; "" outside the grid, so a short developer file never reads past it.
const std::u16string& Cell(const StringGrid& sheet, int32_t column, int32_t row) {
    static const std::u16string empty;
    // Negative indexes are caught here as well, so reading column j + 1 past the last column gives
    // "".
    if (column < 0 || row < 0 || column >= sheet.Columns() || row >= sheet.Rows()) return empty;
    return sheet(column, row);
}

// Empty or non-numeric text gives 0.
float SingleFromText(std::u16string_view text) { return static_cast<float>(NumberFromText(text).value_or(0.0)); }

// What keeps the loader from reading a sheet whole; "" when nothing does.
std::u16string SheetProblem(const StringGrid& sheet) {
    // The loader reads up to column 12 (the context precedence) and row 18 (the first choice row).
    if (sheet.Columns() < 13 || sheet.Rows() < kFirstChoiceRow + 1) return u"13列・19行に足りません";
    if (!NumberFromText(Cell(sheet, 2, 1)) || !NumberFromText(Cell(sheet, 4, 1)))
        return u"バージョンが数値ではありません";
    int count = 0;
    // Counts the parameters the way LoadPresetFromSheet walks them, ending at the first pair whose
    // rows 11 and 12 are both empty. For example, a sheet of 13 columns with a name in column 12
    // fails at j = 12, because its partner column 13 is missing.
    for (int32_t j = 2; j < sheet.Columns(); j += 2) {
        if (Cell(sheet, j, 11).empty() && Cell(sheet, j, 12).empty()) break;
        if (j + 1 >= sheet.Columns()) return u"最後のパラメータの列が足りません";
        ++count;
    }
    // Zero parameters is rejected, and so is any count above 50.
    if (count < 1 || count > kMaxParameters) return u"パラメータは1個から50個までです";
    return {};
}

// The developer edition's sheet for this preset, when a sound file stands for it.
std::optional<StringGrid> DeveloperSheet(std::u16string_view group, std::u16string_view title) {
    if (!IsDeveloperEdition()) return std::nullopt;
    auto file = DeveloperPresetFile(group, title);
    if (!file) return std::nullopt;
    clsFile reader;
    std::u16string name = FromUtf8(file->string());
    // A missing file is not reported; the built-in preset is used without a message.
    if (!reader.Existence(name)) return std::nullopt;
    StringGrid sheet = reader.OpenReadArrayCSV(name, u"\t", false);
    std::u16string problem = SheetProblem(sheet);
    // A file that fails the check is reported and then dropped, so the caller falls back to the
    // catalogue.
    if (problem.empty()) return sheet;
    MsgBox(u"プリセットファイル " + name + u" を読めません（" + problem + u"）。組み込みのプリセットを使います。",
           MsgButtons::OK, MsgIcon::Critical);
    return std::nullopt;
}

StringGrid BuiltInSheet(std::u16string_view group, std::u16string_view title) {
    bool notFound = false;
    // showError is true, so a preset the catalogue lacks leads to OfferMenuReset and never returns
    // here.
    return GetPresetSheet(group, title, notFound, true);
}
}  // namespace

void LoadPresetFromSheet(const StringGrid& sheet) {
    // A fresh value, put in place whole once it is read; the encodings start from the
    // current preset's, which an unknown keyword keeps.
    Preset p;
    p.ParamEncoding = CurrentPreset.ParamEncoding;
    p.RedirectEncoding = CurrentPreset.RedirectEncoding;
    p.PresetGroup = Cell(sheet, 1, 0);
    p.PresetTitle = Cell(sheet, 4, 0);
    // The version cells are (2,1) and (4,1); text that is not a number becomes 0.
    p.PresetVersion = SingleFromText(Cell(sheet, 2, 1));
    p.PresetSubVersion = SingleFromText(Cell(sheet, 4, 1));
    p.UrlHeader = Cell(sheet, 2, 2);
    p.UrlFooter = Cell(sheet, 2, 3);
    p.SiteTopUrl = Cell(sheet, 11, 1);
    p.SiteSettingsUrl = Cell(sheet, 11, 2);
    p.SiteGuideUrl = Cell(sheet, 11, 3);
    p.RedirectHeader = Cell(sheet, 2, 4);
    p.RedirectFooter = Cell(sheet, 2, 5);
    p.StandardMenuText = Cell(sheet, 2, 7);
    p.ContextPrecedence = Cell(sheet, 12, 8);

    MapEncoding(Cell(sheet, 2, 6), false, p.ParamEncoding);
    MapEncoding(Cell(sheet, 4, 6), true, p.RedirectEncoding);

    // Columns 2 to 8 of row 8 hold one mark per context bit i. A leading ○ both offers and selects
    // bit i, × only offers it, and any other text leaves it clear. For example, ○ in column 4 sets
    // bit 2 in both sets.
    for (int i = 0; i <= 6; ++i) {
        const std::u16string& mark = Cell(sheet, 2 + i, 8);
        if (mark.empty()) continue;
        if (mark[0] == u'○') {
            p.OfferedContext |= 1 << i;
            p.DefaultContext |= 1 << i;
        } else if (mark[0] == u'×') {
            p.OfferedContext |= 1 << i;
        }
    }

    // This is the same walk as SheetProblem, capped at 50. k is this parameter's index because
    // every per-parameter array gets exactly one element before any continue.
    for (int32_t j = 2; j < sheet.Columns() && p.ParamName.Count() < kMaxParameters; j += 2) {
        const std::u16string& name = Cell(sheet, j, 11);
        const std::u16string& subName = Cell(sheet, j, 12);
        if (name.empty() && subName.empty()) break;
        const int32_t k = p.ParamName.Count();
        const std::u16string& useMark = Cell(sheet, j, 17);
        p.ParamName.Append(name + u"," + subName);
        p.ParamComment.Append(Cell(sheet, j, 13));
        p.ParamExpression.Append(Cell(sheet, j, 14));
        p.ParamAttribute.Append(Cell(sheet, j, 15));
        p.ParamRange.Append(Cell(sheet, j + 1, 15));
        p.ParamDefault.Append(Cell(sheet, j, 16));
        // In use unless the mark is something other than "", "●", "○" or "●○".
        p.ParamInitialUse.Append(std::u16string_view(u"●○").find(useMark) != std::u16string_view::npos);
        // Only a lone ● locks the use; "●○" is in use but not locked.
        p.ParamUseLocked.Append(useMark == u"●");
        // When several parameters carry ○ here, the last one wins.
        if (Cell(sheet, j + 1, 17) == u"○") p.DefaultInsertPosition = static_cast<int16_t>(k);
        // These start at -1 and 0 so that a parameter without choices still keeps every array
        // aligned.
        p.ParamChoiceStart.Append(-1);
        p.ParamChoiceCount.Append(0);
        if (Cell(sheet, j, kFirstChoiceRow).empty()) continue;
        // All parameters' choices share ParamChoice, and this run starts at its current end. For
        // example, after three earlier choices it starts at 3.
        p.ParamChoiceStart[k] = p.ParamChoice.Count();
        for (int32_t r = kFirstChoiceRow; r < sheet.Rows(); ++r) {
            const std::u16string& shown = Cell(sheet, j, r);
            // The list ends at the first empty display cell; the value cell may be empty.
            if (shown.empty()) break;
            p.ParamChoice.Append(shown + u"\t" + Cell(sheet, j + 1, r));
            ++p.ParamChoiceCount[k];
        }
    }
    // The preset is moved in only after all reading is done, so CurrentPreset never holds a
    // half-read preset.
    CurrentPreset = std::move(p);
}

std::optional<double> NumberFromText(std::u16string_view text) { return ReadNumber(text, u" ").value; }

std::optional<std::filesystem::path> DeveloperPresetFile(std::u16string_view group, std::u16string_view title) {
    for (std::u16string_view part : {group, title}) {
        // Group or title values of "." or "..", or ones containing either slash or a NUL, are
        // rejected, so the path stays one folder and one file below Preset.
        if (part == u"." || part == u".." || part.find_first_of(u"/\\") != std::u16string_view::npos ||
            part.find(u'\0') != std::u16string_view::npos)
            return std::nullopt;
    }
    // For example, group "A" and title "B" give <program folder>/Preset/A/B.Txt.
    return app::ProgramFolder() / "Preset" / ToUtf8(group) / (ToUtf8(title) + ".Txt");
}

bool LoadPreset(std::u16string_view group, std::u16string_view title) {
    auto sheet = DeveloperSheet(group, title);
    // A usable developer file wins; otherwise the catalogue's sheet is used, and a missing preset
    // ends the program inside BuiltInSheet.
    LoadPresetFromSheet(sheet ? *sheet : BuiltInSheet(group, title));
    return true;
}

bool PresetAvailable(std::u16string_view group, std::u16string_view title) {
    if (IsDeveloperEdition()) {
        auto file = DeveloperPresetFile(group, title);
        // An existing file counts here without its contents being checked.
        if (file && clsFile().Existence(FromUtf8(file->string()))) return true;
    }
    bool notFound = false;
    // showError is false, so nothing is asked and the sheet is discarded.
    GetPresetSheet(group, title, notFound, false);
    return !notFound;
}

float GetBuiltInPresetVersion(std::u16string_view group, std::u16string_view title) {
    // The built-in sheets are compiled in and never change, and a load asks for the
    // version of every entry: each preset's sheet is built once for it.
    static std::unordered_map<std::u16string, float> versions;
    std::u16string key(group);
    key += u'\t';  // no group name holds a tab: the sheets are tab-separated
    key += title;
    if (auto known = versions.find(key); known != versions.end()) return known->second;
    // A missing built-in preset goes through OfferMenuReset, as it does in LoadPreset.
    const float version = SingleFromText(Cell(BuiltInSheet(group, title), 2, 1));
    versions.emplace(std::move(key), version);
    return version;
}

bool IsUrlPreset() {
    // A preset without parameters counts as a URL preset.
    for (const auto& kind : CurrentPreset.ParamAttribute)
        if (kind == u"FileExe") return false;
    return true;
}

// This clears the encodings as well, so the next load starts from NoEncode again.
void ResetCurrentPreset() { CurrentPreset = Preset{}; }

}  // namespace kb
