#include "panels/engine_starters_logic.h"

void updateEngineStart() {}
