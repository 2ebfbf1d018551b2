/*
 * Draws the plan and the flown track on a square white canvas with cairo and saves it as a PNG. A
 * position passes through two steps: Projection turns degrees into NM from the plan's first leg,
 * and the screen lambda turns NM into pixels with one scale for both axes. The extent of legs and
 * track has to be known before anything is drawn, since the scale comes from it. After that the
 * order of drawing decides what covers what: grid, plan, leg names, track, legend.
 */
#include "host/track_plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {

namespace {

constexpr int kSize = 900;
// Pixels left free on each side for labels and title; the plot itself is 900 - 2 * 70 = 760 pixels
// square.
constexpr double kMargin = 70.0;
constexpr double kDegToRad = 0.017453292519943295;
// Values of PlotLeg::type. A pseudo leg gets a smaller dot, a virtual leg is part of the line but
// has no dot or name.
constexpr int kDiscontinuity = 8, kArc = 10, kEnd = 14, kPseudo = 7, kVirtual = 5;

struct Xy {
    double x = 0.0, y = 0.0;
};

// A flat map around the reference point: NM east and north.
class Projection {
public:
    // The cosine is taken once, at the reference latitude. A degree of latitude counts 60 NM, a
    // degree of longitude less: at latitude 60 it is 30 NM.
    Projection(double lat0, double lon0) : lat0_(lat0), lon0_(lon0), cosLat_(std::cos(lat0 * kDegToRad)) {}
    Xy nm(double lat, double lon) const { return {(lon - lon0_) * 60.0 * cosLat_, (lat - lat0_) * 60.0}; }

private:
    double lat0_, lon0_, cosLat_;
};

// A tick spacing of 1, 2 or 5 times a power of ten giving about six ticks.
double tickStep(double span) {
    // The span must be above zero for the logarithm; the caller passes at least 1.08. That gives
    // raw 0.18, power 0.1 and a step of 0.2, while a span of 43.2 gives raw 7.2, which is above 5,
    // and so a step of 10.
    const double raw = span / 6.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (raw <= m * power) return m * power;
    }
    return 10.0 * power;
}

}  // namespace

// The runway may be null; when given, it takes the place of the plan's first leg as the start of
// the drawn line. The error pointer is written without a check, so it must not be null.
bool writeTrackPlot(const std::string& path, const std::string& title, const std::vector<PlotLeg>& plan,
                    const PlotPoint* runway, const std::vector<PlotPoint>& track, std::string* error) {
    if (plan.empty()) {
        *error = "no plan to draw";
        return false;
    }
    const Projection projection(plan.front().latitude, plan.front().longitude);
    // Zero is the first leg itself, the origin of the projection, so it lies inside the extent
    // from the start.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    auto widen = [&](const Xy& p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    };
    for (const PlotLeg& leg : plan) {
        if (leg.type != kDiscontinuity && leg.type != kEnd) widen(projection.nm(leg.latitude, leg.longitude));
    }
    for (const PlotPoint& p : track) widen(projection.nm(p.latitude, p.longitude));
    // The longer side sets the scale, with 8 percent of room around it. The minimum of 1 NM keeps
    // a plan with a single position from dividing by zero. An extent of 40 by 25 NM gives a span
    // of 43.2 and about 17.6 pixels per NM.
    const double span = std::max({maxX - minX, maxY - minY, 1.0}) * 1.08;
    const double centreX = (minX + maxX) / 2, centreY = (minY + maxY) / 2;
    const double scale = (kSize - 2 * kMargin) / span;
    auto screen = [&](const Xy& p) {
        // Image rows grow downwards, so y is subtracted to put north at the top.
        return Xy{kSize / 2.0 + (p.x - centreX) * scale, kSize / 2.0 - (p.y - centreY) * scale};
    };
    auto at = [&](double lat, double lon) { return screen(projection.nm(lat, lon)); };

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    // Grid and axes in NM.
    const double step = tickStep(span);
    const double x0 = centreX - span / 2, y0 = centreY - span / 2;
    cairo_set_font_size(cr, 12);
    char label[32];
    // One grid line and its label per tick, across (vertical lines) or up (horizontal ones).
    auto gridLine = [&](double v, bool vertical) {
        const Xy a = vertical ? screen({v, y0}) : screen({x0, v});
        const Xy b = vertical ? screen({v, y0 + span}) : screen({x0 + span, v});
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        std::snprintf(label, sizeof label, "%g", v);
        cairo_move_to(cr, vertical ? a.x - 8 : a.x - 40, vertical ? a.y + 18 : a.y + 4);
        cairo_show_text(cr, label);
    };
    // Ticks start at the first multiple of the step inside the edge, so that labels are round
    // numbers: with x0 = -21.6 and a step of 10 they run -20, -10, 0, 10, 20.
    for (double v = std::ceil(x0 / step) * step; v <= x0 + span; v += step) gridLine(v, true);
    for (double v = std::ceil(y0 / step) * step; v <= y0 + span; v += step) gridLine(v, false);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, kMargin, kMargin, kSize - 2 * kMargin, kSize - 2 * kMargin);
    cairo_stroke(cr);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, kSize / 2.0 - 150, kSize - 22);
    cairo_show_text(cr, ("NM east of " + plan.front().name).c_str());
    // The rotation would turn everything drawn later, so it is held between save and restore. The
    // start point is set before it, in upright coordinates.
    cairo_save(cr);
    cairo_move_to(cr, 22, kSize / 2.0 + 60);
    cairo_rotate(cr, -M_PI / 2);
    cairo_show_text(cr, ("NM north of " + plan.front().name).c_str());
    cairo_restore(cr);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, kMargin, 40);
    cairo_show_text(cr, title.c_str());

    // The plan: straight legs, and arcs around their centres.
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.9);
    cairo_set_line_width(cr, 2.0);
    // True while the path has a point from which the next leg can continue.
    bool started = false;
    if (runway) {
        const Xy r = at(runway->latitude, runway->longitude);
        cairo_move_to(cr, r.x, r.y);
        started = true;
    }
    for (std::size_t i = runway ? 1 : 0; i < plan.size(); ++i) {
        const PlotLeg& leg = plan[i];
        if (leg.type == kEnd) break;
        if (leg.type == kDiscontinuity) {
            // The next leg opens with a move instead of a line, which leaves a gap in the drawn
            // plan.
            started = false;
            continue;
        }
        const Xy p = at(leg.latitude, leg.longitude);
        if (leg.type == kArc && started && i + 1 < plan.size()) {
            double cx = 0, cy = 0;
            cairo_get_current_point(cr, &cx, &cy);
            const Xy next = at(plan[i + 1].latitude, plan[i + 1].longitude);
            // An arc leg gives only the centre. The radius is the distance from there to the point
            // reached so far, and the arc ends in the direction of the next leg, whose own line
            // then joins up from there.
            const double radius = std::hypot(cx - p.x, cy - p.y);
            const double from = std::atan2(cy - p.y, cx - p.x), to = std::atan2(next.y - p.y, next.x - p.x);
            // With y pointing down, cairo's growing angles run clockwise on the screen, so
            // cairo_arc is a right turn and the negative form a left one. From north of the centre
            // (-90 degrees) to east of it (0), a right turn draws a quarter circle.
            if (leg.turn == 1) cairo_arc_negative(cr, p.x, p.y, radius, from, to);
            else cairo_arc(cr, p.x, p.y, radius, from, to);
            continue;
        }
        if (started) cairo_line_to(cr, p.x, p.y);
        else cairo_move_to(cr, p.x, p.y);
        started = true;
    }
    cairo_stroke(cr);
    cairo_set_font_size(cr, 12);
    for (const PlotLeg& leg : plan) {
        if (leg.type == kDiscontinuity || leg.type == kEnd || leg.type == kArc || leg.type == kVirtual) continue;
        if (leg.name.rfind("(HOLD", 0) == 0) continue;
        const Xy p = at(leg.latitude, leg.longitude);
        cairo_set_source_rgb(cr, 0.1, 0.3, 0.9);
        cairo_arc(cr, p.x, p.y, leg.type == kPseudo ? 2.5 : 4.0, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0.4);
        cairo_move_to(cr, p.x + 6, p.y - 6);
        cairo_show_text(cr, leg.name.c_str());
    }

    // The flown track.
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    cairo_set_line_width(cr, 1.5);
    for (std::size_t i = 0; i < track.size(); ++i) {
        const Xy p = at(track[i].latitude, track[i].longitude);
        if (i == 0) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
    }
    cairo_stroke(cr);

    // Legend.
    cairo_set_font_size(cr, 13);
    // Start of the first legend line. The white box hides what lies under it and ends at x = 660 -
    // 8 + 172 = 824, just inside the frame at 830.
    const double lx = kSize - kMargin - 170, ly = kMargin + 22;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, lx - 8, ly - 16, 172, 44);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.9);
    cairo_move_to(cr, lx, ly - 4);
    cairo_line_to(cr, lx + 30, ly - 4);
    cairo_stroke(cr);
    cairo_move_to(cr, lx + 38, ly);
    cairo_show_text(cr, "flight plan");
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    cairo_move_to(cr, lx, ly + 16);
    cairo_line_to(cr, lx + 30, ly + 16);
    cairo_stroke(cr);
    cairo_move_to(cr, lx + 38, ly + 20);
    cairo_show_text(cr, "flown track");

    cairo_destroy(cr);
    // The surface outlives the context, and the status is kept so that the surface is released on
    // success and failure alike.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace host
