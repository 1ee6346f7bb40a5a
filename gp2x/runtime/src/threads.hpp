// What the start code tells the threads.
#pragma once

namespace gp2x {

// The thread that runs main: the one an exit from any other thread must end.
void note_main_thread();

// Before an exec: ends and reaps every other thread.
void end_threads_before_exec();

// Around fork: the heap is held across it, so that the child gets it whole;
// the child, left with the calling thread alone, forgets the others, so that
// its exit ends none of its parent's threads.
void before_fork();
void after_fork(bool in_child);

}  // namespace gp2x
