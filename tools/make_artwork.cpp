// Draws every bitmap resource of the artwork table into a folder, one PNG per
// resource named by its id, frames stacked down the image:
//   make_artwork <folder>
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "resources/mcdu_key_areas.h"
#include "resources/artwork_table.h"

namespace {

// One key: a dark cap with its label centred, shrunk to fit.
void drawKey(cairo_t* cr, const mcdu_keys::Box& b, const char* label, double top) {
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.19);
    cairo_rectangle(cr, b.x + 1, top + b.y + 1, b.width - 2, b.height - 2);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double size = std::fmin(13.0, b.height * 0.5);
    cairo_text_extents_t ext;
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
            const Box b = cellBox(p, columns, rows, cell);
            drawKey(cr, {b.x + 2, b.y + 2, b.width - 4, b.height - 4}, label(cell), top);
        }
    };
    pad(kLetterPad, kLetterColumns, kLetterRows, letterCellLabel);
    pad(kDigitPad, kDigitColumns, kDigitRows, digitCellLabel);
}

void drawFrame(cairo_t* cr, const artwork::Resource& r, int frame, double top) {
    const double w = r.width, h = r.height;
    bool night = frame >= r.frames / 2 && r.frames > 1 && r.style == artwork::Style::Lamp;
    switch (r.style) {
        case artwork::Style::Blank:
            break;
        case artwork::Style::PanelFace: {
            cairo_set_source_rgb(cr, 0.42, 0.45, 0.48);
            cairo_rectangle(cr, 0, top, w, h);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.25, 0.27, 0.29);
            for (double sx : {6.0, w - 6.0}) {
                for (double sy : {6.0, h - 6.0}) {
                    cairo_arc(cr, sx, top + sy, 2.5, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
            }
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, std::fmin(12.0, h / 4));
            cairo_move_to(cr, 10, top + 16);
            cairo_show_text(cr, r.name);
            break;
        }
        case artwork::Style::Knob: {
            double cx = w / 2, cy = top + h / 2, radius = std::fmin(w, h) / 2 - 1;
            cairo_set_source_rgb(cr, 0.15, 0.15, 0.16);
            cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
            cairo_fill(cr);
            double angle = -M_PI / 2 + frame * (2 * M_PI / std::fmax(1, r.frames));
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
            cairo_stroke(cr);
            break;
        }
        case artwork::Style::Lamp: {
            bool lit = frame % 2 == 1;
            cairo_set_source_rgb(cr, night ? 0.1 : 0.2, night ? 0.1 : 0.2, night ? 0.12 : 0.22);
            cairo_rectangle(cr, 1, top + 1, w - 2, h - 2);
            cairo_fill(cr);
            if (lit) {
                cairo_set_source_rgb(cr, 0.2, 0.95, 0.3);
                cairo_rectangle(cr, 4, top + h / 2 - 2, w - 8, 4);
                cairo_fill(cr);
            }
            break;
        }
        case artwork::Style::Needle:
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, w / 2 - 1, top + 2, 2, h - 4);
            cairo_fill(cr);
            break;
        case artwork::Style::NightOverlay:
            if (frame == 0) break;   // by day the day background shows through
            cairo_set_source_rgba(cr, 0.05, 0.07, 0.12, 0.72);
            cairo_rectangle(cr, 0, top, w, h);
            cairo_fill(cr);
            break;
        case artwork::Style::McduFace:
            drawMcduFace(cr, w, h, top);
            break;
        case artwork::Style::Label:
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, h * 0.7);
            cairo_move_to(cr, 1, top + h * 0.8);
            cairo_show_text(cr, r.name);
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_artwork <folder>\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    int failures = 0;
    for (const artwork::Resource& r : artwork::resources()) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height * r.frames);
        cairo_t* cr = cairo_create(surface);
        for (int f = 0; f < r.frames; ++f) drawFrame(cr, r, f, static_cast<double>(f) * r.height);
        cairo_destroy(cr);
        std::string path = std::string(argv[1]) + "/" + std::to_string(r.id) + ".png";
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::cerr << "make_artwork: cannot write " << path << "\n";
            ++failures;
        }
        cairo_surface_destroy(surface);
    }
    return failures == 0 ? 0 : 1;
}
