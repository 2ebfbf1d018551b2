#include "fm/fmgc.h"

// The managed target needs the reference speeds; until they are built no
// target is known and the frame step sends none.
int Fmgc::getManagedSpeedTarget(int /*phase*/) { return -1; }
