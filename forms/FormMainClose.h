#pragma once
// Closing the main window: the reflect-changes question, the duplicate-name check, then
// saving the menu (and its scripts and registration) and the window settings.

namespace kb::FormMain {

// The texts of the close.
inline constexpr const char16_t* kCloseQuestion = u"終了します。変更を反映しますか？";
inline constexpr const char16_t* kDuplicateMenuNotice =
    u" というメニューが複数あります。削除するか、片方をリネームして下さい。";

// The window's unload handler. Returns true when the window stays open (the close was
// cancelled or refused); every close that goes through ends the program
// (app::EndProgram), after saving what the answer asks for. With `finishRequested` (the
// finish button) no question is asked.
bool QueryUnload(bool finishRequested);

}  // namespace kb::FormMain
