// The one executable of both roles.
#include "engine/Main.h"
#include "platform/App.h"

#ifdef KESTRELBAY_DEVELOPER_EDITION
static constexpr const char16_t* kTitle = u"Kestrelbay Vestrum";
#else
static constexpr const char16_t* kTitle = u"Kestrelbay";
#endif

int main(int argc, char** argv) {
    kb::app::SetTitle(kTitle);
    return kb::Main(argc, argv);
}
