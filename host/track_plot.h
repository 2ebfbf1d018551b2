#pragma once
// A small map of a flight: the legs of the module's flight plan and the track
// the aircraft flew over them, in NM east and north of the first leg, written
// as a PNG.
#include <string>
#include <vector>

namespace host {

struct PlotLeg {
    std::string name;
    int type = 0;        // the plan's leg kind: 8 discontinuity, 10 arc (position at its centre), 14 end
    int turn = 0;        // arcs: 1 left, 2 right
    double latitude = 0.0, longitude = 0.0;
};

struct PlotPoint {
    double latitude = 0.0, longitude = 0.0;
};

// False with a reason when there is nothing to draw or the file cannot be written.
bool writeTrackPlot(const std::string& path, const std::string& title, const std::vector<PlotLeg>& plan,
                    const PlotPoint* runway, const std::vector<PlotPoint>& track, std::string* error);

}  // namespace host
