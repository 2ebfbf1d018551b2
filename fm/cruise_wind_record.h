#pragma once
// The cruise winds met in flight, kept in "winds.rec" of the FMGC folder from
// one module load to the next for the HISTORY WIND page: section "MCDU",
// "CRZ" the cruising altitude of the last record and, for slots 0..3 (5000,
// 15000, 25000 ft and the cruising altitude), "WindDirection.%d" and "WindVelocity.%d".

struct RecordedWind {
    int direction = 0;  // degrees magnetic
    int speed = 0;      // knots
};

// The file's module path ("%s\\winds.rec" of the FMGC folder).
const char* getCruiseWindRecordPath();
// Writes "CRZ" and the slot's two keys; false for a slot outside 0..3 or a failed write.
bool recordCruiseWind(int slot, RecordedWind wind, int cruiseAltitude);
// 0 with out untouched when the slot's direction is absent; else both (an absent speed reads 0) and 1.
int readRecordedWind(int slot, RecordedWind* out);
// "CRZ", 0 when absent.
int readRecordedWindAltitude();
