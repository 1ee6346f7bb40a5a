/*
 * Text goes to the shared draw target in the context's font, and numbers become text first.
 */
#include <cinttypes>
#include <cstdio>

#include "level/level_context.h"
#include "present/screen.h"
#include "present/text.h"

void drawText(const LevelContext& context, const char* text, int x, int y, int red, int green, int blue) {
  drawTextOn(drawTarget, context.font, text, x, y, red, green, blue);
}

void drawNumber(const LevelContext& context, int32_t value, int x, int y, int red, int green, int blue) {
  // The longest value, -2147483648, needs 12 bytes with its terminator.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%" PRId32, value);
  drawText(context, digits, x, y, red, green, blue);
}
