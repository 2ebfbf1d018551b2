// The system pages not drawn yet, one line each in the table order. A page
// that gets its drawing moves its operations to its own sd_<page>_page.cpp
// and takes its lines out of here. EL/AC, EL/DC and CB draw nothing by design
// and stay.
#include "ecam/sd_display_variant.h"

// ENGINE and cruise.
void SdDisplayVariant::drawEnginePage() {}
void SdDisplayVariant::drawCruisePage() {}
void SdDisplay::drawCruiseAirData() {}
void SdDisplay::drawEngineVibration() {}
void SdDisplay::drawFuelUsedValues(LayoutPoint) {}
void SdDisplay::drawFuelUsed(LayoutPoint) {}
void SdDisplay::drawOilQuantityValues() {}
void SdDisplay::drawCabinPressureValues() {}
// WHEEL and DOOR.
void SdDisplayVariant::drawWheelPage() {}
void SdDisplayVariant::drawDoorPage() {}
// FUEL.
void SdDisplayVariant::drawFuelPage() {}
void SdDisplay::drawFuelBody() {}
void SdDisplay::drawFuelValves() {}
void SdDisplay::drawFuelPumps() {}
void SdDisplay::drawFuelQuantities() {}
// F/CTL.
void SdDisplayVariant::drawFlightControlsPage() {}
void SdDisplayVariant::drawFlightControlComputers() {}
void SdDisplay::drawFlightControlsFrame() {}
void SdDisplay::drawSpoilerBases(float) {}
void SdDisplay::drawSpoilerArrows(float) {}
// The cabin-zone figure (cruise and COND).
void SdDisplay::drawCabinZones() {}
// The ELEC page's sub-pages.
void SdDisplay::drawElecAcPage() {}
void SdDisplay::drawElecDcPage() {}
void SdDisplay::drawCircuitBreakerPage() {}
