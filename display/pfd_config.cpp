// The generic primary flight display's configuration: every key of its
// layout section in a fixed order, so that defaults naming an earlier slot
// take what that slot read.
#include <cstdio>
#include <span>

#include "display/display_key_reader.h"
#include "display/layout_keywords.h"
#include "display/marker_shapes.h"
#include "display/pfd_display_base.h"
#include "frame/base/shared_data.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr int kDefaultFontSize = 75;
constexpr int kOwnFont = -1;

std::span<const char* const> names(const auto& table) { return std::span<const char* const>(table); }

// Builds a key from a pattern and a name. Callers pass the result on with c_str() inside one
// statement, where the temporary string still lives; the pointer must not be kept beyond it. A key
// longer than 95 characters would be cut short.
std::string key(const char* format, const char* name) {
    char text[96];
    std::snprintf(text, sizeof text, format, name);
    return text;
}

// The same for patterns with a number, such as UserMessage%dFont, where 1 gives UserMessage1Font.
std::string key(const char* format, int n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The pen slot whose colour an information item takes by default, and the
// item whose font (and, for the radio items, alignment and display) it takes
// (kOwnFont: "Courier" 75).
constexpr std::array<int, kPfdInfoItems> kInfoColourDefault{
    0, 44, 44, 44, 0, 48, 48, 48, 0, 0, 0, 0, 52, 51, 0, 0, 77, 77, 77, 78, 78, 78, 79, 79, 83, 83, 83};
// Each reference is lower than its own index, because readFonts and readInfoItems go upwards and
// take the referenced item as already read. References may chain: item 20 takes item 18, and that
// one takes item 15, so a font given for 15 reaches all three unless a key in between overrides
// it.
constexpr std::array<int, kPfdInfoItems> kInfoFontDefault{
    kOwnFont, 0, 0, 0, kOwnFont, 4, 4, 4, kOwnFont, kOwnFont, kOwnFont, 9, 8, kOwnFont, kOwnFont, kOwnFont,
    15,       15, 15, 18, 18, 15, 21, 15, 23, 23, 15};

// The label, position and alignment keys of the four status items use short names.
const char* infoKeyName(int item) {
    static constexpr std::array<const char*, 4> kShort{"AP", "FD", "ATHR", "YD"};
    return item < 4 ? kShort[item] : kPfdInfoNames[item];
}

}  // namespace

// Reads the section in an order that matters. The lock is held until return, so layout, pens and
// fonts change under one hold. The limit mark shapes and the ground values come first because
// readPens chooses slot kinds and widths from them, and readSpeed looks at the shapes again. Keys
// skipped because a feature is off leave their fields in layout_ as they were.
void PfdDisplayBase::loadDisplayConfig(std::string_view profileText) {
    SceneLock lock = sceneLock();
    DisplayBase::loadDisplayConfig(profileText);
    DisplayKeyReader keys(profileText, sectionName());
    PfdLayout& l = layout_;
    l.maxSpeedShape = keys.readEnum("SpeedTapeMaxSpeedShape", names(kLimitMarkNames), kLimitScale);
    l.minSpeedShape = keys.readEnum("SpeedTapeMinSpeedShape", names(kLimitMarkNames), kLimitScale);
    l.groundAspect = keys.readEnum("AltitudeGroundAspect", names(kGroundAspectNames), kGroundHatch);
    l.groundThickness = keys.readFloat("AltitudeGroundThickness", 1.0f);
    readPens(keys);
    readFonts(keys);

    l.speedTapeBox = keys.readBox("SpeedTapeBox", "0,200,180,800");
    l.speedWindowBox = keys.readBox("SpeedWindowBox", "0,450,180,550");
    l.altitudeTapeBox = keys.readBox("AltitudeTapeBox", "820,200,930,800");
    l.altitudeWindowBox = keys.readBox("AltitudeWindowBox", "820,450,960,550");
    l.fmaBox = keys.readBox("FMABox", "100,0,800,160");
    l.ilsVerticalBox = keys.readBox("ILSVerticalBox", "800,200,900,800");
    l.ilsHorizontalBox = keys.readBox("ILSHorizontalBox", "200,800,800,900");
    l.vsBox = keys.readBox("VSBox", "940,200,1000,800");
    l.apSpeedShape = keys.readEnum("APSpeedIndexShape", names(kMarkerShapeNames), kMarkTriangle);
    l.apAltitudeShape = keys.readEnum("APAltitudeIndexShape", names(kMarkerShapeNames), kMarkTriangle);
    l.apVsShape = keys.readEnum("APVSIndexShape", names(kMarkerShapeNames), kMarkTriangle);
    l.apHeadingShape = keys.readEnum("APHeadingIndexShape", names(kMarkerShapeNames), kMarkTriangle);
    l.apIndexSize = keys.readFloat("APIndexSize", 40.0f);

    readAttitude(keys);
    l.radioAltitudePosition = keys.readPoint("RadioAltitudePosition", "500,750");
    l.radioAltitudeLimit = keys.readInt("RadioAltitudeLimit", 1500);
    readSpeed(keys);
    readAltitude(keys);
    l.fma = keys.readBool("FMA", 1);
    l.fmaColumns = keys.readInt("FMAColumns", 3);
    l.fmaLines = keys.readInt("FMALines", 2);
    l.ilsDisplay = keys.readEnum("ILSDisplay", names(kDisplayConditionNames), kShowOnSignal);
    l.ilsScaleSize = keys.readInt("ILSScaleSize", 30);
    l.ilsScaleShape = keys.readEnumFirst("ILSScaleShape", names(kMarkerShapeNames), 7, 5);
    l.ilsIndicatorShape = keys.readEnumFirst("ILSIndicatorShape", names(kMarkerShapeNames), 8, 6);
    readVerticalSpeedAndHeading(keys);
    readInfoItems(keys);
    readUserMessages(keys);

    // Only the two explicit units are passed on, 1 for millibars and 0 for inches of mercury; with
    // another format the shared slot is not written. Without a shared block the step is skipped.
    if (l.infoBaroFormat == kBaroInHg || l.infoBaroFormat == kBaroMb) {
        if (SharedData* block = sharedBlock()) block->setInt(kSlotBaroUnit, l.infoBaroFormat == kBaroMb ? 1 : 0);
    }
    // Comes last, when the whole layout is in place: the drawing methods rebuild the altitude
    // scale, the wing shapes and the director scale only while resized() holds, and would
    // otherwise go on with the geometry of the previous layout.
    setResized();
}

// Many defaults are the colour or width of a slot set further up, so moving a line above the one
// it refers to would make it pick up what the slot held before this load. SpeedWindowFontColor,
// for example, falls back to slot 22, that to slot 15 and that to slot 0, so ForegroundColor alone
// can colour all four.
void PfdDisplayBase::readPens(const DisplayKeyReader& keys) {
    PfdLayout& l = layout_;
    PfdTransparency& t = l.transparent;
    auto colourOf = [this](int slot) { return penSlot(slot).baseColor; };
    auto widthOf = [this](int slot) { return penSlot(slot).width; };
    auto set = [this](int slot, int kind, ColorRef colour, float width) {
        PenSlot& p = penSlotAt(slot);
        p.kind = kind;
        p.baseColor = colour;
        p.width = width;
    };
    // The flag, where given, takes note of a transparent colour. Drawing code tests it to leave a
    // shape out, as drawAltitudeTarget does with the two autopilot flags.
    auto colour = [&keys](const char* k, ColorRef def, int* flag = nullptr) { return keys.readColor(k, def, flag); };
    auto width = [&keys](const char* k, float def) { return keys.readFloat(k, def); };

    set(0, kSlotPenAndBrush, colour("ForegroundColor", kWhite), width("ForegroundThickness", 1));
    set(1, kSlotPenAndBrush, colour("BackgroundColor", kBlack), 1);
    set(2, kSlotPenAndBrush, colour("APArmColor", kWhite, &t.apArm), width("APArmThickness", 1));
    set(3, kSlotPenAndBrush, colour("APEngageColor", kWhite, &t.apEngage), width("APEngageThickness", widthOf(2)));
    set(4, kSlotBrush, keys.readColor("EarthColor", "200,100,0", nullptr), 1);
    set(5, kSlotBrush, keys.readColor("SkyColor", "50,50,255", nullptr), 1);
    set(6, kSlotPenAndBrush, colour("AttitudeForegroundColor", colourOf(0)), width("AttitudeForegroundThickness", 1));
    set(7, kSlotPen, colour("AttitudeBarForegroundColor", 0x00FFFF), width("AttitudeBarForegroundThickness", 1));
    set(8, kSlotBrush, colour("AttitudeBarBackgroundColor", kBlack), 1);
    set(9, kSlotPen, colourOf(6), width("AttitudeFrameThickness", 1));
    set(10, kSlotPen, colour("FlightDirectorForegroundColor", 0x00FF00), width("FlightDirectorThickness", 1));
    set(11, kSlotBrush, colour("FlightDirectorBackgroundColor", 0xFF00FF, &t.flightDirectorBackground), 1);
    set(12, kSlotBrush, colour("RadioAltitudeFontColor", kWhite), 1);
    set(13, kSlotBrush, colour("RadioAltitudeBackgroundColor", kBlack, &t.radioAltitudeBackground), 1);
    set(14, kSlotBrush, colour("AttitudeBankIndicatorBackgroundColor", kBlack, &t.bankIndicatorBackground), 1);
    set(15, kSlotPenAndBrush, colour("SpeedTapeForegroundColor", colourOf(0)), width("SpeedTapeThickness", 1));
    set(16, kSlotBrush, colour("SpeedTapeBackgroundColor", colourOf(1)), 1);
    // Dots and scales need a brush besides the pen, while the shape none needs neither and its
    // slots get kSlotNone. The maximum mark reads its thickness only for a line and is otherwise 1
    // wide; the minimum mark has its thickness key read whatever the shape.
    const bool minBlocks = l.minSpeedShape == kLimitDots || l.minSpeedShape == kLimitScale;
    const bool maxBlocks = l.maxSpeedShape == kLimitDots || l.maxSpeedShape == kLimitScale;
    // Read once and used for both the pen and the brush, so the lines and the filling of a mark
    // cannot differ in colour.
    const ColorRef minColour = colour("SpeedTapeMinSpeedColor", kWhite);
    const ColorRef maxColour = colour("SpeedTapeMaxSpeedColor", kWhite);
    set(17, l.minSpeedShape != kLimitNone ? kSlotPen : kSlotNone, minColour, width("SpeedTapeMinSpeedThickness", 1));
    set(18, minBlocks ? kSlotBrush : kSlotNone, minColour, 1);
    set(19, l.maxSpeedShape != kLimitNone ? kSlotPen : kSlotNone, maxColour,
        l.maxSpeedShape == kLimitLine ? width("SpeedTapeMaxSpeedThickness", 1) : 1.0f);
    set(20, maxBlocks ? kSlotBrush : kSlotNone, maxColour, 1);
    set(21, kSlotPen, colour("SpeedTapeRefSpeedColor", kWhite), width("SpeedTapeRefThickness", 1));
    set(22, kSlotPen, colour("SpeedWindowForegroundColor", colourOf(15)), width("SpeedWindowThickness", 1));
    set(23, kSlotBrush, colour("SpeedWindowBackgroundColor", colourOf(16)), 1);
    set(24, kSlotBrush, colour("SpeedWindowFontColor", colourOf(22)), 1);
    set(25, kSlotPen, colour("SpeedIndicatorColor", kWhite), width("SpeedIndicatorThickness", 1));
    set(26, kSlotPen, colour("SpeedIndexColor", kWhite), width("SpeedIndexThickness", 1));
    set(27, kSlotBrush, colour("SpeedIndexColor", kWhite), 1);
    set(28, kSlotPenAndBrush, colour("AltitudeTapeForegroundColor", colourOf(15)), width("AltitudeTapeThickness", 1));
    set(29, kSlotBrush, colour("AltitudeTapeBackgroundColor", colourOf(16)), 1);
    // One colour serves two slots. For the hatch, slot 30 is 1 wide and slot 31 carries the
    // pattern; for the other aspects slot 31 stays empty and slot 30 takes
    // AltitudeGroundThickness, the same value by which drawAltitudeGround spaces its double bar.
    const ColorRef ground = colour("AltitudeGroundColor", kWhite);
    set(30, kSlotPen, ground, l.groundAspect == kGroundHatch ? 1.0f : l.groundThickness);
    set(31, l.groundAspect == kGroundHatch ? kSlotPenAndHatch : kSlotNone, ground, 1);
    set(32, kSlotPen, colour("AltitudeWindowForegroundColor", colourOf(28)), width("AltitudeWindowThickness", 1));
    set(33, kSlotBrush, colour("AltitudeWindowBackgroundColor", colourOf(29)), 1);
    set(34, kSlotBrush, colour("AltitudeWindowFontColor", kWhite), 1);
    set(35, kSlotPen, colour("FMAForegroundColor", colourOf(0)), width("FMAForegroundThickness", 1));
    set(36, kSlotBrush, colour("FMABackgroundColor", kBlack, &t.fmaBackground), 1);
    set(37, kSlotBrush, colour("FMAFontColor", kWhite), 1);
    set(38, kSlotPen, colour("ILSScaleColor", colourOf(0)), width("ILSScaleThickness", 1));
    set(39, kSlotPen, colour("ILSIndicatorColor", kWhite), width("ILSIndicatorThickness", 1));
    set(40, kSlotBrush, colour("VSBackgroundColor", kBlack, &t.vsBackground), 1);
    set(41, kSlotPenAndBrush, colour("VSForegroundColor", colourOf(0)), width("VSForegroundThickness", 1));
    set(42, kSlotPenAndBrush, colour("VSIndicatorColor", kWhite), width("VSIndicatorThickness", 1));
    set(43, kSlotPenAndBrush, colour("VSHighIndicatorColor", kWhite), widthOf(42));

    // The marker beacons have slots of their own (see pfd_slots.h).
    set(kPfdPenMarkerBackground, kSlotBrush, colour("OMIBackgroundColor", kBlack, &t.markerBackground), 1);
    set(kPfdPenMarkerOuter, kSlotBrush, colour("OMIOuterColor", kWhite), 1);
    set(71, kSlotBrush, colour("OMIMiddleColor", kWhite), 1);
    set(72, kSlotBrush, colour("OMIInnerColor", kWhite), 1);
    set(73, kSlotBrush, colour("HSIBackgroundColor", kBlack, &t.hsiBackground), 1);
    set(74, kSlotPenAndBrush, colour("HSIForegroundColor", colourOf(0)), width("HSIForegroundThickness", widthOf(0)));
    set(75, kSlotPen, colour("HSIIndexColor", colourOf(74)), width("HSIIndexThickness", widthOf(74)));
    set(76, kSlotBrush, colour("HSIFontColor", colourOf(74)), 1);
    set(77, kSlotPen, colour("VOR1NeedleColor", kWhite), width("VOR1NeedleThickness", 1));
    set(78, kSlotPen, colour("VOR2NeedleColor", kWhite), width("VOR2NeedleThickness", 1));
    set(79, kSlotPen, colour("ADFNeedleColor", kWhite), width("ADFNeedleThickness", 1));
    set(80, kSlotPen, colour("OBINeedleColor", kWhite), width("OBINeedleThickness", 1));
    set(81, kSlotPen, keys.readColor("CDINeedleColor", "TRANSPARENT", &t.cdiNeedle), width("OBINeedleThickness", 1));
    set(82, kSlotBrush, colour("OBIFromToBackgroundColor", kBlack, &t.obiFromToBackground), 1);
    set(83, kSlotPen, colour("GPSNeedleColor", kWhite), width("GPSNeedleThickness", 1));
    // Read here for the kind of pen and again in readVerticalSpeedAndHeading for the layout; both
    // calls must keep the same default, or pen and layout would disagree. The two heading lines
    // have no colour keys: they take the colours of slots 2 and 3, armed and engaged, and share
    // one thickness.
    const int lineStyle = keys.readEnum("HeadingLineStyle", names(kLineStyleNames), kHeadingLineNone);
    const int lineKind = lineStyle == kHeadingLineDashed ? kSlotPenDash44 : kSlotPen;
    set(84, lineKind, colourOf(2), width("HeadingLineThickness", 1));
    set(85, lineKind, colourOf(3), widthOf(84));

    // Runs after the needle slots, because items whose default is 77, 78, 79 or 83 follow the
    // colour configured for that needle. An item with 77, for instance, takes VOR1NeedleColor
    // unless it has a colour key of its own.
    for (int i = 0; i < kPfdInfoItems; ++i) {
        set(kPfdPenInfoFirst + i, kSlotBrush,
            colour(key("Info%sColor", kPfdInfoNames[i]).c_str(), colourOf(kInfoColourDefault[i])), 1);
    }
    // Messages count from 1 in the keys and from 0 in the slots. Colours are read even for
    // messages that readUserMessages later leaves disabled.
    for (int k = 1; k <= kPfdUserMessages; ++k)
        set(kPfdPenUserMessageFirst + k - 1, kSlotBrush, colour(key("UserMessage%dColor", k).c_str(), colourOf(0)), 1);
    refreshPens();
}

// Works like readPens: defaults copy slots already filled, so the order of the calls counts.
// SpeedWindowFont is the fallback for slots 4 and 6, and slot 6 for slot 7, so one key can set the
// family of all four window fonts. Family and size fall back separately, so a key for one does not
// detach the other.
void PfdDisplayBase::readFonts(const DisplayKeyReader& keys) {
    auto family = [&keys](const char* k, const std::u16string& def) {
        return keys.readText(k, def, FontSlot::kMaxFamilyLength);
    };
    auto set = [&](int slot, const char* familyKey, const std::u16string& defFamily, const char* sizeKey,
                   int defSize, const char* styleKey) {
        FontSlot& f = fontSlotAt(slot);
        f.setFamily(family(familyKey, defFamily));
        f.size = keys.readInt(sizeKey, defSize);
        // Slots without a style key get style 0, so a style left in the slot before does not
        // persist.
        f.style = styleKey ? keys.readEnum(styleKey, names(kFontStyleNames), 0) : 0;
    };
    const std::u16string courier = u"Courier";
    auto familyOf = [this](int slot) { return fontSlot(slot).family; };
    auto sizeOf = [this](int slot) { return fontSlot(slot).size; };
    set(0, "AttitudeFont", courier, "AttitudeFontSize", kDefaultFontSize, "AttitudeFontStyle");
    set(1, "RadioAltitudeFont", courier, "RadioAltitudeFontSize", kDefaultFontSize, "RadioAltitudeFontStyle");
    set(2, "SpeedTapeFont", courier, "SpeedTapeFontSize", kDefaultFontSize, nullptr);
    set(3, "SpeedWindowFont", courier, "SpeedWindowFontSize", kDefaultFontSize, nullptr);
    set(4, "SpeedWindowRollingFont", familyOf(3), "SpeedWindowRollingFontSize", sizeOf(3), nullptr);
    set(5, "AltitudeTapeFont", familyOf(2), "AltitudeTapeFontSize", sizeOf(2), nullptr);
    set(6, "AltitudeWindowFont", familyOf(3), "AltitudeWindowFontSize", sizeOf(3), nullptr);
    set(7, "AltitudeWindowRollingFont", familyOf(6), "AltitudeWindowRollingFontSize", sizeOf(6), nullptr);
    set(8, "FMAFont", courier, "FMAFontSize", kDefaultFontSize, nullptr);
    set(9, "VSFont", courier, "VSFontSize", kDefaultFontSize, nullptr);
    set(37, "OMIFont", courier, "OMIFontSize", kDefaultFontSize, nullptr);
    set(38, "HSIFont", courier, "HSIFontSize", kDefaultFontSize, nullptr);
    // The small heading font has no family key of its own and follows slot 38. Its size defaults
    // to half of that slot's, in whole numbers: 75 gives 37.
    FontSlot& small = fontSlotAt(39);
    small.setFamily(familyOf(38));
    small.size = keys.readInt("HSISmallFontSize", sizeOf(38) / 2);
    small.style = 0;
    // Entries with kOwnFont start from Courier 75; the rest copy the item named in the table,
    // whose slot this loop has already filled.
    for (int i = 0; i < kPfdInfoItems; ++i) {
        const int ref = kInfoFontDefault[i];
        const std::u16string defFamily = ref == kOwnFont ? courier : familyOf(kPfdFontInfoFirst + ref);
        const int defSize = ref == kOwnFont ? kDefaultFontSize : sizeOf(kPfdFontInfoFirst + ref);
        set(kPfdFontInfoFirst + i, key("Info%sFont", kPfdInfoNames[i]).c_str(), defFamily,
            key("Info%sFontSize", kPfdInfoNames[i]).c_str(), defSize, nullptr);
    }
    for (int k = 1; k <= kPfdUserMessages; ++k) {
        set(kPfdFontUserMessageFirst + k - 1, key("UserMessage%dFont", k).c_str(), courier,
            key("UserMessage%dFontSize", k).c_str(), kDefaultFontSize, nullptr);
    }
    createFonts();
}

void PfdDisplayBase::readAttitude(const DisplayKeyReader& keys) {
    PfdLayout& l = layout_;
    l.attitudeShape = keys.readEnum("AttitudeShape", names(kFrameShapeNames), kAttitudeRectangle);
    // The two rectangles are placed by a box, the other shapes by their centre; the key for the
    // other way is not looked at.
    const bool boxed = l.attitudeShape == kAttitudeRectangle || l.attitudeShape == kAttitudeRoundRectangle;
    if (boxed) l.attitudeBox = keys.readBox("AttitudeBox", "200,200,800,800");
    else l.attitudeCenter = keys.readPoint("AttitudeCenter", "500,500");
    if (l.attitudeShape == kAttitudeRoundRectangle) l.cornerRatio = keys.readInt("AttitudeCornerRatio", 10);
    l.pitchRange = keys.readFloat("PitchAngleVisibleRange", 20);
    l.bankRadius = keys.readFloat("AttitudeBankIndexRadius", 425);
    l.bankIndexSize = keys.readInt("AttitudeBankIndexSize", 50);
    l.bankUseTriangles = keys.readBool("AttitudeBankUseTriangles", 1);
    l.bankTriangleSize = keys.readFloat("AttitudeBankTriangleSize", 60);
    l.digitOffset = keys.readFloat("AttitudeDigitOffset", 200);
    // A step of 2.5 brings all three line lengths into play; at 5 the smallest drops out, and at
    // 10 only the longest remains. Zero or less switches the whole ladder off in drawPitchLadder,
    // numbers included.
    l.ladderStep = keys.readFloat("AttitudePitchLadderStep", 2.5f);
    l.ladderSize10 = keys.readFloat("AttitudePitchLadderSize10", 80);
    l.ladderSize5 = keys.readFloat("AttitudePitchLadderSize5", 60);
    l.ladderSize2_5 = keys.readFloat("AttitudePitchLadderSize2.5", 40);
    l.ladderOriented = keys.readBool("AttitudePitchLadderOriented", 0);
    if (l.ladderOriented) l.ladderHeight = keys.readFloat("AttitudePitchLadderHeight", 10);
    l.bankIndicatorSize = keys.readFloat("AttitudeBankIndicatorSize", 60);
    l.attitudeFrame = keys.readEnum("AttitudeFrame", names(kFrameExtentNames), kFrameNone);
    l.barShape = keys.readEnum("AttitudeBarShape", names(kBarShapeNames), kBarBarShape);
    l.digitLocation = keys.readEnum("AttitudeDigitLocation", names(kSideNames), kDigitsBoth);
    l.barWidth = keys.readFloat("AttitudeBarWidth", 150);
    l.barThickness = keys.readFloat("AttitudeBarThickness", 20);
    l.fdHeight = keys.readFloat("FlightDirectorHeight", 150);
    // drawAircraftSymbol and drawFlightDirector draw nothing for other bar shapes, so the bar
    // position and the director width are not needed then.
    if (l.barShape == kBarBarShape) {
        l.barPosition = keys.readFloat("AttitudeBarPosition", 50);
        l.fdWidth = keys.readFloat("FlightDirectorWidth", 150);
    }
}

void PfdDisplayBase::readSpeed(const DisplayKeyReader& keys) {
    PfdLayout& l = layout_;
    l.speedTape = keys.readBool("SpeedTape", 1);
    l.speedWindow = keys.readBool("SpeedWindow", 0);
    l.speedMode = keys.readEnum("SpeedMode", names(kSpeedModeNames), 0);
    l.speedRange = keys.readInt("SpeedVisibleRange", 200);
    l.speedBigTick = keys.readFloat("SpeedTapeBigTickSize", 40);
    l.speedIndexShape = keys.readEnumFirst("SpeedIndexShape", names(kMarkerShapeNames), 7, 3);
    if (l.speedIndexShape != 0) l.speedIndexSize = keys.readFloat("SpeedIndexSize", 40);
    // Modes other than 0 end here, after the range, big tick and index keys they share with mode
    // 0. The minimum speed and the details of tape and window keep their earlier values.
    if (l.speedMode != 0) return;
    l.speedMin = keys.readFloat("SpeedMin", 30);
    if (l.speedTape) {
        l.speedStep = keys.readInt("SpeedTapeStep", 5);
        l.speedSmallTick = keys.readFloat("SpeedTapeSmallTickSize", 20);
        l.speedTapeAlignment = keys.readAnchor("SpeedTapeAlignment", kAnchorRight);
        l.speedVerticalLine = keys.readBool("SpeedTapeVerticalLine", 1);
        l.speedBorderLines = keys.readBool("SpeedTapeBorderLines", 0);
        // The shapes were read at the start of loadDisplayConfig. The block height concerns only
        // dots and scales, and one such mark, minimum or maximum, is enough to need it.
        const bool blocks = l.minSpeedShape == kLimitDots || l.minSpeedShape == kLimitScale ||
                            l.maxSpeedShape == kLimitDots || l.maxSpeedShape == kLimitScale;
        if (blocks) l.speedScaleHeight = keys.readFloat("SpeedTapeScaleHeight", 15);
        l.minSpeedWidth = keys.readFloat("SpeedTapeMinSpeedWidth", 10);
        l.maxSpeedWidth = keys.readFloat("SpeedTapeMaxSpeedWidth", 10);
    }
    if (l.speedWindow) {
        l.speedWindowTriangle = keys.readInt("SpeedWindowTriangleSize", 40);
        l.speedWindowAlignment = keys.readAnchor("SpeedWindowAlignment", kAnchorCenter);
        l.speedRollingDigits = keys.readInt("SpeedWindowRollingDigits", 1);
        l.speedRollingHeight = keys.readInt("SpeedWindowRollingHeight", 0);
        l.speedRollingStep = keys.readInt("SpeedWindowRollingStep", 1);
    }
}

// Tape and window details are read independently, each only when switched on, so either can be
// shown alone. A step or range of zero or less is stored as read and raised to 1 only where it is
// used, in buildAltitudeGeometry and the drawing methods.
void PfdDisplayBase::readAltitude(const DisplayKeyReader& keys) {
    PfdLayout& l = layout_;
    l.altitudeTape = keys.readBool("AltitudeTape", 1);
    l.altitudeWindow = keys.readBool("AltitudeWindow", 1);
    if (l.altitudeTape) {
        l.altitudeStep = keys.readInt("AltitudeTapeStep", 50);
        l.altitudeBigTick = keys.readFloat("AltitudeTapeBigTickSize", 40);
        l.altitudeSmallTick = keys.readFloat("AltitudeTapeSmallTickSize", 20);
        l.altitudeVerticalLine = keys.readBool("AltitudeTapeVerticalLine", 1);
        l.altitudeRange = keys.readInt("AltitudeVisibleRange", 500);
        l.altitudeLabels = keys.readEnum("AltitudeTapeDisplay", names(kTapeDigitNames), kLabelsFull);
        // With a tape step of 50 and a label step of 100, ticks at whole hundreds get a label and
        // the big size. A value below 1 leaves the ticks small and unlabelled.
        l.altitudeLabelStep = keys.readInt("AltitudeTapeLabelStep", 100);
        l.altitudeFrameStep = keys.readInt("AltitudeTapeFrameStep", 1000);
        l.altitudeBorderLines = keys.readBool("AltitudeTapeBorderLines", 0);
        l.altitudeGroundHeight = keys.readInt("AltitudeGroundHeight", -1);
        l.altitudeTapeAlignment = keys.readAnchor("AltitudeTapeAlignment", kAnchorCenter);
    }
    if (l.altitudeWindow) {
        l.altitudeWindowTriangle = keys.readFloat("AltitudeWindowTriangleSize", 40);
        l.altitudeWindowAlignment = keys.readAnchor("AltitudeWindowAlignment", kAnchorCenter);
        l.altitudeRollingDigits = keys.readInt("AltitudeWindowRollingDigits", 2);
        // A drum needs at least two digits; 0 and 1 both select plain text, which
        // drawAltitudeWindow recognises by the 0 stored here. The step is then fixed at 10, so
        // 12347 shows as 12340, and AltitudeWindowRollingStep is not read.
        if (l.altitudeRollingDigits < 2) {
            l.altitudeRollingDigits = 0;
            l.altitudeRollingHeight = 0;
            l.altitudeRollingStep = 10;
        } else {
            l.altitudeRollingHeight = keys.readFloat("AltitudeWindowRollingHeight", 0);
            l.altitudeRollingStep = keys.readInt("AltitudeWindowRollingStep", 10);
        }
    }
}

void PfdDisplayBase::readVerticalSpeedAndHeading(const DisplayKeyReader& keys) {
    PfdLayout& l = layout_;
    l.vsDisplay = keys.readBool("VSDisplay", 1);
    l.vsHighThreshold = keys.readDouble("VSHighThreshold", 6500);
    l.vsDigitsVisible = keys.readBool("VSDigitsVisible", 1);
    l.vsShape = keys.readEnum("VSShape", names(kVerticalSpeedShapeNames), kVsNeedle);
    l.vsBigTick = keys.readFloat("VSBigTickSize", 30);
    l.vsSmallTick = keys.readFloat("VSSmallTickSize", 20);
    l.vsRadialTicks = keys.readBool("VSRadialTicks", 1);
    if (l.vsShape == kVsArc) {
        l.vsRadius = static_cast<float>(keys.readInt("VSRadius", 100));
        l.vsLabelRadius = static_cast<float>(keys.readInt("VSLabelRadius", 150));
    }
    // The default lies far outside the 0 to 1000 span that the default boxes use, so the markers
    // stay out of sight until a position is given.
    l.markerPosition = keys.readPoint("OMIPosition", "-1000,-1000");

    l.hsiDisplay = keys.readBool("HSIDisplay", 1);
    l.hsiIndexShape = keys.readEnum("HSIIndexShape", names(kMarkerShapeNames), 3);
    l.hsiIndexSize = keys.readFloat("HSIIndexSize", 30);
    l.hsiBigTick = keys.readFloat("HSIBigTickSize", 40);
    l.hsiSmallTick = keys.readFloat("HSISmallTickSize", 20);
    l.hsiVerySmallTick = keys.readFloat("HSIVerySmallTickSize", 10);
    l.hsiBorderLine = keys.readBool("HSIBorderLine", 0);
    l.hsiSmallDigits = keys.readBool("HSISmallDigits", 0);
    l.hsiShape = keys.readEnum("HSIShape", names(kHeadingScaleShapeNames), kHsiDisc);
    // Disc and tape need different geometry, so only the keys of the chosen shape are read.
    if (l.hsiShape == kHsiDisc) {
        l.hsiCenter = keys.readPoint("HSICenter", "500,1000");
        l.hsiRadius = keys.readFloat("HSIRadius", 300);
        l.hsiLabelRadius = keys.readFloat("HSILabelRadius", 350);
        l.hsiTickOrientation = keys.readEnum("HSITickOrientation", names(kTickOrientationNames), 0);
        l.hsiIndex = keys.readBool("HSIIndex", 0);
    } else {
        l.hsiTapeBox = keys.readBox("HSITapeBox", "200,850,800,975");
    }
    // The shape must be known first, as it picks the default: 180 for the disc, 50 for the tape.
    l.hsiRange = keys.readFloat("HSIVisibleRange", l.hsiShape == kHsiDisc ? 180.0f : 50.0f);
    // These names build the keys, such as VOR1ArrowSize, and their order fixes the index into the
    // arrow arrays: 0 and 1 for the VOR needles, 2 for the ADF needle.
    static constexpr std::array<const char*, 3> kNeedles{"VOR1", "VOR2", "ADF"};
    for (int n = 0; n < 3; ++n) {
        l.arrowSize[n] = keys.readInt(key("%sArrowSize", kNeedles[n]).c_str(), 10);
        l.arrowClosed[n] = keys.readBool(key("%sArrowClosed", kNeedles[n]).c_str(), 0);
        l.arrowShape[n] = keys.readEnum(key("%sArrowShape", kNeedles[n]).c_str(), names(kNeedleArrowShapeNames), 4);
        if (l.arrowShape[n] != 1) l.arrowSpacing[n] = keys.readInt(key("%sArrowSpacing", kNeedles[n]).c_str(), 10);
    }
    l.obiCircleSize = keys.readInt("OBICircleSize", 10);
    l.obiArrowSize = keys.readInt("OBIArrowSize", 10);
    l.obiArrowClosed = keys.readBool("OBIArrowClosed", 1);
    // Unlike the three needles, whose default is shape 4, the default here is shape 1, so without
    // a shape key OBIArrowSpacing is not read.
    l.obiArrowShape = keys.readEnum("OBIArrowShape", names(kNeedleArrowShapeNames), 1);
    if (l.obiArrowShape != 1) l.obiArrowSpacing = keys.readInt("OBIArrowSpacing", 10);
    l.obiFromToLocation = keys.readFloat("OBIFromToIndicatorLocation", 0);
    l.obiFromToSize = keys.readInt("OBIFromToIndicatorSize", 0);
    l.headingLineStyle = keys.readEnum("HeadingLineStyle", names(kLineStyleNames), kHeadingLineNone);
    l.headingLineTime = keys.readFloat("HeadingLineTime", 1);
}

// Goes through the items in two ranges. Up to the clock an item has fixed defaults; from the first
// VOR item on, an item can take its alignment and display condition from the item its font
// follows, so one set of keys can style a whole group.
void PfdDisplayBase::readInfoItems(const DisplayKeyReader& keys) {
    PfdLayout& l = layout_;
    constexpr std::size_t kMax = PfdInfoItem::kTextMax;
    static constexpr std::array<const char16_t*, 4> kLabels{u"A/P", u"F/D", u"A/THR", u"YD"};
    auto readPlace = [&](int i, int defAlignment) {
        PfdInfoItem& item = l.info[i];
        // An item without a position key lands at -1000,-1000, outside the span of the default
        // boxes, which keeps it out of view.
        item.position = keys.readPoint(key("Info%sPosition", infoKeyName(i)).c_str(), "-1000,-1000");
        item.alignment = keys.readAnchor(key("Info%sAlignment", infoKeyName(i)).c_str(), defAlignment);
    };
    auto readAffixes = [&](int i) {
        PfdInfoItem& item = l.info[i];
        item.prefix = keys.readText(key("Info%sPrefix", kPfdInfoNames[i]).c_str(), u"", kMax);
        item.suffix = keys.readText(key("Info%sSuffix", kPfdInfoNames[i]).c_str(), u"", kMax);
    };
    for (int i = 0; i <= kInfoClock; ++i) {
        PfdInfoItem& item = l.info[i];
        // The first four items carry a label with a default text of its own; the others wrap a
        // value in a prefix and a suffix, both empty by default.
        if (i < 4) {
            item.label = keys.readText(key("Info%sLabel", infoKeyName(i)).c_str(), kLabels[i], kMax);
        } else {
            readAffixes(i);
        }
        if (i == kInfoMach) item.threshold = keys.readFloat("InfoMachMin", 0);
        if (i == kInfoBaro) {
            // The standard label is stored both in the item and in the layout, so the two copies
            // have to change together.
            item.label = keys.readText("InfoBaroStandardLabel", u"STD", kMax);
            l.baroStandardLabel = item.label;
            l.baroInHgSuffix = keys.readText("InfoBaroInHgSuffix", u"", kMax);
            l.baroMbSuffix = keys.readText("InfoBaroMbSuffix", u"", kMax);
        }
        readPlace(i, kAnchorCenter);
    }
    l.infoBaroFormat = keys.readEnum("InfoBaroFormat", names(kBaroFormatNames), kBaroNone);
    for (int i = kInfoVor1Id; i <= kInfoCourse; ++i) {
        const int ref = kInfoFontDefault[i];
        // Null for an item that stands alone; it then defaults to centre alignment and to being
        // shown always. A referenced item has a lower index and has been read by now, so its
        // configured values are inherited, not just its defaults.
        const PfdInfoItem* source = ref == kOwnFont ? nullptr : &l.info[ref];
        readAffixes(i);
        readPlace(i, source ? source->alignment : kAnchorCenter);
        l.info[i].display = keys.readEnum(key("Info%sDisplay", kPfdInfoNames[i]).c_str(),
                                          names(kDisplayConditionNames), source ? source->display : kShowAlways);
    }
    // Whatever the flags held before, a fresh load starts with all items shown.
    for (PfdInfoItem& item : l.info) item.shown = 1;
}

// A message exists by its label: without text it is disabled, and its position and alignment keys
// are not read. Removing the label from the profile thus switches the message off at the next
// load, while the old position stays behind unused.
void PfdDisplayBase::readUserMessages(const DisplayKeyReader& keys) {
    for (int k = 1; k <= kPfdUserMessages; ++k) {
        PfdUserMessage& m = layout_.messages[k - 1];
        m.label = keys.readText(key("UserMessage%dLabel", k).c_str(), u"", PfdUserMessage::kTextMax);
        m.enabled = m.label.empty() ? 0 : 1;
        if (!m.enabled) continue;
        m.position = keys.readPoint(key("UserMessage%dPosition", k).c_str(), "-1000,-1000");
        m.alignment = keys.readAnchor(key("UserMessage%dAlignment", k).c_str(), kAnchorCenter);
    }
}
