#pragma once
// The composition of each tune, as a score.
#include "tools/score.h"

Score composeEchoHall();
Score composeElectro();
Score composeVision();
Score composeMirrorImage();
Score composeTrump();
