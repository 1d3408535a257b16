#include "host/KitServer/Pictures.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <numbers>

namespace host::kitserver {
namespace {

struct Colour {
    double r, g, b;
    Colour Scaled(double k) const { return {r * k, g * k, b * k}; }
    Colour Toward(Colour other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
    }
};

constexpr Colour kWhite{1, 1, 1};
constexpr Colour kCream{1.0, 0.96, 0.86};
constexpr std::array<Colour, 4> kPalette{{
    {0.91, 0.30, 0.24},  // apple red
    {0.35, 0.70, 0.27},  // leaf green
    {0.25, 0.55, 0.88},  // sky blue
    {0.98, 0.62, 0.16},  // orange
}};

void SetColour(cairo_t* cr, Colour c, double alpha = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
    constexpr double kQuarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -kQuarter, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, kQuarter);
    cairo_arc(cr, x + radius, y + height - radius, radius, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

/// A card filling the picture, lit from the top left, with a thick outline in a dark shade of its hue.
void DrawCard(cairo_t* cr, double width, double height, Colour hue) {
    double outline = height * 0.04;
    RoundedRectangle(cr, outline / 2, outline / 2, width - outline, height - outline, height * 0.16);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, width * 0.4, height);
    cairo_pattern_add_color_stop_rgb(fill, 0, hue.Toward(kWhite, 0.35).r, hue.Toward(kWhite, 0.35).g,
                                     hue.Toward(kWhite, 0.35).b);
    cairo_pattern_add_color_stop_rgb(fill, 1, hue.Scaled(0.8).r, hue.Scaled(0.8).g, hue.Scaled(0.8).b);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    SetColour(cr, hue.Scaled(0.45));
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
}

/// A round glossy fruit with its contact shadow, a rim light and a gloss spot.
void DrawFruit(cairo_t* cr, double x, double y, double radius, Colour hue) {
    SetColour(cr, hue.Scaled(0.3), 0.35);
    cairo_save(cr);
    cairo_translate(cr, x, y + radius * 0.95);
    cairo_scale(cr, 1, 0.25);
    cairo_arc(cr, 0, 0, radius * 0.85, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    cairo_fill(cr);

    cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
    cairo_pattern_t* body =
        cairo_pattern_create_radial(x - radius * 0.35, y - radius * 0.35, radius * 0.1, x, y, radius);
    Colour light = hue.Toward(kWhite, 0.5);
    cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(body, 1, hue.Scaled(0.85).r, hue.Scaled(0.85).g, hue.Scaled(0.85).b);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    SetColour(cr, hue.Scaled(0.4));
    cairo_set_line_width(cr, radius * 0.1);
    cairo_stroke(cr);

    SetColour(cr, kWhite, 0.35);
    cairo_set_line_width(cr, radius * 0.06);
    cairo_arc(cr, x, y, radius * 0.86, 0.15 * std::numbers::pi, 0.6 * std::numbers::pi);
    cairo_stroke(cr);

    SetColour(cr, kWhite, 0.85);
    cairo_save(cr);
    cairo_translate(cr, x - radius * 0.38, y - radius * 0.42);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1, 0.6);
    cairo_arc(cr, 0, 0, radius * 0.22, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    cairo_fill(cr);
}

/// Text centred on (x, y), shrunk until it fits `maxWidth`, in cream with a dark outline.
void DrawLabel(cairo_t* cr, std::string_view text, double x, double y, double size, double maxWidth, Colour hue) {
    std::string utf8{text};
    cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_text_extents_t extents;
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, utf8.c_str(), &extents);
        if (extents.width <= maxWidth || size < 8) break;
        size *= 0.9;
    }
    cairo_move_to(cr, x - extents.width / 2 - extents.x_bearing, y - extents.height / 2 - extents.y_bearing);
    cairo_text_path(cr, utf8.c_str());
    SetColour(cr, hue.Scaled(0.35));
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, kCream);
    cairo_fill(cr);
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string DrawSamplePicture(const SamplePicture& picture) {
    bool icon = picture.kind == SamplePicture::Kind::Icon;
    int width = icon ? 192 : 512;
    int height = icon ? 192 : 256;
    auto place = static_cast<std::size_t>(picture.colour);
    Colour hue = kPalette[place % kPalette.size()];
    // The fruit takes the next colour of the palette, so that it stands out from its card.
    Colour fruit = kPalette[(place + 1) % kPalette.size()];
    std::string title = picture.title.empty() ? "Sample Game" : picture.title;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    DrawCard(cr, width, height, hue);
    if (icon) {
        DrawFruit(cr, width * 0.5, height * 0.42, height * 0.25, fruit);
        DrawLabel(cr, "SAMPLE", width * 0.5, height * 0.82, height * 0.15, width * 0.8, hue);
    } else {
        DrawFruit(cr, width * 0.8, height * 0.45, height * 0.26, fruit);
        DrawLabel(cr, title, width * 0.35, height * 0.4, height * 0.17, width * 0.56, hue);
        DrawLabel(cr, "Sample promotion", width * 0.35, height * 0.7, height * 0.09, width * 0.56, hue);
    }
    cairo_destroy(cr);

    std::string png;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_write_to_png_stream(surface, AppendBytes, &png) != CAIRO_STATUS_SUCCESS)
        png.clear();
    cairo_surface_destroy(surface);
    // Cairo and fontconfig keep the fonts they looked up for the life of the process, which a leak check counts
    // against whoever showed a promoted game. Nothing else in the game draws with cairo or asks fontconfig, and
    // the server draws its few pictures one at a time, so both are let go after each one.
    cairo_debug_reset_static_data();
    FcFini();
    return png;
}

}  // namespace host::kitserver
