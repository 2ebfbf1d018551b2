/*
 * Takes the text and returns without reading it.
 */
#include "frame/tuning_constants.h"

void readTuningConstants(std::string_view) {}
