#pragma once
// The prediction lines of the FMGC's scripted command interface
// (fmgc_script_commands.h):
//
//   init crz <feet> ci <cost index> [zfw <mass>] [block <mass>]
//        the INIT pages' entries (masses in the display unit, or "sim" for the
//        simulator's): ZFW and block fuel, then the cruise level and the cost
//        index, which predict the flight
//   predictions
//        "ok toc <NM from origin> <s> tod <NM> <s> cruise <ft> reached <0|1>
//        trip <kg> <min> climb <s> <NM> flown <NM>" (-1 for a point not
//        placed), then one line a leg: "pred <index> <name> <phase> <NM from
//        origin> <altitude> <speed> <Mach> <s> <kg>"
#include <sstream>
#include <string>

class Fmgc;

// Runs the line when its verb is one of these; false when it is not (reply untouched).
bool runPredictionScriptCommand(Fmgc& fmgc, const std::string& verb, std::istringstream& words, std::string* reply,
                                bool* ok);
