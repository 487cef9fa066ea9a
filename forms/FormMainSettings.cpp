/*
 * Restores and saves the main window's placement, splitter position and search-box history, using
 * the "FORM MAIN" section of the settings file and a history text file in the data folder.
 * LoadWindowSettings reads each value with a computed default, then applies the placement, the
 * splitter marker and the split offset. Only after that does it tell the host which parts changed.
 * SaveWindowSettings builds a fresh document with the same keys, replaces the file in one write,
 * and then saves the history and reports any texts it could not keep. ShowMenuCount fills both
 * status bar panels from the menu node count.
 */
#include "forms/FormMainSettings.h"

#include <cmath>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Startup.h"
#include "forms/FormMainModel.h"
#include "foundation/ControlObj.h"
#include "foundation/Math.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/EditorHost.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"

namespace kb::FormMain {

namespace {

constexpr const char16_t* kSection = u"FORM MAIN";

std::u16string HistoryFile() { return DataFolder + u"/SearchHistory.TXT"; }

// What the history file cannot hold of the search box's text and list is left out of it, and
// said so, never written otherwise.
void TellHistoryTextsNotKept(const std::vector<UnheldHistoryText>& unheld) {
    // No box appears when every text was kept.
    if (unheld.empty()) return;
    std::u16string text = u"次の検索の文字列は、検索履歴ファイル " + HistoryFile() +
                          u" にそのまま書き込めない文字を含むため、履歴に残しませんでした。";
    size_t listed = 0;
    // At most kMostListedNames texts are listed by name, and the rest are only counted; with 12
    // unheld and a limit of 10, 10 lines are shown and 2 go to LeftOutOfTheList.
    for (; listed < unheld.size() && listed < kMostListedNames; ++listed)
        text += std::u16string(kCrLf) + u"「" + QuotedName(unheld[listed].text) + u"」の文字 " +
                CharacterText(unheld[listed].character);
    MsgBox(text + LeftOutOfTheList(unheld.size() - listed), MsgButtons::OK, MsgIcon::Exclamation);
}

// A 32-bit integer halved towards zero, as the placement defaults are computed.
int32_t HalfOf(double value) { return RoundToInt32(value).value_or(0) / 2; }

}  // namespace

void LoadWindowSettings() {
    const ScreenMetrics& screen = Screen();
    const double x = screen.TwipsPerPixelX;
    const double y = screen.TwipsPerPixelY;
    // The defaults centre an 800 by 600 pixel window; with a width of 19200 twips and 15 twips per
    // pixel, left is (19200 - 12000) / 2 = 3600.
    std::u16string left = NumberToText(HalfOf(screen.WidthTwips() - 800 * x));
    std::u16string top = NumberToText(HalfOf(screen.HeightTwips() - 600 * y));
    std::u16string width = SingleToText(static_cast<float>(800 * x));
    std::u16string height = SingleToText(static_cast<float>(600 * y));
    PlaceFormOnScreen(FormMain::Placement(), ReadIniValue(kSection, u"LEFT", left), ReadIniValue(kSection, u"TOP", top),
                      ReadIniValue(kSection, u"WIDTH", width), ReadIniValue(kSection, u"HEIGHT", height));

    // A SPLIT value that cannot be parsed counts as 0.
    double split = ParseNumber(ReadIniValue(kSection, u"SPLIT", u"0")).value_or(0);
    ShapeState& marker = FormMain::ShapeSplit();
    // SPLIT is stored as the marker's middle, as SaveWindowSettings writes it; a split of 3000
    // with a height of 60 gives top 2970 and offset 2971.
    marker.Top = split - HalfOf(marker.Height);
    // An offset outside 16 bits becomes 0.
    FormMain::SplitOffset() = RoundToInt16(marker.Top + 1).value_or(0);

    LoadComboHistory(HistoryFile(), FormMain::ComboSearch(), false, true);
    EditorHost& window = Host();
    // The host is told only after every model value has been set, so the views read complete
    // state.
    window.StateChanged(WindowPart::Placement);
    window.StateChanged(WindowPart::SplitMarker);
    window.StateChanged(WindowPart::SearchBox);
    CleanOldResultPages();
}

void SaveWindowSettings() {
    const FormPlacement& form = FormMain::Placement();
    const ShapeState& marker = FormMain::ShapeSplit();
    // The file holds these keys alone and is replaced whole, in one step.
    profile::IniDocument settings;
    const auto set = [&](const char16_t* key, const std::u16string& value) { settings.Set(kSection, key, value); };
    // A minimized window stores its normal bounds as whole numbers, so the next run opens at the
    // restored size rather than the minimized one.
    if (form.State == WindowState::Minimized) {
        set(u"LEFT", NumberToText(form.NormalLeft));
        set(u"TOP", NumberToText(form.NormalTop));
        set(u"WIDTH", NumberToText(form.NormalWidth));
        set(u"HEIGHT", NumberToText(form.NormalHeight));
    } else {
        set(u"LEFT", SingleToText(static_cast<float>(form.Left)));
        set(u"TOP", SingleToText(static_cast<float>(form.Top)));
        set(u"WIDTH", SingleToText(static_cast<float>(form.Width)));
        set(u"HEIGHT", SingleToText(static_cast<float>(form.Height)));
    }
    set(u"SPLIT", SingleToText(static_cast<float>(marker.Top + HalfOf(marker.Height))));
    // The old file stays whole when the new one cannot be put in its place; the user is told.
    if (auto error = WriteFileAtomically(folders::ToPath(DefaultSettingsFile()), settings.Serialize()))
        MsgBox(u"ウィンドウの設定をファイル " + DefaultSettingsFile() + u" に保存できませんでした。(" + Reason(error) +
                   u")" + std::u16string(kCrLf) + u"次回は、前に保存した位置と大きさで開きます。",
               MsgButtons::OK, MsgIcon::Exclamation);
    // The history is saved even when the settings file could not be written.
    TellHistoryTextsNotKept(SaveComboHistory(HistoryFile(), FormMain::ComboSearch()));
}

void ShowMenuCount() {
    const int n = CountMenuNodes(true);
    // For example, 5 nodes outside launcher mode show "5 / 32" and 27 more.
    const int limit = LauncherMode ? 1000 : 32;
    StatusBarState& bar = FormMain::SBar();
    bar.Panel1 = NumberToText(n) + u" / " + NumberToText(limit);
    bar.Panel2 = u"あと、" + NumberToText(limit - n) + u" 個登録できます。";
    Host().StateChanged(WindowPart::StatusBar);
}

}  // namespace kb::FormMain
