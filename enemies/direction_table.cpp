#include "enemies/path_step.h"

// The six volley headings (up-left round to up-right), then the full turn, left,
// down and right that aiming starts from.
const float directionTable[10] = {5.497625f, 4.71225f, 3.926875f, 2.356125f, 1.57075f,
                                  0.785375f, 6.283f,   4.71225f,  3.1415f,   1.57075f};
