#pragma once
#include <SDL/SDL.h>

// A screen that waits for input which never comes would hang its test; this ends
// the test process with a failure once the fake clock reaches `when`.
void failIfStillRunningAt(Uint32 when);
