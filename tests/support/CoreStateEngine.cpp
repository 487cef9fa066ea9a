// The engine's test program: the web class connected to the program's developer log and
// version, and every module state up to the engine. No window models are connected.
#include "engine/ModuleState.h"
#include "engine/Program.h"
#include "tests/support/CoreState.h"

namespace kb::test {

void PrepareCore() { ConnectWebClass(); }
void ResetCore() { ResetEngineState(); }

}  // namespace kb::test
