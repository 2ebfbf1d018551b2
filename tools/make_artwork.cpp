// Draws every bitmap resource of the artwork table into a folder, one PNG per
// resource named by its id, frames stacked down the image:
//   make_artwork <folder>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "resources/artwork_table.h"
#include "resources/mcdu_key_areas.h"

namespace {

using artwork::Resource;
using artwork::Style;

struct Rgb {
    double r, g, b;
};
// The source set here holds for every later fill, stroke and text until it is set again. text(),
// legend() and fittedText() set none, so their callers choose the colour first.
void colour(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The panels' paint, by day and in the dim light of the panel lamps at night.
constexpr Rgb kFace{0.42, 0.45, 0.48}, kScrew{0.25, 0.27, 0.29};
constexpr Rgb kLegendDay{0.95, 0.95, 0.95}, kLegendNight{0.62, 0.78, 0.95};
constexpr Rgb kButtonDay{0.18, 0.19, 0.21}, kButtonNight{0.08, 0.09, 0.11};
constexpr Rgb kLitGreen{0.2, 0.95, 0.3}, kLitAmber{1.0, 0.68, 0.1};

// Centres the inked box of the string, not its advance. The bearings say where the ink starts
// relative to the pen: width 20, x_bearing 1 and cx 50 put the pen at 39 and the ink from 40 to
// 60. With centred false, cx is the pen's start, while cy still centres the height. A null or
// empty string draws nothing, so optional legends can be passed straight in.
void text(cairo_t* cr, const char* s, double size, double cx, double cy, bool centred = true) {
    if (!s || !*s) return;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s, &ext);
    double x = centred ? cx - ext.width / 2 - ext.x_bearing : cx;
    cairo_move_to(cr, x, cy - ext.height / 2 - ext.y_bearing);
    cairo_show_text(cr, s);
}

// A legend of one or more words: each word on a line of its own when the button is tall enough.
void legend(cairo_t* cr, const char* s, double w, double cx, double cy, double size) {
    if (!s) return;
    std::string all(s);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s, &ext);
    // One line is used when the text leaves 4 pixels free or has no space to break at. A single
    // long word is scaled in proportion: 52 pixels wide at size 11 in a 30-pixel button gives 11 *
    // 26 / 52 = 5.5.
    if (ext.width <= w - 4 || all.find(' ') == std::string::npos) {
        double fit = ext.width > w - 4 ? size * (w - 4) / ext.width : size;
        text(cr, s, fit, cx, cy);
        return;
    }
    std::size_t space = all.find(' ');
    std::string first = all.substr(0, space), second = all.substr(space + 1);
    text(cr, first.c_str(), size * 0.85, cx, cy - size * 0.5);
    text(cr, second.c_str(), size * 0.85, cx, cy + size * 0.5);
}

void screws(cairo_t* cr, double w, double h, double top) {
    colour(cr, kScrew);
    for (double sx : {6.0, w - 6.0}) {
        for (double sy : {6.0, h - 6.0}) {
            cairo_arc(cr, sx, top + sy, 2.5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

// Positions of a knob or switch and the lighting set a frame belongs to.
struct Step {
    // position counts from 0 and positions is at least 1, so code that divides by positions - 1
    // has only the value 1 to rule out first.
    int position, positions;
    bool night;
};
// Frames hold all positions of the first set, then all of the next. Six frames in two sets give
// three positions, so frame 4 is position 1 of the second set, which counts as night. Without sets
// each frame is its own position and never night.
Step stepOf(const Resource& r, int frame) {
    if (r.sets <= 0) return {frame, std::max(1, r.frames), false};
    int positions = std::max(1, r.frames / r.sets);
    return {frame % positions, positions, frame / positions >= 1};
}

void drawKnob(cairo_t* cr, const Resource& r, int frame, double top) {
    const double w = r.width, h = r.height;
    const Step s = stepOf(r, frame);
    const double cx = w / 2, cy = top + h / 2;
    // Labels appear only when the shorter side is at least 60 pixels, and the knob then gives up a
    // 17-pixel ring for them: at 60 pixels the radius is 13 with labels and 29 without.
    const bool labels = r.legend && std::min(w, h) >= 60;
    const double radius = std::fmin(w, h) / 2 - (labels ? 17 : 1);
    // A selector sweeps its positions over 270 degrees; a knob without legend turns by its
    // turn frames (eight a turn) and otherwise stands upright.
    double angle;
    // Cairo's angles grow clockwise on the image from the right-hand side, so -M_PI / 2 points up.
    // Without sets the frames share one full turn, 24 frames stepping 15 degrees. A selector with
    // four positions starts at the lower left, at -225 degrees, and steps 270 / 3 = 90 degrees to
    // -135, -45 and 45.
    if (r.sets <= 0) angle = -M_PI / 2 + frame * (2 * M_PI / std::fmax(1, r.frames));
    else if (!r.legend) angle = -M_PI / 2 + (s.positions >= 8 ? (s.position % 8) * M_PI / 4 : 0.0);   // turn frames
    else if (s.positions <= 1) angle = -M_PI / 2;
    else angle = -M_PI / 2 - 0.75 * M_PI + s.position * (1.5 * M_PI / (s.positions - 1));
    if (labels) {
        colour(cr, s.night ? kLegendNight : kLegendDay);
        std::string all(r.legend);
        // Words of the legend at the positions they name, else across the top.
        int words = 1 + static_cast<int>(std::count(all.begin(), all.end(), ' '));
        // The legend is spread round the knob only when it has exactly one word per position.
        // Words are counted by spaces, so two spaces in a row make an empty word, which leaves its
        // position unlabelled but still counted.
        if (r.sets > 0 && s.positions > 1 && words == s.positions) {
            std::size_t start = 0;
            for (int i = 0; i < s.positions; ++i) {
                std::size_t end = all.find(' ', start);
                std::string word = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
                // This must stay the same sweep as the pointer's angle above, or the words drift
                // away from the positions they name.
                double a = -M_PI / 2 - 0.75 * M_PI + i * (1.5 * M_PI / (s.positions - 1));
                text(cr, word.c_str(), 7, cx + (radius + 8) * std::cos(a), cy + (radius + 8) * std::sin(a));
                start = end == std::string::npos ? all.size() : end + 1;
            }
        } else {
            text(cr, r.legend, 8, cx, top + 6);
        }
    }
    cairo_set_source_rgb(cr, s.night ? 0.08 : 0.15, s.night ? 0.08 : 0.15, s.night ? 0.09 : 0.16);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.3, 0.31, 0.33);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, cx, cy, radius - 1, 0, 2 * M_PI);
    cairo_stroke(cr);
    colour(cr, s.night ? kLegendNight : kLegendDay);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, cx + radius * 0.25 * std::cos(angle), cy + radius * 0.25 * std::sin(angle));
    cairo_line_to(cr, cx + radius * 0.95 * std::cos(angle), cy + radius * 0.95 * std::sin(angle));
    cairo_stroke(cr);
}

void drawLamp(cairo_t* cr, const Resource& r, int frame, double top) {
    const double w = r.width, h = r.height;
    // Four frames run day off, day lit, night off, night lit, so the upper half is night and odd
    // frames are lit. Two frames are just off and lit, with no night pair.
    const bool night = r.frames > 1 && frame >= r.frames / 2 && r.frames >= 4;
    const bool lit = frame % 2 == 1;
    colour(cr, night ? kButtonNight : kButtonDay);
    cairo_rectangle(cr, 1, top + 1, w - 2, h - 2);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.32, 0.33, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 1.5, top + 1.5, w - 3, h - 3);
    cairo_stroke(cr);
    if (!r.legend) {   // a plain light: the dot or bar glows when lit
        if (lit) {
            colour(cr, kLitGreen);
            if (w <= 12) cairo_arc(cr, w / 2, top + h / 2, w / 2 - 1, 0, 2 * M_PI);
            else cairo_rectangle(cr, 4, top + h / 2 - 2, w - 8, 4);
            cairo_fill(cr);
        }
        // The code below compares the legend as a C string, so a null one must not get past here.
        return;
    }
    // A lit master light glows over its whole face with its legend dark on it, and shows
    // nothing of the unlit legend: that one is not drawn under the glow.
    const bool master = std::strncmp(r.legend, "MASTER", 6) == 0;
    if (!(lit && master)) {
        // The legend in the upper part, the lit bars below it.
        colour(cr, night ? kLegendNight : kLegendDay);
        legend(cr, r.legend, w, w / 2, top + h * 0.4, std::fmin(11.0, h * 0.38));
    }
    if (lit) {
        if (master) {   // the whole face glows
            // "WARN" anywhere in the legend makes the glow red; other master lights are amber. The
            // slight transparency lets the button's dark face tint the glow, a little deeper at
            // night.
            colour(cr, std::strstr(r.legend, "WARN") ? Rgb{1.0, 0.2, 0.15} : kLitAmber, 0.85);
            cairo_rectangle(cr, 3, top + 3, w - 6, h - 6);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.1, 0.05, 0.05);
            legend(cr, r.legend, w, w / 2, top + h * 0.5, std::fmin(11.0, h * 0.3));
            return;
        }
        colour(cr, std::strcmp(r.legend, "CLR") == 0 ? kLitAmber : kLitGreen);
        cairo_rectangle(cr, w * 0.2, top + h - 7, w * 0.6, 3);
        cairo_fill(cr);
    }
}

// A line of text shrunk until it fits the width.
void fittedText(cairo_t* cr, const char* s, double size, double width, double cx, double cy) {
    // Extents are measured in the context's current font, so face and size are set first; text()
    // selects them again at the final size. Text 60 pixels wide at size 8 in a width of 40 comes
    // out at about 5.3.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s, &ext);
    text(cr, s, ext.width > width ? size * width / ext.width : size, cx, cy);
}

// One part of a legend of parts separated by '|' ("name|upper|lower").
std::string legendPart(const char* legend, int part) {
    // Parts count from 0. For "A|B|C" part 1 is "B" and part 3 is empty. "A||C" has an empty part
    // 1, so a part can be left out without shifting the later ones. A legend with no '|' is all
    // part 0, and null counts as empty.
    std::string all(legend ? legend : "");
    std::size_t start = 0;
    for (int i = 0; i < part; ++i) {
        std::size_t slash = all.find('|', start);
        if (slash == std::string::npos) return "";
        start = slash + 1;
    }
    std::size_t end = all.find('|', start);
    return all.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void drawSwitch(cairo_t* cr, const Resource& r, int frame, double top) {
    const Step s = stepOf(r, frame);
    // A named switch carries its name above the lever.
    const bool named = r.legend && std::strchr(r.legend, '|');
    // The name's strip comes off the top: top moves down 14 pixels once the name is drawn and h
    // shrinks by the same amount, so the lower edge stays at the frame's end.
    if (named) {
        colour(cr, s.night ? kLegendNight : kLegendDay);
        fittedText(cr, legendPart(r.legend, 0).c_str(), 8, r.width - 2, r.width / 2.0, top + 6);
        top += 14;
    }
    const double w = r.width, h = r.height - (named ? 14 : 0);
    const std::string words = named ? legendPart(r.legend, 1) : std::string(r.legend ? r.legend : "");
    const double cx = w / 2, cy = top + h / 2;
    cairo_set_source_rgb(cr, 0.2, 0.21, 0.22);
    cairo_arc(cr, cx, cy, std::fmin(w, h) * 0.22, 0, 2 * M_PI);
    cairo_fill(cr);
    // Position 0 at the bottom, the last at the top; a three-position switch stands in the middle too.
    double along = s.positions <= 1 ? 0.0 : 1.0 - 2.0 * s.position / (s.positions - 1);
    // y grows downwards, so along = 1 is the bottom. Three positions give 1, 0 and -1, which at h
    // = 50 put the tip 16 pixels below, on and 16 pixels above the pivot.
    double tipY = cy + along * h * 0.32;
    cairo_set_source_rgb(cr, s.night ? 0.55 : 0.82, s.night ? 0.56 : 0.83, s.night ? 0.6 : 0.85);
    cairo_set_line_width(cr, std::fmax(4.0, w * 0.16));
    // In the middle position the line has no length. Cairo draws such a line as a dot with round
    // caps and not at all with butt caps, so the round cap keeps the lever visible.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, tipY);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    if (!words.empty() && h >= 46) {
        colour(cr, s.night ? kLegendNight : kLegendDay);
        const std::string& all = words;
        std::size_t space = all.find(' ');
        // The first word stands at the top, where the last position is, and the last word at the
        // bottom; words between them are dropped. A single word is drawn only at the top.
        text(cr, all.substr(0, space).c_str(), 8, cx, top + 5);
        if (space != std::string::npos) text(cr, all.substr(all.find_last_of(' ') + 1).c_str(), 8, cx, top + h - 5);
    }
}

// The needle lies along the x axis with its tip to the right. No frame number comes in: day or
// night follows from the resource's sets, so all its frames look alike.
void drawPointer(cairo_t* cr, const Resource& r, double top) {
    const double w = r.width, h = r.height, cx = w / 2, cy = top + h / 2, len = std::fmin(w, h) / 2 - 4;
    const bool night = r.sets > 1;
    const bool second = r.legend && std::strcmp(r.legend, "2") == 0;
    cairo_set_source_rgb(cr, night ? 0.65 : 1.0, night ? 0.8 : 1.0, night ? 0.95 : 1.0);
    if (second) cairo_set_source_rgb(cr, 0.35, 0.85, 0.4);
    cairo_set_line_width(cr, second ? 2.0 : 3.0);
    cairo_move_to(cr, cx - len * 0.2, cy);
    cairo_line_to(cr, cx + len, cy);
    cairo_stroke(cr);
    if (second) {   // the double needle
        cairo_move_to(cr, cx - len * 0.2, cy - 4);
        cairo_line_to(cr, cx + len * 0.7, cy - 4);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx + len, cy);
    cairo_line_to(cr, cx + len - 8, cy - 4);
    cairo_line_to(cr, cx + len - 8, cy + 4);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
    cairo_fill(cr);
}

void drawDial(cairo_t* cr, const Resource& r, double top) {
    const double w = r.width, h = r.height, cx = w / 2, cy = top + h / 2, radius = std::fmin(w, h) / 2;
    cairo_set_source_rgb(cr, 0.2, 0.21, 0.22);
    cairo_rectangle(cr, 0, top, w, h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.04, 0.04, 0.05);
    cairo_arc(cr, cx, cy, radius - 4, 0, 2 * M_PI);
    cairo_fill(cr);
    colour(cr, kLegendDay);
    for (int i = 0; i < 60; ++i) {
        double a = i * M_PI / 30;
        // Ticks are 6 degrees apart, and every fifth one is 10 pixels long instead of 4.
        double inner = radius - (i % 5 == 0 ? 16 : 10);
        cairo_set_line_width(cr, i % 5 == 0 ? 2.5 : 1.0);
        cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
        cairo_line_to(cr, cx + (radius - 6) * std::cos(a), cy + (radius - 6) * std::sin(a));
        cairo_stroke(cr);
    }
    text(cr, r.legend, 10, cx, cy - radius * 0.4);
}

void drawCard(cairo_t* cr, const Resource& r, double top) {
    const double w = r.width, h = r.height, cx = w / 2, cy = top + h / 2, radius = std::fmin(w, h) / 2 - 2;
    const bool night = r.sets > 1;
    colour(cr, night ? kLegendNight : kLegendDay);
    for (int i = 0; i < 72; ++i) {
        double a = i * M_PI / 36 - M_PI / 2;
        double inner = radius - (i % 2 == 0 ? 10 : 5);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
        cairo_stroke(cr);
    }
    // Clockwise from the top in steps of 30 degrees, the numbers being headings in tens: index 1
    // is "3" for 30 degrees, and index 3 is "E", which falls at angle 0, the right-hand side.
    const char* letters[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6 - M_PI / 2;
        text(cr, letters[i], i % 3 == 0 ? 13 : 10, cx + (radius - 20) * std::cos(a), cy + (radius - 20) * std::sin(a));
    }
}

// Sky over ground with the horizon across the middle and the pitch ladder
// every 5 degrees to 40 degrees, 4 pixels a degree.
void drawSphere(cairo_t* cr, const Resource& r, double top) {
    const double w = r.width, h = r.height, cx = w / 2, cy = top + h / 2;
    const double dim = r.sets > 1 ? 0.6 : 1.0;
    cairo_set_source_rgb(cr, 0.2 * dim, 0.5 * dim, 0.85 * dim);
    cairo_rectangle(cr, 0, top, w, h / 2);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.55 * dim, 0.35 * dim, 0.15 * dim);
    cairo_rectangle(cr, 0, cy, w, h / 2);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, dim, dim, dim);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 0, cy);
    cairo_line_to(cr, w, cy);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.2);
    // Positive pitch lies above the horizon: p = 10 is drawn 40 pixels over the centre. The
    // remainder test below holds for negative p too, -10 % 10 being 0 and -5 % 10 being -5. The
    // outermost rungs are 160 pixels from the centre, and the clip set in main() cuts off those
    // that fall outside a shorter frame.
    for (int p = -40; p <= 40; p += 5) {
        if (p == 0) continue;
        double half = p % 10 == 0 ? 24 : 12;
        cairo_move_to(cr, cx - half, cy - p * 4);
        cairo_line_to(cr, cx + half, cy - p * 4);
        cairo_stroke(cr);
    }
}

void drawWindow(cairo_t* cr, const Resource& r, double top) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_arc(cr, r.width / 2.0, top + r.height / 2.0, std::fmin(r.width, r.height) / 2.0, 0, 2 * M_PI);
    cairo_fill(cr);
}

void drawMask(cairo_t* cr, const Resource& r, double top) {
    const double w = r.width, h = r.height, cx = w / 2, cy = top + h / 2, radius = std::fmin(w, h) / 2;
    // The bezel: everything outside the sphere's window.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.13);
    cairo_rectangle(cr, 0, top, w, h);
    // Rectangle and circle form one path, and under the even-odd rule the circle's inside is
    // enclosed twice and stays unpainted, which leaves a transparent hole. The line cairo_arc adds
    // from the rectangle's corner to the circle is retraced on closing, so it paints nothing.
    cairo_arc(cr, cx, cy, radius - 28, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The fixed aircraft symbol.
    colour(cr, kLitAmber);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, cx - 50, cy);
    cairo_line_to(cr, cx - 15, cy);
    cairo_move_to(cr, cx + 15, cy);
    cairo_line_to(cr, cx + 50, cy);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 3, cy - 3, 6, 6);
    cairo_fill(cr);
}

// One key: a dark cap with its label centred, shrunk to fit.
void drawKey(cairo_t* cr, const mcdu_keys::Box& b, const char* label, double top) {
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.19);
    cairo_rectangle(cr, b.x + 1, top + b.y + 1, b.width - 2, b.height - 2);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double size = std::fmin(13.0, b.height * 0.5);
    cairo_text_extents_t ext;
    // Each pass measures again half a unit smaller until the label leaves 4 pixels of the width
    // free. The stop at 5 ends the loop for labels that never fit. ext then holds the extents at
    // the size really drawn, which the centring below relies on.
    for (;; size -= 0.5) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, label, &ext);
        if (ext.width <= b.width - 4 || size <= 5.0) break;
    }
    cairo_move_to(cr, b.x + (b.width - ext.width) / 2 - ext.x_bearing,
                  top + b.y + (b.height - ext.height) / 2 - ext.y_bearing);
    cairo_show_text(cr, label);
}

void drawMcduFace(cairo_t* cr, double w, double h, double top) {
    using namespace mcdu_keys;
    // Painted from back to front: the face, a screen surround 4 pixels larger than kScreen on each
    // side, then the keys. The boxes are relative to the face, so top is added to each y.
    cairo_set_source_rgb(cr, 0.30, 0.32, 0.35);
    cairo_rectangle(cr, 0, top, w, h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.02, 0.02, 0.03);
    cairo_rectangle(cr, kScreen.x - 4, top + kScreen.y - 4, kScreen.width + 8, kScreen.height + 8);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        drawKey(cr, {kLeftLineKeyX, kLineKeyRows[i], kLineKeyWidth, kLineKeyHeight}, "-", top);
        drawKey(cr, {kRightLineKeyX, kLineKeyRows[i], kLineKeyWidth, kLineKeyHeight}, "-", top);
    }
    for (const KeyArea& k : kPageKeys) drawKey(cr, k.box, k.label, top);
    auto pad = [&](const Box& p, int columns, int rows, const char* (*label)(int)) {
        for (int cell = 0; cell < columns * rows; ++cell) {
            // The same cell number picks both the box and the label. Each cap ends up 3 pixels
            // inside its cell, 2 taken off here and 1 in drawKey().
            const Box b = cellBox(p, columns, rows, cell);
            drawKey(cr, {b.x + 2, b.y + 2, b.width - 4, b.height - 4}, label(cell), top);
        }
    };
    pad(kLetterPad, kLetterColumns, kLetterRows, letterCellLabel);
    pad(kDigitPad, kDigitColumns, kDigitRows, digitCellLabel);
}

Rgb legendColour(const std::string& word) {
    if (word == "FAULT" || word == "ALIGN" || word == "DECEL" || word == "CAUT") return kLitAmber;
    if (word == "UNLK" || word == "WARN") return {1.0, 0.2, 0.15};
    if (word == "OFF") return {0.95, 0.95, 0.95};
    if (word == "ON") return {0.35, 0.75, 1.0};
    return kLitGreen;   // AVAIL, DOWN, and the like
}

// position is read as two bits, 2 for the upper word and 1 for the lower. Eight frames in two sets
// give four positions, so frame 6 is position 2 at night: the upper word lit, the lower one faint.
void drawSystemButton(cairo_t* cr, const Resource& r, int frame, double top) {
    const Step s = stepOf(r, frame);
    const std::string name = legendPart(r.legend, 0), upper = legendPart(r.legend, 1), lower = legendPart(r.legend, 2);
    const double w = r.width;
    double y = top;
    if (!name.empty()) {
        colour(cr, s.night ? kLegendNight : kLegendDay);
        fittedText(cr, name.c_str(), 8, w - 2, w / 2, y + 6);
        y += 13;
    }
    const double h = r.height - (y - top);
    colour(cr, s.night ? kButtonNight : kButtonDay);
    cairo_rectangle(cr, 2, y + 1, w - 4, h - 2);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.32, 0.33, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 2.5, y + 1.5, w - 5, h - 3);
    cairo_stroke(cr);
    // A legend that is not lit still shows faintly in its frame.
    auto half = [&](const std::string& word, bool lit, double cy) {
        if (word.empty()) return;
        Rgb c = legendColour(word);
        colour(cr, c, lit ? 1.0 : 0.16);
        text(cr, word.c_str(), std::fmin(10.0, h * 0.3), w / 2, cy);
    };
    half(upper, (s.position & 2) != 0, y + h * 0.3);
    half(lower, (s.position & 1) != 0, y + h * 0.72);
}

void drawLever(cairo_t* cr, const Resource& r, int frame, double top) {
    const double w = r.width, h = r.height;
    const Step s = stepOf(r, frame);
    const std::string all(r.legend ? r.legend : "");
    // An empty legend counts as no words rather than one, so it cannot match even a single
    // position and no labels are drawn.
    const int words = all.empty() ? 0 : 1 + static_cast<int>(std::count(all.begin(), all.end(), ' '));
    const double slotX = w * 0.62, first = top + 14, last = top + h - 14;
    // Position 0 is at the top here, the reverse of drawSwitch(). With h = 128 and three positions
    // the detents lie 14, 64 and 114 pixels below top. A single position takes the first place,
    // which avoids a division by zero.
    auto detentY = [&](int i) { return s.positions <= 1 ? first : first + (last - first) * i / (s.positions - 1); };
    cairo_set_source_rgb(cr, 0.06, 0.06, 0.07);
    cairo_rectangle(cr, slotX - 4, first - 6, 8, last - first + 12);
    cairo_fill(cr);
    colour(cr, s.night ? kLegendNight : kLegendDay);
    std::size_t start = 0;
    for (int i = 0; i < s.positions; ++i) {
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, slotX - 12, detentY(i));
        cairo_line_to(cr, slotX - 7, detentY(i));
        cairo_stroke(cr);
        if (words == s.positions) {
            std::size_t end = all.find(' ', start);
            std::string word = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
            text(cr, word.c_str(), 7, 3, detentY(i) + 0.5, false);
            start = end == std::string::npos ? all.size() : end + 1;
        }
    }
    // The handle: a bar across the slot at its detent.
    const double y = detentY(s.position);
    cairo_set_source_rgb(cr, s.night ? 0.5 : 0.85, s.night ? 0.5 : 0.85, s.night ? 0.55 : 0.88);
    cairo_rectangle(cr, slotX - w * 0.3, y - 6, w * 0.6, 12);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    // The line width of 1 still holds from the tick loop, which runs at least once because
    // positions is never below 1.
    cairo_rectangle(cr, slotX - w * 0.3 + 0.5, y - 5.5, w * 0.6 - 1, 11);
    cairo_stroke(cr);
}

void drawBarIcon(cairo_t* cr, const Resource& r, int frame, double top) {
    if (frame == 0) return;   // hidden
    const double w = r.width, h = r.height;
    const bool pressed = frame == 2;
    cairo_set_source_rgba(cr, pressed ? 0.9 : 0.15, pressed ? 0.75 : 0.16, pressed ? 0.2 : 0.18, 0.9);
    cairo_rectangle(cr, 1, top + 1, w - 2, h - 2);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, pressed ? 0.1 : 0.95, pressed ? 0.1 : 0.95, pressed ? 0.1 : 0.95);
    legend(cr, r.legend, w, w / 2, top + h / 2, std::fmin(10.0, h * 0.3));
}

void drawFrame(cairo_t* cr, const Resource& r, int frame, double top) {
    const double w = r.width, h = r.height;
    // Styles that take no account of the frame number repeat the same picture in every frame. A
    // style may leave line width, font or colour changed, since main() restores the context after
    // each frame.
    switch (r.style) {
        case Style::Blank:
            break;
        case Style::PanelFace:
            colour(cr, kFace);
            cairo_rectangle(cr, 0, top, w, h);
            cairo_fill(cr);
            screws(cr, w, h, top);
            colour(cr, kLegendDay);
            if (r.legend) text(cr, r.legend, std::fmin(11.0, h / 5), w / 2, top + h - 9);
            break;
        case Style::Knob: drawKnob(cr, r, frame, top); break;
        case Style::Lamp: drawLamp(cr, r, frame, top); break;
        case Style::Needle:
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, w / 2 - 1, top + 2, 2, h - 4);
            cairo_fill(cr);
            break;
        case Style::Legend:
            // An engraved bracket over a group of pushbuttons, with its legend in the middle.
            colour(cr, frame == 1 ? kLegendNight : kLegendDay);
            cairo_set_line_width(cr, 1.5);
            {
                const double gap = r.legend ? 14 : 0;   // the line breaks for the legend
                cairo_move_to(cr, 2, top + h - 2);
                cairo_line_to(cr, 2, top + h / 2);
                cairo_line_to(cr, w / 2 - gap, top + h / 2);
                cairo_move_to(cr, w / 2 + gap, top + h / 2);
                cairo_line_to(cr, w - 2, top + h / 2);
                cairo_line_to(cr, w - 2, top + h - 2);
                cairo_stroke(cr);
                text(cr, r.legend, h * 0.6, w / 2, top + h / 2);
            }
            break;
        case Style::NightOverlay:
            if (frame == 0) break;   // by day the day background shows through
            // Frame 1 lets 0.28 of the background through, later frames 0.45.
            cairo_set_source_rgba(cr, 0.05, 0.07, 0.12, frame == 1 ? 0.72 : 0.55);
            cairo_rectangle(cr, 0, top, w, h);
            cairo_fill(cr);
            break;
        case Style::Switch: drawSwitch(cr, r, frame, top); break;
        case Style::Pointer: drawPointer(cr, r, top); break;
        case Style::Dial: drawDial(cr, r, top); break;
        case Style::Card: drawCard(cr, r, top); break;
        case Style::Sphere: drawSphere(cr, r, top); break;
        case Style::Mask: drawMask(cr, r, top); break;
        case Style::Window: drawWindow(cr, r, top); break;
        case Style::McduFace: drawMcduFace(cr, r.width, r.height, top); break;
        case Style::SystemButton: drawSystemButton(cr, r, frame, top); break;
        case Style::Lever: drawLever(cr, r, frame, top); break;
        case Style::BarIcon: drawBarIcon(cr, r, frame, top); break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_artwork <folder>\n";
        return 2;
    }
    std::error_code ec;
    // The error code keeps this from throwing. A folder that could not be made shows up below,
    // when the writes into it fail.
    std::filesystem::create_directories(argv[1], ec);
    int failures = 0;
    for (const Resource& r : artwork::resources()) {
        // One tall image holds all frames: 40 by 30 with four frames makes 40 by 120, and frame 2
        // starts at y = 60. It begins fully transparent, so whatever a style leaves out stays
        // clear.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height * r.frames);
        cairo_t* cr = cairo_create(surface);
        for (int f = 0; f < r.frames; ++f) {
            // Clips only ever narrow, so without the restore the second frame's clip would be cut
            // against the first's and come out empty. The clip also keeps drawing that runs over
            // its edge out of the neighbouring frames.
            cairo_save(cr);
            cairo_rectangle(cr, 0, static_cast<double>(f) * r.height, r.width, r.height);
            cairo_clip(cr);
            drawFrame(cr, r, f, static_cast<double>(f) * r.height);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        std::string path = std::string(argv[1]) + "/" + std::to_string(r.id) + ".png";
        // A failed write is counted and the loop goes on, so one bad path does not stop the rest.
        // A surface cairo could not create ends here too, since drawing on it does nothing and
        // writing it returns its error.
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::cerr << "make_artwork: cannot write " << path << "\n";
            ++failures;
        }
        cairo_surface_destroy(surface);
    }
    return failures == 0 ? 0 : 1;
}
