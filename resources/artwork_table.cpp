/*
 * Holds a constant table of bitmap descriptions and answers two questions about it: the whole
 * list, or the one row with a given id. The table is private to this file, so other code reaches
 * it through those two functions and gets read-only views of it, not copies. The rows are
 * compile-time constants with static storage, which keeps the returned span and pointers valid for
 * the whole run and means no set-up call is needed first.
 */
#include "resources/artwork_table.h"

namespace artwork {

namespace {
// Fields are filled by position, so swapping width and height still compiles. Omitted trailing
// fields become a null legend and 0 sets; a row with sets but no legend must write nullptr between
// them, as 5204 does. Height is one frame's: 5105 has 48 frames of 60 pixels, a bitmap 2880 high.
// Where a row has several sets and several frames, frames count all sets together: 5202 has 10
// frames in 2 sets, 5 positions each. Single-frame night rows such as 5224 also carry 2 sets, so
// dividing there gives 0. Each NightOverlay row repeats the size of the face just above it; change
// both together.
constexpr Resource kResources[] = {
    {4592, "system", 10, 10, 1, Style::Blank},
    // The flight control unit.
    {5100, "FCU", 1150, 160, 1, Style::PanelFace},
    {5101, "FCU night", 1150, 160, 2, Style::NightOverlay},
    {5102, "V/S knob", 60, 60, 6, Style::Knob},
    {5103, "ALT knob", 60, 60, 12, Style::Knob},
    {5104, "SPD knob", 60, 60, 6, Style::Knob},
    {5105, "HDG knob", 60, 60, 48, Style::Knob},
    {5106, "FCU mode bracket", 100, 20, 2, Style::Legend, "AP"},
    {5107, "managed dot", 10, 10, 3, Style::Lamp},
    {5109, "AP1 button", 50, 30, 4, Style::Lamp, "AP1"},
    {5110, "AP2 button", 50, 30, 4, Style::Lamp, "AP2"},
    {5111, "A/THR button", 50, 30, 4, Style::Lamp, "A/THR"},
    {5112, "LOC button", 50, 30, 4, Style::Lamp, "LOC"},
    {5113, "APPR button", 50, 30, 4, Style::Lamp, "APPR"},
    {5114, "EXPED button", 50, 30, 4, Style::Lamp, "EXPED"},
    {5115, "SPD/MACH button", 50, 30, 4, Style::Lamp, "SPD MACH"},
    {5116, "HDG-V/S TRK-FPA button", 50, 30, 4, Style::Lamp, "HDG TRK"},
    {5117, "METRIC ALT button", 50, 30, 4, Style::Lamp, "METRIC"},
    {5118, "100 step", 30, 20, 4, Style::Lamp, "100"},
    {5119, "1000 step", 30, 20, 4, Style::Lamp, "1000"},
    // The FD and LS pushbuttons.
    {5130, "FD-LS", 172, 60, 1, Style::PanelFace},
    {5131, "FD-LS night", 172, 60, 2, Style::NightOverlay},
    {5133, "FD button", 50, 30, 4, Style::Lamp, "FD"},
    {5134, "LS button", 50, 30, 4, Style::Lamp, "LS"},
    // The EFIS control panel.
    {5200, "EFIS", 426, 120, 1, Style::PanelFace},
    {5201, "EFIS night", 426, 120, 2, Style::NightOverlay},
    {5202, "ND mode knob", 80, 80, 10, Style::Knob, "MODE", 2},
    {5203, "ND range knob", 80, 80, 12, Style::Knob, "RANGE", 2},
    {5204, "navaid selector", 64, 64, 6, Style::Switch, nullptr, 2},
    {5205, "CSTR button", 44, 28, 4, Style::Lamp, "CSTR"},
    {5206, "WPT button", 44, 28, 4, Style::Lamp, "WPT"},
    {5207, "VOR.D button", 44, 28, 4, Style::Lamp, "VOR.D"},
    {5208, "NDB button", 44, 28, 4, Style::Lamp, "NDB"},
    {5209, "ARPT button", 44, 28, 4, Style::Lamp, "ARPT"},
    // The baro panel.
    {5220, "Baro", 152, 150, 1, Style::PanelFace},
    {5221, "Baro night", 152, 150, 2, Style::NightOverlay},
    {5222, "baro unit switch", 40, 76, 4, Style::Switch, "hPa inHg", 2},
    {5223, "baro knob", 76, 76, 1, Style::Knob, "PULL STD"},
    {5224, "baro knob night", 76, 76, 1, Style::Knob, "PULL STD", 2},
    // The ECAM control panel.
    {5240, "ECAM control", 644, 124, 1, Style::PanelFace},
    {5241, "ECAM control night", 644, 124, 2, Style::NightOverlay},
    {5243, "ENG key", 60, 32, 4, Style::Lamp, "ENG"},
    {5244, "BLEED key", 60, 32, 4, Style::Lamp, "BLEED"},
    {5245, "PRESS key", 60, 32, 4, Style::Lamp, "PRESS"},
    {5246, "ELEC key", 60, 32, 4, Style::Lamp, "ELEC"},
    {5247, "HYD key", 60, 32, 4, Style::Lamp, "HYD"},
    {5248, "FUEL key", 60, 32, 4, Style::Lamp, "FUEL"},
    {5249, "APU key", 60, 32, 4, Style::Lamp, "APU"},
    {5250, "COND key", 60, 32, 4, Style::Lamp, "COND"},
    {5251, "DOOR key", 60, 32, 4, Style::Lamp, "DOOR"},
    {5252, "WHEEL key", 60, 32, 4, Style::Lamp, "WHEEL"},
    {5253, "F/CTL key", 60, 32, 4, Style::Lamp, "F/CTL"},
    {5255, "STS key", 60, 32, 4, Style::Lamp, "STS"},
    {5256, "T.O CONFIG key", 90, 32, 4, Style::Lamp, "T.O CONFIG"},
    {5257, "CLR key", 90, 32, 4, Style::Lamp, "CLR"},
    {5258, "RCL key", 90, 32, 4, Style::Lamp, "RCL"},
    // The ECAM brightness knobs.
    {5260, "ECAM brightness", 214, 100, 1, Style::PanelFace, "UPPER DISPLAY   LOWER DISPLAY"},
    {5261, "ECAM brightness night", 214, 100, 2, Style::NightOverlay},
    {5262, "brightness knob", 70, 70, 14, Style::Knob, "OFF  BRT", 2},
    // The ATC transponder and TCAS panel.
    {5280, "ATC-TCAS", 616, 130, 1, Style::PanelFace, "ATC"},
    {5281, "ATC-TCAS night", 616, 130, 2, Style::NightOverlay},
    {5282, "TCAS advisory selector", 80, 80, 6, Style::Knob, "THRT ALL ABV", 2},
    {5283, "TCAS mode selector", 80, 80, 8, Style::Knob, "STBY TA TA/RA", 2},
    {5284, "ATC master switch", 40, 50, 4, Style::Switch, "ON", 2},
    {5285, "ATC channel switch", 40, 50, 4, Style::Switch, "1   2", 2},
    {5286, "ATC mode selector", 80, 80, 6, Style::Knob, "STBY AUTO ON", 2},
    // The audio management panel.
    {5300, "audio control", 612, 110, 1, Style::PanelFace},
    {5301, "audio control night", 612, 110, 2, Style::NightOverlay},
    {5302, "VHF1 key", 62, 34, 4, Style::Lamp, "VHF1"},
    {5303, "VHF2 key", 62, 34, 4, Style::Lamp, "VHF2"},
    {5304, "VOR1 key", 62, 34, 4, Style::Lamp, "VOR1"},
    {5305, "VOR2 key", 62, 34, 4, Style::Lamp, "VOR2"},
    {5306, "MKR key", 62, 34, 4, Style::Lamp, "MKR"},
    {5307, "ILS key", 62, 34, 4, Style::Lamp, "ILS"},
    {5308, "ADF key", 62, 34, 4, Style::Lamp, "ADF"},
    // The engine starters panel.
    {5320, "engine starters", 472, 150, 1, Style::PanelFace, "ENG 1      MODE      ENG 2"},
    {5321, "engine starters night", 472, 150, 2, Style::NightOverlay},
    {5322, "engine mode selector", 80, 80, 6, Style::Knob, "CRANK NORM IGN", 2},
    {5323, "engine master switch", 60, 100, 4, Style::Switch, "ON OFF", 2},
    // The clocks.
    {5360, "clock face", 240, 240, 1, Style::Dial, "CHR        UTC"},
    {5361, "clock night", 240, 240, 2, Style::NightOverlay},
    {5362, "chrono hand", 200, 200, 1, Style::Pointer},
    {5363, "chrono hand night", 200, 200, 1, Style::Pointer, nullptr, 2},
    {5370, "chrono button", 108, 60, 1, Style::PanelFace, "CHRONO"},
    {5371, "chrono button night", 108, 60, 2, Style::NightOverlay},
    {5375, "clock click spot", 20, 20, 1, Style::Blank},
    // The standby instruments and the DDRMI.
    {5380, "standby airspeed dial", 178, 178, 1, Style::Dial, "KNOTS"},
    {5381, "standby airspeed lighting", 178, 178, 3, Style::NightOverlay},
    {5382, "standby airspeed needle", 150, 150, 1, Style::Pointer},
    {5383, "standby airspeed needle night", 150, 150, 1, Style::Pointer, nullptr, 2},
    {5385, "standby altimeter dial", 178, 178, 1, Style::Dial, "ALT"},
    {5386, "standby altimeter lighting", 178, 178, 3, Style::NightOverlay},
    {5387, "standby altimeter needle", 150, 150, 1, Style::Pointer},
    {5388, "standby altimeter needle night", 150, 150, 1, Style::Pointer, nullptr, 2},
    {5390, "standby attitude case", 256, 256, 1, Style::Dial},
    {5391, "standby attitude lighting", 256, 256, 3, Style::NightOverlay},
    {5392, "attitude sphere", 200, 200, 1, Style::Sphere},
    {5393, "attitude sphere night", 200, 200, 1, Style::Sphere, nullptr, 2},
    {5394, "attitude mask", 256, 256, 1, Style::Mask},
    {5396, "DDRMI case", 220, 220, 1, Style::Dial, "DDRMI"},
    {5397, "DDRMI lighting", 220, 220, 3, Style::NightOverlay},
    {5398, "DDRMI card", 180, 180, 1, Style::Card},
    {5399, "DDRMI card night", 180, 180, 1, Style::Card, nullptr, 2},
    {5400, "DDRMI needle 1", 160, 160, 1, Style::Pointer, "1"},
    {5401, "DDRMI needle 2", 160, 160, 1, Style::Pointer, "2"},
    // The radio management panels.
    {5410, "RMP VHF1 key", 56, 30, 4, Style::Lamp, "VHF1"},
    {5411, "RMP VHF2 key", 56, 30, 4, Style::Lamp, "VHF2"},
    {5412, "RMP VOR key", 56, 30, 4, Style::Lamp, "VOR"},
    {5413, "RMP ADF key", 56, 30, 4, Style::Lamp, "ADF"},
    {5414, "RMP ILS key", 56, 30, 4, Style::Lamp, "ILS"},
    {5415, "RMP NAV key", 56, 30, 4, Style::Lamp, "NAV"},
    {5420, "left RMP", 616, 150, 1, Style::PanelFace, "ACTIVE                                         STBY/CRS"},
    {5421, "left RMP night", 616, 150, 2, Style::NightOverlay},
    {5422, "right RMP", 616, 150, 1, Style::PanelFace, "ACTIVE                                         STBY/CRS"},
    {5423, "right RMP night", 616, 150, 2, Style::NightOverlay},
    {5424, "RMP tuning knob", 80, 80, 2, Style::Knob, nullptr, 2},
    {5425, "RMP transfer key", 76, 30, 4, Style::Lamp, "<-->"},
};
}  // namespace

// The span takes its length from the array, so a new row is included without a count to update. It
// covers the rows in table order, which is ascending by id at present, and points at the table
// itself, so a caller may hold on to it or to addresses of its elements.
std::span<const Resource> resources() { return kResources; }

// Scans from the top and stops at the first match, so a repeated id would hide the later row. The
// search does not rely on the ids being sorted, and the numbering has gaps: 5105 finds the heading
// knob's row, while 5108 lies between two existing ids and finds nothing. The cost grows with the
// table, as a miss compares every row.
const Resource* findResource(std::int32_t id) {
    // The loop variable has to stay a reference: the function returns its address, which must be
    // that of the table's row. A by-value copy would be gone once the function returned.
    for (const Resource& r : kResources) {
        if (r.id == id) return &r;
    }
    // Reached when no row has the id, including zero and negative ids, which get no separate
    // check. Callers have to test for null before reading a size or frame count.
    return nullptr;
}

}  // namespace artwork
