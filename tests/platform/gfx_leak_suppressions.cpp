// The leak checker's suppressions for the test program.
#include "host/leak_suppressions.h"

extern "C" const char* __lsan_default_suppressions() { return kLeakSuppressions; }
