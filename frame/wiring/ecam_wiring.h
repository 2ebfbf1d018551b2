#pragma once
// The warning engine's links to the FMGC, panels and exports, and its command hooks.
struct CommandTargets;

// Fills the links; runs once when the module loads, again for a test that emptied them.
void wireEcamLinks();
// T.O CONFIG, flood light, clear, recall, gear lever, autobrake disarm and the sync queries.
void addWarningTargets(CommandTargets& t);
