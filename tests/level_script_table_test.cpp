/*
 * Runs each wave script of levels 1 to 4 and checks that the craft it builds match a hand-written
 * list of formation calls. The comparison is made on text: the craft in the actor list are read
 * from front to back, grouped into formations by sprite, height, health and entry delay, and each
 * group is written out as the call that would have built it. Anything that fits no known call gets
 * a wording the list doesn't contain, so the failure message tells what was built instead. Both
 * sides keep build order, so formations in the wrong order fail as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/path_step.h"
#include "enemies/sprite_table.h"
#include "enemies/wave.h"
#include "support/actor_list.h"
#include "support/built_level.h"

namespace {

// One formation of one wave, written as the level lists write it:
// SnakePatrol(offset, strength, count), FishZigzag(offset, strength, count),
// BossTrio(strength) and the others (offset, strength), in the order built.
struct Call {
  // Levels and waves both count from 1, as the test's own counter does.
  int32_t level;
  int32_t wave;
  // Compared character for character with what describeFormation and describeBoss write, so the
  // spacing counts: "SnakePatrol(0, 3, 4)" with one blank after each comma.
  const char* formation;
};

// Copied by hand from the level lists, not from the scripts' own tables.
const Call calls[] = {
    {1, 1, "BubbleLine(0, 0)"},
    {1, 2, "GiroSwoop(0, 0)"},
    {1, 3, "GiroSwoop(0, 0)"},
    {1, 4, "BubbleLine(0, 0)"},
    {1, 4, "BubbleLine(100, 0)"},
    {1, 5, "DragonPass(0, 0)"},
    {1, 5, "DragonPass(150, 0)"},
    {1, 6, "SnakePatrol(0, 0, 4)"},
    {1, 6, "FishZigzag(0, 0, 4)"},
    {1, 7, "BubbleLine(0, 0)"},
    {1, 7, "GiroSwoop(0, 0)"},
    {1, 7, "BubbleLine(0, 0)"},
    {1, 8, "DragonPass(0, 0)"},
    {1, 8, "DragonPass(150, 0)"},
    {1, 9, "BubbleLine(0, 0)"},
    {1, 9, "GiroSwoop(0, 0)"},
    {1, 9, "BubbleLine(150, 0)"},
    {1, 10, "DragonPass(100, 0)"},
    {1, 10, "GiroSwoop(0, 0)"},
    {1, 10, "BubbleLine(150, 0)"},
    {1, 11, "SnakePatrol(0, 3, 4)"},
    {1, 11, "FishZigzag(0, 3, 4)"},
    {1, 12, "SnakePatrol(0, 3, 4)"},
    {1, 12, "FishZigzag(0, 3, 4)"},
    {1, 13, "BubbleLine(0, 0)"},
    {1, 13, "BubbleLine(20, 0)"},
    {1, 13, "BubbleLine(40, 0)"},
    {1, 13, "BubbleLine(60, 0)"},
    {1, 14, "BubbleLine(0, 0)"},
    {1, 14, "GiroSwoop(0, 0)"},
    {1, 14, "BubbleLine(150, 0)"},
    {1, 15, "DragonPass(0, 0)"},
    {1, 15, "DragonPass(100, 0)"},
    {1, 15, "DragonPass(150, 0)"},
    {1, 15, "SnakePatrol(0, 3, 4)"},
    {1, 15, "FishZigzag(0, 3, 4)"},
    {1, 16, "BubbleLine(0, 0)"},
    {1, 16, "BubbleLine(150, 0)"},
    {1, 17, "BubbleLine(150, 0)"},
    {1, 17, "BubbleLine(200, 0)"},
    {1, 18, "GiroSwoop(0, 0)"},
    {1, 19, "GiroSwoop(0, 0)"},
    {1, 20, "BubbleLine(0, 0)"},
    {1, 20, "BubbleLine(200, 0)"},
    {1, 20, "DragonPass(150, 0)"},
    {1, 21, "SnakePatrol(0, 3, 4)"},
    {1, 21, "FishZigzag(0, 3, 4)"},
    {1, 22, "BossTrio(3)"},

    {2, 1, "DragonPass(0, 0)"},
    {2, 1, "DragonPass(100, 0)"},
    {2, 1, "DragonPass(150, 0)"},
    {2, 1, "SnakePatrol(0, 3, 4)"},
    {2, 1, "FishZigzag(0, 3, 4)"},
    {2, 2, "DragonPass(0, 0)"},
    {2, 2, "DragonPass(150, 0)"},
    {2, 3, "SnakePatrol(0, 0, 4)"},
    {2, 3, "FishZigzag(0, 0, 4)"},
    {2, 4, "BubbleLine(0, 0)"},
    {2, 5, "DragonPass(100, 0)"},
    {2, 5, "GiroSwoop(0, 0)"},
    {2, 5, "BubbleLine(150, 0)"},
    {2, 6, "GiroSwoop(0, 0)"},
    {2, 7, "DragonPass(0, 0)"},
    {2, 7, "DragonPass(150, 0)"},
    {2, 8, "BubbleLine(0, 0)"},
    {2, 8, "GiroSwoop(0, 0)"},
    {2, 8, "BubbleLine(150, 0)"},
    {2, 9, "GiroSwoop(0, 0)"},
    {2, 10, "BubbleLine(0, 0)"},
    {2, 10, "BubbleLine(100, 0)"},
    {2, 11, "GiroSwoop(0, 0)"},
    {2, 12, "BubbleLine(0, 0)"},
    {2, 12, "BubbleLine(200, 0)"},
    {2, 12, "DragonPass(150, 0)"},
    {2, 13, "SnakePatrol(0, 3, 4)"},
    {2, 13, "FishZigzag(0, 3, 4)"},
    {2, 14, "SnakePatrol(0, 3, 4)"},
    {2, 14, "FishZigzag(0, 3, 4)"},
    {2, 15, "BubbleLine(0, 0)"},
    {2, 15, "GiroSwoop(0, 0)"},
    {2, 15, "BubbleLine(150, 0)"},
    {2, 16, "BubbleLine(0, 0)"},
    {2, 16, "BubbleLine(150, 0)"},
    {2, 17, "BubbleLine(150, 0)"},
    {2, 17, "BubbleLine(200, 0)"},
    {2, 18, "GiroSwoop(0, 0)"},
    {2, 19, "BubbleLine(0, 0)"},
    {2, 19, "GiroSwoop(0, 0)"},
    {2, 19, "BubbleLine(0, 0)"},
    {2, 20, "SnakePatrol(0, 3, 4)"},
    {2, 20, "FishZigzag(0, 3, 4)"},
    {2, 21, "BubbleLine(0, 0)"},
    {2, 21, "BubbleLine(20, 0)"},
    {2, 21, "BubbleLine(40, 0)"},
    {2, 21, "BubbleLine(60, 0)"},
    {2, 22, "BossTrio(3)"},

    {3, 1, "BubbleLine(0, 0)"},
    {3, 1, "BubbleLine(200, 0)"},
    {3, 2, "GiroSwoop(0, 0)"},
    {3, 3, "BubbleLine(0, 0)"},
    {3, 3, "BubbleLine(20, 0)"},
    {3, 3, "BubbleLine(40, 0)"},
    {3, 3, "BubbleLine(60, 0)"},
    {3, 3, "BubbleLine(80, 0)"},
    {3, 3, "BubbleLine(100, 0)"},
    {3, 4, "DragonPass(0, 0)"},
    {3, 4, "DragonPass(40, 0)"},
    {3, 4, "DragonPass(80, 0)"},
    {3, 5, "DragonPass(0, 0)"},
    {3, 5, "DragonPass(40, 0)"},
    {3, 5, "DragonPass(80, 0)"},
    {3, 6, "SnakePatrol(0, 0, 4)"},
    {3, 6, "FishZigzag(0, 0, 4)"},
    {3, 6, "BubbleLine(0, 0)"},
    {3, 6, "GiroSwoop(0, 0)"},
    {3, 6, "BubbleLine(0, 0)"},
    {3, 7, "SnakePatrol(0, 0, 4)"},
    {3, 7, "FishZigzag(0, 0, 4)"},
    {3, 7, "BubbleLine(0, 0)"},
    {3, 7, "GiroSwoop(0, 0)"},
    {3, 7, "BubbleLine(0, 0)"},
    {3, 8, "DragonPass(0, 0)"},
    {3, 8, "DragonPass(150, 0)"},
    {3, 9, "BubbleLine(0, 0)"},
    {3, 9, "GiroSwoop(0, 0)"},
    {3, 9, "BubbleLine(150, 0)"},
    {3, 9, "BubbleLine(200, 0)"},
    {3, 10, "DragonPass(100, 0)"},
    {3, 10, "GiroSwoop(0, 0)"},
    {3, 10, "BubbleLine(150, 0)"},
    {3, 10, "DragonPass(120, 0)"},
    {3, 10, "GiroSwoop(30, 0)"},
    {3, 10, "BubbleLine(140, 0)"},
    {3, 11, "SnakePatrol(0, 3, 4)"},
    {3, 11, "FishZigzag(0, 3, 4)"},
    {3, 11, "GiroSwoop(0, 3)"},
    {3, 11, "BubbleLine(0, 3)"},
    {3, 12, "SnakePatrol(0, 3, 4)"},
    {3, 12, "FishZigzag(0, 3, 4)"},
    {3, 12, "GiroSwoop(0, 3)"},
    {3, 12, "BubbleLine(0, 3)"},
    {3, 13, "BubbleLine(0, 0)"},
    {3, 13, "BubbleLine(20, 0)"},
    {3, 13, "BubbleLine(40, 0)"},
    {3, 13, "BubbleLine(60, 0)"},
    {3, 14, "BubbleLine(0, 0)"},
    {3, 14, "GiroSwoop(0, 0)"},
    {3, 14, "BubbleLine(150, 0)"},
    {3, 14, "DragonPass(0, 0)"},
    {3, 14, "DragonPass(100, 0)"},
    {3, 14, "DragonPass(150, 0)"},
    {3, 14, "SnakePatrol(0, 3, 4)"},
    {3, 14, "FishZigzag(0, 3, 4)"},
    {3, 15, "BubbleLine(0, 0)"},
    {3, 15, "GiroSwoop(0, 0)"},
    {3, 15, "BubbleLine(150, 0)"},
    {3, 15, "DragonPass(0, 0)"},
    {3, 15, "DragonPass(100, 0)"},
    {3, 15, "DragonPass(150, 0)"},
    {3, 15, "SnakePatrol(0, 3, 4)"},
    {3, 15, "FishZigzag(0, 3, 4)"},
    {3, 16, "BubbleLine(0, 0)"},
    {3, 16, "BubbleLine(150, 0)"},
    {3, 16, "GiroSwoop(0, 0)"},
    {3, 17, "DragonPass(0, 0)"},
    {3, 17, "DragonPass(40, 0)"},
    {3, 17, "DragonPass(80, 0)"},
    {3, 17, "DragonPass(120, 0)"},
    {3, 17, "DragonPass(160, 0)"},
    {3, 18, "GiroSwoop(0, 0)"},
    {3, 19, "GiroSwoop(0, 0)"},
    {3, 20, "BubbleLine(0, 0)"},
    {3, 20, "BubbleLine(200, 0)"},
    {3, 20, "DragonPass(150, 0)"},
    {3, 20, "BubbleLine(20, 0)"},
    {3, 20, "BubbleLine(220, 0)"},
    {3, 20, "DragonPass(200, 0)"},
    {3, 21, "SnakePatrol(0, 3, 4)"},
    {3, 21, "FishZigzag(0, 3, 4)"},
    {3, 22, "BossTrio(4)"},

    {4, 1, "BubbleLine(0, 0)"},
    {4, 1, "BubbleLine(20, 0)"},
    {4, 1, "BubbleLine(40, 0)"},
    {4, 1, "BubbleLine(60, 0)"},
    {4, 1, "BubbleLine(80, 0)"},
    {4, 1, "BubbleLine(100, 0)"},
    {4, 2, "DragonPass(0, 0)"},
    {4, 2, "DragonPass(40, 0)"},
    {4, 2, "DragonPass(80, 0)"},
    {4, 3, "DragonPass(0, 0)"},
    {4, 3, "DragonPass(40, 0)"},
    {4, 3, "DragonPass(80, 0)"},
    {4, 3, "DragonPass(120, 0)"},
    {4, 3, "DragonPass(160, 0)"},
    {4, 4, "DragonPass(0, 0)"},
    {4, 4, "DragonPass(150, 0)"},
    {4, 5, "BubbleLine(0, 0)"},
    {4, 5, "BubbleLine(200, 0)"},
    {4, 6, "GiroSwoop(0, 0)"},
    {4, 7, "BubbleLine(0, 0)"},
    {4, 7, "GiroSwoop(0, 0)"},
    {4, 7, "BubbleLine(150, 0)"},
    {4, 7, "BubbleLine(200, 0)"},
    {4, 8, "DragonPass(100, 0)"},
    {4, 8, "GiroSwoop(0, 0)"},
    {4, 8, "BubbleLine(150, 0)"},
    {4, 8, "DragonPass(120, 0)"},
    {4, 8, "GiroSwoop(30, 0)"},
    {4, 8, "BubbleLine(140, 0)"},
    {4, 9, "SnakePatrol(0, 0, 4)"},
    {4, 9, "FishZigzag(0, 0, 4)"},
    {4, 9, "BubbleLine(0, 0)"},
    {4, 9, "GiroSwoop(0, 0)"},
    {4, 9, "BubbleLine(0, 0)"},
    {4, 10, "SnakePatrol(0, 3, 4)"},
    {4, 10, "FishZigzag(0, 3, 4)"},
    {4, 10, "GiroSwoop(0, 3)"},
    {4, 10, "BubbleLine(0, 3)"},
    {4, 11, "SnakePatrol(0, 3, 4)"},
    {4, 11, "FishZigzag(0, 3, 4)"},
    {4, 11, "GiroSwoop(0, 3)"},
    {4, 11, "BubbleLine(0, 3)"},
    {4, 12, "BubbleLine(0, 0)"},
    {4, 12, "GiroSwoop(0, 0)"},
    {4, 12, "BubbleLine(150, 0)"},
    {4, 12, "DragonPass(0, 0)"},
    {4, 12, "DragonPass(100, 0)"},
    {4, 12, "DragonPass(150, 0)"},
    {4, 12, "SnakePatrol(0, 3, 4)"},
    {4, 12, "FishZigzag(0, 3, 4)"},
    {4, 13, "SnakePatrol(0, 0, 4)"},
    {4, 13, "FishZigzag(0, 0, 4)"},
    {4, 13, "BubbleLine(0, 0)"},
    {4, 13, "GiroSwoop(0, 0)"},
    {4, 13, "BubbleLine(0, 0)"},
    {4, 14, "BubbleLine(0, 0)"},
    {4, 14, "BubbleLine(20, 0)"},
    {4, 14, "BubbleLine(40, 0)"},
    {4, 14, "BubbleLine(60, 0)"},
    {4, 15, "DragonPass(0, 0)"},
    {4, 15, "DragonPass(40, 0)"},
    {4, 15, "DragonPass(80, 0)"},
    {4, 16, "BubbleLine(0, 0)"},
    {4, 16, "BubbleLine(150, 0)"},
    {4, 16, "GiroSwoop(0, 0)"},
    {4, 17, "GiroSwoop(0, 0)"},
    {4, 18, "GiroSwoop(0, 0)"},
    {4, 19, "SnakePatrol(0, 3, 4)"},
    {4, 19, "FishZigzag(0, 3, 4)"},
    {4, 20, "BubbleLine(0, 0)"},
    {4, 20, "BubbleLine(200, 0)"},
    {4, 20, "DragonPass(150, 0)"},
    {4, 20, "BubbleLine(20, 0)"},
    {4, 20, "BubbleLine(220, 0)"},
    {4, 20, "DragonPass(200, 0)"},
    {4, 21, "BubbleLine(0, 0)"},
    {4, 21, "GiroSwoop(0, 0)"},
    {4, 21, "BubbleLine(150, 0)"},
    {4, 21, "DragonPass(0, 0)"},
    {4, 21, "DragonPass(100, 0)"},
    {4, 21, "DragonPass(150, 0)"},
    {4, 21, "SnakePatrol(0, 3, 4)"},
    {4, 21, "FishZigzag(0, 3, 4)"},
    {4, 22, "BossTrio(4)"},
};

using WaveNumber = std::pair<int32_t, int32_t>;

// Rows of one wave are appended in table order, which becomes the expected build order. Repeated
// rows are kept: wave 7 of level 1 expects the same BubbleLine before and after its GiroSwoop.
std::map<WaveNumber, std::vector<std::string>> formationsByWave() {
  std::map<WaveNumber, std::vector<std::string>> waves;
  for (const Call& call : calls) waves[{call.level, call.wave}].push_back(call.formation);
  return waves;
}

// How a formation shows in the craft it built: the sprite of its craft, where
// they spawn and where their first move leads with offset 0, how many frame
// units apart its craft enter, and how many it has when that is not an argument.
struct Shape {
  const char* name;
  // The key by which shapeOf recognises a formation, so no two rows may share a sprite.
  int32_t sprite;
  // Subtracted from a craft's height to get the offset back: a BubbleLine craft at y 175 gives 175
  // - 25 = 150.
  float spawnY;
  float firstMoveY;
  // 0 means that craft are never grouped, and each one is a formation of its own.
  int32_t entryGap;
  // 0 means that the count is an argument and is printed as the third one. Otherwise the count is
  // printed only when it differs from this number.
  int32_t fixedCount;
};

// The two heights differ where a formation enters on a slant. GiroSwoop(30, 0) spawns at 225 + 30
// = 255 and its first move leads to 135 + 30 = 165, so both show the offset 30.
const Shape shapes[] = {
    {"SnakePatrol", SpriteId::Snake, 220.0f, 220.0f, 120, 0},
    {"FishZigzag", SpriteId::Bloodfish, 0.0f, 220.0f, 120, 0},
    {"DragonPass", SpriteId::Dragon, 25.0f, 25.0f, 0, 1},
    {"GiroSwoop", SpriteId::Giro, 225.0f, 135.0f, 60, 3},
    {"BubbleLine", SpriteId::Bubble, 25.0f, 25.0f, 60, 3},
};

// Indexed by strength, so BossTrio(3) has 800 health and BossTrio(4) has 900. The search in
// describeBoss stops at 10, the length of this array, and has to change with it.
constexpr int32_t bossHealthByStrength[] = {500, 600, 700, 800, 900, 1000, 1200, 1300, 1400, 1500};

// Null for a sprite without a row. The boss has none, because formationsIn handles its sprites
// before it asks here.
const Shape* shapeOf(int32_t sprite) {
  for (const Shape& shape : shapes)
    if (shape.sprite == sprite) return &shape;
  return nullptr;
}

// The wait a craft's path starts with; a path that starts with a move enters at once.
int32_t entryDelay(const Enemy& craft) {
  // Only the first step counts; a wait further along the path is part of the flight and not of the
  // entry. A craft without a path counts as entering at once.
  return craft.path != nullptr && craft.path->type == PathStepType::Wait ? craft.path->duration : 0;
}

// Skips the entry wait and any other step ahead of the first move. Null when the path is missing
// or never moves, which offsetOf reports in words.
const PathStep* firstMove(const Enemy& craft) {
  for (const PathStep* step = craft.path; step != nullptr; step = step->next)
    if (step->type == PathStepType::Move) return step;
  return nullptr;
}

// The offset a craft shows; where its path disagrees with its spawn point, both.
std::string offsetOf(const Enemy& craft, const Shape& shape) {
  // The stream writes a whole float without decimals, so 150.0f comes out as "150", just as the
  // list has it.
  const float spawned = craft.body.y - shape.spawnY;
  const PathStep* move = firstMove(craft);
  std::ostringstream text;
  text << spawned;
  if (move == nullptr)
    text << " without a move";
  else if (move->toY - shape.firstMoveY != spawned)
    text << " but path " << move->toY - shape.firstMoveY;
  // With a spawn offset of 0 and a path offset of 20 this is "0 but path 20", which can't equal
  // any listed argument.
  return text.str();
}

// The craft from `first` on that one call of the shape built: the same sprite,
// line and health, entering one gap after another.
size_t formationLength(const std::vector<const Enemy*>& craft, size_t first, const Shape& shape) {
  // The first craft belongs to the group without a check, so the result is at least 1 and the loop
  // in formationsIn moves forward each time.
  size_t end = first + 1;
  while (shape.entryGap > 0 && end < craft.size()) {
    const Enemy& next = *craft[end];
    // The expected delay grows with the place in the group: a BubbleLine has 0, 60 and 120, a
    // SnakePatrol of four 0, 120, 240 and 360. This also parts two equal calls built one after the
    // other: the fourth bubble would need 180, but the second call's lead starts again at 0.
    const bool sameFile = next.body.sprite == shape.sprite && next.body.y == craft[first]->body.y &&
                          next.body.health == craft[first]->body.health &&
                          entryDelay(next) == shape.entryGap * static_cast<int32_t>(end - first);
    if (!sameFile) break;
    ++end;
  }
  return end - first;
}

std::string describeFormation(const std::vector<const Enemy*>& craft, size_t first, const Shape& shape,
                              size_t length) {
  const Enemy& lead = *craft[first];
  std::ostringstream text;
  // These craft have 3 health at strength 0 and one more for each step, so a health of 6 is
  // printed as strength 3.
  text << shape.name << "(" << offsetOf(lead, shape) << ", " << lead.body.health - 3;
  if (shape.fixedCount == 0) text << ", " << length;
  text << ")";
  // The lead of a complete formation enters at once. If the first bubble were missing, the next
  // would lead with a delay of 60, and the text would end in " entering after 60 of 1 craft".
  if (entryDelay(lead) != 0) text << " entering after " << entryDelay(lead);
  if (shape.fixedCount != 0 && length != static_cast<size_t>(shape.fixedCount)) text << " of " << length << " craft";
  return text.str();
}

// Two arms and a body, linked in that order, with the health of one strength.
std::string describeBoss(const std::vector<const Enemy*>& craft, size_t first) {
  // Has to come before the three craft are indexed, since a wave may end in the middle of a boss.
  if (craft.size() < first + 3) return "BossTrio cut short";
  const Enemy& top = *craft[first];
  const Enemy& bottom = *craft[first + 1];
  const Enemy& body = *craft[first + 2];
  const bool parts = bottom.body.sprite == SpriteId::BossArms && body.body.sprite == SpriteId::BossBody;
  // The links matter besides the order in the list: the top arm leads the chain and has no leader
  // of its own, the bottom arm follows it, and the body comes last.
  const bool chained = top.follower == &bottom && bottom.follower == &body && top.leader == nullptr;
  const bool shared = bottom.body.health == top.body.health && body.body.health == top.body.health;
  if (!parts || !chained || !shared) return "BossTrio of other parts";
  // Looks for the strength whose health the parts have: 800 stops at index 3. Reaching 10 means
  // that no strength has this health, and the health itself is reported.
  int32_t strength = 0;
  while (strength < 10 && bossHealthByStrength[strength] != top.body.health) ++strength;
  if (strength == 10) return "BossTrio with health " + std::to_string(top.body.health);
  return "BossTrio(" + std::to_string(strength) + ")";
}

// Reads the formation calls back from the craft a wave built, in the order built.
std::vector<std::string> formationsIn(const std::vector<const Enemy*>& craft) {
  // Walks the craft once. Each pass takes one formation from the front and moves `first` past it,
  // so every craft is accounted for and none is read into two formations.
  std::vector<std::string> formations;
  for (size_t first = 0; first < craft.size();) {
    const int32_t sprite = craft[first]->body.sprite;
    if (sprite == SpriteId::BossArms) {
      formations.push_back(describeBoss(craft, first));
      // Skips three even when the boss was cut short or had other parts. `first` may then lie
      // beyond the end, which the loop condition takes as finished.
      first += 3;
      continue;
    }
    const Shape* shape = shapeOf(sprite);
    if (shape == nullptr) {
      // An unknown craft is reported alone and skipped, so the formations after it can still be
      // recognised.
      formations.push_back("craft of sprite " + std::to_string(sprite));
      ++first;
      continue;
    }
    const size_t length = formationLength(craft, first, *shape);
    formations.push_back(describeFormation(craft, first, *shape, length));
    first += length;
  }
  return formations;
}

// The pointers are borrowed from the list and hold only as long as its actors live; the test uses
// them before its OwnedActors goes out of scope.
std::vector<const Enemy*> craftOf(const ActorList& actors) {
  std::vector<const Enemy*> craft;
  for (const Enemy* actor = actors.first; actor != nullptr; actor = actor->next) craft.push_back(actor);
  return craft;
}

// The parameter is the level number.
class LevelScriptTable : public ::testing::TestWithParam<int32_t> {};

}  // namespace

TEST_P(LevelScriptTable, EveryWaveBuildsTheListedFormationsInOrder) {
  const int32_t level = GetParam();
  const std::map<WaveNumber, std::vector<std::string>> listed = formationsByWave();
  const BuiltLevel built(level);
  int32_t number = 0;
  for (const Wave* wave : wavesOf(built.script)) {
    // Counted up before use, so the first wave is number 1, as in the list.
    ++number;
    // A fresh list for each wave, so that craft of an earlier wave don't show up in this one.
    OwnedActors actors;
    runWave(*wave, actors.list);
    const auto expected = listed.find({level, number});
    // An ASSERT, because the next line dereferences the iterator. It also catches a script with
    // more waves than the list has.
    ASSERT_NE(expected, listed.end()) << "level " << level << " has no wave " << number;
    EXPECT_EQ(formationsIn(craftOf(actors.list)), expected->second) << "level " << level << " wave " << number;
  }
  // Catches a script that ends early: with 21 waves each comparison in the loop could pass and the
  // missing boss wave would go unnoticed.
  EXPECT_EQ(number, 22) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(PlayableLevels, LevelScriptTable, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
