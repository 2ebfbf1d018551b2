// The navigation display's configuration: every key of its layout section in
// a fixed order, so that defaults naming an earlier slot or item take what
// that one read.
#include <cstdio>
#include <span>

#include "display/display_key_reader.h"
#include "display/layout_keywords.h"
#include "display/marker_shapes.h"
#include "display/nav_needles.h"
#include "display/nd_display_base.h"
#include "display/nd_state.h"
#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr int kDefaultFontSize = 75;
// Marks an item that takes a fixed default instead of another item's value. Real sources are item
// indexes from 0 up, so -1 cannot be mistaken for one; it must be tested before it is used as an
// index.
constexpr int kOwnSource = -1;
// The needle arrow shapes with the navigation display's standard pointer.
constexpr std::array<const char*, 6> kNdNeedleShapeNames{"NONE", "THIN", "DOUBLE", "THICK", "END", "STANDARD"};
// The numbers are x and y in turn, so 200 of them allow a clip zone of at most 100 points.
constexpr int kClipZoneNumbers = 200;

// Gives the keyword tables, which differ in length, one common type for the enum reads. The span
// only points into the table, so the table has to outlive it; a temporary array must not be
// passed.
std::span<const char* const> names(const auto& table) { return std::span<const char* const>(table); }

// Builds a key name from a format with exactly one %s. Names longer than 95 characters are cut to
// fit the buffer. Callers pass c_str() of the returned temporary straight into a read, which is
// valid only until that full expression ends, so the pointer must not be kept.
std::string key(const char* format, const char* word) {
    char text[96];
    std::snprintf(text, sizeof text, format, word);
    return text;
}

// The numbered variant, chosen when the second argument is an int; its format needs one %d. With
// "UserMessage%dFont" and 3 it gives "UserMessage3Font".
std::string key(const char* format, int n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The pen slot whose colour an information item takes by default, and the
// item it takes its font, alignment and display from.
constexpr std::array<int, kNdInfoItems> kInfoColourDefault{0,  0,  0,  0,  0,  14, 14, 14, 17, 17, 17,
                                                           18, 18, 18, 18, 20, 20, 20, 20, 15, 0};
// Indexed by information item. A source has to come before the item that names it, because
// readFonts fills the items in ascending order. If kNdInfoItems grows without new entries here,
// the missing ones become 0, which means item 0 and not kOwnSource.
constexpr std::array<int, kNdInfoItems> kInfoFontSource{
    kOwnSource, kOwnSource, kOwnSource, kOwnSource, kOwnSource, kOwnSource, kNdInfoVor1Id,
    kNdInfoVor1Id, kNdInfoVor1Id, kNdInfoVor2Id, kNdInfoVor2Id, kNdInfoVor1Id, kNdInfoAdfId,
    kNdInfoVor1Id, kNdInfoAdfId, kNdInfoVor1Id, kNdInfoVor1Id, kNdInfoVor1Id, kNdInfoVor1Id,
    kNdInfoVor1Id, kOwnSource};
// Same scheme for alignment and display condition, used by readTexts. It differs from the font
// table only at indexes 16 to 18, which follow the waypoint item here but the VOR1 item for their
// font.
constexpr std::array<int, kNdInfoItems> kInfoPlaceSource{
    kOwnSource, kOwnSource, kOwnSource, kOwnSource, kOwnSource, kOwnSource, kNdInfoVor1Id,
    kNdInfoVor1Id, kNdInfoVor1Id, kNdInfoVor2Id, kNdInfoVor2Id, kNdInfoVor1Id, kNdInfoAdfId,
    kNdInfoVor1Id, kNdInfoAdfId, kNdInfoVor1Id, kNdInfoWaypointId, kNdInfoWaypointId, kNdInfoWaypointId,
    kNdInfoVor1Id, kOwnSource};

// The constant exists only so that its initialiser runs the registration during static
// initialisation. The registered function puts the state shared by the displays back to its
// default member values, which it does by assignment, so references to the state stay valid.
const bool registered = registerModuleLoadReset([] { ndModuleState() = {}; });

}  // namespace

// A single state serves every instance of the display. Being a local static, it is built on the
// first call, so it can be used from another static initialiser whatever the order of the source
// files.
NdModuleState& ndModuleState() {
    static NdModuleState state;
    return state;
}

// Reads the whole section under the scene lock, which update() also takes, so a frame update
// cannot work from a half-read layout. The constructor calls this too, and at that point virtual
// calls reach this class's own versions, not those of a derived display. The shared block may be
// null, in which case only the members are set.
void NdDisplayBase::loadDisplayConfig(std::string_view profileText) {
    SceneLock lock = sceneLock();
    DisplayBase::loadDisplayConfig(profileText);
    DisplayKeyReader keys(profileText, sectionName());
    NdLayout& l = layout_;
    NdModuleState& state = ndModuleState();
    SharedData* block = sharedBlock();
    readPens(keys);
    readFonts(keys);
    l.apIndexShape = keys.readEnum("APHeadingIndexShape", names(kMarkerShapeNames), kMarkDoubleTriangle);
    l.apIndexSize = keys.readFloat("APIndexSize", 40);
    // Mode and range are taken from the layout only until a data-file layout has been read. Later
    // configurations leave the selection in use alone, while everything outside this branch is
    // read again each time.
    if (state.firstConfiguration) {
        mode_ = keys.readEnum("HeadingInitialMode", names(kCompassModeNames), kNdArc);
        range_ = keys.readFloat("HeadingInitialRange", 40);
        // An initial range of -1 means that the selections already in the block stand: neither
        // mode nor range is written to it. Any other value publishes both, so that the next
        // update() reads back what was configured.
        if (block && range_ != -1.0f) {
            block->setInt(kSlotNdMode, mode_);
            block->setFloat(kSlotNdRange, range_);
        }
        // update() compares the block's mode with this value. After an initial range of -1 the
        // block may hold a different mode, and the difference makes the next update() adopt it.
        state.lastMode = mode_;
    }
    // Turns the marker into a usable range for the time until applyRange() takes over the block's
    // value; without a block, 40 stays in force.
    if (range_ == -1.0f) range_ = 40.0f;
    l.smallDigits = keys.readBool("HeadingSmallDigits", 0);
    l.headingIndexShape = keys.readEnumFirst("HeadingIndexShape", names(kMarkerShapeNames), 14, kMarkTriangle);
    l.headingIndexSize = keys.readFloat("HeadingIndexSize", 30);
    l.headingIndexOutline = keys.readBool("HeadingIndexTransparency", 0);
    l.tickOrientation = keys.readEnum("HeadingTickOrientation", names(kTickOrientationNames), 0);
    l.aircraftSymbolSize = keys.readFloat("AircraftSymbolSize", 40);
    l.headingLineTime = keys.readDouble("HeadingLineTime", 1.0);
    // One key sets all four needle flags together; they part only when update() copies the
    // separate slots from the block.
    const int needlesVisible = keys.readBool("HeadingNavNeedlesVisible", 1);
    vor1Visible_ = vor2Visible_ = adfVisible_ = courseVisible_ = needlesVisible;
    // The key is read again because range_ no longer shows the -1, which was replaced by 40 above.
    // Unlike mode and range, the needle flags are published on every configuration, not just the
    // first.
    if (block && keys.readFloat("HeadingInitialRange", 40) != -1.0f) {
        // Walks the slot numbers from the first constant to the last, inclusive, so it relies on
        // their order: renumbering those slots would change which ones are written.
        for (int slot = kSlotLeftNavaidVor; slot <= kSlotLeftNavaidAdf; ++slot) block->setInt(slot, needlesVisible);
    }
    readNeedlesAndModes(keys);
    l.arcVisibleRange = keys.readInt("HeadingArcVisibleRange", 180);
    l.planFixIndexDisplay = keys.readEnum("HeadingPlanFixIndexDisplay", names(kFixIndexDisplayNames), 1);
    l.planModeAvailable = keys.readBool("PlanModeAvailable", 1);
    // Set in the member and in the block alike, because update() copies the slot back into
    // ringsShown_ and would otherwise undo the member's value.
    ringsShown_ = 1;
    if (block) block->setInt(kSlotNdModeChanged, 1);
    readOverlays(keys);
    readTexts(keys);
    // Makes the next update() apply the range again even when the shared range has not changed,
    // since the layout it works with is new.
    setResized();
    // The built-in layout the constructor reads is no configuration of its own:
    // the first data-file layout still sets the initial mode and range.
    if (!readingBuiltInLayout_) state.firstConfiguration = false;
}

// Fills the slots in ascending order, because many defaults are the colour of a slot set earlier.
// A layout giving only ForegroundColor passes it from slot 0 to 4, from 4 to 6 and from 6 to 7.
// Moving a line above the one it depends on would make it pick up whatever the slot held before,
// such as a colour of the previous layout.
void NdDisplayBase::readPens(const DisplayKeyReader& keys) {
    NdLayout& l = layout_;
    // Takes baseColor, the configured value that set() stores, and not color, the one
    // clearBackground() paints with.
    auto colourOf = [this](int slot) { return penSlot(slot).baseColor; };
    auto set = [this](int slot, int kind, ColorRef colour, float width) {
        PenSlot& p = penSlotAt(slot);
        p.kind = kind;
        p.baseColor = colour;
        p.width = width;
    };
    // When a flag pointer is given, the read also reports into that layout field, so the flag and
    // the colour come from the same key.
    auto colour = [&keys](const char* k, ColorRef def, int* flag = nullptr) { return keys.readColor(k, def, flag); };
    auto width = [&keys](const char* k) { return keys.readFloat(k, 1); };
    // Only style index 1 gives the dashed pen; every other index gives a solid one. A default of 2
    // therefore means solid, while the inactive route's default of 1 means dashed.
    auto styled = [&keys](const char* k, int def) {
        return keys.readEnum(k, names(kLineStyleNames), def) == 1 ? kSlotPenDash44 : kSlotPen;
    };
    // Takes the flag reported for TCASNormalColor, which the layout does not keep.
    int unused = 0;

    set(0, kSlotPenAndBrush, colour("ForegroundColor", kWhite), width("ForegroundThickness"));
    set(1, kSlotBrush, colour("BackgroundColor", kBlack), 1);
    set(2, kSlotPen, colour("APArmColor", kWhite, &l.apArmTransparent), width("APArmThickness"));
    set(3, kSlotPenAndBrush, colour("APEngageColor", kWhite, &l.apEngageTransparent), width("APEngageThickness"));
    set(4, kSlotPen, colour("HeadingForegroundColor", colourOf(0)), width("HeadingForegroundThickness"));
    set(5, kSlotBrush, colour("HeadingFontColor", colourOf(4)), 1);
    set(6, kSlotPen, colour("HeadingWindowColor", colourOf(4)), width("HeadingWindowThickness"));
    set(7, kSlotBrush, colour("HeadingWindowFontColor", colourOf(6)), 1);
    set(8, kSlotBrush, colour("HeadingRangeFontColor", colourOf(4)), 1);
    set(9, kSlotBrush, colour("HeadingRangeBackground", kBlack, &l.rangeBackgroundTransparent), 1);
    set(10, kSlotPenAndBrush, colour("HeadingIndexColor", colourOf(4)), width("HeadingIndexThickness"));
    set(11, kSlotPenAndBrush, colour("HeadingIndexesColor", colourOf(4)), width("HeadingIndexesThickness"));
    // Slots 12 and 13 share this style and one thickness key and can differ only in colour, so
    // valid and invalid rings keep the same line form.
    const int ringKind = styled("HeadingRingLineStyle", 2);
    set(12, ringKind, colour("HeadingRingColor", colourOf(4)), width("HeadingRingThickness"));
    set(13, ringKind, colour("HeadingRingInvalidColor", colourOf(4)), width("HeadingRingThickness"));
    set(14, kSlotPen, colour("VOR1NeedleColor", kWhite), width("VOR1NeedleThickness"));
    set(15, kSlotPen, colour("OBINeedleColor", kWhite), width("OBINeedleThickness"));
    set(16, kSlotPen, colour("CDINeedleColor", kWhite), width("OBINeedleThickness"));
    set(17, kSlotPen, colour("VOR2NeedleColor", kWhite), width("VOR2NeedleThickness"));
    set(18, kSlotPen, colour("ADFNeedleColor", kWhite), width("ADFNeedleThickness"));
    set(19, kSlotBrush, colour("OBIFromToBackgroundColor", kBlack, &l.obiFromToOutline), 1);
    set(20, kSlotPen, colour("GPSNeedleColor", kWhite), keys.readFloat("GPSNeedleThickness", penSlot(18).width));
    l.headingLineStyle = keys.readEnum("HeadingLineStyle", names(kLineStyleNames), 0);
    // The heading line has two pens but no colour key: slot 21 takes the armed autopilot colour of
    // slot 2 and slot 22 the engaged colour of slot 3. Both must be set before this point.
    const int lineKind = l.headingLineStyle == 1 ? kSlotPenDash44 : kSlotPen;
    set(21, lineKind, colourOf(2), width("HeadingLineThickness"));
    set(22, lineKind, colourOf(3), width("HeadingLineThickness"));
    set(23, kSlotPen, colour("TrackIndexForegroundColor", kWhite), width("TrackIndexThickness"));
    set(24, kSlotBrush, colour("TrackIndexBackgroundColor", kBlack, &l.trackIndexOutline), 1);
    set(25, kSlotPen, colour("AircraftSymbolColor", kWhite), width("AircraftSymbolThickness"));
    set(26, kSlotPen, colour("WindIndicatorColor", kWhite), width("WindIndicatorThickness"));
    set(27, kSlotBrush, colour("WindIndicatorFontColor", kWhite), 1);
    set(28, kSlotPenAndBrush, colour("FPWaypointColor", kWhite), width("FPWaypointThickness"));
    set(29, kSlotPenAndBrush, colour("FPNextWaypointColor", kWhite), width("FPNextWaypointThickness"));
    set(30, styled("FPActiveRouteStyle", 2), colour("FPActiveRouteColor", kWhite), width("FPActiveRouteThickness"));
    set(31, styled("FPInactiveRouteStyle", 1), colour("FPInactiveRouteColor", kWhite),
        width("FPInactiveRouteThickness"));
    set(32, kSlotPenAndBrush, colour("FPInactiveWaypointColor", kWhite), width("FPInactiveWaypointThickness"));
    set(33, styled("FPTemporaryRouteStyle", 2), colour("FPTemporaryRouteColor", kWhite),
        width("FPTemporaryRouteThickness"));
    set(34, kSlotPenAndBrush, colour("FPTemporaryWaypointColor", kWhite), width("FPTemporaryWaypointThickness"));
    set(35, styled("FPSecondaryRouteStyle", 2), colour("FPSecondaryRouteColor", kWhite),
        width("FPSecondaryRouteThickness"));
    set(36, kSlotPenAndBrush, colour("FPSecondaryWaypointColor", kWhite), width("FPSecondaryWaypointThickness"));
    set(37, kSlotNone, 0, 1);
    set(38, kSlotBrush, colour("NoFPMessageColor", kWhite), 1);
    set(39, kSlotPenAndBrush, colour("NavaidColor", kWhite), width("NavaidThickness"));
    set(40, kSlotPen, colour("AltitudeArcColor", kWhite), width("AltitudeArcThickness"));
    set(41, kSlotPen, colour("ILSScaleColor", kWhite), width("ILSScaleThickness"));
    set(42, kSlotBrush, colour("ILSBackgroundColor", kBlack, &l.ilsBackgroundTransparent), 1);
    set(43, kSlotPen, colour("ILSIndicatorColor", kWhite), width("ILSIndicatorThickness"));
    set(44, kSlotPenAndBrush, keys.readColor("TCASNormalColor", "50,50,50", &unused), width("TCASNormalThickness"));
    set(45, kSlotPenAndBrush, colour("TCASNearColor", kWhite), width("TCASNearThickness"));
    set(46, kSlotPenAndBrush, colour("TCASDangerColor", 0x0096FF), width("TCASDangerThickness"));
    // Runs after the fixed slots because the defaults point into them. Item 5 falls back to slot
    // 14, the VOR1 needle colour, item 8 to slot 17, the VOR2 needle colour, and item 20 to slot
    // 0, the foreground.
    for (int i = 0; i < kNdInfoItems; ++i) {
        set(kNdPenInfoFirst + i, kSlotBrush,
            colour(key("Info%sColor", kNdInfoNames[i]).c_str(), colourOf(kInfoColourDefault[i])), 1);
    }
    // Keys count messages from 1 and slots from 0, so UserMessage1Color goes into the first
    // message slot.
    for (int k = 1; k <= kNdUserMessages; ++k)
        set(kNdPenUserMessageFirst + k - 1, kSlotBrush, colour(key("UserMessage%dColor", k).c_str(), colourOf(0)), 1);
    // Has to follow the last set(), as it works from the slots as they now stand;
    // applyBrightness() calls it again when only the brightness changes.
    refreshPens();
}

// Works like readPens: slots are filled in order, and a missing key takes the family, size or
// style of a slot already read. The heading arc font in slot 0 is the root of most of these
// chains.
void NdDisplayBase::readFonts(const DisplayKeyReader& keys) {
    auto family = [&keys](const char* k, const std::u16string& def) {
        return keys.readText(k, def, FontSlot::kMaxFamilyLength);
    };
    // A null styleKey means that there is no key for the style, and defStyle is stored as it is.
    // Slot 13 uses this to follow slot 12 in size and style, so the traffic symbols differ from
    // the traffic text in family only.
    auto set = [&](int slot, const std::u16string& fam, int size, const char* styleKey, int defStyle = 0) {
        FontSlot& f = fontSlotAt(slot);
        f.setFamily(fam);
        f.size = size;
        f.style = styleKey ? keys.readEnum(styleKey, names(kFontStyleNames), defStyle) : defStyle;
    };
    auto familyOf = [this](int slot) { return fontSlot(slot).family; };
    // Small and range sizes default to half of another slot, rounded down. With HeadingArcFontSize
    // at 75, slots 1 and 2 default to 75 and slot 3 to 75 / 2 = 37.
    auto sizeOf = [this](int slot) { return fontSlot(slot).size; };
    auto size = [&keys](const char* k, int def) { return keys.readInt(k, def); };
    const std::u16string courier = u"Courier";

    set(0, family("HeadingFont", courier), size("HeadingArcFontSize", kDefaultFontSize), "HeadingArcFontStyle");
    set(1, familyOf(0), size("HeadingRoseFontSize", sizeOf(0)), "HeadingRoseFontStyle");
    set(2, familyOf(0), size("HeadingPlanFontSize", sizeOf(0)), "HeadingPlanFontStyle");
    set(3, familyOf(0), size("HeadingArcSmallFontSize", sizeOf(0) / 2), "HeadingArcSmallFontStyle");
    set(4, familyOf(0), size("HeadingRoseSmallFontSize", sizeOf(1) / 2), "HeadingRoseSmallFontStyle");
    set(5, family("HeadingWindowFont", familyOf(0)), size("HeadingArcWindowFontSize", sizeOf(0)),
        "HeadingArcWindowFontStyle");
    set(6, familyOf(5), size("HeadingRoseWindowFontSize", kDefaultFontSize), "HeadingRoseWindowFontStyle");
    set(7, family("HeadingRangeFont", courier), size("HeadingArcRangeFontSize", kDefaultFontSize),
        "HeadingArcRangeFontStyle");
    set(8, family("HeadingRangeFont", familyOf(0)), size("HeadingRoseRangeFontSize", sizeOf(0) / 2),
        "HeadingRoseRangeFontStyle");
    set(9, family("HeadingRangeFont", familyOf(0)), size("HeadingPlanRangeFontSize", sizeOf(0) / 2),
        "HeadingPlanRangeFontStyle");
    set(10, family("WindIndicatorFont", familyOf(0)), size("WindIndicatorFontSize", kDefaultFontSize),
        "WindIndicatorFontStyle");
    set(11, family("FPFont", familyOf(0)), size("FPFontSize", 40), "FPFontStyle");
    set(12, family("TCASFont", familyOf(11)), size("TCASFontSize", sizeOf(11)), "TCASFontStyle");
    set(13, family("TCASSymbolFont", u"Wingdings"), sizeOf(12), nullptr, fontSlot(12).style);
    // Item i and its source share the offset kNdFontInfoFirst, so a table entry is an item index
    // and not a slot number. Family, size and style are inherited separately: an item may set its
    // own size and still take the family and style of its source.
    for (int i = 0; i < kNdInfoItems; ++i) {
        const int src = kInfoFontSource[i];
        const int slot = kNdFontInfoFirst + i;
        const std::u16string defFamily = src == kOwnSource ? courier : familyOf(kNdFontInfoFirst + src);
        const int defSize = src == kOwnSource ? kDefaultFontSize : sizeOf(kNdFontInfoFirst + src);
        const int defStyle = src == kOwnSource ? 0 : fontSlot(kNdFontInfoFirst + src).style;
        set(slot, family(key("Info%sFont", kNdInfoNames[i]).c_str(), defFamily),
            size(key("Info%sFontSize", kNdInfoNames[i]).c_str(), defSize),
            key("Info%sFontStyle", kNdInfoNames[i]).c_str(), defStyle);
    }
    // Messages inherit nothing from one another and fall back to fixed values. Their fonts are
    // read even for messages that readTexts later finds to have no label.
    for (int k = 1; k <= kNdUserMessages; ++k) {
        set(kNdFontUserMessageFirst + k - 1, family(key("UserMessage%dFont", k).c_str(), courier),
            size(key("UserMessage%dFontSize", k).c_str(), kDefaultFontSize),
            key("UserMessage%dFontStyle", k).c_str());
    }
    // Comes last so that the fonts are made from the completed slots; onResize() makes them again
    // from the same slots.
    createFonts();
}

// The needle loop and the mode loop both build their key names from a word table, so each index
// must mean the same thing in the word table and in the layout array it fills.
void NdDisplayBase::readNeedlesAndModes(const DisplayKeyReader& keys) {
    NdLayout& l = layout_;
    static constexpr std::array<const char*, 4> kNeedles{"VOR1", "VOR2", "ADF", "OBI"};
    for (int n = 0; n < 4; ++n) {
        // Only the fourth needle, OBI, has a circle and a from/to indicator, so these keys stand
        // outside the common set and are stored in the layout itself.
        if (n == 3) {
            l.obiCircleSize = keys.readInt("OBICircleSize", 10);
            l.obiFromToLocation = keys.readFloat("OBIFromToIndicatorLocation", 0.3f);
            l.obiFromToSize = keys.readInt("OBIFromToIndicatorSize", 10);
        }
        NdNeedleLayout& needle = l.needles[n];
        needle.size = keys.readInt(key("%sArrowSize", kNeedles[n]).c_str(), 10);
        needle.closed = keys.readBool(key("%sArrowClosed", kNeedles[n]).c_str(), 1);
        needle.shape = keys.readEnum(key("%sArrowShape", kNeedles[n]).c_str(), names(kNdNeedleShapeNames), kNeedleThin);
        // A thin needle has no shaft width to use: the spacing keeps its earlier value.
        if (needle.shape != kNeedleThin) needle.spacing = keys.readInt(key("%sArrowSpacing", kNeedles[n]).c_str(), 10);
    }
    // Read before the mode loop, because it is the default of every mode's RangeDigitRotating key.
    l.rotatingNumbers = keys.readBool("HeadingRotatingNumbers", 0);
    for (int m = 0; m < kNdModes; ++m) {
        NdModeLayout& ml = l.modes[m];
        const char* w = kNdModeWords[m];
        ml.bigTick = keys.readFloat(key("Heading%sBigTickSize", w).c_str(), 40);
        ml.smallTick = keys.readFloat(key("Heading%sSmallTickSize", w).c_str(), 20);
        ml.verySmallTick = keys.readFloat(key("Heading%sVerySmallTickSize", w).c_str(), 0);
        ml.centre = keys.readPoint(key("Heading%sCenter", w).c_str(), "500,1000");
        ml.radius = keys.readFloat(key("Heading%sRadius", w).c_str(), 300);
        ml.labelRadius = keys.readFloat(key("Heading%sLabelRadius", w).c_str(), 350);
        ml.aircraftShape = keys.readEnum(key("%sAircraftSymbolShape", w).c_str(), names(kPointerShapeNames), 1);
        ml.borderLine = keys.readBool(key("Heading%sBorderLine", w).c_str(), 0);
        ml.rangeLine = keys.readBool(key("Heading%sRangeLine", w).c_str(), 0);
        // At least one ring, so that lastRing below cannot become negative. The default of 2 gives
        // lastRing 1; a configured 0 is raised to 1 and gives lastRing 0, which lies below
        // firstLabelledRing.
        ml.rings = std::max(1, keys.readInt(key("Heading%sRings", w).c_str(), 2));
        ml.rangeDigits = keys.readBool(key("Heading%sRangeDigitDisplay", w).c_str(), 0);
        ml.rangeDigitAngle = keys.readFloat(key("Heading%sRangeDigitAngle", w).c_str(), 0);
        ml.rangeDigitRotating = keys.readBool(key("Heading%sRangeDigitRotating", w).c_str(), l.rotatingNumbers);
        // The same key has two forms. For rotating digits it is a single number, stored as x with
        // y at 0; for fixed digits it is a point with both coordinates. The rotating flag must
        // therefore be read first.
        if (ml.rangeDigitRotating) {
            ml.rangeDigitOffset = {keys.readFloat(key("Heading%sRangeDigitOffset", w).c_str(), 0), 0};
        } else {
            ml.rangeDigitOffset = keys.readPoint(key("Heading%sRangeDigitOffset", w).c_str(), "0,0");
        }
        ml.rangeDigitMirrored = keys.readBool(key("Heading%sRangeDigitMirroring", w).c_str(), 0);
        ml.fixIndexSize = keys.readFloat(key("Heading%sFixIndexSize", w).c_str(), 30);
        ml.fixIndexShape =
            keys.readEnumFirst(key("Heading%sFixIndexShape", w).c_str(), names(kMarkerShapeNames), 14, kMarkTriangle);
        ml.window = keys.readBool(key("Heading%sWindow", w).c_str(), 1);
        // With the window off, its box and triangle keep their earlier values, so code using them
        // has to check ml.window first.
        if (ml.window) {
            ml.windowBox = keys.readBox(key("Heading%sWindowBox", w).c_str(), "450,650,550,700");
            ml.windowTriangle = keys.readFloat(key("Heading%sWindowTriangleSize", w).c_str(), 30);
        }
        ml.firstLabelledRing = 1;
        ml.lastRing = ml.rings - 1;
        // Not initialised; only the first n entries, those reported by the read, may be used.
        double numbers[kClipZoneNumbers];
        const int n = keys.readNumberList(key("%sClipZone", w).c_str(), numbers, kClipZoneNumbers);
        // A layout can be loaded more than once on the same display, and without this the new
        // points would be added to the old zone.
        ml.clipZone.clear();
        // Takes the numbers in pairs and drops a last one without a partner: five numbers give two
        // points, and a count of 0 or 1 leaves the zone empty.
        for (int i = 0; i + 1 < n; i += 2)
            ml.clipZone.push_back({static_cast<float>(numbers[i]), static_cast<float>(numbers[i + 1])});
    }
}

void NdDisplayBase::readOverlays(const DisplayKeyReader& keys) {
    NdLayout& l = layout_;
    SharedData* block = sharedBlock();
    l.trackIndexShape = keys.readEnumFirst("TrackIndexShape", names(kMarkerShapeNames), 14, kMarkTriangle);
    l.trackIndexSize = keys.readInt("TrackIndexSize", 20);
    l.windCentre = keys.readPoint("WindIndicatorCenter", "-1000,-1000");
    l.windRadius = keys.readFloat("WindIndicatorRadius", 15);
    l.windPosition = keys.readPoint("WindIndicatorPosition", "-1000,-1000");
    l.windDirSuffix = keys.readText("WindIndicatorDirSuffix", u"", 9);
    l.windSpeedSuffix = keys.readText("WindIndicatorSpeedSuffix", u"", 9);
    l.flightPlanVisible = keys.readBool("FPVisible", 1);
    // update() overwrites flightPlanVisible from this slot, so the configured value has to be put
    // there to last beyond the next frame.
    if (block) block->setInt(kSlotNdMapDrawn, l.flightPlanVisible);
    l.noPlanMessage = keys.readText("NoFPMessage", u"NO FP", 99);
    l.noPlanPosition = keys.readPoint("NoFPMessagePosition", "-1000,-1000");
    l.waypointShape = keys.readEnumFirst("FPWaypointShape", names(kMarkerShapeNames), 8, kMarkStar);
    l.waypointSize = keys.readFloat("FPWaypointSize", 30);
    l.waypointLabelOffset = keys.readPoint("FPWaypointLabelOffset", "-1000,-1000");
    l.altitudeArcAngle = keys.readFloat("AltitudeArcAngle", 60);
    l.ilsVerticalBox = keys.readBox("ILSVerticalBox", "800,200,900,800");
    l.ilsHorizontalBox = keys.readBox("ILSHorizontalBox", "200,800,800,900");
    l.ilsDisplay = keys.readEnum("ILSDisplay", names(kDisplayConditionNames), 1);
    l.ilsScaleSize = keys.readInt("ILSScaleSize", 30);
    l.ilsScaleShape = keys.readEnumFirst("ILSScaleShape", names(kMarkerShapeNames), 7, kMarkCircle);
    l.ilsIndicatorShape = keys.readEnumFirst("ILSIndicatorShape", names(kMarkerShapeNames), 8, kMarkDiamond);
    l.tcasDisplay = keys.readBool("TCASDisplay", 0);
    // The rest is traffic only and keeps its earlier values when the traffic display is off. A key
    // for anything else belongs above this line, or it would be skipped along with these.
    if (!l.tcasDisplay) return;
    l.tcasArrow = keys.readBool("TCASArrow", 1);
    if (l.tcasArrow) {
        // The key gives the character as a decimal code. The cast keeps the low 16 bits: 225 is
        // unchanged, while 65761 would also become 225.
        l.tcasUpArrow = static_cast<char16_t>(keys.readInt("TCASUpArrowChar", 225));
        l.tcasDownArrow = static_cast<char16_t>(keys.readInt("TCASDownArrowChar", 226));
    }
    l.tcasAltitudeDifference = keys.readBool("TCASAltitudeDifference", 1);
    l.tcasShape = keys.readEnumFirst("TCASShape", names(kMarkerShapeNames), 8, kMarkDiamond);
    l.tcasSymbolSize = keys.readFloat("TCASSymbolSize", 15);
    l.tcasLowerLimit = keys.readInt("TCASLowerLimit", 0);
    l.tcasUpperLimit = keys.readInt("TCASUpperLimit", 0);
    l.tcasRangeMax = keys.readFloat("TCASRangeMax", 40);
    l.tcasNearDistance = keys.readFloat("TCASNearDistance", 9);
    l.tcasDangerDistance = keys.readFloat("TCASDangerDistance", 4);
    l.tcasMinimumHeight = keys.readFloat("TCASMinimumHeight", 0);
}

// Goes through the items in ascending order, since an item may take its alignment and display
// condition from an earlier one that this same loop has filled.
void NdDisplayBase::readTexts(const DisplayKeyReader& keys) {
    NdLayout& l = layout_;
    for (int i = 0; i < kNdInfoItems; ++i) {
        NdInfoItem& item = l.info[i];
        const int src = kInfoPlaceSource[i];
        // Only alignment and display are taken from the source. Prefix, suffix and position have
        // fixed defaults, so two items do not land on the same place merely because one follows
        // the other.
        const NdInfoItem* source = src == kOwnSource ? nullptr : &l.info[src];
        const char* n = kNdInfoNames[i];
        item.prefix = keys.readText(key("Info%sPrefix", n).c_str(), u"", NdInfoItem::kTextMax);
        item.suffix = keys.readText(key("Info%sSuffix", n).c_str(), u"", NdInfoItem::kTextMax);
        item.position = keys.readPoint(key("Info%sPosition", n).c_str(), "-1000,-1000");
        item.alignment = keys.readAnchor(key("Info%sAlignment", n).c_str(), source ? source->alignment : kAnchorCenter);
        item.display = keys.readEnum(key("Info%sDisplay", n).c_str(), names(kDisplayConditionNames),
                                     source ? source->display : 2);
        item.visible = 1;
    }
    for (int k = 1; k <= kNdUserMessages; ++k) {
        NdUserMessage& m = l.messages[k - 1];
        m.label = keys.readText(key("UserMessage%dLabel", k).c_str(), u"", NdUserMessage::kTextMax);
        m.shown = m.label.empty() ? 0 : 1;
        // A message without a label is off, and its position and alignment are left as they were;
        // shown has to be tested before they are used.
        if (!m.shown) continue;
        m.position = keys.readPoint(key("UserMessage%dPosition", k).c_str(), "-1000,-1000");
        m.alignment = keys.readAnchor(key("UserMessage%dAlignment", k).c_str(), kAnchorCenter);
    }
}
