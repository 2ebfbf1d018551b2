#pragma once
// The aircraft's navigation display: the generic display driven by the EFIS
// control panel (the three ROSE modes, ARC and PLAN, the range halved in ROSE
// and PLAN), with its heading-dependent layers held back until the IRS is
// aligned, the ARC clips and the TCAS filter the TCAS panel sets.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/display_shell.h"
#include "display/nd_display_base.h"
#include "display/nd_map_area.h"
#include "display/text_box_sizes.h"
#include "efis/nd_plan_idents.h"
#include "efis/nd_projection.h"
#include "frame/base/geodesy.h"
#include "platform/gfx/path.h"

class AutoflightLogic;
class Fmgc;
class FlightPlan;
struct NavItem;
struct RunwayRecord;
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
    // The navaid selectors' readers (0 ADF, 1 OFF, 2 VOR), installed the same way; the labels
    // follow them, and without them the shared flag words the panel sets.
    struct NavSelectorReaders {
        EfisModeReader left = nullptr, right = nullptr;
    };
    static NavSelectorReaders setNavSelectorReaders(NavSelectorReaders readers);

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
    // What the TCAS panel sets, read at every update (the panel lives above the
    // displays): the altitude offsets and the two flags. Installs the reader and
    // gives back the one it replaces; without one the layout's window stays.
    struct TcasSettings {
        int lowerLimit = 0, upperLimit = 0, standby = 0, threatsOnly = 0;
    };
    using TcasSettingsReader = TcasSettings (*)();
    static TcasSettingsReader setTcasSettingsReader(TcasSettingsReader reader);
    void followTcasPanel();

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
    // ---- The FMGC's plans, the map items, the traffic and the navaid texts ----
public:
    // The cockpit's hooks, installed at load (the MCDU and the warning engine
    // live above the displays); each setter gives back the hook it replaces.
    // VOR tuning source of receiver 1 or 2: 0 automatic, 1 manual, 2 radio panel.
    using VorTuningReader = int (*)(int receiver);
    static VorTuningReader setVorTuningReader(VorTuningReader reader);
    // The traffic aural alert.
    using TrafficAlert = void (*)();
    static TrafficAlert setTrafficAlert(TrafficAlert alert);
    // The tuning letters' own font, past the layout's font slots.
    static constexpr int kTuningMarkFontTag = kNdFontCount;

    // A position relative to the compass centre: north up (magnetic) in PLAN, heading up otherwise.
    platform::gfx::PointF projectPosition(const GeoPoint& centre, const GeoPoint& position, bool planMode) const;
    // The same for many positions about one centre in this frame.
    NdProjection projection(const GeoPoint& centre, bool planMode) const;
    void drawFlightPlan(bool planMode) override;
    void drawRouteLines();
    void drawFlightPlans();
    void drawRunwaySymbol(const RunwayRecord& runway);
    void drawDatabaseSymbols();
    void drawVorSymbol(platform::gfx::PointF at, std::u16string_view ident, bool tuned);
    void drawNdbSymbol(platform::gfx::PointF at, std::u16string_view ident);
    void drawAirportSymbol(platform::gfx::PointF at, std::u16string_view ident, int slot);
    void drawWaypointSymbol(platform::gfx::PointF at, std::u16string_view ident);
    void drawSymbolLabel(platform::gfx::PointF at, std::u16string_view ident, int slot, bool tuned);
    void drawTcasTraffic() override;
    void updateNavaidLabels();
    void drawNdNavaidInfo();
    void drawLeftTuningMark();
    void drawRightTuningMark();
    // The plans drawn this frame: the active one, and the temporary one while the MCDU shows it.
    int drawnPlanCount() const;
    // The point PLAN is centred on: the shown plan's centre leg, else the aircraft.
    GeoPoint planCentre();

protected:
    // The map items around the aircraft: the map cache's published ones.
    virtual std::span<const NavItem> mapItems() const;

private:
    FlightPlan* shownPlan() const;
    void setWaypointLabelAlignment();
    void drawPseudoWaypoint(int category, platform::gfx::PointF at);
    void drawConstraints(const FlightPlan& plan, int leg, platform::gfx::PointF at, float lineHeight);
    // The leg's constraint texts (empty when not shown); whether it has a constraint to circle.
    bool constraintTexts(const FlightPlan& plan, int leg, std::u16string& altitude, std::u16string& speed) const;
    void drawTuningMark(int item, int receiver, float shift, std::u16string& letter);
    void setMessageColour(int message, std::uint32_t colour);
    // The ARC map clip: the compass circle within the plan clip, as one polygon.
    const platform::gfx::Region* arcMapClip();
    // The clip the plans and map symbols are drawn in this frame (none before a
    // resize), and mapArea_ set to what it keeps.
    const platform::gfx::Region* mapClip();
    // The box a text drawn by drawText in the font slot at the point lies in,
    // with the alignment and the current line alignment.
    platform::gfx::RectF textBox(std::u16string_view text, int fontSlot, platform::gfx::PointF at,
                                 platform::gfx::StringAlignment alignment);
    platform::gfx::StringAlignment waypointLabelAlignment() const;
    // How far a pen's ink reaches beyond the lines it strokes, joins included.
    float penReach(int slot);
    // The plan's straight legs and turn arcs: legs inside the map in one unclipped
    // path, those on its edge in one clipped path, legs off the map not at all.
    void drawRoute(const FlightPlan& plan, platform::gfx::Pen& pen, float pixelsPerNm, float heading);
    // Where a part of a map symbol (its shape, a label) lies against the map, its
    // ink found by the call: the first symbol pass finds each part's place, the
    // second takes them back in the same order. Outside the passes (no clip, or the
    // drawing caches off: all through the clip) all is inside.
    template <class InkOf>
    NdMapArea::Place partPlace(InkOf inkOf) {
        using Place = NdMapArea::Place;
        if (symbolPass_ == 0) return Place::inside;
        if (symbolPass_ == 2) return placeCursor_ < places_.size() ? places_[placeCursor_++] : Place::outside;
        const NdInkBox ink = inkOf();
        const Place place = ink.empty ? Place::outside : mapArea_.placeOf(ink.box);
        places_.push_back(place);
        return place;
    }
    // Whether the part is drawn in this pass: wholly inside the map in the first,
    // without the clip; on its edge in the second, with it; outside it never.
    template <class InkOf>
    bool partShown(InkOf inkOf) {
        const NdMapArea::Place place = partPlace(inkOf);
        return symbolPass_ == 2 ? place == NdMapArea::Place::edge : place == NdMapArea::Place::inside;
    }
    // Whether a symbol is drawn at all, decided in the first pass by the call.
    template <class Keep>
    bool symbolKept(Keep keep) {
        return partPlace([&] {
                   NdInkBox ink;
                   if (keep()) ink.add({0, 0}, 0);
                   return ink;
               }) != NdMapArea::Place::outside;
    }
    // Within a shape on the map's edge, whether one of its calls reaches into the map.
    bool edgeCallShown(const NdInkBox& ink) const;
    void edgeLine(const platform::gfx::Pen& pen, platform::gfx::PointF a, platform::gfx::PointF b);
    NdInkBox shapeInk(platform::gfx::PointF at, float reach, int penSlot);
    NdInkBox labelInk(std::u16string_view text, platform::gfx::PointF at);

    std::unique_ptr<platform::gfx::Font> tuningMarkFont_;
    std::u16string leftTuningLetter_, rightTuningLetter_;
    std::unique_ptr<platform::gfx::Region> arcMapClip_;
    std::vector<platform::gfx::PointF> arcMapClipSource_;
    float arcMapClipRadius_ = 0;
    // Symbols wholly inside the map go first without a clip, those on its edge after
    // with it (each clipped drawing call costs many unclipped ones): 0 draws all.
    int symbolPass_ = 0;
    std::vector<NdMapArea::Place> places_;
    std::size_t placeCursor_ = 0;
    // What the flight-plan clip keeps; without a clip, everything.
    NdMapArea mapArea_;
    // What the traffic's ARC clip keeps.
    NdMapArea trafficArea_;
    TextBoxSizes textSizes_;
    platform::gfx::Path insideRoute_, edgeRoute_;
    // The plans' idents the map symbols are looked up in, gathered at each symbol drawing.
    NdPlanIdents planIdents_;
    // The plans' projection of this frame.
    NdProjection planProjection_;
    bool projectionPlan_ = false;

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
