#pragma once
// Address building: the current preset's header, one fragment per parameter in use, its
// footer and, for presets with a redirect header, the whole address wrapped once more.
// The same pass names the program to start, if the entry or the panel names one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MenuEntry.h"

namespace kb {

// What the parameter panel holds, as the builder takes it (the window models read it from
// the panel and the search box). Rows are numbered by parameter, from 0.
struct PanelRowValues {
    int check = 0;        // the use box: 0 not ticked, 1 ticked, 2 greyed
    bool insert = false;  // the row's insert option (the row receiving the search text) is selected
    std::u16string text;  // the text of the row's text box
    int comboIndex = -1;  // the chosen position in the row's drop-down list, -1 when nothing is chosen
};
struct PanelValues {
    std::vector<PanelRowValues> rows;  // a row beyond them is not ticked
    std::u16string searchText;         // the search box's text
    // The context toolbar: the open mode of its pressed open-with button, if one is.
    std::optional<int32_t> openWith;
};

// What BuildUrlFromPanel found besides the address and the program.
struct PanelUrlDetails {
    size_t pageValueAt = 0;  // where the search text begins, as BuildUrlFromMenu tells it
    bool browser = false;    // the program is the browser an open-with button chose
};

// The address of the current preset as the panel stands, the search text in the row chosen
// to receive it; `program` receives the program to start ("" when none).
std::u16string BuildUrlFromPanel(const PanelValues& panel, std::u16string& program, PanelUrlDetails* details = nullptr);

// The address of entry `index` of Menus (whose preset is the current one) for a request
// with this page value; `program` receives the program to start ("" when none). An index
// outside Menus gives "" and no program. `pageValueAt`, when given, receives where the
// page value's text begins in the address: what stands before it is the preset's own
// (the address's length when the page value is not in it, 0 for a wrapped address).
std::u16string BuildUrlFromMenu(int16_t index, std::u16string_view pageValue, std::u16string& program,
                                size_t* pageValueAt = nullptr);

// The same for an entry given directly.
std::u16string BuildUrlFromEntry(const MenuEntry& entry, std::u16string_view pageValue, std::u16string& program,
                                 size_t* pageValueAt = nullptr);

// The choice a list parameter's stored value names: the number rounded; none for a value
// that is no number or is negative.
std::optional<int32_t> ChoiceOfStoredValue(std::u16string_view value);

// ParamExpression(k) followed by the value in the current preset's parameter encoding.
std::u16string EncodeParameter(std::u16string_view value, int k);

// RedirectHeader, the address in the redirect encoding, RedirectFooter.
std::u16string WrapRedirect(std::u16string_view address);

// The text with its web scheme made whole ("ttp://x" gives "http://x"; a text without a
// scheme gets "http://").
std::u16string CompleteUrlScheme(std::u16string_view text);

}  // namespace kb
