#pragma once
// The aircraft's primary flight display: the generic display with this
// aircraft's attitude, roll scale, sidestick and flight-director symbols,
// speed marks, altitude window, vertical speed and heading tape, and the
// values the HUD export reads.
//
// Threads: the update and the getters run on the panel thread; with
// "MultiThreading" the drawing runs on the render thread, so everything a
// draw writes and a getter reads is an atomic word.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "display/pfd_display_base.h"
#include "efis/fma_codes.h"
#include "efis/pfd_display_rules.h"

class AutoflightLogic;
class Fmgc;

class PfdDisplay : public PfdDisplayBase {
public:
    // The user messages this display fills, by their numbers in the layout (1 to 10).
    static constexpr int kMessageIlsIdent = 4, kMessageIlsFrequency = 5, kMessageIlsDme = 6, kMessageRaAlert = 7,
                         kMessageV1 = 9;
    static constexpr double kAttitudeWait = 5.0;

    PfdDisplay();
    ~PfdDisplay() override;

    void update() override;
    void draw(bool clear) override;
    void loadDisplayConfig(std::string_view profileText) override;
    bool isPowered() override;

    void drawAttitude() override;
    void drawPitchLadder() override;
    void drawHorizon() override;
    // The roll index and sideslip index, turned with the horizon.
    void drawBankScale() override;
    // The fixed roll scale, bank-limit marks and sidestick.
    void drawBankIndex() override;
    void drawAttitudeFrame() override;
    void drawFlightDirector() override;
    void drawRadioAltitude() override {}
    void drawSpeedTape() override;
    void drawMinSpeedBar(double displayedSpeed, double limitSpeed) override;
    void drawMaxSpeedBar(double displayedSpeed, double limitSpeed) override;
    void drawSpeedTarget() override;
    void drawSpeedMarks(double currentSpeed) override;
    void drawAltitudeTape() override;
    void drawAltitudeWindow() override;
    void drawAltitudeTarget() override;
    void drawVerticalSpeed() override;
    void drawHeadingScale() override;
    bool selectHeadingIndexPen(platform::gfx::Pen** pen) override;
    void drawTrackSymbol() override;
    void drawIlsCourse() override;
    virtual void drawRadioAltitudeReadout();
    virtual void drawHorizonHeadingMarks();

    // The next frame's ILS station texts, from receiver 1.
    void updateIlsTexts();

    // The annunciator: the mode codes of this frame, with the engine flags of
    // the warning engine or, without them, counted from the host's engines.
    void runFmaUpdate();
    void runFmaUpdate(int allEnginesRunning, int allEnginesStopped);
    // Gives the strip the readings and codes of an update that found a frame being drawn.
    void takeOwedFma();
    void drawFma() override;
    // ILS scales, marker beacons and the approach messages.
    void drawIlsScales() override;
    void drawMarkerBeacons() override;
    void drawUserMessages() override;
    void updateApproachCapability();
    // Info texts: the AP text, altitude target, minimum, baro reminder and targets.
    void drawInfoTexts() override;
    void updateBaroReminder();
    void updateTargetTexts();

    // What the HUD export reads.
    double getHudBaroSetting() const;
    float getFdRollBarPosition() const { return rollOutput_.load(); }
    float getFdPitchBarPosition() const { return pitchOutput_.load(); }
    float getFdYawBarPosition() const { return yawOutput_.load(); }
    int getSpeedModeCode() const { return codes_[kCodeSpeed].load(); }
    int getAthrModeCode() const { return codes_[kCodeAthr].load(); }
    int getAthrMessageCode() const { return codes_[kCodeAthrMessage].load(); }
    int getAutolandModeCode() const { return codes_[kCodeAutoland].load(); }
    int getVerticalModeCode() const { return codes_[kCodeVertical].load(); }
    int getArmedVerticalModeCode() const { return codes_[kCodeArmedVertical].load(); }
    int getLateralModeCode() const { return codes_[kCodeLateral].load(); }
    int getArmedLateralModeCode() const { return codes_[kCodeArmedLateral].load(); }
    int getCapabilityCode() const { return codes_[kCodeCapability].load(); }
    int getMonitoringCode() const { return codes_[kCodeMonitoring].load(); }
    int getMinimumCode() const { return codes_[kCodeMinimum].load(); }
    int getAutopilotCode() const { return codes_[kCodeAutopilot].load(); }

    // Readings for checks.
    int irsValid() const { return irsValid_; }
    int attitudeValid() const { return attitudeValid_; }
    float stickFrameSize() const { return stickFrameSize_; }
    float stickCornerSize() const { return stickCornerSize_; }
    float stickCrossSize() const { return stickCrossSize_; }
    float flightPathX() const { return fpvX_.load(); }
    float flightPathY() const { return fpvY_.load(); }
    const PfdUserMessage& message(int number) const { return layout_.messages.at(static_cast<std::size_t>(number - 1)); }
    const PfdInfoItem& infoItem(int item) const { return layout_.info.at(static_cast<std::size_t>(item)); }

protected:
    bool vsNeedleInHighColour(double fpm) const override;
    // The sky and earth are drawn once the attitude is valid.
    bool horizonDrawn() override;

    // The twelve annunciator codes, in the HUD record's word order.
    enum Code : int {
        kCodeSpeed, kCodeAthr, kCodeAthrMessage, kCodeAutoland, kCodeVertical, kCodeArmedVertical, kCodeLateral,
        kCodeArmedLateral, kCodeCapability, kCodeMonitoring, kCodeMinimum, kCodeAutopilot, kCodeCount
    };
    void setCode(Code code, int value) { codes_[code].store(value); }
    PfdUserMessage& messageAt(int number) { return layout_.messages.at(static_cast<std::size_t>(number - 1)); }

    // The annunciator's readings of one frame (a check stands in its own).
    virtual FmaInputs readFmaInputs(int allEnginesRunning, int allEnginesStopped) const;

    // The cockpit's objects through the shared block; null when missing.
    Fmgc* fmgc() const;
    AutoflightLogic* autoflight() const;
    bool anyFacEngaged() const;

    // Base pen and brush slots the aircraft's symbols use.
    static constexpr int kGreen = kPfdPenVsIndicator, kAmber = kPfdPenVsHighIndicator, kArmed = kPfdPenApArm,
                         kRedPen = kPfdPenMaxSpeed, kRedBrush = kPfdPenMaxSpeedBlocks, kManaged = kPfdPenApEngage;

private:
    // "ATT" for the attitude's wait after each power-up, then the attitude.
    void followAttitudeWait();
    void drawSkyAndGroundBands();
    // Where the ground band starts below the sphere's centre, in its turned frame.
    float groundBandTop() const;
    void drawBankLimitMarks();
    void drawSidestickIndicator();
    void drawFlightPathVector();
    void drawFlightPathDirector();
    void drawSpeedTrendArrow(double displayedSpeed);
    void drawNextFlapSpeedMark();
    void drawFlapAndGreenDotMarks();
    // Display units per knot on the speed tape (negative: faster is higher).
    float speedScale() const;
    void drawV1AndVr(double displayedSpeed);
    void drawCentredText(const std::u16string& text, int fontSlot, int brushSlot, platform::gfx::PointF at);

    // The altitude cues: tape chevrons, borders, deviation circle and the window.
    float altitudeTapeScale() const;
    void drawAltitudeChevrons();
    void drawAltitudeBorders();
    void drawVerticalDeviation();
    void buildAltitudeWindowShape();
    int altitudeWindowOutlineSlot();
    bool altitudeAtOrBelowMinimum(int feet) const;
    struct AltitudeWindowShape {
        std::array<platform::gfx::PointF, 8> polygon{};
        std::unique_ptr<platform::gfx::Region> clip;
        RollingDigitsLayout digits;
        platform::gfx::StringFormat format;
    };
    AltitudeWindowShape altitudeWindowShape_;
    double altitudeFlashStart_ = 0.0;   // simulation time the outline's flashing began; 0 while steady
    void line(int penSlot, float x1, float y1, float x2, float y2);

    float stickFrameSize_ = 240.0f, stickCornerSize_ = 30.0f, stickCrossSize_ = 40.0f;
    platform::gfx::StringFormat centredFormat_;
    int irsValid_ = 0;
    int attitudeValid_ = 0;
    double poweredUpAt_ = -1.0;   // before the first draw: the wait starts there

    // Flight director: the shown bar positions and which bars are drawn.
    float shownRoll_ = 0.0f, shownPitch_ = 0.0f, rollTop_ = 0.0f;
    bool rollFlag_ = false, pitchFlag_ = false, jumpBars_ = true;

    std::atomic<float> fpvX_{0.0f}, fpvY_{0.0f};
    std::atomic<float> rollOutput_{pfd_rules::kBarNotDrawn}, pitchOutput_{pfd_rules::kBarNotDrawn},
        yawOutput_{pfd_rules::kBarNotDrawn};
    std::atomic<int> codes_[kCodeCount] = {};

    // Annunciator geometry, rebuilt when the layout changed.
    void buildFmaGeometry();
    void drawFmaText(const char16_t* text, int brushSlot, float x, int row, platform::gfx::StringAlignment align);
    void drawFmaBox(int penSlot, float x, float width, int row, float height);
    float fmaColumn_ = 0, fmaBoxHeight_ = 0;
    std::array<float, 3> fmaRows_{};
    platform::gfx::StringFormat fmaTextFormat_;
    // The last update's readings and codes as the strip draws them, under the
    // scene lock; those of an update that came while a frame was drawn wait
    // in owedFma_ (panel thread only) for the display's next update.
    FmaInputs fmaFrame_;
    FmaModeCodes fmaCodes_;
    struct OwedFma {
        FmaInputs in;
        FmaModeCodes codes;
        bool owed = false;
    };
    OwedFma owedFma_;
    // The configured places the target texts move from: APAltitude's y,
    // APHeading's x, Course's x.
    float targetTopY_ = 0, headingItemX_ = 0, courseItemX_ = 0;
    static_assert(std::atomic<float>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
};
