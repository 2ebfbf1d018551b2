// The "Audio Management Panel" gauge.
#include "frame/base/gauge_service.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_elements.h"
#include "panels/audio_panel.h"
#include "panels/panel_conventions.h"
#include "panels/panel_gauges.h"
#include "platform/gauge/service_ids.h"

using platform::gauge::ElementHeader;
using platform::gauge::ElementKind;
using platform::gauge::GaugeHeader;
using platform::gauge::MouseRect;

namespace {

constexpr int kBackground = 5300, kNightOverlay = 5301;
constexpr int kVhf1Key = 5302, kVhf2Key = 5303, kVor1Key = 5304, kVor2Key = 5305, kMarkerKey = 5306,
              kIlsKey = 5307, kAdfKey = 5308;
constexpr int kWidth = 612, kHeight = 110, kKeyW = 62, kKeyH = 34;
constexpr std::uint32_t kLeftClick = 0x20000000;

// The test is a template argument because an element callback is a plain function pointer that
// receives only its element. Each key thus gets its own instantiation, with no lookup by ID.
template <bool (*Lit)()>
double light(ElementHeader* e) {
    const double frame = panel::lightFrame(Lit());
    // The element's flag is set from the same frame that is returned, so the flag and the picture
    // come from one reading of Lit.
    setElementFlagIfOne(e, frame);
    return frame;
}
// Wraps a host token number as a bool function without arguments, the form light needs. Any
// nonzero reading counts as on.
template <int Token>
bool tokenOn() { return panel::readHostToken(Token) != 0.0; }

// Keys sit 84 pixels apart and are 62 wide, which leaves gaps of 22. Column 4 starts at 20 + 4 *
// 84 = 356 and ends at 418, well inside the width of 612.
constexpr int keyX(int i) { return 20 + i * 84; }
constexpr int kTransmitY = 16, kReceiveY = 62;

// Static initialisation runs in order of definition, so this has to come before the header that
// fills it through buildElements.
panel::ElementChain chain;
ElementHeader* const* buildElements() {
    using panel::makeElement;
    chain.add(makeElement(ElementKind::StaticImage, kBackground, 0, 0, kWidth, kHeight, 1, nullptr));
    chain.add(makeElement(ElementKind::Icon, kNightOverlay, 0, 0, kWidth, kHeight, 2, getLightingFrame));
    // The transmit keys take their light from audio_panel, which also lights both in receive-both;
    // the lower row reads host tokens directly.
    chain.add(makeElement(ElementKind::Icon, kVhf1Key, keyX(0), kTransmitY, kKeyW, kKeyH, 4, light<audio_panel::isVhf1Lit>));
    chain.add(makeElement(ElementKind::Icon, kVhf2Key, keyX(1), kTransmitY, kKeyW, kKeyH, 4, light<audio_panel::isVhf2Lit>));
    chain.add(makeElement(ElementKind::Icon, kVor1Key, keyX(0), kReceiveY, kKeyW, kKeyH, 4, light<tokenOn<877>>));
    chain.add(makeElement(ElementKind::Icon, kVor2Key, keyX(1), kReceiveY, kKeyW, kKeyH, 4, light<tokenOn<878>>));
    chain.add(makeElement(ElementKind::Icon, kMarkerKey, keyX(2), kReceiveY, kKeyW, kKeyH, 4, light<tokenOn<881>>));
    // Reads the same token as the VOR1 key, and its click sends the same event, 65842, so the two
    // keys light and toggle together.
    chain.add(makeElement(ElementKind::Icon, kIlsKey, keyX(3), kReceiveY, kKeyW, kKeyH, 4, light<tokenOn<877>>));
    chain.add(makeElement(ElementKind::Icon, kAdfKey, keyX(4), kReceiveY, kKeyW, kKeyH, 4, light<tokenOn<880>>));
    return chain.list();
}


// One key's complete group: tooltip area, click spot and closing entry. It takes its position from
// keyX, as the icons do, so artwork and click spot move together. The last entry has no comma; the
// table supplies it.
#define AUDIO_KEY(i, y, tip, cb) panel::area(keyX(i), y, kKeyW, kKeyH, tip), \
    panel::hit(keyX(i), y, kKeyW, kKeyH, panel::kCursorHand, kLeftClick, cb), panel::kAreaEnd
// The same group for a key that needs no code of its own: the click sends a host event. The row is
// fixed to kReceiveY.
#define AUDIO_HOST_KEY(i, tip, event) panel::area(keyX(i), kReceiveY, kKeyW, kKeyH, tip), \
    panel::hostEvent(keyX(i), kReceiveY, kKeyW, kKeyH, event), panel::kAreaEnd

// The first argument is the column on the panel, not the place in this list: ADF is column 4
// though it stands before Marker in column 2. It must match the column of the key's icon.
const MouseRect rects[] = {
    panel::area(0, 0, kWidth, kHeight, nullptr),
    AUDIO_KEY(0, kTransmitY, "Toggle VHF1 Channel", panel::press<audio_panel::pressVhf1>),
    AUDIO_KEY(1, kTransmitY, "Toggle VHF2 Channel", panel::press<audio_panel::pressVhf2>),
    AUDIO_HOST_KEY(0, "Toggle VOR1 Ident Channel", 65842),
    AUDIO_HOST_KEY(1, "Toggle VOR2 Ident Channel", 65843),
    AUDIO_HOST_KEY(4, "Toggle ADF Ident Channel", 65846),
    AUDIO_HOST_KEY(2, "Toggle Marker Channel", 66477),
    AUDIO_HOST_KEY(3, "Toggle ILS Ident Channel", 65842),
    panel::kAreaEnd,
};

panel::LightingWatch lighting(false);
// A module load starts with a new watch, built with the same argument as the first one.
const bool registered = registerModuleLoadReset([] { lighting = panel::LightingWatch(false); });

// Forwards every panel service to the module's spine before its own work.
void audioManagementPanelGaugeCallback(GaugeHeader* gauge, std::int32_t service, std::uintptr_t extra) {
    handleGaugeService(gauge, service, extra);
    if (service == platform::gauge::kServicePreDraw) lighting.beforeDraw(gauge);
}
}  // namespace

GaugeHeader audioManagementPanelGaugeHeader = {
    .name = "Audio Management Panel",
    .elementList = buildElements(),
    .sizeXmm = 306,
    .mouseRects = rects,
    .callback = audioManagementPanelGaugeCallback,
};
