#pragma once
// The developer window (FormDebug) without a window: where its controls stand, where it
// docks beside the main window, and what its buttons, menu and keys do. The editor's
// window applies the rectangles and forwards its events here.
#include <string>
#include <string_view>

#include "forms/FormMainLayout.h"

namespace kb::FormDebug {

using Rect = FormMain::Rect;

// The design geometry in pixels (the window's design size is its client area).
namespace Design {
constexpr int ClientWidth = 741, ClientHeight = 506;
constexpr Rect ListPull{0, 0, 245, 173};
constexpr Rect GridMenu{248, 0, 157, 173};
constexpr Rect Label1{408, 24, 105, 13};
constexpr Rect CommandBrowse{0, 176, 21, 121};
constexpr Rect TextUrl{20, 176, 201, 121};
constexpr Rect TextTool{0, 300, 185, 89};
constexpr Rect TextCons{188, 300, 173, 89};
}  // namespace Design

// The controls the window's resize moves, for the inner size W x H. The grid and the two
// text boxes reach the window's width measured from its left edge, so their right part
// lies beyond the window by their left offset, as the window has always shown them.
struct Layout {
    Rect GridMenu;
    Rect TextUrl;
    Rect TextCons;
    Rect TextTool;
};
Layout LayOut(int W, int H);

// Docked to the right of the main window's outer rectangle, with its top and its outer
// height; the developer window keeps its width.
Rect Dock(const Rect& mainOuter, int outerWidth);

// Whether the developer window is on the screen (the editor says so when it shows or
// hides it); the menu grid is refilled only then.
bool Visible();
void SetVisible(bool visible);

// The address the panel built last, shown in TextUrl (the window is told).
void ShowUrl(const std::u16string& text);

// An address CommandBrowse opens: http or https, one line without blanks.
bool IsBrowsableAddress(std::u16string_view text);
// Opens TextUrl's address in the system's program for it; anything but an http or https
// address is not opened. True when it was handed over.
bool CommandBrowse_Click();

// The Tool menu: item 0 runs the search-site analysis of TextTool's HTML.
void MenuTool_Click(int index);

// Ctrl alone with A selects a text box's whole text.
bool IsSelectAllKey(int keyCode, int shift);

}  // namespace kb::FormDebug
