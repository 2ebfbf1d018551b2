#include "panels/fcu_gauge_service.h"

#include "frame/base/shared_data.h"
#include "platform/gauge/service_ids.h"
#include "systems/autoflight_logic.h"

namespace fcu_panel {

void fcuGaugeService(platform::gauge::GaugeHeader* gauge, std::int32_t service, panel::LightingWatch& lighting) {
    // The lighting check runs on every service, not only before drawing.
    lighting.beforeDraw(gauge);
    if (service == platform::gauge::kServicePostDraw) {
        auto* af = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
        if (af && af->getSelectedAltitude() > 41000) af->setSelectedAltitude(10000);
    }
}

}  // namespace fcu_panel
