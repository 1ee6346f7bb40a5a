// What the start code tells the threads.
#pragma once

namespace gp2x {

// The thread that runs main: the one an exit from any other thread must end.
void note_main_thread();

}  // namespace gp2x
