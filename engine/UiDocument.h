#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Assets.h"
#include "engine/Platform.h"
#include "engine/UiElement.h"

namespace engine {

/// A tree of named elements read from a data file: a page, a window or a list's row template.
///
/// The file is JSON, read through the same parser as the asset manifest and the other data files, so that one
/// reader and one style of error serve them all. Each element is an object:
///
///   { "name": "Close", "kind": "button",             // panel (default), label, button, list
///     "anchor": [1, 1], "pivot": [1, 1],             // or "anchorMin" and "anchorMax"; fractions, y up
///     "position": [-24, -24], "size": [160, 160],    // logical pixels, y up
///     "picture": "ui/close", "border": [40, 40, 40, 40], "scaleMode": "fit", "color": [1, 1, 1, 1],
///     "fill": [0, 0, 0, 0.6], "alpha": 1, "scale": 1, "visible": true, "interactable": true,
///     "text": "Close", "font": "display", "fontSize": 48, "textColor": [1, 1, 1, 1], "align": "middle-center",
///     "wrap": false, "shrink": true, "outline": 4, "outlineColor": [0.3, 0.15, 0.05, 1], "padding": [8, 8, 8, 8],
///     "rowHeight": 140,                              // list views
///     "children": [ ... ] }
///
/// Unknown members, pictures missing from the assets and malformed values are errors that name the element.
class UiDocument {
public:
    static std::optional<UiDocument> Parse(std::string_view json, std::string_view documentName, const Assets& assets,
                                           std::string& error);
    /// Reads `path` from the baked resources.
    static std::optional<UiDocument> Load(IResources& resources, std::string_view path, const Assets& assets,
                                          std::string& error);

    const UiElement& Root() const { return *root; }
    /// A fresh copy of the tree, to add under a canvas or to serve as a list row.
    std::unique_ptr<UiElement> Instantiate() const { return root->Clone(); }

private:
    explicit UiDocument(std::unique_ptr<UiElement> root) : root(std::move(root)) {}
    std::unique_ptr<UiElement> root;
};

}  // namespace engine
