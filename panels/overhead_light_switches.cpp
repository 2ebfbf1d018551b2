/*
 * Holds two switch positions in file-level integers that start at 0 and return to 0 through the
 * registered module-load reset. Both setters clamp, so a request of 5 is stored as 2.
 */
#include "panels/overhead_light_switches.h"

#include <algorithm>

#include "frame/base/module_load.h"

namespace overhead_lights {

namespace {
int landing = 0;
int nose = 0;
const bool registered = registerModuleLoadReset([] { landing = nose = 0; });
}  // namespace

int getLandingLightSwitch() { return landing; }
void setLandingLightPosition(int position) {
    (void)registered;
    landing = std::clamp(position, 0, 2);
}
void setLandingLightSwitch(int on) { setLandingLightPosition(on ? 2 : 0); }
int getNoseLightSwitch() { return nose; }
void setNoseLightPosition(int position) { nose = std::clamp(position, 0, 2); }

}  // namespace overhead_lights
