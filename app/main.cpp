// The one executable of both roles.
#include "platform/App.h"
#include "platform/EditorLibrary.h"

#ifdef KESTRELBAY_DEVELOPER_EDITION
static constexpr const char16_t* kTitle = u"Kestrelbay Vestrum";
#else
static constexpr const char16_t* kTitle = u"Kestrelbay";
#endif

int main(int argc, char** argv) {
    kb::app::SetTitle(kTitle);
    int rc = kb::editor_library::RunEditor(argc, argv);
    return rc < 0 ? 1 : rc;
}
