/*
 * Reads and writes the main window's placement, the split marker and the search history. The first
 * two live in the "FORM MAIN" settings section, the history in SearchHistory.TXT in DataFolder.
 * The defaults centre an 800 by 600 pixel window, measured in twips. LoadWindowSettings tells the
 * host about each changed part and then deletes old result pages.
 */
#include "engine/WindowSettings.h"

#include <cmath>

#include "engine/MainWindowModel.h"
#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Utilities.h"
#include "foundation/ControlObj.h"
#include "foundation/Math.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "platform/EditorHost.h"

namespace kb {

namespace {

constexpr const char16_t* kSection = u"FORM MAIN";

std::u16string Decimal(int64_t n) {
    std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

std::u16string HistoryFile() { return DataFolder + u"/SearchHistory.TXT"; }

// A 32-bit integer halved towards zero, as the placement defaults are computed.
int32_t HalfOf(double value) { return RoundToInt32(value).value_or(0) / 2; }

}  // namespace

void LoadWindowSettings() {
    const ScreenMetrics& screen = Screen();
    const double x = screen.TwipsPerPixelX;
    const double y = screen.TwipsPerPixelY;
    // For example, a screen 28800 twips wide at 15 twips per pixel gives (28800 − 12000) / 2 =
    // 8400 as the default left.
    std::u16string left = Decimal(HalfOf(screen.WidthTwips() - 800 * x));
    std::u16string top = Decimal(HalfOf(screen.HeightTwips() - 600 * y));
    std::u16string width = SingleToText(static_cast<float>(800 * x));
    std::u16string height = SingleToText(static_cast<float>(600 * y));
    PlaceFormOnScreen(FormMain::Placement(), ReadIniValue(kSection, u"LEFT", left), ReadIniValue(kSection, u"TOP", top),
                      ReadIniValue(kSection, u"WIDTH", width), ReadIniValue(kSection, u"HEIGHT", height));

    // SPLIT stores the marker's centre, so loading subtracts half its height and saving adds it
    // back. For example, SPLIT 3000 with height 61 gives top 2970 and offset 2971. An unreadable
    // value gives 0.
    double split = ParseNumber(ReadIniValue(kSection, u"SPLIT", u"0")).value_or(0);
    ShapeState& marker = FormMain::ShapeSplit();
    marker.Top = split - HalfOf(marker.Height);
    // A top outside the 16-bit range gives offset 0.
    FormMain::SplitOffset() = RoundToInt16(marker.Top + 1).value_or(0);

    LoadComboHistory(HistoryFile(), FormMain::ComboSearch(), false, true);
    EditorHost& window = Host();
    // The host is told only after every part of the model has been set.
    window.StateChanged(WindowPart::Placement);
    window.StateChanged(WindowPart::SplitMarker);
    window.StateChanged(WindowPart::SearchBox);
    CleanOldResultPages();
}

void CleanOldResultPages() {
    // Result pages from before the start of the day seven days ago go; their contents are
    // never read, and one that cannot be deleted stays.
    FileUtil().CleanOldFile(DataFolder + u"/Data", u"ResultPage_*.html", 7);
}

void SaveWindowSettings() {
    const FormPlacement& form = FormMain::Placement();
    const ShapeState& marker = FormMain::ShapeSplit();
    DeleteFileQuietly(DefaultSettingsFile());
    // A minimized window saves its restored rectangle, as integers, rather than its current one.
    if (form.State == WindowState::Minimized) {
        WriteIniValue(kSection, u"LEFT", Decimal(form.NormalLeft));
        WriteIniValue(kSection, u"TOP", Decimal(form.NormalTop));
        WriteIniValue(kSection, u"WIDTH", Decimal(form.NormalWidth));
        WriteIniValue(kSection, u"HEIGHT", Decimal(form.NormalHeight));
    } else {
        WriteIniValue(kSection, u"LEFT", SingleToText(static_cast<float>(form.Left)));
        WriteIniValue(kSection, u"TOP", SingleToText(static_cast<float>(form.Top)));
        WriteIniValue(kSection, u"WIDTH", SingleToText(static_cast<float>(form.Width)));
        WriteIniValue(kSection, u"HEIGHT", SingleToText(static_cast<float>(form.Height)));
    }
    WriteIniValue(kSection, u"SPLIT", SingleToText(static_cast<float>(marker.Top + HalfOf(marker.Height))));
    SaveComboHistory(HistoryFile(), FormMain::ComboSearch());
}

void ShowMenuCount() {
    // The limit is 1000 in LauncherMode, otherwise 32. With 10 nodes out of 32, the bar shows "10
    // / 32" and 22 places still free.
    const int n = CountMenuNodes(true);
    const int limit = LauncherMode ? 1000 : 32;
    StatusBarState& bar = FormMain::SBar();
    bar.Panel1 = Decimal(n) + u" / " + Decimal(limit);
    bar.Panel2 = u"あと、" + Decimal(limit - n) + u" 個登録できます。";
    Host().StateChanged(WindowPart::StatusBar);
}

}  // namespace kb
