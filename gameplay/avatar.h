/*
 * Input sets the hold flags and requests kept here, updateAvatar turns held flags into movement
 * and volleys, and updateWorld then releases the requests into the actor list.
 */
#pragma once
#include <cstdint>

#include "enemies/enemy.h"

struct ActorList;

// The player's craft. It begins with the same fields as every actor.
struct Avatar {
  ActorBody body;
  uint8_t holdLeft, holdUpLeft, holdUp, holdUpRight, holdRight, holdDownRight, holdDown, holdDownLeft;
  uint8_t holdFireLeft, holdFireRight, holdFireDown, holdFireUp;
  uint8_t holdBomb, holdFast, holdVolumeUp, holdVolumeDown, holdSelect, holdPause;
  uint8_t explodeRequest;
  int32_t fireInterval;
  // Counts up by each step; a volley needs it to reach fireInterval and resets it to 0.
  int32_t fireTimer;
  // While above 0, touching enemies neither hurts the Avatar nor is harmed by it.
  int32_t blinkTimer;
  uint8_t blinkPhase;
  int32_t baseSprite;
  int32_t fireDirection;
  int32_t firePower;
  uint8_t shotRequests[3];
  uint8_t bombRequest;
  int32_t score;
  int32_t bombs;
  uint8_t quitRequest;
};

void updateAvatar(Avatar& avatar, int32_t step);
void requestVolley(Avatar& avatar);
void requestSmartBomb(Avatar& avatar);
void releaseSmartBomb(ActorList& actors, Avatar& avatar);
void releaseVolley(ActorList& actors, Avatar& avatar);
