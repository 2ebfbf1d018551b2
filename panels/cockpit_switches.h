#pragma once
// The overhead and pedestal switch positions the panels read and set: the
// flight-control computers, probe heat, the ADIRS selectors, the
// air-conditioning selectors and packs, the flood light and the cockpit gear
// lever. They are the aircraft-systems object's once it exists; until then
// the positions are kept here. Every setter keeps its value within the
// switch's positions, so a position picks a frame and an index only where one
// exists. Module-wide, reset at each module load. Panel thread only.
namespace cockpit_switches {

inline constexpr int kElacs = 2, kSecs = 3, kPacks = 2;
inline constexpr int kAdirsDisplayPositions = 6;   // TEST, TK/GS, PPOS, WIND, HDG, STS
inline constexpr int kAdirsSystemPositions = 4;    // off, IR 1..3
inline constexpr int kPackFlowPositions = 3;
inline constexpr int kTemperaturePositions = 7;
enum Zone { kCockpit = 0, kFwdCabin = 1, kAftCabin = 2 };

// ELAC 1-2 and SEC 1-3 (1 on, initially on); other indexes read off and store nothing.
int isElacOn(int index);
void setElac(int index, int on);
int isSecOn(int index);
void setSec(int index, int on);

// Probe and window heat: 0 automatic, 1 forced on.
int getProbeHeatSwitch();
void toggleProbeHeatSwitch();

int getAdirsDisplaySelector();   // initially 2 (PPOS)
void setAdirsDisplaySelector(int position);
int getAdirsSystemSelector();    // initially 1
void setAdirsSystemSelector(int position);

int getPackFlowSelector();       // initially 1
void setPackFlowSelector(int position);
// A zone's temperature selector (initially 3); setting it also gives the
// aircraft state the zone's target of 18 + 2 x position degrees.
int getTemperatureSelector(int zone);
void setTemperatureSelector(int zone, int position);
int getPackSwitch(int pack);     // initially 1
void setPackSwitch(int pack, int on);

// The main-panel flood light, 0 or 1; a change writes "LV_FloodLight".
int getFloodLight();
void setFloodLight(int level);
void toggleFloodLight();

// The cockpit gear lever (1 down), taken from the host gear handle until first moved.
int isGearLeverDown();
void setGearLever(int down);
void toggleGearLever();

}  // namespace cockpit_switches
