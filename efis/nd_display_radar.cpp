// The navigation display's side of the weather-radar bridge: the host values
// the radar is fed from (module variable 773 and five compiled calculator
// expressions, one set per module load), the feed of every pre-update
// service, and the picture the library draws under the compass.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "efis/nd_display.h"
#include "frame/base/module_instance.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "hardware/weather_radar_link.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/panel_services.h"
#include "platform/gfx/bitmap.h"

namespace gfx = platform::gfx;

namespace {

// Message codes of the radar device.
enum RadarMessage : int {
    kMsgFrameEnd = 1,
    kMsgBrightness = 3,
    kMsgPaused = 7,
    kMsgLongitude = 8,
    kMsgLatitude = 9,
    kMsgAltitude = 10,
    kMsgTrueHeading = 11,
    kMsgPitch = 12,
    kMsgTilt = 13,
    kMsgGain = 14,
    kMsgMode = 15,
    kMsgDisplay = 16,
    kMsgRange = 17,
};
constexpr int kModeOn = 2, kModeWarmingUp = 4, kModeOff = 0;
// The picture is this much wider than high (the single-precision value of the interface).
constexpr float kPictureAspect = 1.6249999f;

// The values index both kExpressionText and the slots of RadarHostValues, so their order must
// match the texts below.
enum Expression : int { kLatitude, kLongitude, kAltitude, kTrueHeading, kPitch };
constexpr std::array<const char*, NdDisplay::kRadarExpressions> kExpressionText{{
    "(A:PLANE LATITUDE,Degrees)",
    "(A:PLANE LONGITUDE,Degrees)",
    "(A:PLANE ALTITUDE,meters)",
    "(A:PLANE HEADING DEGREES TRUE,Degrees)",
    "(A:PLANE PITCH DEGREES,Degrees)",
}};

// One set per module load. An expression's slot holds its text until it is
// compiled, then the host's compiled code; a failed compile is not tried again.
struct RadarHostValues {
    struct Slot {
        std::string code;
        bool compiled = false;
    };
    std::array<Slot, NdDisplay::kRadarExpressions> expressions;
    platform::gauge::HostTokenVar paused;
};
// Shared by the displays of the module, not held by each. The reset below empties the slots at a
// module load, so code compiled in an earlier load is not run again.
RadarHostValues hostValues;
NdDisplay::RadarHooks radarHooks;
const bool hostValuesReset = registerModuleLoadReset([] { hostValues = RadarHostValues{}; });

// May be called for each display opened: a slot that already holds code is left alone, so an
// expression is compiled at most once per load.
void prepareHostValues() {
    hostValues.paused.id = platform::gauge::token::kSimulationPaused;
    platform::gauge::initModuleVariable(hostValues.paused, nullptr);
    for (std::size_t i = 0; i < kExpressionText.size(); ++i) {
        RadarHostValues::Slot& slot = hostValues.expressions[i];
        if (!slot.code.empty()) continue;
        // The plain text goes in first and stays when compiling fails, so expressionValue still
        // has something to execute.
        slot.code = kExpressionText[i];
        std::string compiled = platform::gauge::precompileCalculatorCode(kExpressionText[i]);
        if (compiled.empty()) continue;
        slot.code = std::move(compiled);
        slot.compiled = true;
    }
}

double expressionValue(Expression e) {
    // Starts at zero, the result when the host writes no value.
    double value = 0.0;
    platform::gauge::executeCalculatorCode(hostValues.expressions[e].code.c_str(), &value, nullptr);
    return value;
}

}  // namespace

// Replaces the hooks for the whole module and returns the old ones, so that a caller can put them
// back.
NdDisplay::RadarHooks NdDisplay::setRadarHooks(RadarHooks hooks) {
    const RadarHooks previous = radarHooks;
    radarHooks = hooks;
    return previous;
}

bool NdDisplay::radarExpressionCompiled(int index) {
    return index >= 0 && index < kRadarExpressions && hostValues.expressions[index].compiled;
}

void NdDisplay::openRadar() {
    // The link must exist before the device is opened, since the hook receives a reference to it.
    // Without an open hook the device pointer is left as it was and only the link and the host
    // values are prepared.
    radarLink_ = std::make_unique<WeatherRadarLink>();
    if (radarHooks.open) radarDevice_ = radarHooks.open(*radarLink_, moduleInstance());
    prepareHostValues();
}

void NdDisplay::closeRadar() {
    // The device pointer is dropped first, so it does not outlive the link the device was opened
    // with.
    radarDevice_ = nullptr;
    radarLink_.reset();
}

// Sends the device one complete set of values, ending with the frame-end message. Panel events are
// processed even when there is no device.
void NdDisplay::feedWeatherRadar() {
    if (WeatherRadarDevice* d = radarDevice_) {
        platform::gauge::lookupModuleVariable(hostValues.paused);
        // Type 1 holds an integer and is read as one; other types are read as a double.
        const double paused =
            hostValues.paused.type == 1 ? hostValues.paused.asInt() : hostValues.paused.asDouble();
        d->sendInt(kMsgPaused, paused != 0.0 ? 1 : 0);
        d->sendDouble(kMsgLongitude, expressionValue(kLongitude));
        d->sendDouble(kMsgLatitude, expressionValue(kLatitude));
        d->sendDouble(kMsgAltitude, expressionValue(kAltitude));
        d->sendDouble(kMsgTrueHeading, expressionValue(kTrueHeading));
        d->sendDouble(kMsgPitch, expressionValue(kPitch));
        const float level = brightness() * 75.0f;
        // Full brightness 1.0 gives 75, and 0.5 gives 37. NaN, negative and huge levels become 0,
        // because converting them to int could be undefined.
        d->sendMessage(kMsgBrightness, std::isfinite(level) && level > 0 && level < 1e6f ? static_cast<int>(level) : 0,
                       0);
        d->sendDouble(kMsgTilt, -10.0);
        d->sendDouble(kMsgGain, 0.0);
        d->sendInt(kMsgMode, kModeOn);
        // Without a panel hook the state is 0, which switches the radar off. A state other than 0,
        // 1 or 2 keeps the mode sent just before.
        const int state = radarHooks.panelState ? radarHooks.panelState() : 0;
        if (state == 0) d->sendInt(kMsgMode, kModeOff);
        else if (state == 1) d->sendInt(kMsgMode, kModeWarmingUp);
        else if (state == 2) d->sendInt(kMsgMode, kModeOn);
        d->sendInt(kMsgDisplay, 2);
        const SharedData* block = sharedBlock();
        const float range = block ? block->getFloat(kSlotNdRange) : 0.0f;
        // This comes after the panel's mode so that it overrides it: warming up at range 160 ends
        // as off. The negated test also catches NaN. A range between the three steps, such as 30,
        // sends no range message.
        if (state == 0 || !(range >= 20.0f && range <= 80.0f)) d->sendInt(kMsgMode, kModeOff);
        else if (range == 20.0f) d->sendInt(kMsgRange, 1);
        else if (range == 40.0f) d->sendInt(kMsgRange, 2);
        else if (range == 80.0f) d->sendInt(kMsgRange, 3);
        d->sendMessage(kMsgFrameEnd, 0, 0);
    }
    processPanelEvents();
}

// Has the library draw into the off-screen bitmap, in a rectangle from the top of the compass
// circle down to its centre. PLAN shows no radar picture.
void NdDisplay::placeRadarPicture() {
    if (!radarDevice_ || mode_ == kNdPlan) return;
    // The library writes 16-bit pixels: only into a 16-bit off-screen bitmap.
    gfx::Bitmap* bitmap = drawingBitmap();
    if (!bitmap || bitmap->format() != gfx::PixelFormat::rgb565 || sizeY() <= 0) return;
    const NdModeLayout& m = modeLayout();
    // Bitmap pixels per layout unit: an image 1024 high for a size of 512 gives 2.
    const float k = static_cast<float>(imageHeight()) / sizeY();
    const float height = m.radius * k;
    // The picture's width and height are passed as 16-bit numbers, hence the upper limit.
    if (!std::isfinite(height) || height < 1.0f || height > 65535.0f) return;
    const float width = std::fmin(kPictureAspect * height, 65535.0f);
    const float top = (m.centre.y - m.radius) * k;
    const float left = (static_cast<float>(imageWidth()) - kPictureAspect * height) / 2.0f;
    // Checked before the conversion to long, which is undefined for NaN or values out of range.
    if (!std::isfinite(top) || !std::isfinite(left) || std::fabs(top) > 1e6f || std::fabs(left) > 1e6f) return;
    // The rectangle kept inside the bitmap: the library never writes past its pixels.
    const long x0 = static_cast<long>(left), y0 = static_cast<long>(top);
    const long x1 = x0 + static_cast<long>(width), y1 = y0 + static_cast<long>(height);
    // With height 400 and a bitmap 600 wide, the columns run from -24 to 625 and are cut to 0 to
    // 600.
    const long cx0 = std::max(x0, 0L), cy0 = std::max(y0, 0L);
    const long cx1 = std::min(x1, static_cast<long>(bitmap->width()));
    const long cy1 = std::min(y1, static_cast<long>(bitmap->height()));
    if (cx1 <= cx0 || cy1 <= cy0) return;
    gfx::BitmapData pixels;
    const gfx::RectF whole{0, 0, static_cast<float>(bitmap->width()), static_cast<float>(bitmap->height())};
    if (bitmap->lockBits(whole, gfx::ImageLockMode::readWrite, pixels) != gfx::Status::ok) return;
    WeatherRadarPicture picture;
    // The address of the first pixel: whole rows by the stride, then two bytes for each 16-bit
    // pixel. It holds only while the bitmap is locked, so the drawing must stand between lockBits
    // and unlockBits.
    picture.firstPixel = reinterpret_cast<std::uintptr_t>(pixels.scan0 + cy0 * pixels.stride + 2 * cx0);
    picture.width = static_cast<std::uint16_t>(cx1 - cx0);
    picture.height = static_cast<std::uint16_t>(cy1 - cy0);
    picture.stride = pixels.stride;
    radarDevice_->drawIfChanged(&picture);
    bitmap->unlockBits(pixels);
    // Reports the rectangle handed to the library, whether or not the library changed its pixels.
    drawingBitmapWritten(static_cast<int>(cx0), static_cast<int>(cy0), static_cast<int>(cx1 - cx0),
                         static_cast<int>(cy1 - cy0));
}
