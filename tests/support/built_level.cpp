/*
 * Ties the building and release of a level script to an object's lifetime, and lists its linked
 * waves as non-owning pointers.
 */
#include "support/built_level.h"

#include "enemies/level_scripts.h"

BuiltLevel::BuiltLevel(int32_t level) { buildLevelScript(script, level); }

BuiltLevel::~BuiltLevel() { releaseScript(script); }

std::vector<Wave*> wavesOf(const LevelScript& script) {
  std::vector<Wave*> waves;
  for (Wave* wave = script.first; wave != nullptr; wave = wave->next) waves.push_back(wave);
  return waves;
}
