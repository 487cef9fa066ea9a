/*
 * Holds one pointer to the connected window models, which it does not own. Each notice does
 * nothing while the pointer is null, as during a request.
 */
#include "engine/WindowLink.h"

namespace kb {
namespace {

WindowLink* g_window = nullptr;

}  // namespace

void ConnectWindow(WindowLink* window) { g_window = window; }
WindowLink* ConnectedWindow() { return g_window; }

void NotifyMenuEdited() {
    if (g_window) g_window->MenuEdited();
}

void NotifyMenuLoaded() {
    if (g_window) g_window->MenuLoaded();
}

}  // namespace kb
