#pragma once
// The start-up both roles run, and the load a right-click request runs in place of the
// main window's (which the window models connected to the engine carry out,
// engine/WindowLink.h).

#include <string>

namespace kb {

// The product site, without a final "/".
std::u16string ProductSiteUrl();

// Data and temporary folders, the folders the program writes into, the user agent; then
// the load: a request's (MenuRunMode), else the main window's when window models are
// connected.
void InitializeApplication();

// What of the window's load a right-click request runs (MenuRunMode): only what is seen
// from outside, and the menu file read once for the request.
void LoadMainWindowForRequest();

// Deletes the result pages ("Data/ResultPage_*.html") older than seven days; the part of
// the window's load a request runs too, since it is seen outside the window.
void CleanOldResultPages();

}  // namespace kb
