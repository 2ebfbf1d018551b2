#pragma once
// The FMGC's text command interface for scripted flights: what the MCDU's
// INIT, F-PLN and HOLD pages will do, reachable by a host's test scripts
// before the MCDU exists. One command a call, on the panel thread:
//
//   plan <origin ICAO> <runway> <fix>... <destination ICAO>
//        a new plan from the navigation database: origin and destination,
//        the departure runway with its climb-out leg, the fixes (waypoints,
//        VORs or NDBs, the one nearest the leg before) in place of the
//        discontinuity, then computed
//   align                  ALIGN IRS on the origin (within 12 NM of it)
//   hold <fix> [inbound <degrees>] [turn L|R] [minutes <m>]
//        a hold at the next leg of that name, with the HOLD page's computed
//        defaults for what is not given, inserted through the temporary plan
//   holdexit               arms (or disarms) the hold exit
//   status                 the guidance values of the frame
//   legs                   the active plan, one line a leg
//   init ..., predictions  the INIT entries and the predictions (fmgc_script_predictions.h)
//
// The reply is text: the first line "ok ..." or "error <why>"; "legs" lines
// read "leg <index> <name> <kind> <latitude> <longitude> <uid> <turn direction>",
// then "runway <ident> <latitude> <longitude> <true heading>" for the departure runway.
#include <string>
#include <string_view>

class Fmgc;

// Runs one command on the FMGC; the reply as described above.
bool runFmgcScriptCommand(Fmgc& fmgc, std::string_view command, std::string* reply);

extern "C" {
// The exported form: the reply is cut to the capacity and always terminated.
// Returns 1 for "ok", 0 otherwise (also without an FMGC or a buffer).
int FmgcScriptCommand(const char* command, char* reply, int replyCapacity);
}
