/*
 * Holds the installed sink in one file-local pointer, null until set.
 */
#include "foundation/WebSink.h"

namespace kb {
namespace {
WebSink* g_sink = nullptr;
}  // namespace

void SetWebSink(WebSink* sink) { g_sink = sink; }
WebSink* GetWebSink() { return g_sink; }

}  // namespace kb
