#pragma once
// The aircraft's engine and warning display: the generic engine and system
// gauge page with this aircraft's warning area (autothrust messages, LDG
// memo, warning list or T.O memo, first rule wins), its message lines with
// the system title underlined, the STS reminder, and the flap detents it
// hands to the flaps model.
//
// Threads: with "MultiThreading" the draw runs on the render thread. What a
// draw would do to the aircraft (the T.O CONFIG reset, the caution chimes)
// it only records; the next update carries it out on the panel thread.
#include <array>
#include <atomic>
#include <memory>
#include <string_view>
#include <vector>

#include "display/eicas_display_base.h"

class EcamWarnings;

// What the warning area reads of the aircraft in one draw.
struct EwdReadings {
    bool powered = false;
    bool takeoffMemo = false, landingMemo = false;
    bool warningActive = false;      // any warning (level 1) active
    bool takeoffConfigButton = false;
    // Memo items.
    int autobrakeSetting = 0;
    bool seatBelts = false, noSmoking = false, spoilersArmed = false, gearDown = false, onGround = false;
    int flapConfiguration = 0;
    int landingFlapConfiguration = 0;
    // Autothrust.
    bool athrActive = false, leverLimiting = false, alphaFloor = false, thrustLocked = false,
         thrustLockAlert = false;
    double now = 0.0;
};

// What the engine gauges, the thrust-limit box and the flap indicator read of
// the thrust levers, the FMGC, the fuel pumps and the flaps model in one draw
// (the host's own values they read as they draw). Thrust values are N1 percent.
struct EwdThrustReadings {
    int fadecMode = 1;                              // overall: 0 reverse .. 6 TOGA
    std::array<int, kEicasMaxEngines> engineFadecMode{1, 1, 1, 1};
    std::array<int, kEicasMaxEngines> reverserState{};   // 0 stowed, 1 in transit, 2 deployed
    std::array<double, kEicasMaxEngines> leverValue{};   // the lever's thrust value
    bool athrEngaged = false, alphaFloor = false, thrustIdle = false, unclampedDisplay = false;
    double targetN1 = 0, idleN1 = 0;
    bool limitsKnown = false;    // an FMGC gives the limits
    double takeoffLimit = 0;     // the TOGA detent's limit
    double flexLimit = 0;        // the FLX detent's limit
    double currentLimit = 0;
    bool hasFlexTemp = false;
    int flexTemp = 0;
    int flightPhase = 0;
    bool pumpOffWithFuel = false;
    int flapHandleIndex = 0;
    bool flapsExtended = false;
    double now = 0.0;
};

class EwdDisplay : public EcamDisplayBase {
public:
    static constexpr int kPenInhibit = 23;
    static constexpr int kFontTitle = kEicasFontCount;   // the title font's tag
    static constexpr int kListSize = 10;
    static constexpr double kChimeInterval = 5.0;
    static constexpr double kLimitedDelay = 5.0;
    static constexpr std::array<double, 6> kDefaultFlaps{0, 0, 10, 15, 20, 35};
    static constexpr std::array<double, 6> kDefaultSlats{0, 18, 18, 22, 22, 27};

    EwdDisplay();
    ~EwdDisplay() override;

    void update() override;
    void draw(bool clear) override;
    void loadDisplayConfig(std::string_view profileText) override;
    void onResize() override;
    // The warning area in place of the plain warning list.
    void drawWarningList() override;
    void drawMessageLine(const char16_t* text, int level, LayoutPoint at, int colourIndex) override;
    virtual void drawStsReminder();
    // Full brightness when powered, and the peaks cleared.
    void resetBrightness() override;
    // The per-engine peak values cleared (the warning engine's counter reset,
    // which also runs at the FMGC's start: the brightness the pilot left stays).
    void resetPeaks();

    // Engine gauges: scales and needles while an engine turns or the mode
    // selector is out of OFF, the capped thrust values, "XX", REV and AVAIL,
    // the start brackets, the dial additions and the peak marks.
    void drawEngineGauge(int gauge) override;
    void drawEngineScales(int gauge) override;
    void drawEngineNeedles(int gauge) override;
    void drawValueText(double value, LayoutPoint at, const GaugeSpec& spec, bool running) override;
    virtual void drawEngineDials();
    virtual void drawEngineStartSymbol(int engine);
    // The thrust-limit box in the user texts, then the user texts.
    void drawUserTexts() override;
    virtual void drawThrustLimit();
    virtual void drawFlapIndicator();
    virtual void drawFlapsOldStyle();
    virtual void drawFlapsNewStyle();

    // Units from the FMGC (1 kilograms); the layout is worked out again.
    void onUnitChange(int kilograms);
    void setEngineStartFlag(int engine, int value);
    int getEngineStartFlag(int engine) const;

    int efisStyle() const { return efisStyle_; }
    // The flap and slat angles by flap configuration, as handed to the flaps model.
    const std::array<double, kListSize>& flapPositions() const { return flaps_; }
    const std::array<double, kListSize>& slatPositions() const { return slats_; }
    int flapCount() const { return flapCount_; }
    int slatCount() const { return slatCount_; }
    int engineType() const { return engineType_; }
    // The engine gauge that shows the primary thrust value: N1, or the computed EPR.
    int primaryThrustGauge() const { return engineType_ == kEprDriven ? kGaugeCepr : kGaugeN1; }
    double n1Peak(int engine) const { return engine >= 0 && engine < kEicasMaxEngines ? n1Peak_[engine] : 0; }
    double egtPeak(int engine) const { return engine >= 0 && engine < kEicasMaxEngines ? egtPeak_[engine] : 0; }

    enum EngineType : int { kN1Driven = 0, kEprDriven = 1 };
    static constexpr int kPenRevFull = 5, kPenRevTransit = 4, kPenTakeoffLimit = 20, kPenPeak = 29;
    static constexpr int kPenLimitOff = 30;   // the idle flash's second colour
    static constexpr double kAvailSeconds = 8.0;
    static constexpr double kAvailN2 = 22.0;
    // The thrust-limit box's user texts.
    static constexpr int kTextRating = 0, kTextLimit = 1, kTextFuel = 2, kTextUnit = 3, kTextAlphaFloor = 4,
                         kTextIdle = 5, kTextFlexTemp = 6;

protected:
    // The aircraft as the warning area sees it; a test may give its own.
    virtual EwdReadings readings() const;
    virtual EcamWarnings* warnings() const;
    virtual void playCautionChime();
    virtual void resetTakeoffConfigButton();
    // Whether any message slot is cleared by the pilot.
    virtual bool anyMessageCleared() const;
    virtual EwdThrustReadings thrustReadings() const;

private:
    bool drawAutothrustMessages(const EwdReadings& r, float& y);
    void drawTakeoffMemo(const EwdReadings& r);
    void drawLandingMemo(const EwdReadings& r);
    void drawMemoTitle(const char16_t* title, float y);
    void drawChecklistLine(const char16_t* item, const char16_t* action, const char16_t* done, bool isDone,
                           float y, bool memoStyle);
    void drawProcedureLine(const char16_t* item, const char16_t* action, float y);
    float textWidth(const char16_t* text, platform::gfx::Font& f) const;
    platform::gfx::Font* titleFont();
    void readFlapLists(std::string_view profileText);
    // Engine gauges.
    bool engineShown(int engine) const;
    double thrustCap(int gauge) const;   // the value a gauge's thrust figure stops at
    float angleOf(const GaugeSpec& g, double value) const;
    void drawRadial(int penSlot, LayoutPoint centre, const GaugeSpec& g, double value, float from, float to);
    void drawTextBox(const std::u16string& text, LayoutPoint at, int framePen, int textBrush, float width);
    void drawEngineBoxes();
    void drawEgtPeaks();
    void trackPeaks();
    void drawSeparatorMarks();
    // Thrust-limit box.
    std::u16string thrustText(double n1) const;
    void setUserTextColour(int n, ColorRef colour);
    void drawIdleIndication();
    void measureFuelText();
    // Flap indicator.
    void drawFlapFigure(bool newStyle);

    EwdThrustReadings thrust_;   // this draw's
    int engineType_ = kN1Driven;
    float throttleCircleSize_ = 0;
    bool engineStartDisplay_ = false;
    float startSymbolWidth_ = 0, startSymbolHeight_ = 0, startSymbolTop_ = 0, startSymbolBottom_ = 0;
    std::array<float, 4> markOffsets_{30, 10, 80, 30};
    std::array<double, kEicasMaxEngines> n1Peak_{}, egtPeak_{};
    std::array<bool, kEicasMaxEngines> availPending_{};
    std::array<double, kEicasMaxEngines> availSince_{};
    float revWidth_ = 0, availWidth_ = 0, boxHeight_ = 0;
    // The start brackets about the dial centre, built on the first call.
    std::vector<platform::gfx::PointF> upperBracket_, lowerBracket_;
    // The thrust-limit box: user texts configured with a label, the measured fuel text, the idle flash.
    std::array<bool, kEicasUserTexts> textConfigured_{};
    platform::gfx::RectF fuelTextBox_{};
    bool idleColourSaved_ = false;
    ColorRef idleColour_ = 0;

    int efisStyle_ = 0;
    std::array<double, kListSize> flaps_{}, slats_{};
    int flapCount_ = 0, slatCount_ = 0;
    // Set by the engine start logic on the panel thread, read by the draw.
    std::array<std::atomic<int>, kEicasMaxEngines> startFlags_{};
    std::unique_ptr<platform::gfx::Font> titleFont_;
    float areaLineHeight_ = 0, secondColumnX_ = 0, rightEdge_ = 0;
    bool brightnessLoaded_ = false;
    // Recorded by the draw, carried out by the next update.
    std::atomic<int> pendingChimes_{0};
    std::atomic<bool> pendingConfigReset_{false};
};

// The display while the "Engine/Warning Display" gauge shows one, else null.
EwdDisplay* ewdDisplay();
// The autothrust message timers are module state; a new module load starts them again.
void resetEwdAutothrustTimers();
// The same for the idle indication's start.
void resetEwdIdleIndication();
