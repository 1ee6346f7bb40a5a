#include "app/main_flow.h"

void run(GameApp&) {}
