#include "panels/efis_control_panel.h"

#include "frame/base/module_load.h"

namespace {
struct Selectors {
    int mode = 0;
    int range = 0;
    int leftNav = 1;
    int rightNav = 1;
};
Selectors selectors;
const bool registered = registerModuleLoadReset([] { selectors = Selectors{}; });
}  // namespace

int getEfisMode() { return selectors.mode; }
int getEfisRange() { return selectors.range; }
int getEfisLeftNav() { return selectors.leftNav; }
int getEfisRightNav() { return selectors.rightNav; }
void setEfisMode(int mode) { selectors.mode = mode; }
void setEfisRange(int range) { selectors.range = range; }
void setEfisLeftNav(int position) { selectors.leftNav = position; }
void setEfisRightNav(int position) { selectors.rightNav = position; }
