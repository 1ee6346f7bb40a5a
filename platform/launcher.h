#pragma once

// Hands the console back to its menu program by replacing this process. Returns
// only when that is impossible, as on a desktop machine, where the game then ends.
void handOverToLauncher();
