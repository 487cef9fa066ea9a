#pragma once
// Window functions the engine uses on its forms: placement inside the screen and the
// size limits of the main window.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/ControlState.h"

namespace kb {

// Size limits of the main window in pixels, set when the window loads.
extern int MinTrackWidth;
extern int MinTrackHeight;
extern int MaxTrackWidth;
extern int MaxTrackHeight;

// The system's word width, set to 64 at start-up. The Windows text-editor launcher chose
// its program-files folder by it; here the text editor is a setting, and nothing else
// reads it.
extern int16_t OsBits;

// Sets the limits the main window keeps while the user drags its border: at least
// 640 x 480 pixels, at most the screen.
void SetWindowSizeLimits();

// Moves and sizes a form inside the screen. A missing value keeps the form's own; a
// minimized or maximized form is left alone.
void PlaceFormOnScreen(FormPlacement& form, std::optional<double> left = {}, std::optional<double> top = {},
                       std::optional<double> width = {}, std::optional<double> height = {});
// The same with the values as texts (read from the settings file); a text holding no
// number counts as missing.
void PlaceFormOnScreen(FormPlacement& form, const std::u16string& left, const std::u16string& top,
                       const std::u16string& width, const std::u16string& height);

}  // namespace kb
