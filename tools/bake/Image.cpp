/*
 * Moves pixels between PNG files and Image through cairo image surfaces. LoadPng copies cairo's
 * rows into a tightly packed Image, while SavePng lends the Image's own memory to cairo for the
 * write. Both report failure by returning false with a message in `error`, and both destroy the
 * surface on each path that created one.
 */
#include "tools/bake/Image.h"

#include <cairo.h>

#include <cstddef>
#include <cstring>

namespace bake {

bool LoadPng(const std::string& path, Image& image, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = path + ": " + cairo_status_to_string(cairo_surface_status(surface));
        // cairo returns an error surface rather than null, and that one must be destroyed too.
        // `image` is still untouched here.
        cairo_surface_destroy(surface);
        return false;
    }
    // A PNG without alpha loads as RGB24, whose unused top byte is not an alpha: make it opaque.
    bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    cairo_surface_flush(surface);
    image = Image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.At(0, y), data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<size_t>(image.width) * 4);
        if (opaque) {
            for (int x = 0; x < image.width; ++x) image.At(x, y) |= 0xff000000U;
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

bool SavePng(const Image& image, const std::string& path, std::string& error) {
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width);
    // Image packs its rows at 4 bytes a pixel, so cairo can read that memory directly only when
    // its stride agrees. A width cairo cannot handle gives -1 and stops here too.
    if (stride != image.width * 4) {
        error = "unexpected cairo stride";
        return false;
    }
    // cairo only reads the pixels here; the cast is the price of its C interface.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.argb.data())), CAIRO_FORMAT_ARGB32,
        image.width, image.height, stride);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace bake
