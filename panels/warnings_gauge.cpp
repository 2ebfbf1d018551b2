// The "Warnings" gauge: the master warning and master caution pushbuttons.
#include "panels/master_lights.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kFace = 5660, kWarning = 5661, kCaution = 5662;
// Used by both the images and the click areas, so a light and its button move together. The
// warning light ends at 6 + 50 = 56, which leaves 8 units before the caution light at 64.
constexpr int kWidth = 110, kHeight = 120, kLightX = 10, kWarningY = 6, kCautionY = 64, kLightW = 90, kLightH = 50;
constexpr std::uint32_t kLeftClick = platform::gauge::kMouseLeftSingle;

// A lit light glows whatever the night lighting.
double shown(ElementHeader* e, int frame, bool lit) {
    // The flag stays in the element between draws, so it has to be cleared as well as set, or a
    // light once lit would keep glowing. The masks change this one bit and leave the other image
    // flags alone.
    if (lit) e->imageFlags |= platform::gauge::kImageBright;
    else e->imageFlags &= ~platform::gauge::kImageBright;
    return frame;
}
// Simulation time, read afresh for each light and handed to master_lights, which works out the
// frame from it.
double now() { return panel::readHostToken(platform::gauge::token::kSimulationTime); }
double warning(ElementHeader* e) {
    bool lit = false;
    // The frame is fetched in a statement of its own because the call also fills lit. Written
    // inside the argument list of shown, it could run after lit had been read, since C++ does not
    // fix the order in which arguments are evaluated.
    const int frame = master_lights::masterWarningFrame(now(), &lit);
    return shown(e, frame, lit);
}
double caution(ElementHeader* e) {
    bool lit = false;
    const int frame = master_lights::masterCautionFrame(now(), &lit);
    return shown(e, frame, lit);
}

panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kFace, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kWarning, kLightX, kWarningY, kLightW, kLightH, 4, warning));
    chain.add(makeElement(ElementKind::Icon, kCaution, kLightX, kCautionY, kLightW, kLightH, 4, caution));
    return chain.list();
}

// Pressing a light calls its own cancel function; the two are independent, and the left button is
// the single event they answer.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, nullptr),
    panel::area(kLightX, kWarningY, kLightW, kLightH, "Master Warning"),
    panel::hit(kLightX, kWarningY, kLightW, kLightH, panel::kCursorHand, kLeftClick,
               panel::press<master_lights::cancelMasterWarning>),
    panel::kAreaEnd,
    panel::area(kLightX, kCautionY, kLightW, kLightH, "Master Caution"),
    panel::hit(kLightX, kCautionY, kLightW, kLightH, panel::kCursorHand, kLeftClick,
               panel::press<master_lights::cancelMasterCaution>),
    panel::kAreaEnd,
    panel::kAreaEnd,
    panel::kAreaEnd,
};

}  // namespace

// No callback is set: the lights' state is worked out in the element functions warning and
// caution, so nothing has to be prepared before drawing.
GaugeHeader warningsGaugeHeader = {
    .name = "Warnings",
    .elementList = buildElements(),
    .sizeXmm = 55,
    .mouseRects = rects,
};
