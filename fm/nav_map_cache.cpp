#include "fm/nav_map_cache.h"

void NavMapCache::update() {}
