#pragma once
// The FMGC's state from one module load to the next: the "FMGC" section
// (phases, IRS alignment, weights, speeds, approach data) and the active
// flight plan, in the FMGC data file or in the host's saved flight.
class Fmgc;
class StateFileReader;
class StateFileWriter;

inline constexpr const char* kFmgcSection = "FMGC";

// Reads the section and the active plan, then updates the weights; 1 when
// the file was read and its plan loaded (an unaligned IRS is a valid state).
int loadFmgcState(Fmgc& fmgc, const char* path);
// Writes the section and the active plan in one replacement of the file; 1
// when both were written, 0 (the file as it was) otherwise.
int saveFmgcState(Fmgc& fmgc, const char* path);

// The section alone, from a file already read or into a save being built.
int readFmgcSection(Fmgc& fmgc, const StateFileReader* file);
void writeFmgcSection(const Fmgc& fmgc, StateFileWriter& file);
