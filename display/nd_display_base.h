#pragma once
// The generic navigation display: a heading arc or rose about the aircraft
// symbol, range rings and figures, heading, track and autopilot indexes,
// radio needles, ILS scales, traffic, the host GPS route, the level-off arc,
// the wind, information texts and user messages, all laid out by the "ND"
// section of the layout. Mode and range follow the EFIS selections in the
// shared block. The aircraft's own navigation display derives from it.
#include <memory>

#include "display/display_base.h"
#include "display/nav_needles.h"
#include "display/nd_layout.h"
#include "display/traffic_list.h"
#include "platform/gfx/region.h"

class DisplayKeyReader;
struct SharedData;

class NdDisplayBase : public DisplayBase {
public:
    static constexpr float kBrightnessStep = 0.05f;
    static constexpr int kMaxGpsWaypoints = 500;

    NdDisplayBase();
    ~NdDisplayBase() override;

    void clearBackground() override;
    void update() override;
    void draw(bool clear) override;
    void loadDisplayConfig(std::string_view profileText) override;
    void onResize() override;
    void applyBrightness() override;

    virtual void drawCompass(bool full);
    virtual void drawFixIndexes();
    virtual void applyRange();
    virtual void drawRangeRings();
    virtual void drawTcasTraffic();
    virtual void drawFlightPlan(bool planMode);
    virtual void computeAltitudeArc();
    virtual void drawAltitudeArc(bool inPlan);   // the aircraft symbol
    virtual void drawNeedles();                  // the autopilot heading index and line
    virtual void drawHeadingIndex();
    virtual void drawNavNeedles();
    virtual void drawSelectedHeading();          // the track index
    virtual void drawWind();
    virtual void drawIlsScales();
    virtual void drawInfoTexts();
    virtual void renderInfoTexts();
    virtual void drawUserMessages();

    void increaseBrightness();
    void decreaseBrightness();
    void projectLeg(double originLat, double originLon, int leg, bool northUp);
    void drawGpsRoute();
    void drawGpsWaypoints();

    // Readings for the gauge shell and for checks.
    const NdLayout& layout() const { return layout_; }
    int mode() const { return mode_; }
    float range() const { return range_; }
    float pixelsPerNm() const { return pixelsPerNm_; }
    const TrafficList& traffic() const { return *traffic_; }
    TrafficList& traffic() { return *traffic_; }
    const platform::gfx::Region* circularClip() const { return circularClip_.get(); }
    platform::gfx::PointF legScreenPosition(int leg) const;

protected:
    virtual SharedData* sharedBlock() const;
    // The concrete display's clip of the ARC mode; null when it has none.
    virtual const platform::gfx::Region* arcClip() const { return nullptr; }

    const NdModeLayout& modeLayout() const { return layout_.modes[mode_ >= 0 && mode_ < kNdModes ? mode_ : 0]; }
    void drawText(const std::u16string& text, int fontSlot, int brushSlot, platform::gfx::PointF at);
    void drawTextAnchored(const std::u16string& text, int fontSlot, int brushSlot, LayoutPoint at, int anchor);
    void rangeFigure(const std::u16string& text, platform::gfx::PointF at);

    NdLayout layout_;
    int mode_ = kNdRose;
    float range_ = 40.0f;
    int vor1Visible_ = 0, vor2Visible_ = 0, adfVisible_ = 0, courseVisible_ = 0;
    int ringsShown_ = 0;
    float pixelsPerNm_ = 0;

private:
    void readPens(const DisplayKeyReader& keys);
    void readFonts(const DisplayKeyReader& keys);
    void readNeedlesAndModes(const DisplayKeyReader& keys);
    void readOverlays(const DisplayKeyReader& keys);
    void readTexts(const DisplayKeyReader& keys);
    void layOutWindows();
    void fillNavNeedles();
    void drawMarker(int shape, platform::gfx::Pen* pen, platform::gfx::PointF at, float s);

    std::unique_ptr<platform::gfx::Region> circularClip_;
    std::unique_ptr<TrafficList> traffic_;
    std::unique_ptr<std::array<platform::gfx::PointF, kMaxGpsWaypoints>> legPositions_;
    NavNeedleSet needles_;
    double lastApHeading_ = -1.0e9;
    double apHeadingChangedAt_ = -1.0e9;
    float altitudeArcHalf_ = 60;
    double lastGpsRefresh_ = -1.0e9;
    bool readingBuiltInLayout_ = false;
};
