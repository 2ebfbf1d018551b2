// The system pages not drawn yet, one line each in the table order. A page
// that gets its drawing moves its operations to its own sd_<page>_page.cpp
// and takes its lines out of here. EL/AC, EL/DC and CB draw nothing by design
// and stay.
#include "ecam/sd_display_variant.h"

// The ELEC page's sub-pages.
void SdDisplay::drawElecAcPage() {}
void SdDisplay::drawElecDcPage() {}
void SdDisplay::drawCircuitBreakerPage() {}
