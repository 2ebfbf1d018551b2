#pragma once
// The aircraft's navigation display: the generic display driven by the EFIS
// control panel (the three ROSE modes, ARC and PLAN, the range halved in ROSE
// and PLAN), with its heading-dependent layers held back until the IRS is
// aligned, the ARC clips and the TCAS filter the TCAS panel sets.
#include <memory>
#include <string_view>

#include "display/display_shell.h"
#include "display/nd_display_base.h"

class AutoflightLogic;
class Fmgc;
class WeatherRadarDevice;
class WeatherRadarLink;

// What one EFIS mode selector position writes into the shared ND words.
struct EfisModeWords {
    int ndMode = kNdArc;
    int roseWithoutMap = 0;
    int mapShown = 1;
};

// The radio needles' readings of one frame.
struct NdNeedleData {
    float radius = 0, dotSize = 0;
    float vor1Bearing = 0, vor2Bearing = 0, courseOffset = 0, adf1Bearing = 0, adf2Bearing = 0, deviation = 0;
    bool vor1Valid = false, vor2Valid = false, adf1Valid = false, adf2Valid = false;
};

class NdDisplay : public NdDisplayBase {
public:
    // The EFIS mode selector positions.
    enum EfisMode : int { kEfisRoseLs = 0, kEfisRoseVor = 1, kEfisRoseNav = 2, kEfisArc = 3, kEfisPlan = 4 };
    // Base pen and brush slots of the heading flag and its texts.
    static constexpr int kFlagPenSlot = kNdPenGps, kFlagTextBrushSlot = kNdPenNoPlanMessage;

    // The shared words of a selector position; false for a position the selector does not have.
    static bool efisModeWords(int selector, EfisModeWords& words);
    // The selector reader the cockpit installs (the EFIS panel lives above the displays);
    // without one the selector is not followed.
    using EfisModeReader = int (*)();
    // Installs the reader and gives back the one it replaces.
    static EfisModeReader setEfisModeReader(EfisModeReader reader);

    NdDisplay();
    ~NdDisplay() override;

    void clearBackground() override;
    void update() override;
    void draw(bool clear) override;
    void loadDisplayConfig(std::string_view profileText) override;
    bool isPowered() override;
    void onResize() override;
    void drawCompass(bool full) override;
    void applyRange() override;

    // The compass overlays and texts, in the base's slots.
    void drawRangeRings() override { drawHeadingFlag(); }
    void drawNeedles() override { drawCourseIndexes(); }
    void drawInfoTexts() override { drawWaypointData(); }
    void drawAltitudeArc(bool inPlan) override;
    void drawSelectedHeading() override;
    void drawWind() override;
    void drawUserMessages() override;
    // The rings with the heading flag while the heading is not available.
    virtual void drawHeadingFlag();
    // The selected heading or track index and the ILS course pointer.
    virtual void drawCourseIndexes();
    // The next-waypoint texts, written after the base's fill for its render.
    virtual void drawWaypointData();
    void updateChronoBox();
    void drawChangeMessages();

    // The radio needles by the nav selectors, the ROSE course pointer and the bottom symbols.
    void drawNavNeedles() override { drawRadioNeedles(); }
    virtual void drawRadioNeedles();
    // The glide-slope scale, in ROSE LS only.
    void drawIlsScales() override;
    void drawBearingPointer1();
    void drawBearingPointer2();
    NdNeedleData readNeedleData() const;
    const NdNeedleData& needleData() const { return needles_; }

    // The TCAS panel's filter: altitude offsets in feet, standby and threats-only.
    void setTcasLowerLimit(int feet) { layout_.tcasLowerLimit = feet; }
    void setTcasUpperLimit(int feet) { layout_.tcasUpperLimit = feet; }
    void setTcasMode(int standby, int threatsOnly) {
        tcasStandby_ = standby;
        tcasThreatsOnly_ = threatsOnly;
    }

    // Readings for checks.
    int headingAvailable() const { return headingAvailable_; }
    double modeChangeTime() const { return modeChangeTime_; }
    double rangeChangeTime() const { return rangeChangeTime_; }
    int rightAdfSelected() const { return rightAdfSelected_; }
    int tcasStandby() const { return tcasStandby_; }
    int tcasThreatsOnly() const { return tcasThreatsOnly_; }
    const platform::gfx::Region* flightPlanClip() const { return flightPlanClip_.get(); }

protected:
    const platform::gfx::Region* arcClip() const override { return arcClip_.get(); }
    Fmgc* fmgc() const;
    AutoflightLogic* autoflight() const;
    // The EFIS mode selector's position; -1 without a reader.
    static int efisSelector();

private:
    void followEfisMode(SharedData& block, double now);
    void stampRange(const SharedData& block, double now);
    void drawCrossTrackError();
    enum Needle : int { kNeedleVor1, kNeedleVor2, kNeedleAdf1, kNeedleAdf2 };
    void drawNeedle(int needle, float bearing);
    void drawCoursePointer(const NdNeedleData& d);

    std::unique_ptr<platform::gfx::Region> arcClip_;
    std::unique_ptr<platform::gfx::Region> flightPlanClip_;
    double modeChangeTime_ = 0.0;
    double rangeChangeTime_ = 0.0;
    int headingAvailable_ = 0;
    int tcasStandby_ = 0;
    int tcasThreatsOnly_ = 0;
    int rightAdfSelected_ = 0;
    NdNeedleData needles_;

    // ---- The weather radar, its host values, and the chrono box ----
public:
    // What the cockpit installs for the radar (the radar gauge lives above the displays):
    // its open routine and the radar panel's power state (0 off, 1 warming up, 2 on).
    struct RadarHooks {
        WeatherRadarDevice* (*open)(WeatherRadarLink& link, void* instance) = nullptr;
        int (*panelState)() = nullptr;
    };
    // Installs the hooks and gives back the ones they replace.
    static RadarHooks setRadarHooks(RadarHooks hooks);
    // Service 6: the aircraft's state and the radar settings to the radar device, then the panel events.
    void feedWeatherRadar();
    // The radar picture into the off-screen 16-bit bitmap, clipped to it, before anything else is drawn.
    void placeRadarPicture();
    WeatherRadarDevice* radarDevice() const { return radarDevice_; }
    // The five host expressions the radar is fed from, compiled once per module load.
    static constexpr int kRadarExpressions = 5;
    static bool radarExpressionCompiled(int index);
    // The chrono box, in layout units, as last measured.
    const platform::gfx::RectF& chronoBox() const { return chronoBox_; }

private:
    void openRadar();
    void closeRadar();
    void fillChronoBox(const NdUserMessage& chrono);
    std::unique_ptr<WeatherRadarLink> radarLink_;
    WeatherRadarDevice* radarDevice_ = nullptr;
    platform::gfx::RectF chronoBox_{};
};

// The ND gauge's shell row: its pre-update service feeds the weather radar.
template <>
DisplayShellRow displayShellRow<NdDisplay>();
