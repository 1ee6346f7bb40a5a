/*
 * Keeps the level's queue of waves and plays each wave's commands into the list of actors. The
 * script holds the waves in order and each wave its commands; running a wave spawns craft at the
 * end of the actor list and then addresses them by position to add path steps, links or health.
 * Waves stay in the script after they have run, and releaseScript frees them with their commands.
 */
#include "enemies/wave.h"

#include "enemies/path_step.h"

namespace {

int32_t spawnFromCommand(ActorList& cell, const WaveCommand& command) {
  return spawnEnemy(cell, command.sprite, command.heading, command.speed, command.x, command.y, command.kind,
                    command.width, command.height);
}

void addPathStepFromCommand(ActorList& cell, int32_t n, const WaveCommand& command) {
  Enemy* actor = actorAt(cell, n);
  if (actor == nullptr) return;
  // The command's speed field serves two uses: the craft's speed in a spawn, the step's speed
  // here.
  addPathStep(*actor, command.stepType, command.fromX, command.fromY, command.toX, command.toY, command.speed,
              command.jump, command.duration);
}

void releaseCommands(Wave& wave) {
  WaveCommand* command = wave.commands;
  while (command != nullptr) {
    WaveCommand* next = command->next;
    delete command;
    command = next;
  }
  wave.commands = nullptr;
}

}  // namespace

void appendWave(LevelScript& script, Wave* wave) {
  wave->next = nullptr;
  // Null when nothing is waiting, either at the start or after all waves have run; the new wave is
  // then next in line.
  if (script.pending == nullptr) script.pending = wave;
  if (script.first == nullptr) {
    script.first = wave;
    return;
  }
  Wave* last = script.first;
  while (last->next != nullptr) last = last->next;
  last->next = wave;
}

void appendCommand(Wave& wave, WaveCommand* command) {
  command->next = nullptr;
  if (wave.commands == nullptr) {
    wave.commands = command;
    return;
  }
  WaveCommand* last = wave.commands;
  while (last->next != nullptr) last = last->next;
  last->next = command;
}

int32_t runNextWave(LevelScript& script) {
  if (script.pending == nullptr) return 0;
  runWave(*script.pending, *script.actors);
  // Only the pointer moves on. The wave stays reachable from `first` for its later release.
  script.pending = script.pending->next;
  return 1;
}

// Commands name actors by list position; the current one is the last spawned.
void runWave(const Wave& wave, ActorList& cell) {
  // Until the first spawn, commands would address the actor at the head of the list.
  int32_t n = 0;
  for (const WaveCommand* command = wave.commands; command != nullptr; command = command->next) {
    switch (command->type) {
      case WaveCommandType::Spawn:
        n = spawnFromCommand(cell, *command);
        break;
      case WaveCommandType::AddPathStep:
        addPathStepFromCommand(cell, n, *command);
        break;
      case WaveCommandType::SpawnLinked: {
        const int32_t m = spawnFromCommand(cell, *command);
        linkEnemies(cell, n, m);
        // The new craft becomes the current one, so links form a chain: craft at 5, 6 and 7 are
        // linked 5 to 6 and 6 to 7.
        n = m;
        break;
      }
      case WaveCommandType::SetHealth:
        // Health travels in the fromX field and loses any fraction.
        setEnemyHealth(cell, n, static_cast<int32_t>(command->fromX));
        break;
      default:
        break;
    }
  }
}

int32_t spawnEnemy(ActorList& cell, int32_t sprite, float heading, float speed, float x, float y, int32_t kind,
                   int32_t width, int32_t height) {
  auto* actor = new Enemy{};
  initEnemy(*actor, sprite, heading, speed, x, y, kind, width, height);
  if (cell.first == nullptr) {
    cell.first = actor;
    return 0;
  }
  // Counting starts at 1 because the head holds position 0; a list of three gives the new craft
  // position 3.
  int32_t position = 1;
  Enemy* last = cell.first;
  while (last->next != nullptr) {
    last = last->next;
    ++position;
  }
  actor->prev = last;
  last->next = actor;
  return position;
}

Enemy* actorAt(ActorList& cell, int32_t n) {
  // Negative positions and those past the end both give null, which the callers test for.
  if (n < 0) return nullptr;
  Enemy* actor = cell.first;
  for (int32_t steps = 0; steps < n && actor != nullptr; ++steps) actor = actor->next;
  return actor;
}

// An actor is never linked to itself: the damage-sharing walk along the links
// would never end.
void linkEnemies(ActorList& cell, int32_t a, int32_t b) {
  Enemy* leader = actorAt(cell, a);
  Enemy* follower = actorAt(cell, b);
  if (leader == nullptr || follower == nullptr || leader == follower) return;
  leader->follower = follower;
  follower->leader = leader;
}

void setEnemyHealth(ActorList& cell, int32_t n, int32_t value) {
  Enemy* actor = actorAt(cell, n);
  if (actor != nullptr) actor->body.health = value;
}

// The script record itself belongs to whoever created it.
void releaseScript(LevelScript& script) {
  // Starts from `first`, since `pending` has already moved past the waves that ran.
  Wave* wave = script.first;
  while (wave != nullptr) {
    Wave* next = wave->next;
    releaseCommands(*wave);
    delete wave;
    wave = next;
  }
  script.first = nullptr;
  script.pending = nullptr;
}
