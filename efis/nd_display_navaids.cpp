// The navigation display's navaid texts: the VOR and ADF labels and info
// items by the nav selectors, the receiver block of ROSE LS and ROSE VOR in
// place of the next-waypoint texts, and the letters beside the VOR idents
// that tell a manually ("M") or radio-panel ("R") tuned VOR.
#include <array>
#include <cmath>
#include <cstdio>

#include "display/aligned_text.h"
#include "efis/nd_display.h"
#include "frame/base/display_text.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;

namespace {

// Values of an info item's display field. drawWaypointData treats them differently: with no
// waypoint to show, an item appears only at exactly 2, otherwise at anything but 0.
constexpr int kShowNever = 0, kShowAlways = 2;
// User messages, numbered from 1 as the layout names them.
constexpr int kLeftLabel = 1, kRightLabel = 2;
// Message 8 has no constant but lies inside the block: the loops from 6 to 10 show and hide it,
// while its text and colour stay as the layout gave them.
constexpr int kBlockReceiver = 6, kBlockFrequency = 7, kBlockCourse = 9, kBlockIdent = 10;
constexpr int kLocalizerBit = 0x80;
constexpr int kShiftShort = 100, kShiftLong = 180;

// Messages count from 1 and pens from 0, so message 7 uses kNdPenUserMessageFirst + 6.
int messagePen(int message) { return kNdPenUserMessageFirst + message - 1; }

// One set per module load: the EFIS mode the block colours were last set for
// (none yet, so the first call applies) and the configured colours it uses.
struct NavaidTextState {
    int lastEfisMode = 5;
    bool coloursTaken = false;
    std::uint32_t obiColour = 0, ilsColour = 0, frequencyColour = 0;
};
NavaidTextState navaidState;
NdDisplay::VorTuningReader vorTuningReader = nullptr;
NdDisplay::NavSelectorReaders navSelectorReaders;
constexpr int kSelectorAdf = 0, kSelectorVor = 2;
// The reset makes the next draw take the configured colours again and reapply them. The installed
// readers are not part of this state and survive it.
const bool navaidStateReset = registerModuleLoadReset([] { navaidState = NavaidTextState{}; });

// The two nav selectors: the label message, the selector's words, the label
// texts and the ADF and VOR info items of each side.
struct NavaidSide {
    int label;
    int adfSlot, vorSlot;
    // A pointer to member, so the table can be constexpr while the reader itself is looked up anew
    // at each update.
    NdDisplay::EfisModeReader NdDisplay::NavSelectorReaders::*reader;
    const char16_t *adfText, *vorText;
    int adfItem;
    // The order is ident, bearing, distance. updateNavaidLabels relies on index 0 being the ident,
    // from which it takes colour, position and alignment.
    std::array<int, 3> vorItems;
};
constexpr NavaidSide kNavaidSides[] = {
    {kLeftLabel, kSlotLeftNavaidAdf, kSlotLeftNavaidVor, &NdDisplay::NavSelectorReaders::left, u"ADF1", u"VOR1",
     kNdInfoAdfId,
     {kNdInfoVor1Id, kNdInfoVor1Bearing, kNdInfoVor1Distance}},
    {kRightLabel, kSlotRightNavaidAdf, kSlotRightNavaidVor, &NdDisplay::NavSelectorReaders::right, u"ADF2", u"VOR2",
     kNdInfoAdf2Id,
     {kNdInfoVor2Id, kNdInfoVor2Bearing, kNdInfoVor2Distance}},
};

// Cuts a text to kTextMax UTF-16 units without any sign that it was shortened; used for the
// receiver texts, whose length the simulator decides.
std::u16string bounded(std::u16string text) {
    if (text.size() > NdUserMessage::kTextMax) text.resize(NdUserMessage::kTextMax);
    return text;
}

}  // namespace

// Hands back the readers it replaces, so a caller can put them back later. Nothing is refreshed
// here; the next updateNavaidLabels uses the new ones.
NdDisplay::NavSelectorReaders NdDisplay::setNavSelectorReaders(NavSelectorReaders readers) {
    const NavSelectorReaders previous = navSelectorReaders;
    navSelectorReaders = readers;
    return previous;
}

// Null is accepted: drawTuningMark then behaves as for source 0 and draws no letter.
NdDisplay::VorTuningReader NdDisplay::setVorTuningReader(VorTuningReader reader) {
    const VorTuningReader previous = vorTuningReader;
    vorTuningReader = reader;
    return previous;
}

// An unchanged colour returns early, so calling this at every update does not repeat
// applyBrightnessToPen.
void NdDisplay::setMessageColour(int message, std::uint32_t colour) {
    const int slot = messagePen(message);
    if (penSlot(slot).baseColor == colour) return;
    penSlotAt(slot).baseColor = colour;
    applyBrightnessToPen(slot, true);
}

// Sets label texts, colours and display values from the selectors and draws nothing itself. At
// most one of ADF and VOR is on for a side.
void NdDisplay::updateNavaidLabels() {
    std::array<NdInfoItem, kNdInfoItems>& info = layout_.info;
    NdUserMessage& left = layout_.messages[kLeftLabel - 1];
    NdUserMessage& right = layout_.messages[kRightLabel - 1];
    auto show = [&info](std::initializer_list<int> items, int display) {
        for (int i : items) info[i].display = display;
    };
    // PLAN has no navaid texts. The label strings are left alone, since the shown flags already
    // hide them.
    if (mode_ == kNdPlan) {
        left.shown = right.shown = 0;
        show({kNdInfoVor1Id, kNdInfoVor1Bearing, kNdInfoVor1Distance, kNdInfoAdfId, kNdInfoAdfBearing, kNdInfoAdf2Id,
              kNdInfoAdf2Bearing, kNdInfoVor2Id, kNdInfoVor2Bearing, kNdInfoVor2Distance},
             kShowNever);
        return;
    }
    // Both labels count as shown from here on, even with a selector at OFF; that case empties the
    // text instead.
    left.shown = right.shown = 1;
    const SharedData* block = sharedBlock();
    for (const NavaidSide& side : kNavaidSides) {
        NdUserMessage& label = layout_.messages[side.label - 1];
        const std::initializer_list<int> vor{side.vorItems[0], side.vorItems[1], side.vorItems[2]};
        // The selector's position: ADF, OFF or VOR. The shared flag words stand in without a
        // reader; the display's first configuration overwrites them at load.
        bool adf = false, vorOn = false;
        // Each side is decided on its own, so one may use a reader and the other the shared words.
        // Position 0 is ADF, 2 is VOR, and any other value leaves both flags false, which is OFF.
        if (const EfisModeReader reader = navSelectorReaders.*side.reader) {
            const int position = reader();
            adf = position == kSelectorAdf;
            vorOn = position == kSelectorVor;
        } else {
            // If both words are set, ADF wins; without a shared block the side counts as OFF.
            adf = block && block->getInt(side.adfSlot);
            vorOn = !adf && block && block->getInt(side.vorSlot);
        }
        if (adf) {
            label.label = side.adfText;
            setMessageColour(side.label, penSlot(kNdPenInfoFirst + side.adfItem).baseColor);
            show({side.adfItem}, kShowAlways);
            // The ADF ident takes over the place and alignment of the VOR ident, which is hidden
            // in this case.
            info[side.adfItem].position = info[side.vorItems[0]].position;
            info[side.adfItem].alignment = info[side.vorItems[0]].alignment;
            show(vor, kShowNever);
        } else if (vorOn) {
            label.label = side.vorText;
            setMessageColour(side.label, penSlot(kNdPenInfoFirst + side.vorItems[0]).baseColor);
            show(vor, kShowAlways);
            show({side.adfItem}, kShowNever);
        } else {
            label.label.clear();
            show({side.adfItem}, kShowNever);
            show(vor, kShowNever);
        }
    }
}

// Fills labels, shown flags and display values for other methods to draw. The next-waypoint items
// and the receiver block are switched in opposite directions, so they do not appear together.
void NdDisplay::drawNdNavaidInfo() {
    if (!sharedBlock()) return;
    std::array<NdUserMessage, kNdUserMessages>& messages = layout_.messages;
    auto message = [&messages](int n) -> NdUserMessage& { return messages[n - 1]; };
    const int selector = efisSelector();
    // The colours must be taken before the first recolouring below: ROSE LS writes the ILS colour
    // into the kNdPenObi slot, and a later reading would mistake it for the configured course
    // colour.
    if (!navaidState.coloursTaken) {
        navaidState.coloursTaken = true;
        navaidState.obiColour = penSlot(kNdPenObi).baseColor;
        navaidState.ilsColour = penSlot(kNdPenIlsIndicator).baseColor;
        navaidState.frequencyColour = penSlot(messagePen(kBlockFrequency)).baseColor;
    }
    // Recolouring happens only when the selection changes. Receiver message 6 gets a new text here
    // but keeps its own colour.
    if (selector != navaidState.lastEfisMode) {
        const bool rose = selector == kEfisRoseLs || selector == kEfisRoseVor;
        const std::uint32_t colour = selector == kEfisRoseLs    ? navaidState.ilsColour
                                     : selector == kEfisRoseVor ? navaidState.obiColour
                                                                : navaidState.frequencyColour;
        for (int n : {kBlockFrequency, kBlockCourse, kBlockIdent}) setMessageColour(n, colour);
        if (rose) {
            // The course pointer is drawn with this pen, so it matches the block. Other selections
            // leave the pen as last set, and the next ROSE LS or ROSE VOR selection sets it again.
            if (penSlot(kNdPenObi).baseColor != colour) {
                penSlotAt(kNdPenObi).baseColor = colour;
                applyBrightnessToPen(kNdPenObi, true);
            }
            message(kBlockReceiver).label = selector == kEfisRoseLs ? u"ILS1" : u"VOR1";
        }
        navaidState.lastEfisMode = selector;
    }
    std::array<NdInfoItem, kNdInfoItems>& info = layout_.info;
    if (selector != kEfisRoseLs && selector != kEfisRoseVor) {
        for (int i = kNdInfoWaypointId; i <= kNdInfoWaypointEta; ++i) info[i].display = kShowAlways;
        for (int n = kBlockReceiver; n <= kBlockIdent; ++n) message(n).shown = 0;
        return;
    }
    for (int i = kNdInfoWaypointId; i <= kNdInfoWaypointEta; ++i) info[i].display = kShowNever;
    for (int n = kBlockReceiver; n <= kBlockIdent; ++n) message(n).shown = 1;
    message(kBlockFrequency).label = bounded(toWideDisplayText(SimVars::getNav1ActiveFrequencyText()));
    const double course = SimVars::getVor1CourseDegrees();
    char text[16];
    // A non-finite course becomes 000, because casting it to int would be undefined. The remainder
    // by 1000 keeps the number to three digits: 7.6 gives "007" and 360 gives "360".
    std::snprintf(text, sizeof text, "%03d", std::isfinite(course) ? static_cast<int>(std::fmod(course, 1000.0)) : 0);
    message(kBlockCourse).label = toWideDisplayText(text);
    message(kBlockIdent).label = bounded(toWideDisplayText(SimVars::getNavIdent(1)));
    // In ROSE LS a NAV 1 station without the localizer bit gets dashes for frequency and ident,
    // while the course stays. This must follow the assignments above, which it overrides.
    if (selector == kEfisRoseLs && !(SimVars::getNavCodes(1) & kLocalizerBit)) {
        message(kBlockFrequency).label = u"---.--";
        message(kBlockIdent).label = u"----";
    }
}

// The letter is the caller's stored string and outlasts the call. While the ident is invisible the
// reader is not asked and the letter stays unchanged.
void NdDisplay::drawTuningMark(int item, int receiver, float shift, std::u16string& letter) {
    const NdInfoItem& ident = layout_.info[item];
    if (!ident.visible) return;
    switch (vorTuningReader ? vorTuningReader(receiver) : 0) {
    case 0: letter.clear(); break;
    case 1: letter = u"M"; break;
    case 2: letter = u"R"; break;
    default: break;   // an unknown source keeps the letter shown
    }
    gfx::Graphics* g = graphics();
    gfx::Brush* b = brush(kNdPenInfoFirst + item);
    if (letter.empty() || !g || !b || !stringFormat()) return;
    // Built at the first mark drawn and shared by both sides: the family comes from the VOR 1
    // ident, size and style from the small ROSE heading font, with an underline added.
    if (!tuningMarkFont_) {
        const FontSlot& family = fontSlot(kNdFontInfoFirst + kNdInfoVor1Id);
        const FontSlot& small = fontSlot(kNdFontHeadingSmall + kNdRose);
        tuningMarkFont_ = std::make_unique<gfx::Font>(gfx::FontFamily(family.family), static_cast<float>(small.size),
                                                      small.style | gfx::fontUnderline, gfx::Unit::pixel);
        tuningMarkFont_->setTag(kTuningMarkFontTag);
    }
    // A three-letter ident moves the mark by 100, any other length by 180. With the ident at x 200
    // and shift 1, "ABC" puts the letter at 300 and "ABCD" at 380.
    const float distance = ident.value.size() == 3 ? kShiftShort : kShiftLong;
    drawAnchoredText(*g, letter.c_str(), static_cast<int>(letter.size()), *tuningMarkFont_,
                     {ident.position.x + shift * distance, ident.position.y}, ident.alignment, *stringFormat(), *b);
}

// The left mark goes to the right of its ident's position and the right mark, with shift -1, to
// the left.
void NdDisplay::drawLeftTuningMark() { drawTuningMark(kNdInfoVor1Id, 1, 1.0f, leftTuningLetter_); }

void NdDisplay::drawRightTuningMark() { drawTuningMark(kNdInfoVor2Id, 2, -1.0f, rightTuningLetter_); }
