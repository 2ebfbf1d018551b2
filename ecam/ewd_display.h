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

protected:
    // The aircraft as the warning area sees it; a test may give its own.
    virtual EwdReadings readings() const;
    virtual EcamWarnings* warnings() const;
    virtual void playCautionChime();
    virtual void resetTakeoffConfigButton();
    // Whether any message slot is cleared by the pilot.
    virtual bool anyMessageCleared() const;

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

    int efisStyle_ = 0;
    std::array<double, kListSize> flaps_{}, slats_{};
    int flapCount_ = 0, slatCount_ = 0;
    std::array<int, kEicasMaxEngines> startFlags_{};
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
