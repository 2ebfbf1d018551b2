// The system display's configuration, all in its "ECAM" section: the display
// base's keys, its 40 pen slots and six fonts, the engine gauges (without the
// N1-to-EPR limits, which the engine display owns), its units and the WHEEL
// page's boxes. The engine page's "EICAS" keys mean other things here, so the
// gauge page's own reader is not run.
#include <array>

#include "display/display_key_reader.h"
#include "display/layout_keywords.h"
#include "ecam/sd_display.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr int kDefaultFontSize = 75;

// Listed in the order of the box indices, since loadDisplayConfig stores the box read with key i
// in boxes_[i]. A new box needs its key at the matching place.
constexpr std::array<const char*, kSdBoxCount> kBoxKeys{"NoseGearBox",  "LeftGearBox",  "RightGearBox",
                                                        "NoseBrakeBox", "LeftBrakeBox", "RightBrakeBox"};

}  // namespace

// The lock is held until the function returns, so pens, fonts, gauges, units and boxes are all
// replaced under one hold. The base class reads its keys first, and what follows sets this
// display's own slots after it.
void SdDisplay::loadDisplayConfig(std::string_view profileText) {
    SceneLock lock = sceneLock();
    DisplayBase::loadDisplayConfig(profileText);
    DisplayKeyReader keys(profileText, sectionName());
    readPens(keys);
    readFonts(keys);
    loadEngineGauges(keys, false);
    // A missing key gives US units. The value is kept in units_ and then passed on through
    // setUnits.
    units_.store(keys.readEnum("Units", std::span<const char* const>(kUnitNames), kUnitsUs));
    setUnits(units_.load());
    // A box whose key is missing becomes all zeros.
    for (int i = 0; i < kSdBoxCount; ++i) boxes_[i] = keys.readBox(kBoxKeys[i], "0,0,0,0");
    // Comes last, so that the next draw rebuilds the measures the pages keep between frames, such
    // as the APU arrowhead and the pack outlines, from the new settings.
    setResized();
}

// Fills the slots only; refreshPens at the end acts on them together. One key may feed several
// slots with different defaults: without GreyColor the grey brush is black but the grey pen is
// white.
void SdDisplay::readPens(const DisplayKeyReader& keys) {
    auto set = [this](int slot, int kind, ColorRef colour, float width) {
        // Writes through a reference into the slot and touches just these three members; anything
        // else in it stays as it was.
        PenSlot& p = penSlotAt(slot);
        p.kind = kind;
        p.baseColor = colour;
        p.width = width;
    };
    auto colour = [&keys](const char* k, ColorRef def) { return keys.readColor(k, def); };
    // A missing thickness key means a width of 1.
    auto width = [&keys](const char* k) { return keys.readFloat(k, 1); };
    // Reads back a slot already set in this pass. The text colours default to the needle colours
    // this way, so the needle slots must be set before them.
    auto colourOf = [this](int slot) { return penSlot(slot).baseColor; };

    set(kSdPenForeground, kSlotPenAndBrush, colour("ForegroundColor", kWhite), width("ForegroundThickness"));
    set(kSdPenBackground, kSlotBrush, colour("BackgroundColor", kBlack), 1);
    set(kSdPenQuadrantNormal, kSlotPenAndBrush, colour("QuadrantNormalColor", kWhite),
        width("QuadrantNormalThickness"));
    set(kSdPenQuadrantDanger, kSlotPen, colour("QuadrantDangerColor", kWhite), width("QuadrantDangerThickness"));
    set(kSdPenQuadrantOff, kSlotPenAndBrush, colour("QuadrantOffColor", kWhite), width("QuadrantNormalThickness"));
    set(kSdPenNeedleNormal, kSlotPenAndBrush, colour("NeedleNormalColor", kWhite), width("NeedleNormalThickness"));
    set(kSdPenNeedleDanger, kSlotPen, colour("NeedleDangerColor", kWhite), width("NeedleDangerThickness"));
    set(kSdPenTextNormal, kSlotBrush, colour("TextNormalColor", colourOf(kSdPenNeedleNormal)), 1);
    set(kSdPenTextDanger, kSlotBrush, colour("TextDangerColor", colourOf(kSdPenNeedleDanger)), 1);
    set(kSdPenNeedleNormalBrush, kSlotBrush, colour("NeedleNormalColor", kWhite), 1);
    set(kSdPenNeedleDangerBrush, kSlotBrush, colour("NeedleDangerColor", kWhite), 1);
    // Filled by the colour reader beside the colour itself, because the pie defaults are the word
    // TRANSPARENT and not a colour value.
    int normalTransparent = 0, dangerTransparent = 0;
    set(kSdPenPieNormal, kSlotBrush, keys.readColor("PieNormalColor", "TRANSPARENT", &normalTransparent), 1);
    set(kSdPenPieDanger, kSlotBrush, keys.readColor("PieDangerColor", "TRANSPARENT", &dangerTransparent), 1);
    // Passed on separately, since the slots set above hold only kind, colour and width.
    setPieTransparency(normalTransparent != 0, dangerTransparent != 0);
    set(kSdPenLabel, kSlotBrush, colour("LabelColor", kWhite), 1);
    set(kSdPenLegend, kSlotBrush, colour("LegendColor", kWhite), 1);
    set(kSdPenQuadrantBar, kSlotPen, colour("QuadrantBarColor", kWhite), width("QuadrantBarThickness"));
    set(kSdPenBlue, kSlotPenAndBrush, colour("BlueColor", kWhite), 1);
    set(kSdPenGreen, kSlotPenAndBrush, colour("GreenColor", kWhite), width("GreenThickness"));
    set(kSdPenOrange, kSlotPenAndBrush, colour("OrangeColor", kWhite), width("OrangeThickness"));
    set(kSdPenRed, kSlotPenAndBrush, colour("RedColor", kWhite), width("RedThickness"));
    set(kSdPenRedLine, kSlotPen, colour("RedColor", kWhite), width("QuadrantNormalThickness"));
    set(kSdPenGreyBrush, kSlotBrush, colour("GreyColor", kBlack), 1);
    set(kSdPenGrey, kSlotPen, colour("GreyColor", kWhite), width("GreyThickness"));
    set(kSdPenGreenHatch, kSlotVerticalHatch, colour("GreenColor", kBlack), width("WheelThickness"));
    set(kSdPenRedHatch, kSlotVerticalHatch, colour("RedColor", kBlack), 1);
    refreshPens();
}

// Like the pens, the six slots are filled first and the fonts are then made in one step. Each
// property has its own default, so a profile may give only a size and still get a complete font.
void SdDisplay::readFonts(const DisplayKeyReader& keys) {
    auto family = [&](int slot, const char* key) {
        // The name read is limited to what the slot can hold; without a key it is Courier.
        fontSlotAt(slot).setFamily(keys.readText(key, u"Courier", FontSlot::kMaxFamilyLength));
    };
    auto size = [&](int slot, const char* key) { fontSlotAt(slot).size = keys.readInt(key, kDefaultFontSize); };
    auto style = [&](int slot, const char* key) {
        // The style is looked up by name in kFontStyleNames, with entry 0 as the default.
        fontSlotAt(slot).style = keys.readEnum(key, std::span<const char* const>(kFontStyleNames), 0);
    };
    // Each font's style is read after the next font's family and size.
    family(kSdFontDigit, "DigitFont");
    size(kSdFontDigit, "DigitFontSize");
    style(kSdFontDigit, "DigitFontStyle");
    family(kSdFontTick, "TickFont");
    size(kSdFontTick, "TickFontSize");
    style(kSdFontTick, "TickFontStyle");
    family(kSdFontLabel, "LabelFont");
    size(kSdFontLabel, "LabelFontSize");
    style(kSdFontLabel, "LabelFontStyle");
    family(kSdFontLegend, "LegendFont");
    size(kSdFontLegend, "LegendFontSize");
    style(kSdFontLegend, "LegendFontStyle");
    family(kSdFontMain, "MainFont");
    size(kSdFontMain, "MainFontSize");
    style(kSdFontMain, "MainFontStyle");
    family(kSdFontBig, "BigFont");
    size(kSdFontBig, "BigFontSize");
    style(kSdFontBig, "BigFontStyle");
    // Must follow the last slot: a font made earlier would not have the values read after it.
    createFonts();
}
