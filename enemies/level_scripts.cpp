/*
 * Turns a level number into a queue of enemy waves, using fixed tables as the source. Each outer
 * row of a table is one wave and each inner entry one formation, dispatched to its builder, which
 * adds that group's commands to the wave under construction. The finished wave is handed to the
 * script, so row order is playing order. Formations of one row share a single command list and are
 * therefore sent out together by one run of the wave. The tables hold only data; spawning happens
 * later, when the script runs.
 */
#include "enemies/level_scripts.h"

#include <vector>

#include "enemies/formations.h"
#include "enemies/wave.h"

namespace {

// Unscoped, so the tables can use the bare names. They differ from the builder functions only in
// the capital first letter, and buildFormation pairs the two.
enum Builder { SnakePatrol, FishZigzag, BossTrio, DragonPass, GiroSwoop, BubbleLine };

// One formation of a wave: its builder and arguments (count serves the snakes
// and the fish only).
struct Formation {
  // The table rows fill these fields by position, so reordering them would change the meaning of
  // every row.
  Builder builder;
  // Whole numbers in the tables convert to float here because they are constants; an int variable
  // in the braces would be rejected as narrowing.
  float offset;
  int32_t strength;
  // Rows that leave it out get 0. A snake or fish row must therefore spell it out, since its
  // builder receives this value unchanged; every such row here passes 4.
  int32_t count = 0;
};

using WaveList = std::vector<std::vector<Formation>>;

// Reading a row: {{BubbleLine, 0, 0}, {BubbleLine, 100, 0}} is one wave of two lines with no added
// strength, the second 100 pixels below the first. Splitting it into two outer rows would make two
// waves that are dispatched separately. Strength 3 goes to the later snake and fish pairs and to
// the boss, while the first pair has 0. The boss row has to stay last, as it closes the level.
const WaveList levelOneWaves = {
    {{BubbleLine, 0, 0}},
    {{GiroSwoop, 0, 0}},
    {{GiroSwoop, 0, 0}},
    {{BubbleLine, 0, 0}, {BubbleLine, 100, 0}},
    {{DragonPass, 0, 0}, {DragonPass, 150, 0}},
    {{SnakePatrol, 0, 0, 4}, {FishZigzag, 0, 0, 4}},
    {{BubbleLine, 0, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 0, 0}},
    {{DragonPass, 0, 0}, {DragonPass, 150, 0}},
    {{BubbleLine, 0, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 150, 0}},
    {{DragonPass, 100, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 150, 0}},
    {{SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}},
    {{SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}},
    {{BubbleLine, 0, 0}, {BubbleLine, 20, 0}, {BubbleLine, 40, 0}, {BubbleLine, 60, 0}},
    {{BubbleLine, 0, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 150, 0}},
    {{DragonPass, 0, 0}, {DragonPass, 100, 0}, {DragonPass, 150, 0}, {SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}},
    {{BubbleLine, 0, 0}, {BubbleLine, 150, 0}},
    {{BubbleLine, 150, 0}, {BubbleLine, 200, 0}},
    {{GiroSwoop, 0, 0}},
    {{GiroSwoop, 0, 0}},
    {{BubbleLine, 0, 0}, {BubbleLine, 200, 0}, {DragonPass, 150, 0}},
    {{SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}},
    {{BossTrio, 0, 3}},
};

// The same 22 waves as level 1 in another order, repeats included, so it opens with the
// five-formation wave that level 1 keeps for its fifteenth. A changed row in one table is not
// carried over to the other.
const WaveList levelTwoWaves = {
    {{DragonPass, 0, 0}, {DragonPass, 100, 0}, {DragonPass, 150, 0}, {SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}},
    {{DragonPass, 0, 0}, {DragonPass, 150, 0}},
    {{SnakePatrol, 0, 0, 4}, {FishZigzag, 0, 0, 4}},
    {{BubbleLine, 0, 0}},
    {{DragonPass, 100, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 150, 0}},
    {{GiroSwoop, 0, 0}},
    {{DragonPass, 0, 0}, {DragonPass, 150, 0}},
    {{BubbleLine, 0, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 150, 0}},
    {{GiroSwoop, 0, 0}},
    {{BubbleLine, 0, 0}, {BubbleLine, 100, 0}},
    {{GiroSwoop, 0, 0}},
    {{BubbleLine, 0, 0}, {BubbleLine, 200, 0}, {DragonPass, 150, 0}},
    {{SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}},
    {{SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}},
    {{BubbleLine, 0, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 150, 0}},
    {{BubbleLine, 0, 0}, {BubbleLine, 150, 0}},
    {{BubbleLine, 150, 0}, {BubbleLine, 200, 0}},
    {{GiroSwoop, 0, 0}},
    {{BubbleLine, 0, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 0, 0}},
    {{SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}},
    {{BubbleLine, 0, 0}, {BubbleLine, 20, 0}, {BubbleLine, 40, 0}, {BubbleLine, 60, 0}},
    {{BossTrio, 0, 3}},
};

// Denser waves than the first two levels, with up to eight formations in a row. Strength 3 also
// reaches a swoop and a bubble line in two of the waves, and the boss has 4 instead of 3. Some
// waves stand twice in succession; each copy is a wave of its own.
const WaveList levelThreeWaves = {
    {{BubbleLine, 0, 0}, {BubbleLine, 200, 0}},
    {{GiroSwoop, 0, 0}},
    {{BubbleLine, 0, 0},
     {BubbleLine, 20, 0},
     {BubbleLine, 40, 0},
     {BubbleLine, 60, 0},
     {BubbleLine, 80, 0},
     {BubbleLine, 100, 0}},
    {{DragonPass, 0, 0}, {DragonPass, 40, 0}, {DragonPass, 80, 0}},
    {{DragonPass, 0, 0}, {DragonPass, 40, 0}, {DragonPass, 80, 0}},
    {{SnakePatrol, 0, 0, 4}, {FishZigzag, 0, 0, 4}, {BubbleLine, 0, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 0, 0}},
    {{SnakePatrol, 0, 0, 4}, {FishZigzag, 0, 0, 4}, {BubbleLine, 0, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 0, 0}},
    {{DragonPass, 0, 0}, {DragonPass, 150, 0}},
    {{BubbleLine, 0, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 150, 0}, {BubbleLine, 200, 0}},
    {{DragonPass, 100, 0},
     {GiroSwoop, 0, 0},
     {BubbleLine, 150, 0},
     {DragonPass, 120, 0},
     {GiroSwoop, 30, 0},
     {BubbleLine, 140, 0}},
    {{SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}, {GiroSwoop, 0, 3}, {BubbleLine, 0, 3}},
    {{SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}, {GiroSwoop, 0, 3}, {BubbleLine, 0, 3}},
    {{BubbleLine, 0, 0}, {BubbleLine, 20, 0}, {BubbleLine, 40, 0}, {BubbleLine, 60, 0}},
    {{BubbleLine, 0, 0},
     {GiroSwoop, 0, 0},
     {BubbleLine, 150, 0},
     {DragonPass, 0, 0},
     {DragonPass, 100, 0},
     {DragonPass, 150, 0},
     {SnakePatrol, 0, 3, 4},
     {FishZigzag, 0, 3, 4}},
    {{BubbleLine, 0, 0},
     {GiroSwoop, 0, 0},
     {BubbleLine, 150, 0},
     {DragonPass, 0, 0},
     {DragonPass, 100, 0},
     {DragonPass, 150, 0},
     {SnakePatrol, 0, 3, 4},
     {FishZigzag, 0, 3, 4}},
    {{BubbleLine, 0, 0}, {BubbleLine, 150, 0}, {GiroSwoop, 0, 0}},
    {{DragonPass, 0, 0}, {DragonPass, 40, 0}, {DragonPass, 80, 0}, {DragonPass, 120, 0}, {DragonPass, 160, 0}},
    {{GiroSwoop, 0, 0}},
    {{GiroSwoop, 0, 0}},
    {{BubbleLine, 0, 0},
     {BubbleLine, 200, 0},
     {DragonPass, 150, 0},
     {BubbleLine, 20, 0},
     {BubbleLine, 220, 0},
     {DragonPass, 200, 0}},
    {{SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}},
    {{BossTrio, 0, 4}},
};

// The waves of level 3 in another order, again with the same number of repeats. Here the six
// bubble lines come first and one of the two eight-formation waves is held back until just before
// the boss.
const WaveList levelFourWaves = {
    {{BubbleLine, 0, 0},
     {BubbleLine, 20, 0},
     {BubbleLine, 40, 0},
     {BubbleLine, 60, 0},
     {BubbleLine, 80, 0},
     {BubbleLine, 100, 0}},
    {{DragonPass, 0, 0}, {DragonPass, 40, 0}, {DragonPass, 80, 0}},
    {{DragonPass, 0, 0}, {DragonPass, 40, 0}, {DragonPass, 80, 0}, {DragonPass, 120, 0}, {DragonPass, 160, 0}},
    {{DragonPass, 0, 0}, {DragonPass, 150, 0}},
    {{BubbleLine, 0, 0}, {BubbleLine, 200, 0}},
    {{GiroSwoop, 0, 0}},
    {{BubbleLine, 0, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 150, 0}, {BubbleLine, 200, 0}},
    {{DragonPass, 100, 0},
     {GiroSwoop, 0, 0},
     {BubbleLine, 150, 0},
     {DragonPass, 120, 0},
     {GiroSwoop, 30, 0},
     {BubbleLine, 140, 0}},
    {{SnakePatrol, 0, 0, 4}, {FishZigzag, 0, 0, 4}, {BubbleLine, 0, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 0, 0}},
    {{SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}, {GiroSwoop, 0, 3}, {BubbleLine, 0, 3}},
    {{SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}, {GiroSwoop, 0, 3}, {BubbleLine, 0, 3}},
    {{BubbleLine, 0, 0},
     {GiroSwoop, 0, 0},
     {BubbleLine, 150, 0},
     {DragonPass, 0, 0},
     {DragonPass, 100, 0},
     {DragonPass, 150, 0},
     {SnakePatrol, 0, 3, 4},
     {FishZigzag, 0, 3, 4}},
    {{SnakePatrol, 0, 0, 4}, {FishZigzag, 0, 0, 4}, {BubbleLine, 0, 0}, {GiroSwoop, 0, 0}, {BubbleLine, 0, 0}},
    {{BubbleLine, 0, 0}, {BubbleLine, 20, 0}, {BubbleLine, 40, 0}, {BubbleLine, 60, 0}},
    {{DragonPass, 0, 0}, {DragonPass, 40, 0}, {DragonPass, 80, 0}},
    {{BubbleLine, 0, 0}, {BubbleLine, 150, 0}, {GiroSwoop, 0, 0}},
    {{GiroSwoop, 0, 0}},
    {{GiroSwoop, 0, 0}},
    {{SnakePatrol, 0, 3, 4}, {FishZigzag, 0, 3, 4}},
    {{BubbleLine, 0, 0},
     {BubbleLine, 200, 0},
     {DragonPass, 150, 0},
     {BubbleLine, 20, 0},
     {BubbleLine, 220, 0},
     {DragonPass, 200, 0}},
    {{BubbleLine, 0, 0},
     {GiroSwoop, 0, 0},
     {BubbleLine, 150, 0},
     {DragonPass, 0, 0},
     {DragonPass, 100, 0},
     {DragonPass, 150, 0},
     {SnakePatrol, 0, 3, 4},
     {FishZigzag, 0, 3, 4}},
    {{BossTrio, 0, 4}},
};

// Passes on just the arguments the chosen builder takes: the boss gets neither offset nor count,
// so a value in those columns of its row has no effect. Without a default case, a compiler that
// checks enum switches can point out a builder added to the enum but not here.
void buildFormation(Wave& wave, const Formation& formation) {
  switch (formation.builder) {
    case SnakePatrol:
      return snakePatrol(wave, formation.offset, formation.strength, formation.count);
    case FishZigzag:
      return fishZigzag(wave, formation.offset, formation.strength, formation.count);
    case BossTrio:
      return bossTrio(wave, formation.strength);
    case DragonPass:
      return dragonPass(wave, formation.offset, formation.strength);
    case GiroSwoop:
      return giroSwoop(wave, formation.offset, formation.strength);
    case BubbleLine:
      return bubbleLine(wave, formation.offset, formation.strength);
  }
}

// The result points at a table with static lifetime, so the caller must not free it. Levels
// outside 1 to 4, such as 0 or 5, give null.
const WaveList* levelWaves(int32_t level) {
  switch (level) {
    case 1:
      return &levelOneWaves;
    case 2:
      return &levelTwoWaves;
    case 3:
      return &levelThreeWaves;
    case 4:
      return &levelFourWaves;
    default:
      return nullptr;
  }
}

}  // namespace

// An unknown level leaves the script as it was. Calling this twice for one script queues the waves
// a second time, because waves are only ever appended.
void buildLevelScript(LevelScript& script, int32_t level) {
  const WaveList* waves = levelWaves(level);
  if (waves == nullptr) return;
  for (const auto& formations : *waves) {
    // The braces zero the record, and appendCommand relies on that: a null command list is how it
    // recognises the first command. The wave lives on the heap because the script keeps it until
    // releaseScript deletes it.
    auto* wave = new Wave{};
    // Formations are built one after the other in row order, so the commands of one are not mixed
    // with those of the next.
    for (const Formation& formation : formations) buildFormation(*wave, formation);
    appendWave(script, wave);
  }
}
