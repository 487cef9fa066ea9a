/*
 * Computes each main-window pane's rectangle from a LayoutInput. Each rectangle starts from the
 * Design geometry and is stretched to the client area, and NotBelowZero keeps every size from
 * going negative. LayOut settles the split line first, because the menu tree, the title strip, the
 * panel and the web view all hang from it; the slide box then takes away the right-hand panes'
 * height. FitRowControl, SplitStripMove and SplitBarDragLimits are separate helpers for the panel
 * rows and the splitter's mouse. Nothing here keeps state between calls.
 */
#include "forms/FormMainLayout.h"

#include <algorithm>
#include <cmath>

namespace kb::FormMain {
namespace {
int NotBelowZero(int v) { return std::max(0, v); }
}  // namespace

// With the design size (485 high, status bar 17) this gives 485 - 17 - 168 - 4 - 45 - 22 = 229,
// which is the strip's designed inner height.
int SplitReach(int height, int statusBarHeight) {
    return NotBelowZero(height - statusBarHeight - Design::PictureSplit.Top - Design::PicSplitBar.Height -
                        Design::PictureTitle.Height - Design::MinBaseHeight);
}

Layout LayOut(const LayoutInput& in) {
    Layout out;
    // Returns before any field is set, so every rectangle in the result stays zero.
    if (in.Minimized) return out;
    out.Applied = true;
    const int W = in.Width, H = in.Height, S = in.StatusBarHeight;

    out.ComboSearch = Design::ComboSearch;
    // The search box starts 8 pixels right of the placeholder and stops 2 short of the right edge.
    // With the default placeholder edge 240 and width 717, it sits at 248 and is 717 - 2 - 248 =
    // 467 wide.
    out.ComboSearch.Left = in.PlaceHolderRight + 8;
    out.ComboSearch.Width = NotBelowZero(W - 2 - out.ComboSearch.Left);

    // A split set in a taller window is shown as far down as this one lets it go (the
    // marker lies 1 pixel above the split), so the title and the panel never vanish
    // behind the status bar.
    const int reach = SplitReach(H, S);
    // A stored offset that fits is shown unchanged. With a reach of 229, a stored offset of 300 is
    // shown at 229, and the marker's top at no more than 228.
    out.SplitOffset = static_cast<int16_t>(std::min<int>(in.SplitOffset, reach));
    out.ShapeSplitTop = std::min(in.ShapeSplitTop, reach - 1.0);

    out.PicSplitBar = Design::PicSplitBar;
    out.PicSplitBar.Width = NotBelowZero(W - Design::PictureTitle.Left);
    out.PicSplitBar.Top = Design::PictureSplit.Top + out.SplitOffset;

    out.PictureSplit = Design::PictureSplit;
    out.PictureSplit.Height = NotBelowZero(H - S - Design::PictureSplit.Top);

    // The split line lies 1 pixel below the marker's top within the strip, rounded to a whole
    // pixel. With the design marker top of 96, it is 168 + 96 + 1 = 265.
    const int y = static_cast<int>(std::lround(out.PictureSplit.Top + out.ShapeSplitTop + 1));
    out.SplitLine = y;

    out.TreeMenu = Design::TreeMenu;
    out.TreeMenu.Width = NotBelowZero(W - Design::TreeMenu.Left - Design::CommandFinish.Width);
    // With the slide box pressed, the tree runs down to the slide box above the status bar.
    // Otherwise it ends so that the slide box sits above the split line: with y at 265, the height
    // is 265 - 24 - 17 = 224.
    out.TreeMenu.Height = in.SlidePressed ? H - S - Design::CheckSlide.Height - Design::TreeMenu.Top
                                          : y - Design::TreeMenu.Top - Design::CheckSlide.Height;
    out.TreeMenu.Height = NotBelowZero(out.TreeMenu.Height);  // a widget has no negative size

    out.CheckSlide = Design::CheckSlide;
    // The slide box follows the tree's height in both cases, so it always sits directly under the
    // tree.
    out.CheckSlide.Top = out.TreeMenu.Top + out.TreeMenu.Height;
    out.CheckSlide.Width = out.TreeMenu.Width;

    out.CommandFinish = Design::CommandFinish;
    out.CommandFinish.Left = NotBelowZero(W - Design::CommandFinish.Width);

    out.PictureTitle = Design::PictureTitle;
    out.PictureTitle.Top = y + out.PicSplitBar.Height;
    out.PictureTitle.Width = NotBelowZero(W - Design::PictureTitle.Left);

    out.LabelGroupTitle = Design::LabelGroupTitle;
    out.LabelGroupTitle.Width = NotBelowZero(out.PictureTitle.Width - Design::LabelGroupTitle.Left);

    out.Base = Design::Base;
    out.Base.Top = out.PictureTitle.Top + out.PictureTitle.Height;
    out.Base.Height = NotBelowZero(H - out.Base.Top - S);

    out.VScroll = Design::VScroll;
    out.VScroll.Left = W - Design::VScroll.Width;
    out.VScroll.Top = out.Base.Top;
    out.VScroll.Height = out.Base.Height;

    out.Draw = Design::Draw;
    out.Draw.Height = in.DrawHeight;
    // With no panel built, or a canvas that fits the panel, the canvas is pinned at the top and
    // takes the full width. Otherwise the scroll bar's width comes out of the panel, and the bar
    // scrolls by the overflow: a canvas 400 high in a panel 200 high gives VScrollMax 200.
    if (!in.DrawVisible || in.DrawHeight <= out.Base.Height) {
        out.Draw.Top = 0;
        out.VScrollVisible = false;
        out.Base.Width = NotBelowZero(W - out.Base.Left);
    } else {
        out.Base.Width = NotBelowZero(W - out.Base.Left - Design::VScroll.Width);
        out.VScrollMax = in.DrawHeight - out.Base.Height;
        out.VScrollVisible = true;
    }
    out.Draw.Width = out.Base.Width;

    // The web view covers the title strip and the panel together, from just under the splitter bar
    // down to the status bar.
    out.WebMain = Rect{Design::PictureTitle.Left, y + out.PicSplitBar.Height,
                       NotBelowZero(W - Design::PictureTitle.Left), NotBelowZero(H - out.PictureTitle.Top - S)};

    out.ImagePanel1 = Design::ImagePanel1;
    // With no panel built, the picture goes in the panel's bottom-right corner; otherwise it keeps
    // its design place.
    if (!in.DrawVisible) {
        out.ImagePanel1.Left = out.Base.Width - Design::ImagePanel1.Width;
        out.ImagePanel1.Top = out.Base.Height - Design::ImagePanel1.Height;
    }

    out.TreeProj = Design::TreeProj;
    out.TreeProj.Left = 0;
    out.TreeProj.Height = NotBelowZero(H - Design::TreeProj.Top - S);

    if (in.SlidePressed) {
        out.PanelCovered = true;
        for (Rect* pane : {&out.PicSplitBar, &out.PictureTitle, &out.Base, &out.VScroll, &out.WebMain})
            pane->Height = 0;
    }
    return out;
}

// Widths stretch to the canvas with small right margins. The up-down keeps its width and moves to
// 4 pixels in from the edge, and the text box ends where the up-down begins. With drawWidth 301,
// an up-down goes to Left 280, and a text box at Left 192 gets a width of 88.
Rect FitRowControl(RowControl kind, const Rect original, int drawWidth) {
    constexpr int kUpDownWidth = Design::UpDownParaWidth;
    Rect r = original;
    switch (kind) {
        case RowControl::ComboPara:
        case RowControl::LabelPara: r.Width = drawWidth - r.Left - 2; break;
        case RowControl::TextPara: r.Width = drawWidth - r.Left - kUpDownWidth - 4; break;
        case RowControl::UpDownPara:
            r.Left = drawWidth - kUpDownWidth - 4;
            r.Width = kUpDownWidth;
            break;
        // Here Width is x2 - x1, so the line's end always lands 2 pixels short of the canvas edge.
        case RowControl::LinePara: r.Width = drawWidth - 2 - r.Left; break;
    }
    // A size the control cannot take (negative) leaves it as it was.
    return r.Width < 0 || r.Left < 0 ? original : r;
}

// Only button 1 acts. The marker's top goes 1 pixel above the clamped y, and the offset is y
// rounded. A drag at 250.6 in a strip 229 high gives y 229, a marker top of 228 and an offset of
// 229; a negative strip height counts as 0.
bool SplitStripMove(int button, double y, int stripInnerHeight, double& shapeSplitTop, int16_t& splitOffset) {
    if (button != 1) return false;
    y = std::clamp(y, 0.0, static_cast<double>(std::max(0, stripInnerHeight)));
    shapeSplitTop = y - 1;
    splitOffset = static_cast<int16_t>(std::lround(y));
    return true;
}

// With the design strip (top 168, height 229) and a 4-pixel bar, the limits run from top 170 to
// bottom 168 + 6 + 229 - 4 = 399, a height of 229. A range that comes out inverted gets height 0.
Rect SplitBarDragLimits(int clientWidth, const Rect& pictureSplit, int barHeight) {
    const int top = pictureSplit.Top + 2;
    const int bottom = pictureSplit.Top + 6 + pictureSplit.Height - barHeight;
    return Rect{0, top, clientWidth + 1, std::max(0, bottom - top)};
}

}  // namespace kb::FormMain
