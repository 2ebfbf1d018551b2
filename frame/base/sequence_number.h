#pragma once
// The module-wide sequence counter that numbers flight-plan legs.

// The counter := 1.
void resetSequenceNumber();

// The counter, then counts on; after the largest int it starts again at 1.
int nextSequenceNumber();
