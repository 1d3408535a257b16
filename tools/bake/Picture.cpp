/*
 * Parses a picture recipe from JSON, poses parts of an SVG drawing for each frame and renders the
 * frames into one sheet. ParseRecipe checks ranges and layout first, so RenderPicture can work
 * from frames known to fit their cells. For each frame RenderPicture copies the parsed drawing,
 * lets ApplyPose edit the parts named by id, and has librsvg draw the result through cairo into
 * the frame's cell. Failures return false with the reason in `error`.
 */
#include "tools/bake/Picture.h"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

namespace bake {
namespace {

using nlohmann::json;

constexpr int kMaxCellPixels = 2048;

// A lone number fills both halves, so 64 reads as (64, 64). On false, x and y keep their old
// values.
bool ReadPair(const json& value, double& x, double& y) {
    if (value.is_number()) {
        x = y = value.get<double>();
        return true;
    }
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        x = value[0].get<double>();
        y = value[1].get<double>();
        return true;
    }
    return false;
}

// Absent keys keep PartPose's defaults, and unknown keys are errors, so a misspelt one does not
// pass unnoticed.
bool ParsePose(const std::string& part, const json& value, PartPose& pose, std::string& error) {
    pose.part = part;
    if (!value.is_object()) {
        error = "the pose of \"" + part + "\" is not an object";
        return false;
    }
    for (const auto& [key, field] : value.items()) {
        bool ok = true;
        if (key == "translate") {
            // ReadPair alone would take 5 as (5, 5). A move or a pivot needs both coordinates
            // written out, unlike a scale, where 1.5 means both axes.
            ok = field.is_array() && ReadPair(field, pose.translateX, pose.translateY);
        } else if (key == "rotate") {
            ok = field.is_number();
            if (ok) pose.rotateDegrees = field.get<double>();
        } else if (key == "scale") {
            ok = ReadPair(field, pose.scaleX, pose.scaleY);
        } else if (key == "about") {
            ok = field.is_array() && ReadPair(field, pose.aboutX, pose.aboutY);
        } else if (key == "opacity") {
            ok = field.is_number() && field.get<double>() >= 0 && field.get<double>() <= 1;
            if (ok) pose.opacity = field.get<double>();
        } else if (key == "hidden") {
            ok = field.is_boolean();
            if (ok) pose.hidden = field.get<bool>();
        } else {
            error = "the pose of \"" + part + "\" has an unknown key \"" + key + "\"";
            return false;
        }
        if (!ok) {
            error = "the pose of \"" + part + "\" has a bad \"" + key + "\": " + field.dump();
            return false;
        }
    }
    return true;
}

bool ReadCell(const json& value, int& width, int& height) {
    double w = 0;
    double h = 0;
    if (!ReadPair(value, w, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    // Comparing with the doubles refuses fractions: 64.5 is cut to 64, which differs from 64.5.
    return w == width && h == height && width > 0 && height > 0 && width <= kMaxCellPixels && height <= kMaxCellPixels;
}

std::string Number(double value) {
    // Short and exact enough for a transform; never "1e-05", which some readers refuse.
    std::string text = fmt::format("{:.4f}", value);
    // Four decimals are always present, so trimming zeros stops at the point at the latest: 100
    // goes from "100.0000" to "100." to "100". A tiny negative such as -0.00001 becomes "-0" and
    // then "0".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

struct RsvgHandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

}  // namespace

bool ParseRecipe(std::string_view text, PictureRecipe& recipe, std::string& error) {
    // Clears values from an earlier parse. After a failure the recipe may be half filled and is
    // not to be used.
    recipe = {};
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        error = "not a JSON object";
        return false;
    }
    bool hasCell = false;
    for (const auto& [key, field] : value.items()) {
        if (key == "drawing") {
            if (!field.is_string() || field.get<std::string>().empty()) {
                error = "\"drawing\" must name an SVG file";
                return false;
            }
            recipe.drawing = field.get<std::string>();
        } else if (key == "cell") {
            if (!ReadCell(field, recipe.cellWidth, recipe.cellHeight)) {
                error = "\"cell\" must be a size in pixels, N or [W, H], from 1 to " + std::to_string(kMaxCellPixels);
                return false;
            }
            hasCell = true;
        } else if (key == "columns" || key == "rows") {
            if (!field.is_number_integer() || field.get<int>() < 1 || field.get<int>() > 64) {
                error = "\"" + key + "\" must be a whole number from 1 to 64";
                return false;
            }
            (key == "columns" ? recipe.columns : recipe.rows) = field.get<int>();
        } else if (key == "frames") {
            if (!field.is_array()) {
                error = "\"frames\" must be a list of poses";
                return false;
            }
            for (const auto& frame : field) {
                if (!frame.is_object()) {
                    error = "each frame must be an object of part poses";
                    return false;
                }
                FramePose pose;
                for (const auto& [part, partPose] : frame.items()) {
                    if (!ParsePose(part, partPose, pose.emplace_back(), error)) {
                        // A frame is pushed once all its parts have parsed, so the count so far is
                        // this frame's index, from 0.
                        error = "frame " + std::to_string(recipe.frames.size()) + ": " + error;
                        return false;
                    }
                }
                recipe.frames.push_back(std::move(pose));
            }
        } else {
            error = "unknown key \"" + key + "\"";
            return false;
        }
    }
    // Checks that combine keys wait until all are read: items() walks this object in sorted key
    // order, so "frames" arrives before "rows".
    if (recipe.drawing.empty() || !hasCell) {
        error = "a recipe needs \"drawing\" and \"cell\"";
        return false;
    }
    auto cells = static_cast<size_t>(recipe.columns) * static_cast<size_t>(recipe.rows);
    // Fewer frames than cells is fine; the spare cells stay transparent.
    if (recipe.frames.size() > cells) {
        error = fmt::format("{} frames do not fit in {} x {} cells", recipe.frames.size(), recipe.columns, recipe.rows);
        return false;
    }
    // Eight columns of 256 make 2048 and pass; nine make 2304 and fail.
    if (static_cast<long>(recipe.cellWidth) * recipe.columns > kMaxCellPixels ||
        static_cast<long>(recipe.cellHeight) * recipe.rows > kMaxCellPixels) {
        error = "the sheet is larger than a page";
        return false;
    }
    return true;
}

// Builds an SVG transform list, whose steps act on a point from right to left: pivot to the
// origin, scale, rotate, then move back along with the translation. A 90 degree turn about (10,
// 20), moved by (5, 0), gives "translate(15 20) rotate(90) translate(-10 -20)". A pose that
// changes nothing gives an empty string.
std::string PoseTransform(const PartPose& pose) {
    std::string transform;
    auto add = [&transform](const std::string& step) {
        if (!transform.empty()) transform += ' ';
        transform += step;
    };
    // Without a turn or a scale the two pivot moves would cancel out, so both are omitted.
    bool pivots = pose.rotateDegrees != 0 || pose.scaleX != 1 || pose.scaleY != 1;
    double moveX = pose.translateX + (pivots ? pose.aboutX : 0);
    double moveY = pose.translateY + (pivots ? pose.aboutY : 0);
    if (moveX != 0 || moveY != 0) add("translate(" + Number(moveX) + " " + Number(moveY) + ")");
    if (pose.rotateDegrees != 0) add("rotate(" + Number(pose.rotateDegrees) + ")");
    if (pose.scaleX != 1 || pose.scaleY != 1) add("scale(" + Number(pose.scaleX) + " " + Number(pose.scaleY) + ")");
    if (pivots && (pose.aboutX != 0 || pose.aboutY != 0)) {
        add("translate(" + Number(-pose.aboutX) + " " + Number(-pose.aboutY) + ")");
    }
    return transform;
}

// Edits the drawing in place and may stop halfway on an error, so the caller passes a copy it can
// throw away.
bool ApplyPose(pugi::xml_document& drawing, const FramePose& pose, std::string& error) {
    std::unordered_map<std::string, std::vector<pugi::xml_node>> byId;
    // Enters the wanted ids first, so that the walk below collects nodes for these alone. It keeps
    // each match, which is how duplicates are noticed.
    for (const PartPose& part : pose) byId[part.part];
    std::vector<pugi::xml_node> pending{drawing.document_element()};
    while (!pending.empty()) {
        pugi::xml_node node = pending.back();
        pending.pop_back();
        auto it = byId.find(node.attribute("id").value());
        if (it != byId.end()) it->second.push_back(node);
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) pending.push_back(child);
        }
    }
    for (const PartPose& part : pose) {
        const auto& nodes = byId[part.part];
        if (nodes.size() != 1) {
            error = nodes.empty() ? "the drawing has no part \"" + part.part + "\""
                                  : "the drawing has more than one part \"" + part.part + "\"";
            return false;
        }
        pugi::xml_node node = nodes.front();
        std::string transform = PoseTransform(part);
        if (!transform.empty()) {
            pugi::xml_attribute own = node.attribute("transform");
            if (own) {
                // The pose goes in front of the part's own transform, so it acts after it, in the
                // parent's coordinates; `about` is measured there too.
                own.set_value((transform + " " + own.value()).c_str());
            } else {
                node.append_attribute("transform") = transform.c_str();
            }
        }
        if (part.opacity) {
            pugi::xml_attribute own = node.attribute("opacity");
            double base = own ? own.as_double(1) : 1;
            if (!own) own = node.append_attribute("opacity");
            // Opacities multiply: a part drawn at 0.5 and posed at 0.5 ends at 0.25.
            own.set_value(Number(base * *part.opacity).c_str());
        }
        if (part.hidden) {
            // Both attributes go first, so a `hidden` of false can show a part that the drawing
            // hides through either one.
            node.remove_attribute("display");
            node.remove_attribute("visibility");
            if (*part.hidden) node.append_attribute("display") = "none";
        }
    }
    return true;
}

bool RenderPicture(const PictureRecipe& recipe, std::string_view svgText, Image& sheet, std::string& error) {
    pugi::xml_document original;
    pugi::xml_parse_result parsed = original.load_buffer(svgText.data(), svgText.size());
    if (!parsed) {
        error = std::string("the drawing is not valid XML: ") + parsed.description();
        return false;
    }
    sheet = Image(recipe.cellWidth * recipe.columns, recipe.cellHeight * recipe.rows);
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, sheet.width);
    if (stride != sheet.width * 4) {
        error = "unexpected cairo stride";
        return false;
    }
    // cairo draws straight into `sheet.argb`, which must not be resized until the surface is
    // destroyed. Its zeroed pixels start out transparent.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(sheet.argb.data()), CAIRO_FORMAT_ARGB32, sheet.width, sheet.height, stride);
    cairo_t* cr = cairo_create(surface);
    const std::vector<FramePose> unposed(1);
    const std::vector<FramePose>& frames = recipe.frames.empty() ? unposed : recipe.frames;
    // Errors in the loop clear `ok` and leave it instead of returning, so the cairo objects are
    // released below on each path.
    bool ok = true;
    for (size_t index = 0; ok && index < frames.size(); ++index) {
        pugi::xml_document frame;
        // Each frame starts from a fresh copy; otherwise poses would add up from one frame to the
        // next.
        frame.reset(original);
        if (!ApplyPose(frame, frames[index], error)) {
            error = "frame " + std::to_string(index) + ": " + error;
            ok = false;
            break;
        }
        std::ostringstream posed;
        frame.save(posed, "", pugi::format_raw);
        std::string text = posed.str();

        GError* gError = nullptr;
        std::unique_ptr<RsvgHandle, RsvgHandleDeleter> handle(
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &gError));
        if (!handle) {
            error = std::string("librsvg refused the drawing: ") + (gError ? gError->message : "unknown error");
            if (gError) g_error_free(gError);
            ok = false;
            break;
        }
        // Cells fill row by row: with 4 columns, index 5 goes to column 1 of row 1, both counted
        // from 0.
        int column = static_cast<int>(index) % recipe.columns;
        int row = static_cast<int>(index) / recipe.columns;
        RsvgRectangle cell{static_cast<double>(column * recipe.cellWidth), static_cast<double>(row * recipe.cellHeight),
                           static_cast<double>(recipe.cellWidth), static_cast<double>(recipe.cellHeight)};
        // Each frame stays inside its own cell, whatever its parts were moved to.
        cairo_save(cr);
        cairo_rectangle(cr, cell.x, cell.y, cell.width, cell.height);
        cairo_clip(cr);
        if (!rsvg_handle_render_document(handle.get(), cr, &cell, &gError)) {
            error = std::string("librsvg could not draw frame ") + std::to_string(index) + ": " +
                    (gError ? gError->message : "unknown error");
            if (gError) g_error_free(gError);
            ok = false;
        }
        // Drops this cell's clip, even when drawing failed. Left in place it would blank the next
        // frame, since cairo intersects a new clip with the current one.
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace bake
