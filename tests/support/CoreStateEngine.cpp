// The test programs of the whole core: the web class connected to the program's developer
// log and version, and every module state of the core.
#include "engine/ModuleState.h"
#include "engine/Program.h"
#include "tests/support/CoreState.h"

namespace kb::test {

void PrepareCore() { ConnectWebClass(); }
void ResetCore() { ResetModuleState(); }

}  // namespace kb::test
