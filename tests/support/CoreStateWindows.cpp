// The test programs of the whole core: the web class connected to the program's developer
// log and version, every module state of the core, and the window models connected to the
// engine as the window program connects them.
#include "engine/Program.h"
#include "forms/WindowModels.h"
#include "tests/support/CoreState.h"

namespace kb::test {

void PrepareCore() { ConnectWebClass(); }
void ResetCore() { ResetModuleState(); }

}  // namespace kb::test
