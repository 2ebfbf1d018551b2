#include "frame/data_file_loader.h"

// The loader and its consumers come with the data file; until then every
// display keeps its built-in layout.
int loadDataFile(platform::gauge::GaugeHeader*) { return 0; }
