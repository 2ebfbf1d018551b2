// The engine and system gauge page's configuration: every key of its layout
// section in a fixed order, so that defaults naming an earlier slot take what
// that slot read.
#include <cmath>
#include <cstdio>

#include "display/display_key_reader.h"
#include "display/eicas_display_base.h"
#include "display/layout_keywords.h"
#include "frame/base/sim_vars.h"
#include "platform/crt/trace.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr int kDefaultFontSize = 75;
constexpr int kDefaultAnchor = 2;

// The span only points at the table, so the table must outlive every use of it; the keyword and
// name tables passed here are namespace-level ones.
std::span<const char* const> names(const auto& table) { return std::span<const char* const>(table); }

// Builds a layout key from a format with exactly one %s. The result is cut at 95 characters.
std::string key(const char* format, const char* name) {
    char text[96];
    std::snprintf(text, sizeof text, format, name);
    return text;
}

// The same for numbered keys: the format must hold one %d, so "UserMessage%dColor" with 3 gives
// "UserMessage3Color".
std::string key(const char* format, int n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The pen slot and font an information item takes by default: its own
// ("Courier" 75, slot 0), except TAT after SAT and Spoiler after Gear.
constexpr std::array<int, kEicasInfoItems> kInfoDefaultFrom{-1, -1, kEicasInfoSat, -1, kEicasInfoGear};

}  // namespace

// The scene lock is held for the whole load, so no frame that takes the lock is drawn from a
// half-read layout. The base class reads its part first. setResized comes last, because dial
// centres, bar scales and the list line height are worked out again only on a draw that finds the
// page resized.
void EcamDisplayBase::loadDisplayConfig(std::string_view profileText) {
    SceneLock lock = sceneLock();
    DisplayBase::loadDisplayConfig(profileText);
    DisplayKeyReader keys(profileText, sectionName());
    readPens(keys);
    readFonts(keys);
    units_ = keys.readEnum("Units", names(kUnitNames), kUnitsUs);
    loadEngineGauges(keys, true);
    readGaugeSpecs(keys, names(kEicasSystemGaugeNames), systemGauges_);
    flapBox_ = keys.readBox("FlapBox", "0,0,0,0");
    alertBox_ = keys.readBox("AlertBox", "0,0,0,0");
    statusBox_ = keys.readBox("StatusBox", "0,0,0,0");
    minFuelQuantity_ = keys.readDouble("MinFuelQuantity", 2000);
    maxGroundSpeed_ = keys.readDouble("MaxGroundSpeed", 195);
    maxGearSpeed_ = keys.readDouble("MaxGearSpeed", 210);
    minOilPressure_ = keys.readDouble("MinOilPressure", 10);
    minFuelPressure_ = keys.readDouble("MinFuelPressure", 2000);
    readInfoItems(keys);
    readUserTexts(keys);
    setResized();
}

// The order of the set calls matters: colourOf and widthOf read back slots filled earlier in this
// same pass, and a slot read too soon would still hold the previous layout's value. With
// QuadrantNormalThickness 3 and no other thickness keys, slot 2 gets 3, slot 3 takes 3 from slot
// 2, and slot 14 takes 3 from slot 3.
void EcamDisplayBase::readPens(const DisplayKeyReader& keys) {
    auto colourOf = [this](int slot) { return penSlot(slot).baseColor; };
    auto widthOf = [this](int slot) { return penSlot(slot).width; };
    auto set = [this](int slot, int kind, ColorRef colour, float width) {
        PenSlot& p = penSlotAt(slot);
        p.kind = kind;
        p.baseColor = colour;
        p.width = width;
    };
    auto colour = [&keys](const char* k, ColorRef def) { return keys.readColor(k, def); };
    auto width = [&keys](const char* k, float def) { return keys.readFloat(k, def); };

    set(0, kSlotPenAndBrush, colour("ForegroundColor", kWhite), width("ForegroundThickness", 1));
    set(1, kSlotBrush, colour("BackgroundColor", kBlack), 1);
    set(2, kSlotPenAndBrush, colour("QuadrantNormalColor", kWhite), width("QuadrantNormalThickness", 1));
    set(3, kSlotPen, colour("QuadrantDangerColor", kWhite), width("QuadrantDangerThickness", widthOf(2)));
    set(4, kSlotPenAndBrush, colour("QuadrantOffColor", colourOf(2)), width("QuadrantOffThickness", widthOf(2)));
    set(5, kSlotPenAndBrush, colour("NeedleNormalColor", kWhite), width("NeedleNormalThickness", 1));
    set(6, kSlotPen, colour("NeedleDangerColor", kWhite), width("NeedleDangerThickness", widthOf(5)));
    set(7, kSlotBrush, colour("TextNormalColor", colourOf(5)), 1);
    set(8, kSlotBrush, colour("TextDangerColor", colourOf(6)), 1);
    set(9, kSlotBrush, colour("NeedleNormalColor", kWhite), 1);
    set(10, kSlotBrush, colour("NeedleDangerColor", kWhite), 1);
    // Receives the reader's answer on whether the colour was given as transparent. Both pie
    // colours share it, so each answer is copied to its member before the next read.
    int transparent = 0;
    set(11, kSlotBrush, keys.readColor("PieNormalColor", "TRANSPARENT", &transparent), 1);
    pieNormalTransparent_ = transparent != 0;
    set(12, kSlotBrush, keys.readColor("PieDangerColor", "TRANSPARENT", &transparent), 1);
    pieDangerTransparent_ = transparent != 0;
    set(13, kSlotPen, colour("FrameNormalColor", colourOf(2)), width("FrameNormalThickness", widthOf(2)));
    set(14, kSlotPen, colour("FrameDangerColor", colourOf(3)), width("FrameDangerThickness", widthOf(3)));
    set(15, kSlotPen, colour("FrameOffColor", colourOf(4)), width("FrameNormalThickness", widthOf(4)));
    set(16, kSlotBrush, colour("BarStackNormalColor", colourOf(5)), 1);
    set(17, kSlotBrush, colour("BarStackDangerColor", colourOf(6)), 1);
    set(18, kSlotBrush, colour("LabelColor", kWhite), 1);
    set(19, kSlotBrush, colour("LegendColor", kWhite), 1);
    set(20, kSlotPen, colour("QuadrantBarColor", kWhite), width("QuadrantBarThickness", 1));
    set(21, kSlotPen, colour("ThrottleLeverColor", kWhite), width("ThrottleLeverThickness", 1));
    set(22, kSlotPen, colour("ThrottleCommandColor", kWhite), width("ThrottleCommandThickness", 1));
    set(23, kSlotNone, kBlack, 1);
    set(24, kSlotPenAndBrush, colour("FlapHandleColor", kWhite), width("FlapHandleThickness", 1));
    set(25, kSlotPenAndBrush, colour("FlapPositionColor", kWhite), width("FlapPosThickness", widthOf(24)));
    set(26, kSlotPenDash22, colour("FlapHandleColor", kWhite), width("CheckListThickness", 1));
    set(27, kSlotBrush, colour("LowAlertColor", kWhite), 1);
    set(28, kSlotBrush, colour("MediumAlertColor", kWhite), 1);
    set(29, kSlotPenAndBrush, colour("HighAlertColor", kWhite), width("HighAlertThickness", widthOf(4)));
    // An item that borrows its colour must have a higher index than the one it borrows from, since
    // that slot has to be filled already. A negative entry means the foreground colour.
    for (int i = 0; i < kEicasInfoItems; ++i) {
        const int from = kInfoDefaultFrom[i] < 0 ? kEicasPenForeground : kEicasPenInfoFirst + kInfoDefaultFrom[i];
        set(kEicasPenInfoFirst + i, kSlotBrush, colour(key("Info%sColor", kEicasInfoNames[i]).c_str(), colourOf(from)),
            1);
    }
    // Keys count from 1 and slots from 0, hence n - 1: UserMessage1Color fills the first user
    // slot.
    for (int n = 1; n <= kEicasUserTexts; ++n)
        set(kEicasPenUserMessageFirst + n - 1, kSlotBrush,
            colour(key("UserMessage%dColor", n).c_str(), colourOf(kEicasPenForeground)), 1);
    // The set calls above only record kind, colour and width; the refresh follows once all the
    // slots are filled.
    refreshPens();
}

// Fills the font slots first and creates the fonts once at the end. As with the pens, a default
// taken from another slot needs that slot to be read earlier.
void EcamDisplayBase::readFonts(const DisplayKeyReader& keys) {
    const std::u16string courier = u"Courier";
    auto set = [&](int slot, const std::string& familyKey, const std::u16string& defFamily, const std::string& sizeKey,
                   int defSize, const char* styleKey) {
        FontSlot& f = fontSlotAt(slot);
        f.setFamily(keys.readText(familyKey.c_str(), defFamily, FontSlot::kMaxFamilyLength));
        f.size = keys.readInt(sizeKey.c_str(), defSize);
        // A null style key means style 0 without any lookup; the information items use this, as
        // they have no style key.
        f.style = styleKey ? keys.readEnum(styleKey, names(kFontStyleNames), 0) : 0;
    };
    set(kEicasFontDigit, "DigitFont", courier, "DigitFontSize", kDefaultFontSize, "DigitFontStyle");
    set(kEicasFontTick, "TickFont", courier, "TickFontSize", kDefaultFontSize, "TickFontStyle");
    set(kEicasFontLabel, "LabelFont", courier, "LabelFontSize", kDefaultFontSize, "LabelFontStyle");
    set(kEicasFontLegend, "LegendFont", courier, "LegendFontSize", kDefaultFontSize, "LegendFontStyle");
    set(kEicasFontAlert, "AlertFont", courier, "AlertFontSize", kDefaultFontSize, "AlertFontStyle");
    for (int i = 0; i < kEicasInfoItems; ++i) {
        const int from = kInfoDefaultFrom[i];
        // Family and size are inherited separately: if SAT is set to size 60 and TAT names only
        // its own family, TAT still gets size 60.
        const std::u16string family = from < 0 ? courier : fontSlot(kEicasFontInfoFirst + from).family;
        const int size = from < 0 ? kDefaultFontSize : fontSlot(kEicasFontInfoFirst + from).size;
        set(kEicasFontInfoFirst + i, key("Info%sFont", kEicasInfoNames[i]), family,
            key("Info%sFontSize", kEicasInfoNames[i]), size, nullptr);
    }
    for (int n = 1; n <= kEicasUserTexts; ++n) {
        const std::string style = key("UserMessage%dFontStyle", n);
        set(kEicasFontUserMessageFirst + n - 1, key("UserMessage%dFont", n), courier, key("UserMessage%dFontSize", n),
            kDefaultFontSize, style.c_str());
    }
    createFonts();
}

// Without the CEPR keys, the stored N1 limits and the host-variable layer's conversion range stay
// as they were.
void EcamDisplayBase::loadEngineGauges(const DisplayKeyReader& keys, bool withCeprKeys) {
    engineOffManaged_ = keys.readBool("EngineOffManaged", 0) != 0;
    // The cast keeps the code within 0 to 255. Code 249 held in a signed 8-bit char would be -7
    // and never equal kEngineOffShowsValue.
    engineOffChar_ = static_cast<unsigned char>(keys.readChar("EngineOffChar", kEngineOffShowsValue));
    readGaugeSpecs(keys, names(kEicasEngineGaugeNames), engineGauges_);
    if (!withCeprKeys) return;
    ceprN1Idle_ = keys.readDouble("CEPR_N1Idle", 25);
    ceprN1Max_ = keys.readDouble("CEPR_N1Max", 100);
    const double eprMin = keys.readDouble("CEPR_EPRMin", 1);
    const double eprMax = keys.readDouble("CEPR_EPRMax", 1.8);
    // The EPR limits are not kept in the page, only passed on. The range is not tied to this
    // display, so the latest load sets it for everyone who uses the conversion.
    SimVars::setEprConversionRange(ceprN1Idle_, ceprN1Max_, eprMin, eprMax);
}

void EcamDisplayBase::readGaugeSpecs(const DisplayKeyReader& keys, std::span<const char* const> gaugeNames,
                                     std::span<GaugeSpec> records) {
    // Names and records pair up by index; when one side is longer, its surplus is left untouched.
    const std::size_t n = std::min(gaugeNames.size(), records.size());
    for (std::size_t i = 0; i < n; ++i) readGaugeSpec(keys, gaugeNames[i], records[i]);
}

// Each key is the gauge's name followed by the field, such as the name plus "Min". The order
// counts: FirstTick defaults to Min, the danger side needs Min and Max, and the dial's scale
// factor needs the range and both angles.
void EcamDisplayBase::readGaugeSpec(const DisplayKeyReader& keys, const char* name, GaugeSpec& g) {
    auto k = [name](const char* field) { return key("%s", name) + field; };
    auto readF = [&](const char* field, float def) { return keys.readFloat(k(field).c_str(), def); };
    auto readI = [&](const char* field, int def) { return keys.readInt(k(field).c_str(), def); };
    auto readB = [&](const char* field, bool def) { return keys.readBool(k(field).c_str(), def ? 1 : 0) != 0; };
    auto readP = [&](const char* field) { return keys.readPoint(k(field).c_str(), "0,0"); };
    auto readT = [&](const char* field) { return keys.readText(k(field).c_str(), u"", GaugeSpec::kTextLength); };

    // Starting from a fresh record matters because many fields are read for some display types
    // only; a gauge changed from dial to bar would otherwise keep its old angles.
    g = GaugeSpec{};
    g.displayType = keys.readEnum(k("DisplayType").c_str(), names(kGaugeTypeNames), kGaugeNone);
    // Each of the four figures is cut toward zero on its own: 120.9 becomes 120 and -3.7 becomes
    // -3. A box at 10.6 with width 20.6 therefore ends at 30, not 31.
    const LayoutBox box = keys.readBox(k("Box").c_str(), "0,0,0,0");
    // The box is whole display units.
    g.x = std::trunc(box.x);
    g.y = std::trunc(box.y);
    g.width = std::trunc(box.width);
    g.height = std::trunc(box.height);
    g.min = readF("Min", 0);
    g.max = readF("Max", 100);
    g.firstTick = readF("FirstTick", g.min);
    g.precision = keys.readDouble(k("Precision").c_str(), 1);
    g.decimals = readI("Decimals", 0);
    g.dangerZone = readB("DangerZone", false);
    g.dangerThreshold = readF("DangerThreshold", GaugeSpec::kNoThreshold);
    // kNoThreshold marks a missing key. It is replaced by 0 with side none, so the marker value
    // does not stay in the record.
    if (g.dangerThreshold == GaugeSpec::kNoThreshold) {
        g.dangerSide = kDangerNone;
        g.dangerThreshold = 0;
    } else {
        // The side follows from which half of the range the threshold lies in. For 0 to 100 the
        // middle is 50: a threshold of 90 means danger above, 10 means danger below, and exactly
        // 50 counts as below.
        g.dangerSide = g.dangerThreshold > g.min + (g.max - g.min) * 0.5f ? kDangerAbove : kDangerBelow;
    }
    g.frame = readB("Frame", false);
    // An exact comparison: only equal limits count as empty. It guards the division for the dial
    // scale below. A Max lower than Min is not empty and passes through.
    g.emptyRange = g.max == g.min;
    if (g.emptyRange && g.displayType != kGaugeNone)
        platform::crt::traceMessage("[EICAS] %s: Min equals Max (%g): the gauge is not drawn", name,
                                    static_cast<double>(g.min));
    switch (g.displayType) {
    case kGaugeQuadrant:
    case kGaugeRing:
        g.displayZero = readB("DisplayZero", true);
        // Both angles default to 180, so a dial given neither has a sweep of zero.
        g.startAngle = readF("StartAngle", 180);
        g.endAngle = readF("EndAngle", 180);
        g.reversed = g.endAngle < g.startAngle;
        g.needleStartRadiusRatio = readF("NeedleStartRadiusRatio", 0);
        g.needleEndRadiusRatio = readF("NeedleEndRadiusRatio", 1);
        // Holds degrees per unit of value, whatever the name suggests: angles 90 to 270 over 0 to
        // 100 give 1.8, so 50 lies 90 degrees past the start. It is negative when just one of the
        // angle pair and the value range runs backwards.
        g.unitsPerDegree = g.emptyRange ? 0 : (g.endAngle - g.startAngle) / (g.max - g.min);
        g.extremumTick = readB("ExtremumTick", false);
        break;
    case kGaugeBar:
        g.orientation = keys.readEnum(k("BarOrientation").c_str(), names(kOrientationNames), kVertical);
        g.thickness = static_cast<float>(readI("BarThickness", 20));
        g.barFrame = readB("BarFrame", true);
        break;
    // Stacks share the orientation, thickness and barFrame fields with bars but read them from
    // their own keys; only block size and interval are extra.
    case kGaugeStack:
        g.orientation = keys.readEnum(k("StackOrientation").c_str(), names(kOrientationNames), kVertical);
        g.thickness = static_cast<float>(readI("StackThickness", 20));
        g.stackBlockSize = static_cast<float>(readI("StackBlockSize", 20));
        g.stackBlockInterval = static_cast<float>(readI("StackBlockInterval", 5));
        g.barFrame = readB("StackFrame", true);
        break;
    default: break;
    }
    // A text gauge has nothing but its value to show, so it is always displayed and the
    // ValueDisplayed key is not even looked up. The offset is read only for a displayed value.
    g.valueDisplayed = g.displayType == kGaugeText || readB("ValueDisplayed", false);
    if (g.valueDisplayed) g.valueOffset = readP("ValueOffset");
    // From here on the keys are read for every display type, including none.
    g.label = readT("Label");
    g.labelOffset = readP("LabelOffset");
    g.legend = readT("Legend");
    g.legendOffset = readP("LegendOffset");
    g.tickSize = readF("TickSize", 0);
    g.tickInterval = readF("TickInterval", 0);
    g.tickLabelInterval = readF("TickLabelInterval", 0);
    g.tickLabelDecimals = readI("TickLabelDecimals", 0);
    g.tickValueDivider = readF("TickValueDivider", 1);
    g.labelValueDivider = readF("LabelValueDivider", 1);
}

// Refreshes only the layout fields; an item's value and decorate flag survive a reload, unlike the
// user texts, which start afresh.
void EcamDisplayBase::readInfoItems(const DisplayKeyReader& keys) {
    for (int i = 0; i < kEicasInfoItems; ++i) {
        EicasInfoItem& item = infoItems_[i];
        const char* n = kEicasInfoNames[i];
        item.prefix = keys.readText(key("Info%sPrefix", n).c_str(), u"", EicasInfoItem::kAffixLength);
        item.suffix = keys.readText(key("Info%sSuffix", n).c_str(), u"", EicasInfoItem::kAffixLength);
        item.position = keys.readPoint(key("Info%sPosition", n).c_str(), "-1000,-1000");
        item.alignment = keys.readAnchor(key("Info%sAlignment", n).c_str(), kDefaultAnchor);
        // The default 2 is an index into the condition names and matches the item's initial value,
        // ALWAYS. Nothing here acts on it: shown is set whatever the condition.
        item.display = keys.readEnum(key("Info%sDisplay", n).c_str(), names(kDisplayConditionNames), 2);
        item.shown = true;
    }
}

// Each record is reset first, so a label changed through userText() is lost on reload and a text
// dropped from the layout disappears.
void EcamDisplayBase::readUserTexts(const DisplayKeyReader& keys) {
    for (int n = 1; n <= kEicasUserTexts; ++n) {
        EicasUserText& t = userTexts_[n - 1];
        t = EicasUserText{};
        t.label = keys.readText(key("UserMessage%dLabel", n).c_str(), u"", EicasUserText::kLabelLength);
        // The label alone decides whether the text exists. Without one, position and alignment are
        // not read and keep their reset values.
        t.shown = !t.label.empty();
        if (!t.shown) continue;
        t.position = keys.readPoint(key("UserMessage%dPosition", n).c_str(), "-1000,-1000");
        t.alignment = keys.readAnchor(key("UserMessage%dAlignment", n).c_str(), kDefaultAnchor);
    }
}
