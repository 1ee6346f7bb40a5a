#pragma once

// Removes what saves cut short by a crash left beside the game's profiles and
// high-score tables, as `removeStaleTemporaries` tells it; nothing else.
void removeStaleSaveFiles();
