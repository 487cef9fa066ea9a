#pragma once
// The main window's placement, splitter and search history between runs, and the menu
// count in its status bar.

namespace kb::FormMain {

// Placement and splitter from "SYSTEM.INI", the search history from
// "SearchHistory.TXT", and old result pages deleted (CleanOldResultPages).
void LoadWindowSettings();

// Writes "SYSTEM.INI" anew and the search history; a box names what the history file cannot
// hold as it is, which it leaves out.
void SaveWindowSettings();

// "n / limit" and how many more entries may be added, in the status bar.
void ShowMenuCount();

}  // namespace kb::FormMain
