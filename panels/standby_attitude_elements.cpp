#include "panels/standby_attitude_elements.h"

#include "frame/base/shared_elements.h"
#include "panels/panel_conventions.h"
#include "panels/standby_instruments.h"

namespace standby_attitude {

namespace {

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;

constexpr int kBackground = 5390, kOverlay = 5391, kSphereDay = 5392, kSphereNight = 5393, kMask = 5394;
constexpr int kSize = 256;

// The sphere turns with the bank (the host's element turns it by the value).
using standby_instruments::attitudeBankDegrees;

}  // namespace

ElementHeader* const* buildElements(bool withMask) {
    using panel::makeElement;
    static panel::ElementChain chains[2];   // built on first use, whichever gauge's header asks first
    panel::ElementChain& chain = chains[withMask ? 1 : 0];
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kSize, kSize, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kOverlay, 0, 0, kSize, kSize, 3, getThreeStateLightingFrame));
    chain.add(makeElement(ElementKind::Needle, kSphereDay, 28, 28, 200, 200, 1, panel::lightingCopy<attitudeBankDegrees, false>));
    chain.add(makeElement(ElementKind::Needle, kSphereNight, 28, 28, 200, 200, 1, panel::lightingCopy<attitudeBankDegrees, true>));
    if (withMask) chain.add(makeElement(ElementKind::StaticImage, kMask, 0, 0, kSize, kSize, 1, nullptr));
    return chain.list();
}

const platform::gauge::MouseRect kMouseRects[] = {
    panel::area(0, 0, kSize, kSize, "Standby Attitude Indicator"), panel::kAreaEnd, panel::kAreaEnd};

}  // namespace standby_attitude
