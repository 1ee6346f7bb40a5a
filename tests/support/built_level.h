#pragma once
#include <cstdint>
#include <vector>

#include "enemies/wave.h"
#include "support/actor_list.h"

// A level's script over its own actor list, released when the test ends.
struct BuiltLevel {
  explicit BuiltLevel(int32_t level);
  ~BuiltLevel();
  BuiltLevel(const BuiltLevel&) = delete;
  BuiltLevel& operator=(const BuiltLevel&) = delete;

  OwnedActors actors;
  LevelScript script{&actors.list, nullptr, nullptr};
};

// Every wave of the script, run or not, in order.
std::vector<Wave*> wavesOf(const LevelScript& script);
