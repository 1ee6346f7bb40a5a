#pragma once

// One game at a time in a runtime folder: two would each load the same profiles
// and high-score tables and write back their own, losing the other's. The lock
// is a hidden file in the working directory, held until `releaseRuntimeFolder`
// or until the process ends or is replaced by another program.

// False when another game holds the working directory. A folder where no lock
// can be made (read-only, or a link planted at the lock's name) is played
// unguarded, as before there was a lock.
bool holdRuntimeFolder();
void releaseRuntimeFolder();
