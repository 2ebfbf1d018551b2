// The stand-in simulator's own name, printed by its program.
extern const char* const kHostName = "veltra-sim";
