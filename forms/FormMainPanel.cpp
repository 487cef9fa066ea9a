/*
 * Builds the parameter panel as plain state in one file-local ParameterPanelState, which the
 * window draws after PanelChanged. BuildParameterPanel lays out one row per parameter of
 * CurrentPreset, choosing each row by the kind its attribute names, and sets up the toolbar
 * buttons. ShowMenuEntryInPanel then loads a menu entry into those rows and records each row's
 * StoredValue. BuildUrlFromPanel reads the rows back through a ParameterPanelView and gives the
 * values to the engine's address builder. PanelBuilding is true while code fills the boxes, so
 * PutTextInBox can tell those changes from the user's.
 */
#include "forms/FormMainPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/IeMenu.h"
#include "engine/MenuEntry.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "forms/FormDebug.h"
#include "forms/FormDebugModel.h"
#include "forms/FormMainLayout.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanelEvents.h"
#include "foundation/Common.h"
#include "foundation/NumberText.h"
#include "platform/EditorHost.h"

namespace kb::FormMain {

// True while ClearParameterPanel, BuildParameterPanel or ShowMenuEntryInPanel changes boxes. A
// text put in a box while it is false counts as the user's own edit.
bool PanelBuilding = false;
bool PresetTreeActive = false;

// Maps each open-with toolbar key to the open mode that an entry stores. BuildUrlFromPanel checks
// the buttons in this order and the first pressed one wins; ShowMenuEntryInPanel uses the same
// table to press the entry's button.
const std::array<OpenWithButton, 7> kOpenWithButtons = {{
    {TBarCtxtKey(TBarCtxtButton::NewWindow), OpenMode::NewWindow, u"URL"},
    {TBarCtxtKey(TBarCtxtButton::SameWindow), OpenMode::SameWindow, u"URL"},
    {TBarCtxtKey(TBarCtxtButton::InternetExplorer), OpenMode::InternetExplorer, u"EXE"},
    {TBarCtxtKey(TBarCtxtButton::Firefox), OpenMode::Firefox, u"EXE"},
    {TBarCtxtKey(TBarCtxtButton::Opera), OpenMode::Opera, u"EXE"},
    {TBarCtxtKey(TBarCtxtButton::GoogleChrome), OpenMode::GoogleChrome, u"EXE"},
    {TBarCtxtKey(TBarCtxtButton::Vivaldi), OpenMode::Vivaldi, u"EXE"},
}};

namespace {

// The designed geometry of element 0 of each row array (pixels inside Draw).
constexpr int kComboLeft = 192, kComboWidth = 89, kComboHeight = 20;
constexpr int kLabelParaLeft = 176, kLabelParaWidth = 77, kLabelParaHeight = 13;
constexpr int kTextLeft = 192, kTextWidth = 73, kTextHeight = 17;
constexpr int kUpDownLeft = 264, kUpDownWidth = FormMain::Design::UpDownParaWidth, kUpDownHeight = 17;
constexpr int kCommandLeft = 192, kCommandWidth = 37;
// The file row's box starts 4 pixels after the select button: 192 + 37 + 4 = 233.
constexpr int kFileTextLeft = kCommandLeft + kCommandWidth + 4;
// Each row moves the next one down by this much; Fix and Split rows take some of it back.
constexpr int kRowHeight = 22;

// Builds the panel as designed: toolbar buttons copied from the kTBarCtxt table, plus the scroll
// steps. It adds no rows; BuildParameterPanel does that.
ParameterPanelState DesignedPanel() {
    ParameterPanelState panel;
    for (int i = 0; i < kTBarCtxtButtons; ++i) {
        ToolbarButtonState& button = panel.TBarCtxt[i];
        button.Key = kTBarCtxt[i].key;
        button.Style = kTBarCtxt[i].style;
        button.Visible = kTBarCtxt[i].visible;
        button.ToolTip = kTBarCtxt[i].toolTip;
    }
    panel.VScroll.SmallChange = 8;
    panel.VScroll.LargeChange = 64;
    return panel;
}

// Starts as designed, and ResetPanel puts it back there.
ParameterPanelState g_panel = DesignedPanel();
PanelModelView g_view;
// When SetParameterPanel has set this, BuildUrlFromPanel reads from it; while it is null, g_view
// is used.
ParameterPanelView* g_installedView = nullptr;

// An index outside the array reads as false, or as the given fallback, so a preset with arrays
// shorter than its parameter list still builds.
bool FlagAt(const BooleanArray& array, int k) { return k >= 0 && k < array.Count() && array[k]; }
int32_t LongAt(const LongArray& array, int k, int32_t otherwise) {
    return k >= 0 && k < array.Count() ? array[k] : otherwise;
}

// The number of rows the current preset gives.
int ParameterCount() { return std::clamp<int>(CurrentPreset.ParamName.Count(), 0, kParameterSlots); }

// A numeric text as an integer, halves to the even neighbour; nothing for another text.
std::optional<double> RoundedNumber(std::u16string_view text) {
    auto number = NumberFromText(text);
    // NaN and infinity give nothing, so every later cast to int starts from a finite number.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return std::nearbyint(*number);
}

// The value a row of the kinds the entry takes from the panel stands for.
std::optional<std::u16string> RowValue(const ParameterRow& row) {
    // A combo row gives its list position as text, a numeric row its up-down value, and text-like
    // rows their box text. Fix, Option, MaskedText, Split and Other rows give nothing.
    switch (row.Kind) {
        case ParameterKind::Combo: return NumberToText(row.ComboPara.Box.ListIndex);
        case ParameterKind::Text:
        case ParameterKind::PlaneText:
        case ParameterKind::File:
        case ParameterKind::FileExe: return row.TextPara.Box.Text;
        case ParameterKind::Numeric: return NumberToText(row.UpDownPara.Value);
        default: return std::nullopt;
    }
}

// Resets the check box, then puts the check box, the option and both labels at fixed x positions
// on the row's top. Fields 0 and 1 of the comma-separated name become the two captions.
void PlaceRowLabels(ParameterRow& row, int k, int top) {
    row.CheckPara = CheckBoxControl{};
    row.CheckPara.Left = 0;
    row.CheckPara.Top = top;
    row.CheckPara.Width = row.CheckPara.Height = 20;
    row.OptionPara.Left = 20;
    row.OptionPara.Top = top + 4;
    row.OptionPara.Width = row.OptionPara.Height = 13;
    row.LabelMain.Left = 36;
    row.LabelMain.Top = top + 4;
    row.LabelMain.Width = 73;
    row.LabelMain.Height = 17;
    row.LabelSub.Left = 108;
    row.LabelSub.Top = top + 4;
    row.LabelSub.Width = 85;
    row.LabelSub.Height = 17;
    const std::u16string& name = ParamAt(CurrentPreset.ParamName, k);
    row.LabelMain.Caption = GetField(name, u",", 0, false);
    row.LabelSub.Caption = GetField(name, u",", 1, false);
    // A row without a sub-name lends its room to the name: the boxes were made for a
    // narrower font than a Linux desktop has.
    if (row.LabelSub.Caption.empty()) row.LabelMain.Width = row.LabelSub.Left + row.LabelSub.Width - row.LabelMain.Left;
}

// The choices are ParamChoiceCount[k] entries of ParamChoice, starting at ParamChoiceStart[k] and
// stopping at the array's end. Each item shows the first tab field of its entry.
void AddComboRow(ParameterRow& row, int k, int top, int& tab) {
    row.OptionPara.Visible = false;
    ListControl& list = row.ComboPara;
    list.TabIndex = tab++;
    list.Box = ComboBoxState{};
    list.Box.DropDownList = true;
    list.Left = kComboLeft;
    list.Top = top;
    list.Width = kComboWidth;
    list.Height = kComboHeight;
    const int32_t start = LongAt(CurrentPreset.ParamChoiceStart, k, -1);
    // A start of -1, or one missing from the array, leaves the list with no items.
    if (start != -1) {
        const int32_t count = LongAt(CurrentPreset.ParamChoiceCount, k, 0);
        for (int32_t i = 0; i < count && start + i < CurrentPreset.ParamChoice.Count(); ++i)
            list.Box.Items.push_back(GetField(CurrentPreset.ParamChoice[start + i], u"\t", 0, false));
    }
    // A default beyond the choices selects nothing, as the list would refuse it.
    auto position = RoundedNumber(ParamAt(CurrentPreset.ParamDefault, k));
    // A default of "1.5" rounds to 2 and selects the third item when there are at least three. A
    // default of "abc" or "-1" gives -1.
    list.Box.ListIndex = position && *position >= 0 && *position < static_cast<double>(list.Box.Items.size())
                             ? static_cast<int>(*position)
                             : -1;
    list.ToolTip = ParamAt(CurrentPreset.ParamComment, k);
    list.Visible = true;
}

// An option row shows its default as a fixed label rather than a box; ShowMenuEntryInPanel later
// puts the entry's value in its caption.
void AddOptionRow(ParameterRow& row, int k, int top, int& tab) {
    row.OptionPara.Visible = false;
    LabelControl& label = row.LabelPara;
    label.TabIndex = tab++;
    label.Left = kLabelParaLeft;
    label.Top = top + 2;
    label.Width = kLabelParaWidth;
    label.Height = kLabelParaHeight;
    label.Caption = ParamAt(CurrentPreset.ParamDefault, k);
    label.ToolTip = ParamAt(CurrentPreset.ParamDefault, k);
    label.Visible = true;
}

// Takes the next tab index and gives every text box the same 73 x 17 size; the caller chooses the
// left edge.
void PlaceTextBox(TextControl& text, int left, int top, int& tab) {
    text.TabIndex = tab++;
    text.Left = left;
    text.Top = top;
    text.Width = kTextWidth;
    text.Height = kTextHeight;
}

void AddTextRow(ParameterRow& row, int k, int top, bool masked, int& tab) {
    TextControl& text = row.TextPara;
    PlaceTextBox(text, kTextLeft, top, tab);
    auto limit = NumberFromText(ParamAt(CurrentPreset.ParamRange, k));
    // The range, read as a number, becomes the typing limit: "20" gives 20. Zero, negative and
    // non-numeric values, and values too large for an int, all leave 0.
    text.MaxLength = limit && *limit > 0 && *limit < 2147483647.0 ? static_cast<int>(*limit) : 0;
    text.ToolTip = ParamAt(CurrentPreset.ParamComment, k);
    text.RightAligned = false;
    text.Masked = masked;
    text.Visible = true;
    // The default goes in through SetPanelText, so its tabs and line breaks are removed and Change
    // is raised, unless the box already holds that text.
    SetPanelText(k, ParamAt(CurrentPreset.ParamDefault, k));
}

void AddNumericRow(ParameterRow& row, int k, int top, int& tab) {
    row.OptionPara.Visible = false;
    TextControl& text = row.TextPara;
    PlaceTextBox(text, kTextLeft, top, tab);
    // Nine characters, the same digit count that the bounds below are clamped to.
    text.MaxLength = 9;
    UpDownControl& upDown = row.UpDownPara;
    upDown.Left = kUpDownLeft;
    upDown.Top = top;
    upDown.Width = kUpDownWidth;
    upDown.Height = kUpDownHeight;
    const std::u16string& range = ParamAt(CurrentPreset.ParamRange, k);
    // A range of "1~100" gives Min 1 and Max 100. A side that is missing or not a number gives 0.
    // Each bound is clamped to nine digits before the cast to int.
    auto bound = [&](int item) {
        auto number = RoundedNumber(GetField(range, u"~", item, false));
        return number ? static_cast<int>(std::clamp(*number, -999999999.0, 999999999.0)) : 0;
    };
    upDown.Min = bound(0);
    upDown.Max = bound(1);
    // The up-down starts at Min; only after that is the default text put in.
    upDown.Value = upDown.Min;
    upDown.ToolTip = range;
    text.ToolTip = ParamAt(CurrentPreset.ParamComment, k);
    text.RightAligned = true;
    text.Masked = false;
    upDown.Visible = true;
    text.Visible = true;
    // The box's handler runs even when the text stays as it was (an empty default), so a
    // default that is no number shows as a number within the bounds.
    text.Box.Text = ParamAt(CurrentPreset.ParamDefault, k);
    FormMain::TextPara_Change(k, false);
}

// The select button takes one tab index and the box takes the next. The button copies the box's
// height, and the box sits to the right of the button.
void AddFileRow(ParameterRow& row, int k, int top, int& tab) {
    ButtonControl& command = row.CommandPara;
    command.Caption = u"選択";
    command.TabIndex = tab;
    command.Left = kCommandLeft;
    command.Top = top;
    command.Width = kCommandWidth;
    TextControl& text = row.TextPara;
    ++tab;
    PlaceTextBox(text, kFileTextLeft, top, tab);
    command.Height = text.Height;
    text.ToolTip = ParamAt(CurrentPreset.ParamComment, k);
    text.RightAligned = false;
    text.Masked = false;
    command.Visible = true;
    text.Visible = true;
    SetPanelText(k, ParamAt(CurrentPreset.ParamDefault, k));
}

// Presses the open-with button of `key` alone (they act as one group).
void PressOpenWithButton(std::u16string_view key) {
    // The group is the buttons after index kContextButtons. A key that matches none of them leaves
    // every button in the group released.
    for (int i = kContextButtons + 1; i < kTBarCtxtButtons; ++i)
        g_panel.TBarCtxt[i].Pressed = g_panel.TBarCtxt[i].Key == key;
}

// Shows only a line from x 4 to x 116, 5 pixels below the row's top. Taking back 10 pixels means
// the next row starts just 12 pixels lower.
void AddSplitRow(ParameterRow& row, int& top) {
    row.OptionPara.Visible = false;
    row.CheckPara.Visible = false;
    row.LabelMain.Visible = false;
    row.LabelSub.Visible = false;
    row.LinePara = LineControl{4, top + 5, 116, top + 5, true};
    top -= 10;
}

// Puts `text` in row k's box (`oneLine`: without tabs and line breaks, as a text from code
// comes in) and raises its Change.
void PutTextInBox(int k, const std::u16string& text, bool oneLine = false) {
    // An index outside the built rows is ignored.
    if (k < 0 || k >= static_cast<int>(g_panel.Rows.size())) return;
    ParameterRow& row = g_panel.Rows[k];
    if (row.TextPara.Box.Text == text) return;  // an unchanged text raises no Change
    row.TextPara.Box.Text = oneLine ? RemoveTabsAndBreaks(text) : text;
    // Only a change made outside a build clears OnlyTypedSinceFill.
    if (!PanelBuilding) row.OnlyTypedSinceFill = false;
    FormMain::TextPara_Change(k, false);
}

}  // namespace

// The attribute must match exactly, case included. Any other text, empty included, gives Other,
// which BuildParameterPanel gives labels and a check box but no control.
ParameterKind KindOf(std::u16string_view attribute) {
    struct Name {
        std::u16string_view text;
        ParameterKind kind;
    };
    static constexpr Name kKinds[] = {
        {u"Fix", ParameterKind::Fix},
        {u"Combo", ParameterKind::Combo},
        {u"Option", ParameterKind::Option},
        {u"Text", ParameterKind::Text},
        {u"PlaneText", ParameterKind::PlaneText},
        {u"MaskedText", ParameterKind::MaskedText},
        {u"Numeric", ParameterKind::Numeric},
        {u"File", ParameterKind::File},
        {u"FileExe", ParameterKind::FileExe},
        {u"Split", ParameterKind::Split},
    };
    for (const Name& name : kKinds)
        if (name.text == attribute) return name.kind;
    return ParameterKind::Other;
}

ParameterKind ParameterKindAt(int k) { return KindOf(ParamAt(CurrentPreset.ParamAttribute, k)); }

// A row that the entry filled keeps its stored value until the user acts on the value. For
// example, a combo entry that stores "5" while its list holds three items still gives "5", not the
// "-1" the list shows. A row of a kind with no value gives nothing, whatever it stores.
std::optional<std::u16string> ValueToStore(const ParameterRow& row) {
    auto value = RowValue(row);
    if (value && row.StoredValue && !row.ValueActed) return row.StoredValue;
    return value;
}

// Reuses the const lookup and removes const from its result.
ToolbarButtonState& ParameterPanelState::Button(std::u16string_view key) {
    return const_cast<ToolbarButtonState&>(std::as_const(*this).Button(key));
}

// Returns the first non-separator button with the key, or, for an unknown key, a shared
// default-constructed button.
const ToolbarButtonState& ParameterPanelState::Button(std::u16string_view key) const {
    for (const ToolbarButtonState& button : TBarCtxt)
        if (button.Key == key && button.Style != ToolbarButtonStyle::Separator) return button;
    static const ToolbarButtonState none{};
    return none;
}

// Any index outside the rows, the row count included, gives the insert-nowhere option; this is how
// SelectInsertOption(n) picks it.
OptionControl& ParameterPanelState::Option(int k) {
    if (k >= 0 && k < static_cast<int>(Rows.size())) return Rows[k].OptionPara;
    return InsertNowhere;
}

ParameterPanelState& Panel() { return g_panel; }

void ResetPanel() {
    g_panel = DesignedPanel();
    PanelBuilding = false;
    PresetTreeActive = false;
}

void PanelChanged() { Host().StateChanged(WindowPart::ParameterPanel); }

// Hiding the bar scrolls back to the top. The value is kept within 0 to Max and the canvas moves
// up by that much: a value of 40 puts DrawTop at -40. A negative max counts as 0.
void SetPanelScroll(bool visible, int max) {
    ScrollBarState& bar = g_panel.VScroll;
    bar.Visible = visible;
    bar.Max = std::max(0, max);
    if (!visible) bar.Value = 0;
    bar.Value = std::clamp(bar.Value, 0, bar.Max);
    g_panel.DrawTop = -bar.Value;
}

// Fits only visible controls, and changes only their Left and Width. A line keeps X1, and its X2
// moves to 2 pixels short of the canvas edge: a drawWidth of 301 gives 299.
void LayOutPanelRows(int drawWidth) {
    auto fit = [drawWidth](RowControl kind, ControlBase& control) {
        if (!control.Visible) return;
        const Rect r = FitRowControl(kind, {control.Left, control.Top, control.Width, control.Height}, drawWidth);
        control.Left = r.Left;
        control.Width = r.Width;
    };
    for (ParameterRow& row : g_panel.Rows) {
        fit(RowControl::ComboPara, row.ComboPara);
        fit(RowControl::LabelPara, row.LabelPara);
        fit(RowControl::TextPara, row.TextPara);
        fit(RowControl::UpDownPara, row.UpDownPara);
        if (row.LinePara.Visible) {
            LineControl& line = row.LinePara;
            const Rect r = FitRowControl(RowControl::LinePara, {line.X1, line.Y1, line.X2 - line.X1, 0}, drawWidth);
            line.X2 = r.Left + r.Width;
        }
    }
}

// Rows outside the panel read as unchecked (0).
int PanelModelView::CheckValue(int k) const {
    const auto& rows = g_panel.Rows;
    return k >= 0 && k < static_cast<int>(rows.size()) ? rows[k].CheckPara.Value : 0;
}

bool PanelModelView::InsertSelected(int k) const {
    const auto& rows = g_panel.Rows;
    return k >= 0 && k < static_cast<int>(rows.size()) && rows[k].OptionPara.Value;
}

// A row whose kind gives no value falls back to its box text.
std::u16string PanelModelView::Text(int k) const {
    const auto& rows = g_panel.Rows;
    // A masked row only masks what is typed: its text never leaves the panel.
    if (k < 0 || k >= static_cast<int>(rows.size()) || rows[k].Kind == ParameterKind::MaskedText) return {};
    // What the entry holds, so that the panel builds the address a request builds: a
    // number's box may still hold what is being typed, and a row the user left alone keeps
    // its stored value.
    return ValueToStore(rows[k]).value_or(rows[k].TextPara.Box.Text);
}

int PanelModelView::ComboIndex(int k) const {
    const auto& rows = g_panel.Rows;
    if (k < 0 || k >= static_cast<int>(rows.size())) return -1;
    // A list the user left alone gives the choice its entry holds, as a request reads it,
    // even where that is no item the list could show.
    if (rows[k].Kind == ParameterKind::Combo) return ChoiceOfStoredValue(*ValueToStore(rows[k])).value_or(-1);
    return rows[k].ComboPara.Box.ListIndex;
}

bool PanelModelView::ButtonPressed(std::u16string_view key) const { return g_panel.Button(key).Pressed; }

void PanelModelView::ShowAddress(const std::u16string& text) { FormDebug::ShowUrl(text); }

ParameterPanelView& PanelView() { return g_view; }

void SetParameterPanel(ParameterPanelView* panel) { g_installedView = panel; }

// Reads one row for each parameter attribute. Only rows whose check value is 1 or 2 read their
// insert, text and combo values; the rest keep the PanelRowValues defaults. The engine overload
// fills `program`, and the view is shown the program, a space and the address, or the address
// alone when there is no program.
std::u16string BuildUrlFromPanel(std::u16string& program, PanelUrlDetails* details) {
    ParameterPanelView& view = g_installedView ? *g_installedView : PanelView();
    PanelValues values;
    const int count = std::max<int>(CurrentPreset.ParamAttribute.Count(), 0);
    values.rows.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        PanelRowValues& row = values.rows[static_cast<size_t>(k)];
        row.check = view.CheckValue(k);
        if (row.check != 1 && row.check != 2) continue;
        row.insert = view.InsertSelected(k);
        row.text = view.Text(k);
        row.comboIndex = view.ComboIndex(k);
    }
    values.searchText = FormMain::ComboSearch().Text;
    for (const OpenWithButton& button : kOpenWithButtons) {
        if (view.ButtonPressed(button.key)) {
            values.openWith = button.openMode;
            break;
        }
    }
    const std::u16string address = BuildUrlFromPanel(values, program, details);
    view.ShowAddress(program.empty() ? address : program + u" " + address);
    return address;
}

// Holds PanelBuilding for the whole clear. It disables every toolbar button, hides the canvas and
// toolbar, and empties the rows, so the next build creates them afresh.
void ClearParameterPanel(bool showTitle) {
    ParameterPanelState& panel = g_panel;
    PanelBuilding = true;
    // In menu-run mode the web view keeps its visibility.
    if (!MenuRunMode) panel.WebMainVisible = false;
    panel.LabelGroupTitle.Caption.clear();
    if (showTitle) {
        panel.TitlePicture = LauncherMode ? u"PANEL_LAUNCHER" : u"PANEL";
        panel.ImageSearchPanelHelpVisible = false;
    }
    for (ToolbarButtonState& button : panel.TBarCtxt) button.Enabled = false;
    panel.DrawVisible = false;
    panel.TBarCtxtVisible = false;
    // Row elements 1 to 49 and the insert-nowhere option are destroyed; row 0 starts from
    // its design at the next build.
    panel.Rows.clear();
    panel.InsertNowhere = OptionControl{};
    panel.ShownKey.clear();
    panel.InsertActed = false;
    panel.ButtonActed.fill(false);
    panel.ImagePanelVisible = true;
    panel.BaseWhite = true;
    FormMain::PanelChanged();  // the window runs its layout on the emptied panel
    PanelBuilding = false;
    panel.BrowseEnabled.fill(false);
    panel.ComboSearchEnabled = false;
}

// Rebuilds the panel from CurrentPreset after a full clear: the rows, the toolbar state, the
// insert option and the canvas height, then tells the window once.
void BuildParameterPanel() {
    ParameterPanelState& panel = g_panel;
    ClearParameterPanel(false);
    panel.LabelGroupTitle.Caption = CurrentPreset.PresetGroup + u" / " + CurrentPreset.PresetTitle + u" v" +
                                    TwoDecimalsText(CurrentPreset.PresetVersion);
    // The clear ended the building state, so it is set again for the rows.
    PanelBuilding = true;
    panel.DrawVisible = false;

    const int n = ParameterCount();
    int top = 0;
    int tab = 0;
    panel.Rows.resize(n);
    for (int k = 0; k < n; ++k) {
        ParameterRow& row = panel.Rows[k];
        row.Kind = ParameterKindAt(k);
        PlaceRowLabels(row, k, top);
        // Fix rows are built but hidden; their check box still receives a value.
        const bool visible = row.Kind != ParameterKind::Fix;
        row.LabelMain.Visible = row.LabelSub.Visible = row.OptionPara.Visible = row.CheckPara.Visible = visible;
        row.CheckPara.Value = FlagAt(CurrentPreset.ParamInitialUse, k) ? 1 : 0;
        row.CheckPara.Enabled = !FlagAt(CurrentPreset.ParamUseLocked, k);
        row.CheckPara.TabIndex = tab++;
        // The labels and the option start enabled only if the row starts in use;
        // SyncParameterEnabled keeps them in step afterwards.
        const bool used = row.CheckPara.Value != 0;
        row.LabelMain.Enabled = row.LabelSub.Enabled = row.OptionPara.Enabled = used;
        row.LabelMain.ToolTip = row.LabelSub.ToolTip = row.OptionPara.ToolTip = ParamAt(CurrentPreset.ParamComment, k);
        switch (row.Kind) {
            case ParameterKind::Combo: AddComboRow(row, k, top, tab); break;
            case ParameterKind::Option: AddOptionRow(row, k, top, tab); break;
            case ParameterKind::Text:
            case ParameterKind::PlaneText: AddTextRow(row, k, top, false, tab); break;
            case ParameterKind::MaskedText: AddTextRow(row, k, top, true, tab); break;
            case ParameterKind::Numeric: AddNumericRow(row, k, top, tab); break;
            case ParameterKind::File:
            case ParameterKind::FileExe: AddFileRow(row, k, top, tab); break;
            // Takes back 20 of the 22 pixels, so the row after a Fix row starts only 2 pixels
            // lower.
            case ParameterKind::Fix: top -= 20; break;
            case ParameterKind::Split: AddSplitRow(row, top); break;
            case ParameterKind::Other: break;
        }
        // Three plain rows leave top at 66.
        top += kRowHeight;
    }

    panel.TitlePicture = LauncherMode ? u"COMMENT_LAUNCHER" : u"COMMENT";
    panel.ImageSearchPanelHelpVisible = true;

    // Bit i of OfferedContext enables context button i, and the same bit of DefaultContext presses
    // it. For example, an offer of 5 (bits 0 and 2) enables buttons 0 and 2. In launcher mode
    // every button stays disabled, though Pressed is still set.
    for (int i = 0; i < kContextButtons; ++i) {
        ToolbarButtonState& button = panel.TBarCtxt[i];
        if (CurrentPreset.OfferedContext & (1 << i)) {
            button.Enabled = true;
            button.Pressed = (CurrentPreset.DefaultContext & (1 << i)) != 0;
        } else {
            button.Enabled = false;
        }
        if (LauncherMode) button.Enabled = false;
    }

    // When the first parameter is FileExe, every open-with button is disabled and each one's
    // pressed state is left as it was.
    if (ParameterKindAt(0) == ParameterKind::FileExe && n > 0) {
        // The entry starts a program itself: nothing to open the address with.
        for (int i = kContextButtons + 1; i < kTBarCtxtButtons; ++i) panel.TBarCtxt[i].Enabled = false;
    } else {
        // A UrlHeader with this prefix, or launcher mode, disables both window buttons. The
        // pressed button then becomes the first one of the EXE kind in kOpenWithButtons.
        const bool ownScheme = CurrentPreset.UrlHeader.starts_with(u"kestrelbay");
        const bool windows = !(ownScheme || LauncherMode);
        panel.Button(TBarCtxtKey(TBarCtxtButton::SameWindow)).Enabled = windows;
        panel.Button(TBarCtxtKey(TBarCtxtButton::NewWindow)).Enabled = windows;
        PressOpenWithButton(TBarCtxtKey(windows ? TBarCtxtButton::NewWindow : TBarCtxtButton::InternetExplorer));
        panel.Button(TBarCtxtKey(TBarCtxtButton::InternetExplorer)).Enabled = !IeExePath.empty();
        panel.Button(TBarCtxtKey(TBarCtxtButton::Firefox)).Enabled = !FirefoxExePath.empty();
        panel.Button(TBarCtxtKey(TBarCtxtButton::Opera)).Enabled = !OperaExePath.empty();
        panel.Button(TBarCtxtKey(TBarCtxtButton::GoogleChrome)).Enabled = !ChromeExePath.empty();
        panel.Button(TBarCtxtKey(TBarCtxtButton::Vivaldi)).Enabled = !VivaldiExePath.empty();
    }
    panel.TBarCtxtVisible = true;

    // Placed 4 pixels below the last row's top; the insert-nowhere option takes the last tab
    // index.
    OptionControl& nowhere = panel.InsertNowhere;
    nowhere = OptionControl{};
    nowhere.Left = 20;
    nowhere.Top = top + 4;
    nowhere.Width = 128;
    nowhere.Height = 13;
    nowhere.Caption = u"どこにも挿入しない";
    nowhere.ToolTip = u"引数をどこにも挿入したくない場合はここをチェックして下さい。";
    nowhere.Visible = true;
    nowhere.TabIndex = tab++;

    // A default from 0 to n selects that row's option, and n selects insert-nowhere. Any other
    // value selects nothing.
    if (CurrentPreset.DefaultInsertPosition >= 0 && CurrentPreset.DefaultInsertPosition <= n)
        SelectInsertOption(CurrentPreset.DefaultInsertPosition);

    // The canvas ends 24 pixels below the last top: three plain rows give 66 + 24 = 90.
    panel.DrawHeight = top + 24;
    panel.DrawVisible = true;
    panel.ImagePanelVisible = false;
    panel.BaseWhite = false;
    FormMain::PanelChanged();

    // The first browse button is always enabled; each of the others needs its site address.
    panel.BrowseEnabled[0] = true;
    panel.BrowseEnabled[1] = !CurrentPreset.SiteTopUrl.empty();
    panel.BrowseEnabled[2] = !CurrentPreset.SiteSettingsUrl.empty();
    panel.BrowseEnabled[3] = !CurrentPreset.SiteGuideUrl.empty();
    panel.ComboSearchEnabled = true;
    PanelBuilding = false;
}

// Follows each row's check value: 0 disables the labels and option, and 1 enables them. Any other
// value leaves them as they are. LabelMain.Enabled decides which rows are out of step.
void SyncParameterEnabled() {
    for (ParameterRow& row : g_panel.Rows) {
        if (row.CheckPara.Value == 0 && row.LabelMain.Enabled)
            row.LabelMain.Enabled = row.LabelSub.Enabled = row.OptionPara.Enabled = false;
        else if (row.CheckPara.Value == 1 && !row.LabelMain.Enabled)
            row.LabelMain.Enabled = row.LabelSub.Enabled = row.OptionPara.Enabled = true;
    }
}

// The entry's FlagUse and Parameter are indexed by row k, so the panel must have been built for
// the entry's preset.
void ShowMenuEntryInPanel(int16_t index) {
    // An index outside Menus does nothing.
    if (index < 0 || static_cast<size_t>(index) >= Menus.size()) return;
    ParameterPanelState& panel = g_panel;
    PanelBuilding = true;
    const int n = static_cast<int>(panel.Rows.size());
    for (int k = 0; k < n; ++k) {
        MenuEntry& e = Menus[index];
        ParameterRow& row = panel.Rows[k];
        // A "Fix" row's hidden box holds the entry's use, which the addresses read.
        if (row.CheckPara.Visible || row.Kind == ParameterKind::Fix) {
            row.CheckPara.Value = e.FlagUse[k] ? 1 : 0;
            FormMain::CheckPara_Click(k);
        }
        switch (row.Kind) {
            case ParameterKind::Combo: {
                std::u16string stored = e.Parameter[k];
                NumericOrZero(stored);  // a position that is no number shows the first item
                auto position = RoundedNumber(stored);
                const int count = static_cast<int>(row.ComboPara.Box.Items.size());
                // A position the list does not hold shows no item.
                row.ComboPara.Box.ListIndex =
                    position && *position >= 0 && *position < count ? static_cast<int>(*position) : -1;
                FormMain::ComboPara_Click(k);
                break;
            }
            // The option label shows the stored value as it is.
            case ParameterKind::Option: row.LabelPara.Caption = e.Parameter[k]; break;
            case ParameterKind::Text:
            case ParameterKind::PlaneText:
            case ParameterKind::File:
            // Shown whole: a box holds and shows a tab, and the user's edit keeps what it
            // does not take away.
            case ParameterKind::FileExe: PutTextInBox(k, e.Parameter[k]); break;
            // A number is rounded and clamped to the up-down range: "150" with a range of 1~100
            // shows 100. A value that is not a number leaves the row untouched.
            case ParameterKind::Numeric:
                if (auto number = RoundedNumber(e.Parameter[k])) {
                    UpDownControl& upDown = row.UpDownPara;
                    upDown.Value = static_cast<int>(std::clamp(*number, double(upDown.Min), double(upDown.Max)));
                    SetPanelText(k, NumberToText(upDown.Value));
                    FormMain::UpDownPara_Change(k);
                }
                break;
            default: break;
        }
    }
    // Set after the fill loop, so each row counts as untouched by the user whatever the fill did:
    // its stored value is the entry's and its acted flags are off.
    const MenuEntry& e = Menus[index];
    for (int k = 0; k < n; ++k) {
        ParameterRow& row = panel.Rows[k];
        row.StoredValue = e.Parameter[k];
        row.ValueActed = row.UseActed = false;
        row.OnlyTypedSinceFill = true;
    }
    panel.InsertActed = false;
    panel.ButtonActed.fill(false);
    // Counts each fill of the panel from an entry.
    ++panel.Fills;
    // An insert position outside the rows selects insert-nowhere (index n).
    SelectInsertOption(e.InsertPosition < 0 || e.InsertPosition >= n ? n : e.InsertPosition);
    // Bit i of the entry's Context presses context button i.
    for (int i = 0; i < kContextButtons; ++i) panel.TBarCtxt[i].Pressed = (e.Context & (1 << i)) != 0;
    // A mode that matches a button presses that button alone; a mode that matches none leaves the
    // group as it was.
    for (const OpenWithButton& button : kOpenWithButtons)
        if (button.openMode == e.OpenMode) PressOpenWithButton(button.key);
    SyncParameterEnabled();
    PanelBuilding = false;
}

// Turns every option off, then turns on the one Option(k) gives, so k equal to the row count, or
// outside the rows, means insert-nowhere. The click handler receives k as it was given.
void SelectInsertOption(int k) {
    ParameterPanelState& panel = g_panel;
    for (ParameterRow& row : panel.Rows) row.OptionPara.Value = false;
    panel.InsertNowhere.Value = false;
    panel.Option(k).Value = true;
    FormMain::OptionPara_Click(k);
}

// Texts that code sets go in as one line, so tabs and line breaks are removed.
void SetPanelText(int k, const std::u16string& text) { PutTextInBox(k, text, true); }

}  // namespace kb::FormMain
