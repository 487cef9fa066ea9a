#pragma once
// The module state of the layers a test program links, which its main puts back before
// every test. Each test program compiles the one CoreState*.cpp of its layer.
namespace kb::test {

// Once per process, before the first test.
void PrepareCore();

// Before every test: every module-level state of the linked layers back to its start.
void ResetCore();

}  // namespace kb::test
