#include "engine/EditorCalls.h"

#include <utility>

#include "engine/MenuGrid.h"

namespace kb {
namespace {
std::function<void()>& RefreshMenuGridHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void RefreshMenuGrid() {
    RefreshMenuGridModel();
    if (RefreshMenuGridHandler()) RefreshMenuGridHandler()();
}

void SetRefreshMenuGridHandler(std::function<void()> handler) { RefreshMenuGridHandler() = std::move(handler); }

}  // namespace kb
