/*
 * Turns a sheet description, a text of one statement per line, into the sheet's TAB-joined lines.
 * Builder::Run reads the statements first, following include statements into fragments supplied by
 * the SheetSource, and expands each ${role} from the site table. From them it collects the size,
 * fixed cells, contexts, parameters with their choices, and cell overrides. Lay then writes
 * labels, fixed cells, ruler, parameter numbers, parameters and finally the overrides into a
 * lines-by-width grid, and joins each row with TABs. The first error is the only one kept, and it
 * discards every line.
 */
#include "catalogue/SheetBuilder.h"

#include <array>
#include <list>
#include <optional>
#include <set>

#include "catalogue/Sites.h"
#include "foundation/NumberText.h"
#include "platform/CodePage.h"
#include "platform/Digits.h"

namespace kb::catalogue {
namespace {

// Choices start at this row. The labels fill rows 0 to 18, so a sheet needs at least 19 lines.
constexpr int kFirstChoiceRow = 18;

// Cells of rows 0 to 8 that a description fills by name.
struct FixedCell {
    std::u16string_view keyword;
    int row;
    int column;
};
// Each keyword may appear once per description; a later Put to the same cell overwrites an earlier
// one.
constexpr FixedCell kFixedCells[] = {
    {u"file", 0, 0},          {u"group", 0, 1},          {u"title", 0, 4},
    {u"version", 1, 2},       {u"subversion", 1, 4},     {u"top", 1, 11},
    {u"header", 2, 2},        {u"settings", 2, 11},      {u"footer", 3, 2},
    {u"guide", 3, 11},        {u"redirect-header", 4, 2}, {u"redirect-footer", 5, 2},
    {u"encoding", 6, 2},      {u"redirect-encoding", 6, 4}, {u"menu-text", 7, 2},
    {u"precedence", 8, 12},
};

// Cells of one parameter, rows 11 to 17, in its main or its sub column.
struct ParamCell {
    std::u16string_view keyword;
    int row;
    bool subColumn;
};
// Parameter k's main column is 2 + 2k and its sub column is the next one.
constexpr ParamCell kParamCells[] = {
    {u"name", 11, false},    {u"sub", 12, false},   {u"comment", 13, false}, {u"expr", 14, false},
    {u"kind", 15, false},    {u"range", 15, true},  {u"default", 16, false}, {u"use", 17, false},
    {u"insert", 17, true},
};

// Labels of columns 0 and 1, rows 0 to 18 (row 0 holds content, row 9 the ruler).
constexpr std::array<std::array<std::u16string_view, 2>, 19> kLabels = {{
    {u"", u""},
    {u"バージョン", u""},
    {u"ヘッダ", u""},
    {u"フッタ", u""},
    {u"リダイレクト", u"ヘッダ"},
    {u"", u"フッタ"},
    {u"URLエンコード", u""},
    {u"標準メニューテキスト", u""},
    {u"コンテキスト", u""},
    {u"", u""},
    {u"パラメータ番号", u""},
    {u"項目名", u"メイン"},
    {u"", u"サブ"},
    {u"コメント", u""},
    {u"式", u""},
    {u"属性", u"範囲"},
    {u"デフォルト", u""},
    {u"初期使用", u"挿入"},
    {u"選択肢", u"0"},
}};

constexpr std::array<std::u16string_view, 7> kContextNames = {u"通常", u"イメージ", u"コントロール", u"テーブル",
                                                               u"テキスト", u"リンク", u"謎"};
// Each mark is a single UTF-16 unit, which lets the contexts statement test its marks one unit at
// a time.
constexpr std::u16string_view kContextMarks = u"○×ー";

// A name in double quotes, for error messages.
std::string Quoted(std::u16string_view name) {
    std::string text(1, '"');
    text += ToUtf8(name);
    text += '"';
    return text;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Allows at most six digits, so "1000000" is refused and any accepted value fits an int.
std::optional<int> ParseCount(std::u16string_view text) {
    if (text.size() > 6) return std::nullopt;
    const auto n = ParseDecimal<unsigned>(text);
    if (!n) return std::nullopt;
    return static_cast<int>(*n);
}

// "rN" or "cN".
std::optional<int> ParseIndex(std::u16string_view token, char16_t prefix) {
    // "r12" gives 12; "r" alone and a token with the wrong prefix give nothing.
    if (token.size() < 2 || token[0] != prefix) return std::nullopt;
    return ParseCount(token.substr(1));
}

// seen holds the keywords already given for this parameter. They are views into the description or
// a kept fragment.
struct Param {
    std::set<std::u16string_view> seen;
    std::vector<std::pair<int, std::u16string>> cells;  // (index into kParamCells, value)
    std::vector<std::pair<std::u16string, std::u16string>> choices;
};

struct Override {
    int row;
    int column;
    std::u16string value;
};

// Used once per build: the statements only add to its fields, and Lay reads them all.
class Builder {
public:
    Builder(std::u16string_view id, const SheetSource& source) : id_(id), source_(source) {}

    // Lay runs only after a clean read, and it can fail in turn. In either case the lines are
    // cleared and only the message is returned.
    SheetBuild Run(std::u16string_view description) {
        Read(id_, description, 0);
        SheetBuild result;
        if (error_.empty()) Lay(result.lines);
        if (!error_.empty()) {
            result.lines.clear();
            result.error = error_;
        }
        return result;
    }

private:
    // Reads the statements of one description, or of a fragment it includes.
    void Read(std::u16string_view name, std::u16string_view text, int depth) {
        // Saves the outer file and line number and restores them afterwards, so a failure after an
        // include still names the including file.
        std::u16string_view outerFile = file_;
        int outerLine = lineNumber_;
        file_ = name;
        lineNumber_ = 0;
        size_t pos = 0;
        // Using <= reads a last line that has no line feed; text ending in a line feed gives a
        // final empty line, which Statement ignores.
        while (pos <= text.size() && error_.empty()) {
            size_t end = text.find(u'\n', pos);
            if (end == std::u16string_view::npos) end = text.size();
            std::u16string_view line = text.substr(pos, end - pos);
            // Lines ending in CR LF are read like lines ending in LF.
            if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
            ++lineNumber_;
            Statement(line, depth);
            pos = end + 1;
        }
        file_ = outerFile;
        lineNumber_ = outerLine;
    }

    void Include(std::u16string_view rest, int depth) {
        // The description is read at depth 0 and fragments at depths 1 to 4, so an include inside
        // a fourth-level fragment fails.
        if (depth >= 4) return Fail("fragments included too deeply");
        auto value = Value(rest);
        if (!value) return;
        std::u16string name = std::move(*value);
        if (name.empty()) return Fail("\"include\" wants a fragment's name");
        // A source that tests false finds no fragment at all.
        auto text = source_ ? source_(name) : std::nullopt;
        if (!text) return Fail(Quoted(name).insert(0, "no fragment "));
        // A std::list never moves its strings when it grows, so the views into earlier fragments
        // held by file_, seen_ and the parameters stay valid.
        included_.push_back(std::move(*text));  // kept alive: keywords are views into it
        Read(name, included_.back(), depth + 1);
    }

    void Fail(const std::string& message) {
        if (error_.empty())
            error_ = ToUtf8(file_.empty() ? id_ : file_) + ".txt" +
                     (lineNumber_ > 0 ? " line " + std::to_string(lineNumber_) : "") + ": " + message;
    }

    // The rest of a line as one value: quoted exactly, or bare with trailing blanks cut.
    std::optional<std::u16string> Value(std::u16string_view rest) {
        while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
        // Blanks inside the quotes are kept exactly, while blanks after the closing quote were
        // already cut. A lone double quote fails the size test.
        std::u16string_view raw = rest;
        if (!rest.empty() && rest.front() == u'"') {
            if (rest.size() < 2 || rest.back() != u'"') {
                Fail("a quoted value must end with a double quote");
                return std::nullopt;
            }
            raw = rest.substr(1, rest.size() - 2);
        }
        if (raw.find(u'"') != std::u16string_view::npos) {
            Fail("a cell cannot hold a double quote");
            return std::nullopt;
        }
        if (raw.find(u'\t') != std::u16string_view::npos) {
            Fail("a cell cannot hold a TAB");
            return std::nullopt;
        }
        return Expand(raw);
    }

    // Replaces every ${role} by the role's value from the site table.
    std::optional<std::u16string> Expand(std::u16string_view raw) {
        std::u16string out;
        size_t pos = 0;
        while (true) {
            size_t open = raw.find(u"${", pos);
            if (open == std::u16string_view::npos) break;
            size_t close = raw.find(u'}', open + 2);
            if (close == std::u16string_view::npos) {
                Fail("\"${\" without a closing \"}\"");
                return std::nullopt;
            }
            std::u16string_view role = raw.substr(open + 2, close - open - 2);
            auto value = LookUpSite(role);
            if (!value) {
                Fail(Quoted(role).insert(0, "the site table has no role "));
                return std::nullopt;
            }
            out.append(raw.substr(pos, open - pos));
            out.append(*value);
            pos = close + 1;
        }
        out.append(raw.substr(pos));
        return out;
    }

    // Splits off the first token (quoted or bare) of `rest`; `rest` keeps what follows.
    std::optional<std::u16string> Token(std::u16string_view& rest) {
        size_t end;
        std::u16string_view raw;
        // A quoted token must be followed by a blank or the end of the line, so "\"a\"b" is
        // refused.
        if (!rest.empty() && rest.front() == u'"') {
            size_t close = rest.find(u'"', 1);
            if (close == std::u16string_view::npos) {
                Fail("a quoted value must end with a double quote");
                return std::nullopt;
            }
            raw = rest.substr(1, close - 1);
            end = close + 1;
            if (end < rest.size() && !IsBlank(rest[end])) {
                Fail("a blank must follow a quoted value");
                return std::nullopt;
            }
        } else {
            end = 0;
            while (end < rest.size() && !IsBlank(rest[end])) ++end;
            raw = rest.substr(0, end);
            if (raw.find(u'"') != std::u16string_view::npos) {
                Fail("a cell cannot hold a double quote");
                return std::nullopt;
            }
        }
        // Leading blanks are stripped from what remains, so the next Token or Value starts at its
        // content.
        rest.remove_prefix(end);
        while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
        return Expand(raw);
    }

    // Blank lines and lines starting with # are skipped; the keyword runs up to the first blank.
    void Statement(std::u16string_view line, int depth) {
        size_t start = 0;
        while (start < line.size() && IsBlank(line[start])) ++start;
        line.remove_prefix(start);
        if (line.empty() || line.front() == u'#') return;
        size_t end = 0;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        std::u16string_view keyword = line.substr(0, end);
        std::u16string_view rest = line.substr(end);
        while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);

        if (keyword == u"include") return Include(rest, depth);
        if (keyword == u"param") {
            if (!rest.empty()) return Fail("\"param\" takes nothing");
            // Starts a new parameter. Later parameter keywords and choices apply to the most
            // recent one.
            params_.emplace_back();
            return;
        }
        if (keyword == u"choice") {
            if (params_.empty()) return Fail("\"choice\" before the first \"param\"");
            auto shown = Token(rest);
            if (!shown) return;
            auto value = Value(rest);
            if (!value) return;
            params_.back().choices.emplace_back(std::move(*shown), std::move(*value));
            return;
        }
        if (keyword == u"cell") {
            auto rowToken = Token(rest);
            if (!rowToken) return;
            auto columnToken = Token(rest);
            if (!columnToken) return;
            auto row = ParseIndex(*rowToken, u'r');
            auto column = ParseIndex(*columnToken, u'c');
            if (!row || !column) return Fail("\"cell\" wants a row rN and a column cM");
            auto value = Value(rest);
            if (!value) return;
            // Overrides are laid last, so they win over every other source of a cell.
            overrides_.push_back({*row, *column, std::move(*value)});
            return;
        }
        if (keyword == u"size" || keyword == u"ruler" || keyword == u"numbers") {
            // The set holds a view of the keyword; it stays valid because the description outlives
            // the Builder and fragments are kept in included_.
            if (!seen_.insert(keyword).second) return Fail(Quoted(keyword) + " given twice");
            if (keyword == u"size") {
                auto lines = Token(rest);
                if (!lines) return;
                auto width = Token(rest);
                if (!width) return;
                auto l = ParseCount(*lines), w = ParseCount(*width);
                if (!l || !w || !rest.empty()) return Fail("\"size\" wants two numbers: lines and width");
                lines_ = *l;
                width_ = *w;
            } else {
                // The whole rest must be the number, so "ruler 7 x" is refused.
                auto n = ParseCount(rest);
                if (!n) return Fail(Quoted(keyword) + " wants a number");
                (keyword == u"ruler" ? ruler_ : numbers_) = *n;
            }
            return;
        }
        if (keyword == u"contexts") {
            if (!seen_.insert(keyword).second) return Fail("\"contexts\" given twice");
            // Counts UTF-16 units, so exactly seven marks with no blanks between them. Each cell
            // becomes the mark followed by its context's name.
            if (rest.size() != kContextNames.size()) return Fail("\"contexts\" wants seven marks");
            for (size_t i = 0; i < kContextNames.size(); ++i) {
                if (kContextMarks.find(rest[i]) == std::u16string_view::npos)
                    return Fail("a context mark is \"○\", \"×\" or \"ー\"");
                contexts_[i] = std::u16string(1, rest[i]) + std::u16string(kContextNames[i]);
            }
            return;
        }
        for (const auto& cell : kFixedCells) {
            if (cell.keyword != keyword) continue;
            if (!seen_.insert(keyword).second) return Fail(Quoted(keyword) + " given twice");
            auto value = Value(rest);
            if (!value) return;
            fixed_.push_back({cell.row, cell.column, std::move(*value)});
            // The title also forms the file name in r0 c0. A file statement still wins, because
            // fixed cells are put after that name.
            if (keyword == u"title") title_ = fixed_.back().value;
            return;
        }
        for (size_t i = 0; i < std::size(kParamCells); ++i) {
            if (kParamCells[i].keyword != keyword) continue;
            if (params_.empty()) return Fail(Quoted(keyword) + " before the first \"param\"");
            Param& param = params_.back();
            if (!param.seen.insert(keyword).second)
                return Fail(Quoted(keyword) + " given twice for one parameter");
            auto value = Value(rest);
            if (!value) return;
            param.cells.emplace_back(static_cast<int>(i), std::move(*value));
            return;
        }
        Fail(Quoted(keyword).insert(0, "unknown statement "));
    }

    // An out-of-range cell only records an error. Lay goes on putting cells, and the first message
    // is the one kept.
    void Put(std::vector<std::vector<std::u16string>>& grid, int row, int column, std::u16string value,
             const char* what) {
        if (row < 0 || row >= lines_ || column < 0 || column >= width_)
            return Fail(std::string(what) + " at r" + std::to_string(row) + " c" + std::to_string(column) +
                        " lies outside the sheet");
        grid[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::move(value);
    }

    void Lay(std::vector<std::u16string>& out) {
        lineNumber_ = 0;
        if (!seen_.count(u"size")) return Fail("\"size\" is missing");
        if (lines_ < kFirstChoiceRow + 1 || width_ < 13)
            return Fail("a sheet has at least 19 lines of 13 cells");
        const int paramCount = static_cast<int>(params_.size());
        // With 3 parameters and no statements, the ruler numbers columns 0 to 7 and the parameter
        // numbers 0 to 2 go to columns 2, 4 and 6. With no parameters there are no numbers, and
        // the ruler covers columns 0 and 1.
        const int ruler = ruler_.value_or(1 + 2 * paramCount);
        const int numbers = numbers_.value_or(paramCount - 1);

        std::vector<std::vector<std::u16string>> grid(static_cast<size_t>(lines_),
                                                      std::vector<std::u16string>(static_cast<size_t>(width_)));
        for (int row = 0; row < lines_; ++row) {
            if (row < kFirstChoiceRow + 1) {
                grid[row][0] = kLabels[row][0];
                grid[row][1] = kLabels[row][1];
            } else {
                // Rows after the first choice row get a choice number starting at 1: row 19 shows
                // 1, while row 18 takes "0" from the labels.
                grid[row][1] = NumberToText(row - kFirstChoiceRow);
            }
        }
        Put(grid, 0, 0, title_ + u".txt", "the file name");
        Put(grid, 0, 10, std::u16string(id_), "the identifier");
        for (auto& cell : fixed_) Put(grid, cell.row, cell.column, cell.value, "a fixed cell");
        for (size_t i = 0; i < contexts_.size(); ++i)
            if (!contexts_[i].empty()) Put(grid, 8, 2 + static_cast<int>(i), contexts_[i], "a context");
        for (int c = 0; c <= ruler; ++c) Put(grid, 9, c, NumberToText(c), "the ruler");
        for (int k = 0; k <= numbers; ++k) Put(grid, 10, 2 + 2 * k, NumberToText(k), "a parameter number");
        for (int k = 0; k < paramCount; ++k) {
            const int main = 2 + 2 * k;
            for (auto& [index, value] : params_[k].cells)
                Put(grid, kParamCells[index].row, main + (kParamCells[index].subColumn ? 1 : 0), value, "a parameter");
            // Putting to this cell also fails the build when a parameter's sub column lies beyond
            // the width.
            Put(grid, 11, main + 1, u"", "a parameter's sub column");
            // Choices go one per row from row 18 down: the shown text in the main column and the
            // value in the sub column.
            int row = kFirstChoiceRow;
            for (auto& [shown, value] : params_[k].choices) {
                Put(grid, row, main, shown, "a choice");
                Put(grid, row, main + 1, value, "a choice");
                ++row;
            }
        }
        for (auto& cell : overrides_) Put(grid, cell.row, cell.column, cell.value, "a cell");
        // Stops at the first error; Run then clears whatever lines exist.
        if (!error_.empty()) return;

        // No cell can hold a TAB, because Value and Token refuse one, so splitting these lines at
        // TABs gives back exactly these cells.
        out.reserve(static_cast<size_t>(lines_));
        for (auto& row : grid) {
            std::u16string line;
            for (size_t c = 0; c < row.size(); ++c) {
                if (c > 0) line += u'\t';
                line += row[c];
            }
            out.push_back(std::move(line));
        }
    }

    std::u16string_view id_;
    // A reference to the caller's source, so the Builder must not outlive the caller.
    const SheetSource& source_;
    std::u16string_view file_;
    std::list<std::u16string> included_;
    std::string error_;
    int lineNumber_ = 0;
    std::set<std::u16string_view> seen_;
    // Stay 0 until a size statement sets them; Lay refuses a sheet without one.
    int lines_ = 0;
    int width_ = 0;
    std::optional<int> ruler_;
    std::optional<int> numbers_;
    std::u16string title_;
    std::vector<Override> fixed_;
    // One cell per context; an empty entry is left out of row 8.
    std::array<std::u16string, 7> contexts_{};
    std::vector<Param> params_;
    std::vector<Override> overrides_;
};

}  // namespace

// The Builder lives only for this call, so its views into id, description and source never outlive
// them.
SheetBuild BuildSheetLines(std::u16string_view id, std::u16string_view description, const SheetSource& source) {
    return Builder(id, source).Run(description);
}

}  // namespace kb::catalogue
