#pragma once
// The main window's two toolbars, each described once: the main toolbar (TBar) and the
// parameter panel's context toolbar (TBarCtxt). The window builds their buttons from these
// tables in their order, and the commands and the panel know a button by its name here, so
// that a key is written in this file alone.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "foundation/ControlState.h"

namespace kb::FormMain {

enum class TBarButton {
    Reset,
    ResetSeparator,
    Load,
    Save,
    DeveloperSeparator,
    Number,
    NumberClear,
    NumberSeparator,
    TopPage,
    Help,
    Debug,
    HelpSeparator,
    SiteTop,
    SiteSettings,
    SiteGuide,
    BrowseSpace,
    Browse,
    PlaceHolder,
};

struct TBarButtonDesign {
    TBarButton button;
    std::u16string_view key;   // the button's key, which names it to the commands
    std::string_view picture;  // its picture; "" makes a separator, "*" an empty space
    std::u16string_view toolTip;
    bool visible;    // visible when the window is created
    bool developer;  // the developer edition's load shows it
};

inline constexpr std::array<TBarButtonDesign, 18> kTBar = {{
    {TBarButton::Reset, u"初期化", "tbar_reset", u"Kestrelbayで設定したメニューを全て削除します。", true, false},
    {TBarButton::ResetSeparator, u"", "", u"", true, false},
    {TBarButton::Load, u"ロード", "tbar_load", u"メニューデータを読み込みます。", false, true},
    {TBarButton::Save, u"セーブ", "tbar_save", u"メニューデータを保存します。", false, true},
    {TBarButton::DeveloperSeparator, u"区切り線", "", u"", false, true},
    {TBarButton::Number, u"連番", "tbar_number", u"現在のメニューに連番\"00_\"を振ります。", true, false},
    {TBarButton::NumberClear, u"連番クリア", "tbar_number_clear", u"メニューの連番を外します。", true, false},
    {TBarButton::NumberSeparator, u"", "", u"", true, false},
    {TBarButton::TopPage, u"トップページへ", "tbar_top", u"Kestrelbayの初期ページを表示します。", true, false},
    {TBarButton::Help, u"ヘルプ", "tbar_help", u"ソフトの使い方を表示します。", true, false},
    {TBarButton::Debug, u"デバッグ", "tbar_debug", u"", false, true},
    {TBarButton::HelpSeparator, u"", "", u"", true, false},
    {TBarButton::SiteTop, u"ブラウズ：トップ", "tbar_site_top", u"対象サイトのトップページを表示します。", true, false},
    {TBarButton::SiteSettings, u"ブラウズ：設定", "tbar_site_settings", u"対象サイトの設定ページを表示します。", true,
     false},
    {TBarButton::SiteGuide, u"ブラウズ：解説", "tbar_site_guide", u"対象サイトについての解説ページを表示します。", true,
     false},
    {TBarButton::BrowseSpace, u"", "*", u"", true, false},
    {TBarButton::Browse, u"ブラウズ", "tbar_browse", u"今すぐこの設定でブラウズします。", true, false},
    {TBarButton::PlaceHolder, u"PlaceHolder", "*", u"", true, false},
}};

// The width of an empty space ("*"), in pixels.
inline constexpr int kTBarSpaceWidth = 8;

// The key of a button.
constexpr std::u16string_view TBarKey(TBarButton button) {
    for (const TBarButtonDesign& design : kTBar)
        if (design.button == button) return design.key;
    return {};
}

// The button a key names; nothing for a key no button carries (a separator's empty one
// included).
constexpr std::optional<TBarButton> TBarButtonWithKey(std::u16string_view key) {
    if (key.empty()) return std::nullopt;
    for (const TBarButtonDesign& design : kTBar)
        if (design.key == key) return design.button;
    return std::nullopt;
}

// ---- The context toolbar -------------------------------------------------------------

// In their order: seven context buttons (button i stands for the context bit 2^i), a
// separator, seven open-with buttons.
enum class TBarCtxtButton {
    Normal,
    Image,
    Control,
    Table,
    Text,
    Anchor,
    Unknown,
    Separator,
    SameWindow,
    NewWindow,
    InternetExplorer,
    Firefox,
    Opera,
    GoogleChrome,
    Vivaldi,
};

struct TBarCtxtButtonDesign {
    TBarCtxtButton button;
    std::u16string_view key;
    std::u16string_view face;  // the short name its picture shows
    ToolbarButtonStyle style;
    bool visible;
    std::u16string_view toolTip;
};

constexpr int kContextButtons = 7;
constexpr int kTBarCtxtButtons = 15;

inline constexpr std::array<TBarCtxtButtonDesign, kTBarCtxtButtons> kTBarCtxt = {{
    {TBarCtxtButton::Normal, u"通常", u"通", ToolbarButtonStyle::Check, true, u"通常右クリックした時に表示します。"},
    {TBarCtxtButton::Image, u"画像", u"画", ToolbarButtonStyle::Check, true,
     u"イメージを右クリックした時に表示します。"},
    {TBarCtxtButton::Control, u"コントロール", u"コ", ToolbarButtonStyle::Check, false, u""},
    {TBarCtxtButton::Table, u"テーブル", u"表", ToolbarButtonStyle::Check, false, u""},
    {TBarCtxtButton::Text, u"テキスト", u"テ", ToolbarButtonStyle::Check, true,
     u"テキストを選択して右クリックした時に表示します。"},
    {TBarCtxtButton::Anchor, u"リンク", u"リ", ToolbarButtonStyle::Check, true,
     u"リンクを右クリックした時に表示します。"},
    {TBarCtxtButton::Unknown, u"謎", u"謎", ToolbarButtonStyle::Check, false, u""},
    {TBarCtxtButton::Separator, u"", u"", ToolbarButtonStyle::Separator, true, u""},
    {TBarCtxtButton::SameWindow, u"開く：同じウィンドウ", u"同", ToolbarButtonStyle::ButtonGroup, true,
     u"結果を同じウィンドウで開きます。"},
    {TBarCtxtButton::NewWindow, u"開く：新しいウィンドウ", u"新", ToolbarButtonStyle::ButtonGroup, true,
     u"結果を新しいウィンドウで開きます。"},
    {TBarCtxtButton::InternetExplorer, u"開く：IE", u"IE", ToolbarButtonStyle::ButtonGroup, true,
     u"結果をインターネットエクスプローラーで開きます。"},
    {TBarCtxtButton::Firefox, u"開く：FireFox", u"FF", ToolbarButtonStyle::ButtonGroup, true,
     u"結果をFireFoxで開きます。"},
    {TBarCtxtButton::Opera, u"開く：Opera", u"Op", ToolbarButtonStyle::ButtonGroup, true, u"結果をOperaで開きます。"},
    {TBarCtxtButton::GoogleChrome, u"開く：GoogleChrome", u"GC", ToolbarButtonStyle::ButtonGroup, true,
     u"結果をGoogleChromeで開きます。"},
    {TBarCtxtButton::Vivaldi, u"開く：Vivaldi", u"Vi", ToolbarButtonStyle::ButtonGroup, true,
     u"結果をVivaldiで開きます。"},
}};

// The key of a context toolbar button.
constexpr std::u16string_view TBarCtxtKey(TBarCtxtButton button) { return kTBarCtxt[static_cast<size_t>(button)].key; }

}  // namespace kb::FormMain
