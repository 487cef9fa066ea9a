// The foundation's and the catalogue's test programs: the settings (data folder, start tick).
#include "foundation/Settings.h"
#include "tests/support/CoreState.h"

namespace kb::test {

void PrepareCore() {}
void ResetCore() { ResetSettingsState(); }

}  // namespace kb::test
