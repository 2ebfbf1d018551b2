#pragma once
// The generic primary flight display: attitude, speed and altitude tapes with
// their windows, vertical speed, heading tape or disc with the radio
// pointers, ILS scales, a simple mode annunciator, information texts, user
// messages, marker beacons and radio altitude, all laid out by the "PFD"
// section of the layout and drawn from the host values. The aircraft's own
// display derives from it and replaces what it draws differently.
//
// Layout-dependent geometry is rebuilt on the first draw after a
// configuration or resize (the resized flag) and kept in the object.
#include <array>
#include <memory>
#include <vector>

#include "display/display_base.h"
#include "display/ils_scales.h"
#include "display/nav_needles.h"
#include "display/pfd_layout.h"
#include "display/pfd_slots.h"
#include "display/rolling_digits.h"
#include "platform/gfx/region.h"

class DisplayKeyReader;
struct SharedData;

class PfdDisplayBase : public DisplayBase {
public:
    static constexpr float kBrightnessStep = 0.05f;

    PfdDisplayBase();
    ~PfdDisplayBase() override;

    // The display's operations (base table order, then its own).
    // The clear that starts draw's frame: what the frame's first calls cover
    // opaquely (the sky and earth, the tapes' backgrounds) may be left as it is.
    void clearBackground() override;
    void update() override;
    void draw(bool clear) override;
    void loadDisplayConfig(std::string_view profileText) override;
    void onResize() override;
    void applyBrightness() override;

    virtual void drawAttitude();
    virtual void drawAttitudeSymbols();
    virtual void drawHorizon();
    virtual void drawPitchLadder();
    virtual void drawBankScale();
    virtual void drawBankIndex();
    virtual void drawAttitudeFrame();
    virtual void drawAircraftSymbol();
    virtual void drawFlightDirector();
    virtual void drawRadioAltitude();
    virtual void drawMarkerBeacons();
    virtual void drawSpeedTape();
    virtual void drawMinSpeedBar(double currentSpeed, double limitSpeed);
    virtual void drawMaxSpeedBar(double currentSpeed, double limitSpeed);
    virtual void drawSpeedTarget();
    virtual void drawSpeedMarks(double currentSpeed);
    virtual void drawAltitudeGroup();
    virtual void drawAltitudeTape();
    virtual void drawAltitudeWindow();
    virtual void drawAltitudeTarget();
    virtual void drawFma();
    virtual void drawVerticalSpeed();
    virtual void buildVsClipRegion(std::array<platform::gfx::PointF, 10>& points);
    virtual void fillVsBackground(const platform::gfx::PointF* points, int count);
    virtual void drawVsScale(const std::array<const char16_t*, 4>& labels);
    virtual void drawVsNeedle();
    virtual void drawHeadingScale();
    virtual void drawHsiPointers();
    virtual bool selectHeadingIndexPen(platform::gfx::Pen** pen);
    virtual void drawTrackSymbol();
    virtual void drawIlsCourse();
    virtual void drawIlsScales();
    virtual void drawInfoTexts();
    virtual void drawUserMessages();

    // Not in the table.
    void increaseBrightness();
    void decreaseBrightness();
    void drawSpeedGroup();
    void drawSpeedIndex();
    void drawSpeedWindow();
    void drawAltitudeGround(double altitude);
    void drawVsArcScale(const std::array<const char16_t*, 7>& labels);
    void drawVsArcPointers();
    void drawHeadingTape(platform::gfx::PointF reference, double autopilotHeading);
    void drawHsiDisc(bool withPointers);
    void drawRadioPointers();
    void drawInfoItems();

    // Readings for the gauge shell and for checks.
    const PfdLayout& layout() const { return layout_; }
    bool speedShowsMach() const { return speedUnitMach_ != 0; }
    int baroFormat() const { return baroFormat_; }
    bool baroStandard() const { return baroStandard_ != 0; }
    float pitchScale() const { return pitchScale_; }
    float skyHalfWidth() const { return skyHalfWidth_; }
    float skyHeight() const { return skyHeight_; }
    const platform::gfx::Region* clipRegion(int index) const;
    // The vertical speed needle's deflection (display units, upward) at v ft/min.
    double vsNeedleDeflection(double fpm) const;
    double vsUnit() const { return vsUnit_; }
    // The boxes of whole tiles the last clear left for the sky, the earth and
    // the tapes' backgrounds to cover.
    const std::vector<platform::gfx::PixelBox>& tilesLeftToCover() const { return coveredTiles_; }

protected:
    // The cockpit's shared block; null when there is none.
    virtual SharedData* sharedBlock() const;

    platform::gfx::Pen* pfdPen(int slot) const { return pen(slot); }
    platform::gfx::Brush* pfdBrush(int slot) const { return brush(slot); }
    platform::gfx::Font* pfdFont(int slot) const { return font(slot); }
    // The vertical speed needle takes the high indicator's colour at this speed.
    virtual bool vsNeedleInHighColour(double fpm) const;
    // The slot's colour differs from the display background's.
    bool differsFromBackground(int slot) const;
    // An autopilot index shape that TRIANGLE, the AP shapes and the double
    // triangle take (mirrored forms turned a further 180 degrees).
    void drawApIndex(const platform::gfx::Pen& pen, int shape, platform::gfx::PointF point, float angle);
    // The marker beacon's text (outer before middle before inner) on its background.
    void drawMarkerText(const char16_t* outer, const char16_t* middle, const char16_t* inner);
    // Text at a point by an anchor code, with the display's shared format.
    void drawTextAt(const std::u16string& text, int fontSlot, int brushSlot, LayoutPoint at, int anchor);

    // Whether this frame's attitude draws its sky and earth (the horizon)
    // under the attitude's clip; asked before the frame's clear.
    virtual bool horizonDrawn() { return true; }

    // Geometry a derived drawing needs before its own first draw: the heading
    // tape's reference point and scale, and the speed or altitude window.
    void buildHeadingGeometry();
    void buildWindowOutline(bool speed);

    // The parts of the PFD that change only with the layout and brightness,
    // each drawn through its cached layer.
    enum PfdCachedLayer : int { kLayerAttitudeFrame, kLayerIlsVertical, kLayerIlsHorizontal, kLayerVsScale, kPfdCachedLayers };
    LayerCache& cachedLayer(PfdCachedLayer which) { return layers_.at(which); }
    // An ILS scale at a deviation: its marks from a cached layer, the index drawn over them.
    void drawIlsScaleThroughLayer(const IlsScaleStyle& style, bool vertical, double deviation);

    PfdLayout layout_;

private:
    void readPens(const DisplayKeyReader& keys);
    void readFonts(const DisplayKeyReader& keys);
    void readAttitude(const DisplayKeyReader& keys);
    void readSpeed(const DisplayKeyReader& keys);
    void readAltitude(const DisplayKeyReader& keys);
    void readVerticalSpeedAndHeading(const DisplayKeyReader& keys);
    void readInfoItems(const DisplayKeyReader& keys);
    void readUserMessages(const DisplayKeyReader& keys);
    void buildAttitudeClip();
    // The picture's tiles that this frame's sky and earth will cover wholly
    // with their opaque colours, as boxes of whole tiles, into coveredTiles_;
    // none when that cannot be told.
    void findHorizonCover();
    // The same for the speed and altitude tapes' opaque backgrounds.
    void findTapesCover();
    void buildSpeedGeometry();
    void buildAltitudeGeometry();
    void buildVsGeometry();
    void setClip(int region);

    std::int32_t speedUnitMach_ = 0;
    std::int32_t baroFormat_ = kBaroInHg;
    std::int32_t baroStandard_ = 0;
    float skyHalfWidth_ = 0, pitchScale_ = 0, skyHeight_ = 0;
    std::array<std::unique_ptr<platform::gfx::Region>, kPfdClipCount> clips_;
    std::vector<platform::gfx::PixelBox> coveredTiles_;

    // Attitude, rebuilt on the first draw after a resize.
    std::array<platform::gfx::PointF, 6> leftWing_{}, rightWing_{};
    float fdLateralScale_ = 0;

    // Speed and altitude.
    float speedScale_ = 0, speedHalfRange_ = 0, speedCentreY_ = 0;
    float altitudeScale_ = 0, altitudeHalfRange_ = 0, altitudeCentreY_ = 0;
    platform::gfx::StringFormat speedLabelFormat_, altitudeLabelFormat_;
    struct WindowGeometry {
        std::array<platform::gfx::PointF, 11> outline{};
        RollingDigitsLayout digits;
        platform::gfx::StringFormat format;
        float cellHeight = 0;
    };
    WindowGeometry speedWindow_, altitudeWindow_;

    // Vertical speed.
    float vsCentreY_ = 0, vsPivotX_ = 0, vsScaleX_ = 0, vsTopY_ = 0, vsUnit_ = 0;
    float vsDigitWidth_ = 0, vsDigitHeight_ = 0;
    std::array<platform::gfx::PointF, 10> vsOutline_{};
    std::array<LayerCache, kPfdCachedLayers> layers_;

    // Heading.
    platform::gfx::PointF headingReference_{};
    float headingTapeScale_ = 0;
    NavNeedleSet needles_;
    double lastApHeading_ = -1.0e9;
    double apHeadingChangedAt_ = -1.0e9;

    // Annunciator and ILS.
    float fmaColumnWidth_ = 0, fmaLineHeight_ = 0;
    platform::gfx::StringFormat fmaFormat_;
};
