// The system pages not drawn yet, one line each in the table order. A page
// that gets its drawing moves its operations to its own sd_<page>_page.cpp
// and takes its lines out of here. EL/AC, EL/DC and CB draw nothing by design
// and stay.
#include "ecam/sd_display_variant.h"

// APU, COND, BLEED.
void SdDisplay::drawApuPage() {}
void SdDisplay::drawCondPage() {}
void SdDisplay::drawBleedPage() {}
// PRESS.
void SdDisplay::drawPressPage() {}
void SdDisplay::drawPressValves() {}
void SdDisplay::drawPressDials() {}
// ELEC and its sub-pages.
void SdDisplay::drawElecPage() {}
void SdDisplay::drawElecAcPage() {}
void SdDisplay::drawElecDcPage() {}
void SdDisplay::drawCircuitBreakerPage() {}
// HYD.
void SdDisplay::drawHydPage() {}
void SdDisplay::drawHydReservoirs() {}
void SdDisplay::drawHydSystem() {}
void SdDisplay::drawHydEngineNumbers() {}
void SdDisplay::drawRat() {}
void SdDisplay::drawElecPump() {}
