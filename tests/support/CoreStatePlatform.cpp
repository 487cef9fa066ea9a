// The platform layer keeps no module state that a test changes.
#include "tests/support/CoreState.h"

namespace kb::test {

void PrepareCore() {}
void ResetCore() {}

}  // namespace kb::test
