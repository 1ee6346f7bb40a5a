#pragma once

// One game at a time in a runtime folder: two would each load the same profiles
// and high-score tables and write back their own, losing the other's. The lock
// is held on the working directory itself until `releaseRuntimeFolder` or until
// the process ends or is replaced by another program.

// False when another game holds the working directory. A folder the player may
// not even list cannot be locked and is played unguarded.
bool holdRuntimeFolder();
void releaseRuntimeFolder();
