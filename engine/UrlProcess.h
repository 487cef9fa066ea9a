#pragma once
// Address building: the current preset's header, one fragment per parameter in use, its
// footer and, for presets with a redirect header, the whole address wrapped once more.
// The same pass names the program to start, if the entry or the panel names one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/MenuEntry.h"

namespace kb {

// What the builder reads of the editor's parameter panel (the search box is the main
// window's ComboSearch). The editor implements it over its widgets; tests use a fake.
// Rows are numbered by parameter, from 0.
class ParameterPanelView {
public:
    virtual ~ParameterPanelView() = default;
    // The row's use box: 0 not ticked, 1 ticked, 2 greyed.
    virtual int CheckValue(int k) const = 0;
    // Whether the row's insert option (the row receiving the search text) is selected.
    virtual bool InsertSelected(int k) const = 0;
    // The text of the row's text box.
    virtual std::u16string Text(int k) const = 0;
    // The chosen position in the row's drop-down list, -1 when nothing is chosen.
    virtual int ComboIndex(int k) const = 0;
    // Whether the context toolbar's button with this key is pressed ("開く：IE", ...).
    virtual bool ButtonPressed(std::u16string_view key) const = 0;
    // Shows the built address in the developer window.
    virtual void ShowAddress(const std::u16string& text) = 0;
};

// The panel BuildUrlFromPanel reads; null (the start) means the main window's panel model.
void SetParameterPanel(ParameterPanelView* panel);

// What BuildUrlFromPanel found besides the address and the program.
struct PanelUrlDetails {
    size_t pageValueAt = 0;  // where the search text begins, as BuildUrlFromMenu tells it
    bool browser = false;    // the program is the browser an open-with button chose
};

// The address of the current preset as the panel stands, the search box's text in the
// row chosen to receive it; `program` receives the program to start ("" when none).
std::u16string BuildUrlFromPanel(std::u16string& program, PanelUrlDetails* details = nullptr);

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

// ParamExpression(k) followed by the value in the current preset's parameter encoding.
std::u16string EncodeParameter(std::u16string_view value, int k);

// RedirectHeader, the address in the redirect encoding, RedirectFooter.
std::u16string WrapRedirect(std::u16string_view address);

// The text with its web scheme made whole ("ttp://x" gives "http://x"; a text without a
// scheme gets "http://").
std::u16string CompleteUrlScheme(std::u16string_view text);

}  // namespace kb
