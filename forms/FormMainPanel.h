#pragma once
// The parameter panel of the main window, kept without a window: one row of controls per
// parameter of the current preset, the insert-nowhere option, the title with the context
// toolbar, and the window controls the panel switches. The code below builds, fills,
// reads and writes back this state; the editor's panel widget mirrors it and hands the
// user's actions to the event handlers (FormMainPanelEvents.h).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/UrlProcess.h"
#include "forms/FormMainToolbar.h"
#include "foundation/ControlState.h"

namespace kb::FormMain {

// Set while the panel is cleared, built or filled: the panel's events then write nothing
// into the menu model (a text box still cleans its text and keeps a number in bounds).
extern bool PanelBuilding;
// True after a click on a preset in the preset tree, false after a click in the menu tree
// or a file drop: a preset's panel is written nowhere.
extern bool PresetTreeActive;

// The kinds of parameter, from the text of ParamAttribute.
enum class ParameterKind { Fix, Combo, Option, Text, PlaneText, MaskedText, Numeric, File, FileExe, Split, Other };
ParameterKind KindOf(std::u16string_view attribute);
// The kind of parameter k of the current preset (Other past its parameters).
ParameterKind ParameterKindAt(int k);

// The controls of one row, each an element of the control array of its name.
struct ParameterRow {
    ParameterKind Kind = ParameterKind::Other;
    CheckBoxControl CheckPara;  // the use box
    OptionControl OptionPara;   // the insert option
    LabelControl LabelMain;     // the name
    LabelControl LabelSub;      // the sub-name
    ListControl ComboPara;      // "Combo"
    LabelControl LabelPara;     // "Option"
    TextControl TextPara;       // text, number and file rows
    UpDownControl UpDownPara;   // "Numeric"
    ButtonControl CommandPara;  // the file chooser of a file row
    LineControl LinePara;       // "Split"
    // The entry's value the row was filled from; nothing while the row shows a preset.
    std::optional<std::u16string> StoredValue;
    // Whether the user acted on the row's value control (a choice, typing, a step, a
    // chosen file) or its use box since the row was filled: only then does the entry
    // take what the row shows, even when that is what it showed already.
    bool ValueActed = false;
    bool UseActed = false;
    // Whether, since the row was filled, nothing but the user's typing changed its box (no
    // step, no chosen file, no text the panel put there): the box's Undo then still reaches
    // the filled text, and the Undo that takes all of the typing back leaves the value the
    // entry holds untouched.
    bool OnlyTypedSinceFill = false;
};

// The value row `row` gives its entry: what the row shows once the user acted on it (or
// while it shows a preset), else the stored value as it was, even one the row cannot show
// as it is (a list position that is no number, a number past the bounds). Nothing for the
// kinds whose value never comes from the panel (Option, Fix, MaskedText, Split).
std::optional<std::u16string> ValueToStore(const ParameterRow& row);

// The open-with buttons in the order the write-back tries them, with what each stores.
struct OpenWithButton {
    std::u16string_view key;
    int32_t openMode;
    std::u16string_view style;
};
extern const std::array<OpenWithButton, 7> kOpenWithButtons;

// The main toolbar's browse buttons the panel switches, in this order.
inline constexpr std::array<std::u16string_view, 4> kBrowseButtonKeys = {
    TBarKey(TBarButton::Browse), TBarKey(TBarButton::SiteTop), TBarKey(TBarButton::SiteSettings),
    TBarKey(TBarButton::SiteGuide)};

struct ParameterPanelState {
    std::vector<ParameterRow> Rows;  // rows 0 to n-1; none while the panel is empty
    OptionControl InsertNowhere;     // OptionPara(n): "どこにも挿入しない"
    LabelControl LabelGroupTitle;
    std::u16string TitlePicture = u"PANEL";  // the ImageListTitle key of PictureTitle
    bool ImageSearchPanelHelpVisible = false;
    std::array<ToolbarButtonState, kTBarCtxtButtons> TBarCtxt;
    bool TBarCtxtVisible = false;
    bool DrawVisible = false;  // the picture box holding the rows
    int DrawHeight = 97;
    int DrawTop = 0;                // minus the scroll bar's value
    bool ImagePanelVisible = true;  // the two decoration images of the empty panel
    bool BaseWhite = true;          // white while empty, the button-face colour with rows
    ScrollBarState VScroll;
    // Controls of the main window that the panel's operations switch.
    bool WebMainVisible = false;
    std::array<bool, 4> BrowseEnabled{};  // kBrowseButtonKeys
    bool ComboSearchEnabled = false;
    bool CommandRemoveEnabled = false;
    // The node whose entry the rows show, "" for none: edits go to that entry only.
    std::u16string ShownKey;
    // The controls of the entry's other fields the user acted on since the panel was
    // filled: the insert options (one field), and each button of TBarCtxt (a context bit
    // each; the open-with buttons together stand for the open mode).
    bool InsertActed = false;
    std::array<bool, kTBarCtxtButtons> ButtonActed{};
    // Counts the fills from an entry: the window starts each box's Undo afresh at one.
    int Fills = 0;

    ToolbarButtonState& Button(std::u16string_view key);
    const ToolbarButtonState& Button(std::u16string_view key) const;
    // The option at index k of the group: a row's insert option, or the insert-nowhere
    // option at k = n.
    OptionControl& Option(int k);
};

ParameterPanelState& Panel();
// The panel back to a window just created, the two flags cleared (for tests).
void ResetPanel();
// Tells the window that the panel's state changed.
void PanelChanged();
// What the layout decided for the scroll bar: a hidden bar goes back to 0 with the rows at
// the top, so a later panel never starts scrolled.
void SetPanelScroll(bool visible, int max);
// The widths the window's layout gives the rows' value controls for this width of Draw
// (FitRowControl).
void LayOutPanelRows(int drawWidth);

// What the address of the panel (BuildUrlFromPanel below) reads of the parameter panel. The
// panel model gives it (PanelModelView); tests give their own. Rows are numbered by
// parameter, from 0.
class ParameterPanelView {
public:
    virtual ~ParameterPanelView() = default;
    // The row's use box: 0 not ticked, 1 ticked, 2 greyed.
    virtual int CheckValue(int k) const = 0;
    // Whether the row's insert option (the row receiving the search text) is selected.
    virtual bool InsertSelected(int k) const = 0;
    // The row's value as its entry holds it (a text box's text, a number).
    virtual std::u16string Text(int k) const = 0;
    // The chosen position in the row's drop-down list, -1 when nothing is chosen.
    virtual int ComboIndex(int k) const = 0;
    // Whether the context toolbar's button with this key is pressed ("開く：IE", ...).
    virtual bool ButtonPressed(std::u16string_view key) const = 0;
    // Shows the built address in the developer window.
    virtual void ShowAddress(const std::u16string& text) = 0;
};

// The panel as the address builder reads it.
class PanelModelView final : public ParameterPanelView {
public:
    int CheckValue(int k) const override;
    bool InsertSelected(int k) const override;
    std::u16string Text(int k) const override;
    int ComboIndex(int k) const override;
    bool ButtonPressed(std::u16string_view key) const override;
    void ShowAddress(const std::u16string& text) override;
};

// The model's view: what BuildUrlFromPanel reads unless a test installs another.
ParameterPanelView& PanelView();

// The panel BuildUrlFromPanel reads; null (the start) means the panel model's view.
void SetParameterPanel(ParameterPanelView* panel);

// The address of the current preset as the panel stands, the search box's text in the row
// chosen to receive it (the engine's builder, given what the panel holds); `program`
// receives the program to start ("" when none). The panel shows the address it built.
std::u16string BuildUrlFromPanel(std::u16string& program, PanelUrlDetails* details = nullptr);

// Empties the panel; with showTitle the title shows the empty panel's picture.
void ClearParameterPanel(bool showTitle);
// Builds the rows, the context and open-with buttons and the browse buttons for the
// current preset.
void BuildParameterPanel();
// Brings each row's labels and insert option in line with its use box.
void SyncParameterEnabled();
// Fills the built panel from entry `index` of Menus.
void ShowMenuEntryInPanel(int16_t index);

// Selects option k of the insert group (n: insert nowhere) and releases the others; the
// option's Click follows.
void SelectInsertOption(int k);

// Sets a text box's text from code; its Change follows, as on the form.
void SetPanelText(int k, const std::u16string& text);

}  // namespace kb::FormMain
