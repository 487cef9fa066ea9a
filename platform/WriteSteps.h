#pragma once
// Every change the program makes to a file on disk — creating, writing, syncing, renaming
// or removing a file — is one step counted here. Tests arm the count to fail the k-th step
// (as a full disk or a failing device would) or to end the process at it (as a kill or a
// power loss would), and so try a save interrupted at each of its steps.
#include <cerrno>

namespace kb::write_steps {

enum class Fault {
    Fail,  // the step fails with the armed error; later steps run as usual
    Stop,  // the process ends at once (_exit) before the step, as if killed
};

// Arms `fault` for the `step`-th step from now (1 = the next one).
void Arm(int step, Fault fault, int error = EIO);
// No fault; the count starts again from 0.
void Disarm();
// The steps taken since the last Arm or Disarm.
int Count();

// Called before each step: the error to fail it with, or 0 to go ahead.
int Take();

}  // namespace kb::write_steps
