#pragma once

struct LevelContext;

// The moments of an updating pass that a watcher may see.
enum class PassMoment { Begun, Drawn, Presented };

// Lets the tests' and the benchmark's autopilot watch play (where craft and shots
// are) and time its passes; null in the game. A watcher only reads.
extern void (*playObserver)(const LevelContext& context, PassMoment moment);

void notifyPlayObserver(const LevelContext& context, PassMoment moment);
