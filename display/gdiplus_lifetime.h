#pragma once
// The module-wide start and stop of the drawing layer, shared by every display
// through a count: the first display starts it, the last one stops it.

void acquireGdiplus();
void releaseGdiplus();
// How many displays hold the layer (for checks).
int gdiplusUsers();
