/*
 * Keeps the engine's forms inside the screen and sets the main window's size limits, both from the
 * shared ScreenMetrics that Screen() returns. PlaceFormOnScreen takes optional or text values and
 * rounds them. It then shrinks the size to the screen before shifting the position so that the
 * form fits.
 */
#include "foundation/ControlObj.h"

#include <cmath>

#include "foundation/NumberText.h"

namespace kb {

int MinTrackWidth = 0;
int MinTrackHeight = 0;
int MaxTrackWidth = 0;
int MaxTrackHeight = 0;
int16_t OsBits = 0;

void SetWindowSizeLimits() {
    MinTrackWidth = 640;
    MinTrackHeight = 480;
    MaxTrackWidth = Screen().WidthPixels;
    MaxTrackHeight = Screen().HeightPixels;
}

void PlaceFormOnScreen(FormPlacement& form, std::optional<double> left, std::optional<double> top,
                       std::optional<double> width, std::optional<double> height) {
    if (form.State != WindowState::Normal) return;
    double l = std::nearbyint(left.value_or(form.Left));
    double t = std::nearbyint(top.value_or(form.Top));
    double w = std::nearbyint(width.value_or(form.Width));
    double h = std::nearbyint(height.value_or(form.Height));
    const double screenW = Screen().WidthTwips();
    const double screenH = Screen().HeightTwips();
    if (w > screenW) w = screenW;
    if (h > screenH) h = screenH;
    // The size is clamped first, so this shift never pushes the form past the left edge. For
    // example, on a 28800-twip-wide screen, left 20000 with width 10000 becomes left 18800.
    if (l + w >= screenW) l = screenW - w;
    if (t + h >= screenH) t = screenH - h;
    if (l < 0) l = 0;
    if (t < 0) t = 0;
    form.Left = l;
    form.Top = t;
    form.Width = w;
    form.Height = h;
    // A normal form that now covers the whole screen exactly is marked maximized.
    if (form.Left == 0 && form.Top == 0 && form.Width == screenW && form.Height == screenH)
        form.State = WindowState::Maximized;
}

void PlaceFormOnScreen(FormPlacement& form, const std::u16string& left, const std::u16string& top,
                       const std::u16string& width, const std::u16string& height) {
    PlaceFormOnScreen(form, ParseNumber(left), ParseNumber(top), ParseNumber(width), ParseNumber(height));
}

}  // namespace kb
