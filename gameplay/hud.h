#pragma once

struct LevelContext;

// Health, smart bombs and score across the strip above the playfield.
void drawHeadUpDisplay(const LevelContext& context);
