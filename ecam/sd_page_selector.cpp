#include "ecam/sd_page_selector.h"

#include "frame/base/sim_vars_getters.h"

void SdPageSelector::update() {}

void SdPageSelector::noteApuEvent() { apuEventTime_ = SimVars::getSimulationTime(); }
void SdPageSelector::noteFuelEvent() { fuelEventTime_ = SimVars::getSimulationTime(); }
