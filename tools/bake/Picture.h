#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/Image.h"

namespace bake {

/// How one named part of a drawing stands in one frame. Moves happen in the part's parent coordinates,
/// on top of whatever transform the drawing already gives the part.
struct PartPose {
    std::string part;  // the element's id
    double translateX = 0;
    double translateY = 0;
    double rotateDegrees = 0;
    double scaleX = 1;
    double scaleY = 1;
    double aboutX = 0;  // the pivot of rotate and scale, in the drawing's units
    double aboutY = 0;
    std::optional<double> opacity;  // multiplies the part's own opacity
    std::optional<bool> hidden;     // true hides the part, false shows one the drawing hides
};

using FramePose = std::vector<PartPose>;

/// What to make of one drawing: one picture, or a sheet of columns x rows frames.
struct PictureRecipe {
    std::string drawing;  // file name, relative to the recipe
    int cellWidth = 0;    // pixels of one frame
    int cellHeight = 0;
    int columns = 1;
    int rows = 1;
    std::vector<FramePose> frames;  // none: one unposed picture; fewer than the cells: the rest stay empty
};

/// Reads a recipe; on failure says what is wrong in `error`. Unknown keys are errors, so a typo never bakes quietly.
bool ParseRecipe(std::string_view json, PictureRecipe& recipe, std::string& error);

/// The SVG transform that puts a pose in front of a part's own transform.
std::string PoseTransform(const PartPose& pose);

/// Poses the parts of a parsed drawing. Fails, naming it, on a part that is missing or whose id is not unique.
bool ApplyPose(pugi::xml_document& drawing, const FramePose& pose, std::string& error);

/// Renders every frame of the recipe into one image of columns x rows cells, left to right from the top row.
bool RenderPicture(const PictureRecipe& recipe, std::string_view svgText, Image& sheet, std::string& error);

}  // namespace bake
