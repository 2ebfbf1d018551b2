/*
 * Prepares the primary flight display around the generic base: configuration, power test,
 * per-frame state and the ILS station texts. An update takes the scene lock, settles what the last
 * one left over, sets the validity and ILS switches in the layout, and then hands over to the base
 * update. A draw lets the base paint first and renews the ILS texts afterwards. The cockpit's
 * objects are looked up through the shared block at each use, so a missing block gives null or a
 * fallback.
 */
#include "efis/pfd_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "display/display_key_reader.h"
#include "frame/base/display_text.h"
#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "fm/fmgc.h"
#include "systems/autoflight_logic.h"
#include "systems/fbw_control_laws.h"
#include "systems/switch_toggle_sync.h"

namespace gfx = platform::gfx;

namespace {

// The saved brightness is taken once per load: a display created again
// starts from the brightness the shared block keeps.
bool savedBrightnessTaken = false;
// The constant exists for its initialiser, which registers the reset while statics are set up; its
// value is not read here.
const bool savedBrightnessReset = registerModuleLoadReset([] { savedBrightnessTaken = false; });

constexpr int kLocalizerCode = 0x80;
constexpr std::size_t kLabelMax = PfdUserMessage::kTextMax;

// A null text gives an empty label, and a longer one is cut to kLabelMax characters before it is
// widened.
std::u16string boundedLabel(const char* text) {
    if (!text) return {};
    std::string_view narrow(text);
    return toWideDisplayText(narrow.substr(0, std::min(narrow.size(), kLabelMax)));
}

}  // namespace

PfdDisplay::PfdDisplay() {
    centredFormat_.setAlignment(gfx::StringAlignment::center);
    centredFormat_.setLineAlignment(gfx::StringAlignment::near);
}

// The render thread has to stop here, while this class's members still exist; in the base
// destructor it would be too late, as a draw could still be using them.
PfdDisplay::~PfdDisplay() { stopRenderThread(); }

void PfdDisplay::loadDisplayConfig(std::string_view profileText) {
    // The lock keeps a draw from reading the layout while it is being replaced.
    SceneLock lock = sceneLock();
    PfdDisplayBase::loadDisplayConfig(profileText);
    DisplayKeyReader keys(profileText, sectionName());
    stickFrameSize_ = keys.readFloat("StickFrameSize", 240.0f);
    stickCornerSize_ = keys.readFloat("StickCornerSize", 30.0f);
    stickCrossSize_ = keys.readFloat("StickCrossSize", 40.0f);
    // These places come from the layout the base has just loaded, so the base call must come
    // first.
    targetTopY_ = layout_.info[kInfoApAltitude].position.y;
    headingItemX_ = layout_.info[kInfoApHeading].position.x;
    courseItemX_ = layout_.info[kInfoCourse].position.x;
}

bool PfdDisplay::isPowered() {
    SharedData* block = sharedBlock();
    const SwitchToggleSync* sync = block ? block->getPointer<SwitchToggleSync>(kSlotSwitchToggleSync) : nullptr;
    // Without the aircraft's systems (a bare host) the base's power test stands in.
    if (!sync) return PfdDisplayBase::isPowered();
    return sync->isAcPowerAvailable() != 0;
}

Fmgc* PfdDisplay::fmgc() const {
    SharedData* block = sharedBlock();
    return block ? block->getPointer<Fmgc>(kSlotFmgc) : nullptr;
}

AutoflightLogic* PfdDisplay::autoflight() const {
    SharedData* block = sharedBlock();
    return block ? block->getPointer<AutoflightLogic>(kSlotAutoflightLogic) : nullptr;
}

// The block is tested first, so isAnyFacEngaged is not called without one.
bool PfdDisplay::anyFacEngaged() const { return sharedBlock() && isAnyFacEngaged(); }

void PfdDisplay::update() {
    SceneLock lock = sceneLock();
    takeOwedFma();
    if (!savedBrightnessTaken) {
        savedBrightnessTaken = true;
        // None saved (-1): the time of day chooses at power-up.
        restoreBrightness(sharedBlock(), kSlotPfdBrightness, static_cast<float>(SettingsStore::readPfdBrightness()));
    }
    const Fmgc* f = fmgc();
    // The previous result goes back into the rule along with the new readings, and a missing Fmgc
    // counts as alignment state 0.
    irsValid_ = pfd_rules::irsValid(irsValid_, f ? f->getIrsAlignmentState() : 0, SimVars::getUserExperience(),
                                    powerState() == DisplayPowerState::off);
    PfdLayout& l = layout_;
    if (const SharedData* block = sharedBlock()) {
        // The LS switch overrides the layout at each update: on shows the scales and enables the
        // three station messages, off hides them. Without a shared block they stay hidden.
        const bool ls = block->getInt(kSlotLsSwitch) != 0;
        l.ilsDisplay = ls ? kShowAlways : kShowNever;
        for (int m : {kMessageIlsIdent, kMessageIlsFrequency, kMessageIlsDme}) messageAt(m).enabled = ls ? 1 : 0;
    } else {
        l.ilsDisplay = kShowNever;
        for (int m : {kMessageIlsIdent, kMessageIlsFrequency, kMessageIlsDme}) messageAt(m).enabled = 0;
    }
    // Turned off at each update, so the alert does not carry over from the previous frame.
    messageAt(kMessageRaAlert).enabled = 0;
    PfdDisplayBase::update();
}

void PfdDisplay::draw(bool clear) {
    PfdDisplayBase::draw(clear);
    updateIlsTexts();
}

void PfdDisplay::updateIlsTexts() {
    const char* ident = SimVars::getNavIdent(1);
    // The ident pointer is tested before its first character is read. The code word must have the
    // localizer bit: 0x81 passes, 0x01 does not, and a station without it has its texts cleared
    // below.
    if (SimVars::getNavSignal(1) != 0 && ident && ident[0] && (SimVars::getNavCodes(1) & kLocalizerCode)) {
        messageAt(kMessageIlsIdent).label = boundedLabel(ident);
        messageAt(kMessageIlsFrequency).label = boundedLabel(SimVars::getNav1ActiveFrequencyText());
        // A localizer without DME shows no distance, never the last station's.
        const double dme = SimVars::getDmeDistance(1);
        if (dme >= 0.0) {
            char text[24];
            // The width of 4 counts the decimal point, so 5.3 becomes "05.3NM" and 12.34 becomes
            // "12.3NM". The upper limit keeps the text well within the buffer.
            std::snprintf(text, sizeof text, "%04.1fNM", std::min(dme, 9999.0));
            messageAt(kMessageIlsDme).label = boundedLabel(text);
        } else {
            messageAt(kMessageIlsDme).label.clear();
        }
        return;
    }
    for (int m : {kMessageIlsIdent, kMessageIlsFrequency, kMessageIlsDme}) messageAt(m).label.clear();
}

// With the standard setting selected, 0.0 is returned in place of a pressure; otherwise the unit
// follows the chosen baro format.
double PfdDisplay::getHudBaroSetting() const {
    if (baroStandard()) return 0.0;
    return baroFormat() == kBaroInHg ? SimVars::getAltimeterSettingInHg() : SimVars::getAltimeterSettingHpa();
}

void PfdDisplay::line(int penSlot, float x1, float y1, float x2, float y2) {
    gfx::Pen* p = pfdPen(penSlot);
    if (graphics() && p) graphics()->drawLine(*p, {x1, y1}, {x2, y2});
}

void PfdDisplay::drawCentredText(const std::u16string& text, int fontSlot, int brushSlot, gfx::PointF at) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = pfdFont(fontSlot);
    gfx::Brush* b = pfdBrush(brushSlot);
    if (!g || !f || !b) return;
    // A local format is used because centredFormat_ centres only horizontally, while this text is
    // centred on the point both ways.
    gfx::StringFormat format;
    format.setAlignment(gfx::StringAlignment::center);
    format.setLineAlignment(gfx::StringAlignment::center);
    g->drawString(text.c_str(), static_cast<int>(text.size()), *f, at, &format, *b);
}
