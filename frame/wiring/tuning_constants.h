#pragma once
// The tuning constants of the data file's "T610_DATA" section, read once per
// module load and handed to the main objects that own them.
#include <string_view>

void readTuningConstants(std::string_view profileText);
