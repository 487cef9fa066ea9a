/*
 * Builds search addresses for the current preset, either from the parameter panel or from a stored
 * menu entry. Assemble walks every parameter of CurrentPreset in order and asks a per-builder
 * callback for that parameter's input. Fragment turns the input into text according to the
 * parameter's kind, and AppendFragment joins it after UrlHeader. The footer and an optional
 * redirect wrapping then close the address. The program to start comes back through an out
 * parameter: a FileExe parameter sets it, and an open mode found in kBrowsers replaces it with
 * that browser's executable. Every function here reads the shared CurrentPreset, so the preset
 * must be set before any of them is called.
 */
#include "engine/UrlProcess.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "foundation/BrowserFolders.h"
#include "foundation/Common.h"
#include "foundation/UrlEncode.h"

namespace kb {
namespace {

// The browsers an open mode (an entry's, or the one an open-with button stands for) selects.
struct BrowserChoice {
    int32_t openMode;
    std::u16string_view code;
    std::u16string_view file;
};
// An open mode is matched against the panel's openWith or an entry's OpenMode; code and file are
// what GetBrowserExePath is given to find the executable.
constexpr BrowserChoice kBrowsers[] = {
    {OpenMode::InternetExplorer, u"IE", u"iexplore.exe"},
    {OpenMode::Firefox, u"FF", u"firefox.exe"},
    {OpenMode::Opera, u"OP", u"launcher.exe"},
    {OpenMode::GoogleChrome, u"GC", u"chrome.exe"},
    {OpenMode::Vivaldi, u"VV", u"vivaldi.exe"},
};

std::u16string BrowserProgram(const BrowserChoice& browser) { return GetBrowserExePath(browser.code, browser.file); }

// What one parameter contributes, read from the panel or from an entry.
struct ParameterInput {
    std::u16string value;             // the text the kind uses
    std::optional<int32_t> choice;    // a Combo's chosen number
    bool decodeEntities = false;      // the panel decodes Combo and Option values
    bool titleForPlaceholder = false; // a request puts the page title for a "{Title}" default
    bool pageValue = false;           // `value` is the request's page value
};

// The value of choice `number` of parameter k; nothing when the list has no such choice.
std::optional<std::u16string> ChoiceValue(int k, int32_t number) {
    // A parameter index beyond the choice-start table has no list at all.
    if (k < 0 || k >= CurrentPreset.ParamChoiceStart.Count()) return std::nullopt;
    int32_t start = CurrentPreset.ParamChoiceStart[k];
    // A negative start, a number beyond this parameter's own count, or a slot beyond the whole
    // table gives nothing. For example, with start 4 and count 3, number 2 reads ParamChoice[6],
    // while number 3 is refused.
    if (start < 0 || number < 0 || number >= CurrentPreset.ParamChoiceCount[k] ||
        start + number >= CurrentPreset.ParamChoice.Count())
        return std::nullopt;
    return GetField(CurrentPreset.ParamChoice[start + number], u"\t", 1, true);
}

// Returns the parameter's address text by its kind, and an unknown kind gives "". Only FileExe
// writes `program`. Text is the only kind that goes through the preset encoding, PlaneText gets no
// expression, Numeric keeps its expression even for an empty value, and Option and Fix ignore the
// input's value.
std::u16string Fragment(int k, const ParameterInput& input, std::u16string& program) {
    const std::u16string& kind = ParamAt(CurrentPreset.ParamAttribute, k);
    const std::u16string& expression = ParamAt(CurrentPreset.ParamExpression, k);
    const std::u16string& fixed = ParamAt(CurrentPreset.ParamDefault, k);
    // Only the panel sets decodeEntities, so an entry's choice and default texts pass through
    // undecoded.
    auto decoded = [&](const std::u16string& v) { return input.decodeEntities ? DecodeHtmlEntities(v) : v; };

    if (kind == u"Combo") {
        // Without a chosen number, or with an empty choice value, a Combo contributes nothing, not
        // even its expression.
        if (!input.choice) return {};
        auto value = ChoiceValue(k, *input.choice);
        if (!value || value->empty()) return {};
        return expression + decoded(*value);
    }
    if (kind == u"Option") return expression + decoded(fixed);
    if (kind == u"Text") return input.value.empty() ? std::u16string() : EncodeParameter(input.value, k);
    if (kind == u"PlaneText") return input.value;
    if (kind == u"Numeric") return expression + input.value;
    if (kind == u"File") return input.value.empty() ? std::u16string() : expression + input.value;
    if (kind == u"FileExe") {
        // The value is quoted after the expression and nothing goes into the address. A later
        // FileExe in use overwrites an earlier one's program.
        if (!input.value.empty()) program = expression + u"\"" + input.value + u"\"";
        return {};
    }
    if (kind == u"Fix") {
        // Only a request sets titleForPlaceholder. The panel puts the expression followed by the
        // literal "{Title}" instead.
        if (input.titleForPlaceholder && fixed == u"{Title}") return EncodeParameter(ArgTitle, k);
        return expression + fixed;
    }
    return {};
}

// The first non-empty fragment meets the bare header: a leading "&" becomes "?", and
// every "[&]" written so far becomes "&". Later fragments go in as they are.
void AppendFragment(std::u16string& address, const std::u16string& fragment) {
    // The address still equals the header only while nothing has been appended, so an empty
    // fragment leaves the next non-empty one still counted as the first.
    if (fragment.empty() || address != CurrentPreset.UrlHeader) {
        address += fragment;
        return;
    }
    if (fragment.front() == u'&') {
        address += u'?';
        address.append(fragment, 1);
    } else {
        address += fragment;
    }
    address = ReplaceAll(address, u"[&]", u"&");
}

// Both builders: `inputOf(k)` gives a parameter's input, nothing when it is not in use.
// `valueAt`, when given, receives where the page value's text begins in the address.
template <typename InputOf>
std::u16string Assemble(InputOf inputOf, std::u16string& program, size_t* valueAt = nullptr) {
    // The caller's old program is cleared, so it stays "" when no FileExe parameter or browser
    // sets one.
    program.clear();
    std::u16string address = CurrentPreset.UrlHeader;
    std::optional<size_t> at;
    for (int k = 0; k < CurrentPreset.ParamAttribute.Count(); ++k) {
        std::optional<ParameterInput> input = inputOf(k);
        if (!input) continue;
        const std::u16string fragment = Fragment(k, *input, program);
        // This is taken before appending, because afterwards the address no longer equals the
        // header.
        const bool first = address == CurrentPreset.UrlHeader;
        AppendFragment(address, fragment);
        // Only the first page-value fragment that yields text is located.
        if (input->pageValue && !fragment.empty() && !at) {
            // The value ends the fragment, after the expression a Text puts before it.
            std::u16string value = fragment.substr(ParamAt(CurrentPreset.ParamAttribute, k) == u"Text"
                                                       ? ParamAt(CurrentPreset.ParamExpression, k).size()
                                                       : 0);
            // The first fragment's "[&]" became "&" in the address, so the value is shortened the
            // same way to keep its length equal to what now ends the address.
            if (first) value = ReplaceAll(value, u"[&]", u"&");
            at = address.size() - std::min(value.size(), address.size());
        }
    }
    // The footer comes after the page value, so the recorded position still holds.
    address += CurrentPreset.UrlFooter;
    // The wrapping covers the footer too.
    if (!CurrentPreset.RedirectHeader.empty()) {
        address = WrapRedirect(address);
        at = 0;  // encoded whole: nothing of it stands apart
    }
    // When no page value reached the address, the position is the address's length.
    if (valueAt) *valueAt = at.value_or(address.size());
    return address;
}

}  // namespace

// Rows beyond panel.rows are skipped. Ticked (1) and greyed (2) rows both count as in use. Every
// Text or PlaneText row marked for insert receives the search text, but only the first one is
// located.
std::u16string BuildUrlFromPanel(const PanelValues& panel, std::u16string& program, PanelUrlDetails* details) {
    std::u16string address = Assemble(
        [&panel](int k) -> std::optional<ParameterInput> {
            if (k < 0 || static_cast<size_t>(k) >= panel.rows.size()) return std::nullopt;
            const PanelRowValues& row = panel.rows[static_cast<size_t>(k)];
            if (row.check != 1 && row.check != 2) return std::nullopt;
            ParameterInput input;
            input.decodeEntities = true;
            const std::u16string& kind = ParamAt(CurrentPreset.ParamAttribute, k);
            if ((kind == u"Text" || kind == u"PlaneText") && row.insert) {
                input.value = panel.searchText;
                input.pageValue = true;
            } else {
                input.value = row.text;
            }
            if (row.comboIndex >= 0) input.choice = row.comboIndex;
            return input;
        },
        program, details ? &details->pageValueAt : nullptr);
    // The flag is reset first, so it is true only when a button below matched.
    if (details) details->browser = false;
    for (const auto& browser : kBrowsers) {
        if (panel.openWith == browser.openMode) {
            program = BrowserProgram(browser);
            if (details) {
                details->browser = true;
                details->pageValueAt = 0;  // a browser takes the whole address as one argument
            }
            break;
        }
    }
    return address;
}

// Slots at or beyond kParameterSlots, or not flagged, are skipped. The page value goes only into
// the Text or PlaneText slot at InsertPosition. An empty page value makes a Text slot contribute
// nothing, leaving the position at the address's length.
std::u16string BuildUrlFromEntry(const MenuEntry& entry, std::u16string_view pageValue, std::u16string& program,
                                 size_t* pageValueAt) {
    std::u16string address = Assemble(
        [&](int k) -> std::optional<ParameterInput> {
            if (k >= kParameterSlots || !entry.FlagUse[k]) return std::nullopt;
            ParameterInput input;
            input.titleForPlaceholder = true;
            const std::u16string& kind = ParamAt(CurrentPreset.ParamAttribute, k);
            if ((kind == u"Text" || kind == u"PlaneText") && k == entry.InsertPosition) {
                input.value = pageValue;
                input.pageValue = true;
            } else {
                input.value = entry.Parameter[k];
            }
            // The stored value is read as a choice number for every kind, but only Combo uses it.
            input.choice = ChoiceOfStoredValue(entry.Parameter[k]);
            return input;
        },
        program, pageValueAt);
    for (const auto& browser : kBrowsers) {
        if (entry.OpenMode == browser.openMode) {
            program = BrowserProgram(browser);
            if (pageValueAt) *pageValueAt = 0;  // a browser takes the whole address as one argument
            break;
        }
    }
    return address;
}

std::u16string BuildUrlFromMenu(int16_t index, std::u16string_view pageValue, std::u16string& program,
                                size_t* pageValueAt) {
    // Both outputs are set before the bounds check, so an index outside Menus leaves program ""
    // and position 0.
    program.clear();
    if (pageValueAt) *pageValueAt = 0;
    if (index < 0 || static_cast<size_t>(index) >= Menus.size()) return {};
    return BuildUrlFromEntry(Menus[index], pageValue, program, pageValueAt);
}

std::optional<int32_t> ChoiceOfStoredValue(std::u16string_view value) {
    auto number = NumberFromText(value);
    // NaN fails both comparisons and so is refused by the negated test, as are negatives and
    // anything from 2147483647 up.
    if (!number || !(*number >= 0 && *number < 2147483647.0)) return std::nullopt;
    // nearbyint uses the current rounding mode; under the default, "3.7" gives 4 and "2.5" gives
    // 2.
    return static_cast<int32_t>(std::nearbyint(*number));
}

std::u16string EncodeParameter(std::u16string_view value, int k) {
    std::u16string text(value);
    if (ParamAt(CurrentPreset.ParamRange, k) == u"ComplementUrl") text = CompleteUrlScheme(text);
    const std::u16string& expression = ParamAt(CurrentPreset.ParamExpression, k);
    switch (CurrentPreset.ParamEncoding) {
        case UrlEncodingCode::NoEncode: return expression + text;
        case UrlEncodingCode::ShiftJis: return expression + UrlEncodeSJIS(text);
        // The second pass escapes the first pass's "%" signs again as "%25".
        case UrlEncodingCode::ShiftJisTwice: return expression + UrlEncodeSJIS(UrlEncodeSJIS(text));
        case UrlEncodingCode::Utf8: return expression + UrlEncodeUTF8(text);
        case UrlEncodingCode::Euc: return expression + UrlEncodeEUC(text);
        case UrlEncodingCode::EucAucFan: {
            // The "%" signs are removed and capitals are lowered, so "%A4%A2" would become "a4a2".
            std::u16string hex = RemoveChars(UrlEncodeEUCAllBytes(text), u"%");
            for (auto& c : hex)
                if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            return expression + hex;
        }
        case UrlEncodingCode::Unicode: return expression + EscapeUnicode(text);
        // An encoding not listed here drops the whole fragment, including its expression.
        default: return {};
    }
}

std::u16string WrapRedirect(std::u16string_view address) {
    std::u16string wrapped;
    switch (CurrentPreset.RedirectEncoding) {
        case UrlEncodingCode::ShiftJis: wrapped = UrlEncodeSJIS(address); break;
        case UrlEncodingCode::ShiftJisBidders:
            // The auction site's own escape: its slashes, question marks and so on become
            // "_" forms, and "-" (an escaped "%" or a hyphen of the address) becomes "_J".
            wrapped = ReplaceList(UrlEncodeSJIS(address), u"%2F,%3F,%3D,%25,%26,-", u"_GK,_GL,_I,-,_H,_J", u",");
            break;
        case UrlEncodingCode::Utf8: wrapped = UrlEncodeUTF8(address); break;
        // The UTF-8 escapes are escaped once more, so "a b" becomes "a%20b" and then "a%2520b".
        case UrlEncodingCode::Utf8LinkShare: wrapped = ReplaceAll(UrlEncodeUTF8(address), u"%", u"%25"); break;
        case UrlEncodingCode::Euc: wrapped = UrlEncodeEUC(address); break;
        case UrlEncodingCode::Unicode: wrapped = EscapeUnicode(address); break;
        // With any other redirect encoding the address goes in as it is, still between the header
        // and the footer.
        default: wrapped = address; break;
    }
    return CurrentPreset.RedirectHeader + wrapped + CurrentPreset.RedirectFooter;
}

std::u16string CompleteUrlScheme(std::u16string_view text) {
    struct Completion {
        std::u16string_view pattern;
        std::u16string_view prefix;
    };
    // First match wins; the patterns are case-sensitive.
    static constexpr Completion kCompletions[] = {
        {u"file:*", u""},     {u"ftp:*", u""},       {u"http://*", u""},   {u"ttp://*", u"h"},
        {u"tp://*", u"ht"},   {u"p://*", u"htt"},    {u"://*", u"http"},   {u"//*", u"http:"},
        {u"/*", u"http:/"},   {u"https://*", u""},   {u"ttps://*", u"h"},  {u"tps://*", u"ht"},
        {u"ps://*", u"htt"},  {u"s://*", u"http"},
    };
    for (const auto& completion : kCompletions)
        if (WildcardMatch(text, completion.pattern)) return std::u16string(completion.prefix) + std::u16string(text);
    return u"http://" + std::u16string(text);
}

}  // namespace kb
