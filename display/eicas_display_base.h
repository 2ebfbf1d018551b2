#pragma once
// The generic engine and system gauge page both ECAM screens derive from: up
// to fourteen engine gauges (one figure per engine for each parameter), nine
// system gauges, the warning and memo lists, five information texts and ten
// user texts, all laid out by the "EICAS" section of the layout and drawn from
// the host values. Every drawing step is an operation of its own so that a
// derived display can replace it everywhere.
//
// Layout work (dial centres, bar scales, value frames, the list line height)
// runs only on the first draw after a configuration or a resize.
#include <array>
#include <memory>
#include <span>
#include <string>

#include "display/display_base.h"
#include "display/ecam_message.h"
#include "display/eicas_gauge_layout.h"
#include "display/eicas_slots.h"
#include "display/profile_readers.h"
#include "platform/gfx/region.h"

class DisplayKeyReader;
struct SharedData;

struct EicasInfoItem {
    static constexpr std::size_t kAffixLength = 19;
    std::int32_t display = 2;   // NEVER, ON_SIGNAL, ALWAYS: kept for the derived displays
    std::u16string prefix, suffix, value;
    LayoutPoint position{-1000, -1000};
    std::int32_t alignment = 2;
    bool decorate = false;      // draw the prefix and suffix
    bool shown = false;
};

struct EicasUserText {
    static constexpr std::size_t kLabelLength = 49;   // 50 with the terminator
    std::u16string label;
    LayoutPoint position{-1000, -1000};
    std::int32_t alignment = 2;
    bool shown = false;
};

class EcamDisplayBase : public DisplayBase {
public:
    static constexpr float kBrightnessStep = 0.05f;
    // The character code that means "show the value itself" for an engine that is off.
    static constexpr int kEngineOffShowsValue = 249;

    EcamDisplayBase();
    ~EcamDisplayBase() override;

    // The display base's operations this page replaces.
    void clearBackground() override;
    void update() override;
    void draw(bool clear) override;
    void loadDisplayConfig(std::string_view profileText) override;
    void onResize() override;
    void applyBrightness() override;

    // The page's own operations, in their table order (eicas_slots.h numbers them).
    virtual void drawEngineGauge(int gauge);
    virtual void drawSystemGauge(int gauge);
    virtual void layoutEngineDials(int gauge);
    virtual void layoutEngineBars(int gauge);
    virtual void layoutEngineStacks(int gauge);
    virtual void drawEnginePies(int gauge);
    virtual void drawEngineScales(int gauge);
    virtual void drawEngineNeedles(int gauge);
    virtual void drawEngineBars(int gauge);
    virtual void drawEngineStacks(int gauge);
    virtual void drawEngineValues(int gauge);
    virtual void layoutSystemDial(int gauge);
    virtual void layoutSystemBar(int gauge);
    virtual void layoutSystemStack(int gauge);
    virtual void drawSystemPie(int gauge);
    virtual void drawSystemScale(int gauge);
    virtual void drawSystemNeedle(int gauge);
    virtual void drawSystemBar(int gauge);
    virtual void drawSystemStack(int gauge);
    virtual void drawSystemValue(int gauge);
    virtual void drawPie(double value, LayoutPoint centre, const GaugeSpec& spec);
    virtual void drawBarFrame(float x, const GaugeSpec& spec, bool running);
    virtual void fillBar(double value, float x, const GaugeSpec& spec);
    virtual void fillStack(double value, float x, const GaugeSpec& spec);
    virtual void drawValueText(double value, LayoutPoint at, const GaugeSpec& spec, bool running);
    virtual void drawScale(LayoutPoint centre, const GaugeSpec& spec, bool running);
    virtual void drawScaleArc(const platform::gfx::Pen& pen, const platform::gfx::RectF& rect, float start,
                              float sweep);
    virtual void drawDoubleArc(const platform::gfx::Pen& pen, const platform::gfx::RectF& rect, float start,
                               float sweep);
    virtual void drawTick(const platform::gfx::Pen& pen, LayoutPoint centre, const GaugeSpec& spec, float angle);
    virtual void drawNeedle(double value, LayoutPoint centre, const GaugeSpec& spec);
    virtual void drawLabel(const GaugeSpec& spec);
    virtual void drawLegend(const GaugeSpec& spec);
    virtual void drawWarningList();
    virtual void drawMemoList();
    virtual void drawMessageLine(const char16_t* text, int level, LayoutPoint at, int colourIndex);
    virtual void drawUserTexts();
    virtual void drawStatusTexts();
    virtual void drawInfoTexts();

    // Not in the table.
    void increaseBrightness();
    void decreaseBrightness();
    // The engine gauges, the engine-off keys and, when asked, the CEPR limits
    // (handed to the host-variable layer's N1-to-EPR conversion).
    void loadEngineGauges(const DisplayKeyReader& keys, bool withCeprKeys);
    void readGaugeSpecs(const DisplayKeyReader& keys, std::span<const char* const> names,
                        std::span<GaugeSpec> records);

    // The warning and memo lists.
    void addWarning(EcamMessage* m);
    void removeWarning(EcamMessage* m);
    void addMemo(EcamMessage* m);
    void removeMemo(EcamMessage* m);
    // The pilot's CLR on the warning list.
    void clearWarnings();
    // The warning engine's last step of a frame: active, uncleared messages
    // into the warning list and the others out; active memos into the memo
    // list and inactive ones out, each in table order. While the render
    // thread draws a frame the lists are brought in step at the display's
    // next update instead, before its next frame.
    void syncLists(std::span<EcamMessage> messages, std::span<EcamMessage> memos);
    std::span<EcamMessage* const> warningList() const { return warningList_; }
    std::span<EcamMessage* const> memoList() const { return memoList_; }

    // Readings for the derived displays and for checks.
    const GaugeSpec& engineGauge(int i) const { return engineGauges_.at(i); }
    const GaugeSpec& systemGauge(int i) const { return systemGauges_.at(i); }
    int units() const { return units_; }
    bool engineOffManaged() const { return engineOffManaged_; }
    int engineOffChar() const { return engineOffChar_; }
    bool pieNormalTransparent() const { return pieNormalTransparent_; }
    bool pieDangerTransparent() const { return pieDangerTransparent_; }
    double ceprN1Idle() const { return ceprN1Idle_; }
    double ceprN1Max() const { return ceprN1Max_; }
    const LayoutBox& flapBox() const { return flapBox_; }
    const LayoutBox& alertBox() const { return alertBox_; }
    const LayoutBox& statusBox() const { return statusBox_; }
    double minFuelQuantity() const { return minFuelQuantity_; }
    double maxGroundSpeed() const { return maxGroundSpeed_; }
    double maxGearSpeed() const { return maxGearSpeed_; }
    double minOilPressure() const { return minOilPressure_; }
    double minFuelPressure() const { return minFuelPressure_; }
    const EicasInfoItem& infoItem(int i) const { return infoItems_.at(i); }
    EicasUserText& userText(int i) { return userTexts_.at(i); }
    const EicasUserText& userText(int i) const { return userTexts_.at(i); }
    float lineHeight() const { return lineHeight_; }
    const platform::gfx::Region* clipRegion(int index) const;
    // How many engines the page draws: the host's count, at most four.
    int engineCount() const;

protected:
    // For a derived display that reads its own section in place of this
    // page's: the page's built-in layout is not read (its engine keys would
    // set the host-variable layer's N1-to-EPR conversion).
    struct OwnLayout {};
    explicit EcamDisplayBase(OwnLayout);
    // The cockpit's shared block; null when there is none.
    virtual SharedData* sharedBlock() const;
    // The host values by gauge, in the page's units.
    double engineValue(int gauge, int engine) const;
    double systemValue(int gauge) const;
    bool engineRunning(int engine) const;
    // What a gauge's scale shows beyond the layout, pens and brightness (its
    // cached layer is drawn again when this changes): which engines turn,
    // and the engine mode selector, which keeps the E/WD's scales lit.
    virtual LayerKey engineScaleKey(int gauge) const;
    void setUnits(int units) { units_ = units; }
    // For a derived display that reads the pie colours itself.
    void setPieTransparency(bool normal, bool danger) {
        pieNormalTransparent_ = normal;
        pieDangerTransparent_ = danger;
    }
    GaugeSpec& engineGaugeAt(int i) { return engineGauges_.at(i); }
    GaugeSpec& systemGaugeAt(int i) { return systemGauges_.at(i); }
    void drawCentredText(const std::u16string& text, int fontSlot, int brushSlot, LayoutPoint at);
    void drawAnchored(const std::u16string& text, int fontSlot, int brushSlot, LayoutPoint at, int anchor);
    // While a value text is drawn: its engine gauge and engine, or -1 and -1 for a system gauge.
    int valueGauge() const { return valueGauge_; }
    int valueEngine() const { return valueEngine_; }

private:
    void readPens(const DisplayKeyReader& keys);
    void readFonts(const DisplayKeyReader& keys);
    void readGaugeSpec(const DisplayKeyReader& keys, const char* name, GaugeSpec& g);
    void readInfoItems(const DisplayKeyReader& keys);
    void readUserTexts(const DisplayKeyReader& keys);
    void layoutValues(GaugeSpec& g, int count, float frameRatio);
    void drawMessageList(std::span<EcamMessage* const> list, const LayoutBox& box, int clip);

    std::array<GaugeSpec, kEicasEngineGauges> engineGauges_{};
    std::array<GaugeSpec, kEicasSystemGauges> systemGauges_{};
    // The dial scales, drawn once per layout, brightness and engine state.
    std::array<LayerCache, kEicasEngineGauges> engineScaleLayers_;
    std::array<LayerCache, kEicasSystemGauges> systemScaleLayers_;
    std::int32_t units_ = kUnitsUs;
    bool engineOffManaged_ = false;
    int engineOffChar_ = kEngineOffShowsValue;
    bool pieNormalTransparent_ = true;
    bool pieDangerTransparent_ = true;
    double ceprN1Idle_ = 25, ceprN1Max_ = 100;
    double minFuelQuantity_ = 2000, maxGroundSpeed_ = 195, maxGearSpeed_ = 210, minOilPressure_ = 10,
           minFuelPressure_ = 2000;
    LayoutBox flapBox_, alertBox_, statusBox_;
    std::array<EicasInfoItem, kEicasInfoItems> infoItems_{};
    std::array<EicasUserText, kEicasUserTexts> userTexts_{};
    std::array<EcamMessage*, kEcamListCapacity> warningList_{};
    std::array<EcamMessage*, kEcamListCapacity> memoList_{};
    // The records of a sync that found a frame being drawn (panel thread only).
    struct OwedSync {
        std::span<EcamMessage> messages, memos;
        bool owed = false;
    };
    OwedSync owedSync_;
    void syncListsNow(std::span<EcamMessage> messages, std::span<EcamMessage> memos);
    float lineHeight_ = 0;
    int valueGauge_ = -1, valueEngine_ = -1;
    std::array<std::unique_ptr<platform::gfx::Region>, kEicasClipCount> clips_;
};
