/*
 * Ties the life of the module context to the connections of one small gauge. The first connect
 * creates the context, pre-install binds the shared data to it, and the last disconnect deletes
 * it; services in between refresh the simulation variables.
 */
#include "frame/wiring/system_gauge.h"

#include <new>

#include "frame/base/module_context.h"
#include "frame/base/module_load.h"
#include "frame/base/sim_vars.h"
#include "frame/base/spine_trace.h"
#include "frame/wiring/gauge_table.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::GaugeHeader;

namespace {
constexpr std::int32_t kSystemImageResource = 4592;   // see the artwork table

// The System gauge's own connect count, apart from the module's init count.
int connectCount = 0;

// Makes the next connect count as the first one again; the context itself is not touched here.
void endLoad() { connectCount = 0; }
const bool registered = registerModuleLoadReset(endLoad);

ElementHeader systemImage = {
    .kind = platform::gauge::ElementKind::StaticImage,
    .resourceId = kSystemImageResource,
    .width = 10,
    .height = 10,
};
ElementHeader* const systemElements[] = {&systemImage, nullptr};
}  // namespace

void systemGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
    using namespace platform::gauge;
    switch (service) {
        case kServiceConnectToWindow:
            // A context that is already set is kept. A failed allocation leaves the pointer null,
            // which the other cases allow for.
            if (connectCount == 0 && !getModuleContext()) setModuleContext(new (std::nothrow) ModuleContext());
            ++connectCount;
            break;
        case kServiceDisconnect:
            // The first test keeps a surplus disconnect from taking the count below zero.
            if (connectCount > 0 && --connectCount == 0) {
                delete getModuleContext();
                setModuleContext(nullptr);
            }
            break;
        case kServicePreInstall:
            if (ModuleContext* context = getModuleContext()) context->bindSharedData(gauge);
            break;
        default:
            if (getModuleContext()) {
                noteSpineStep("SimVars::simFrameUpdate");
                SimVars::simFrameUpdate();
            }
            break;
    }
}

GaugeHeader systemGaugeHeader = {
    .name = "System",
    .elementList = systemElements,
    .sizeXmm = 10,
    .callback = systemGaugeCallback,
};
