/*
 * Turns JSON text into a tree of UiElement objects, or into an error text that says which element
 * is wrong. Parse first builds the JSON value under a nesting limit, then hands it to Reader,
 * which walks it recursively, checks each member's type and copies it onto a new element. The
 * first problem throws, and Parse catches it, fills in error and returns no document. Members that
 * are absent leave the element's defaults alone, so the order of reading matters where one member
 * sets a default for another.
 */
#include "engine/UiDocument.h"

#include <array>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Counts JSON nesting, not elements: a child element is an object inside a children array, so it
// takes two levels. The limit also bounds the recursion of Reader::Element.
constexpr int kMaxDepth = 64;

class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The accepted member names, checked before anything but the name is read. A new member needs an
// entry here as well as its reading code, otherwise documents that use it are refused.
constexpr std::array kMembers = {
    "name",    "kind",         "anchor",      "anchorMin", "anchorMax",    "pivot",    "position",  "size",
    "picture", "border",       "scaleMode",   "color",     "fill",         "alpha",    "scale",     "rotation",
    "visible", "interactable", "fillAmount",  "text",      "font",         "fontSize", "textColor", "align",
    "wrap",    "shrink",       "minFontSize", "outline",   "outlineColor", "padding",  "rowHeight", "children",
};

// Builds the elements of one document. When a check throws, the unique_ptr that holds the partly
// built tree frees it on the way out.
class Reader {
public:
    Reader(const Assets& assets, std::string documentName) : assets(assets), documentName(std::move(documentName)) {}

    // Reads one element and, by recursion, its children. path is that of the parent, and a
    // nameless element is shown as a question mark: an unnamed child of "page" in the document
    // "shop" is reported as shop/page/?.
    std::unique_ptr<UiElement> Element(const json& data, const std::string& path) {
        if (!data.is_object()) Fail(path, "is not an object");
        std::string name = data.contains("name") ? String(data.at("name"), path, "name") : std::string();
        std::string here = path + "/" + (name.empty() ? std::string("?") : name);
        for (const auto& [key, value] : data.items()) {
            if (std::find(kMembers.begin(), kMembers.end(), key) == kMembers.end()) {
                Fail(here, "has an unknown member \"" + key + "\"");
            }
        }
        // The kind is needed first because the constructor picks the default text style by it and
        // creates the list view that rowHeight is stored in. The members read below then override
        // those defaults.
        auto element = std::make_unique<UiElement>(Kind(data, here), name);
        UiElement& e = *element;

        // Read before anchorMin and anchorMax, so that each of them can override its half: anchor
        // [0, 0] with anchorMax [1, 0] stretches the element along the bottom edge of its parent.
        if (data.contains("anchor")) e.anchorMin = e.anchorMax = Vector(data.at("anchor"), here, "anchor");
        if (data.contains("anchorMin")) e.anchorMin = Vector(data.at("anchorMin"), here, "anchorMin");
        if (data.contains("anchorMax")) e.anchorMax = Vector(data.at("anchorMax"), here, "anchorMax");
        if (data.contains("pivot")) e.pivot = Vector(data.at("pivot"), here, "pivot");
        if (data.contains("position")) e.anchoredPosition = Vector(data.at("position"), here, "position");
        if (data.contains("size")) e.sizeDelta = Vector(data.at("size"), here, "size");
        if (data.contains("picture")) {
            std::string pictureName = String(data.at("picture"), here, "picture");
            e.picture = assets.FindPicture(pictureName);
            if (e.picture == nullptr)
                Fail(here, "names the picture \"" + pictureName + "\", which is not in the assets");
        }
        if (data.contains("border")) e.border = Margins(data.at("border"), here, "border");
        if (data.contains("scaleMode")) e.scaleMode = Scale(data.at("scaleMode"), here);
        if (data.contains("color")) e.color = Colour(data.at("color"), here, "color");
        if (data.contains("fill")) e.fill = Colour(data.at("fill"), here, "fill");
        if (data.contains("alpha")) e.alpha = Number(data.at("alpha"), here, "alpha");
        if (data.contains("scale")) e.scale = Number(data.at("scale"), here, "scale");
        if (data.contains("rotation")) e.rotationDegrees = Number(data.at("rotation"), here, "rotation");
        if (data.contains("visible")) e.visible = Flag(data.at("visible"), here, "visible");
        if (data.contains("interactable")) e.interactable = Flag(data.at("interactable"), here, "interactable");
        if (data.contains("fillAmount")) e.fillAmount = Number(data.at("fillAmount"), here, "fillAmount");
        if (data.contains("padding")) e.padding = Margins(data.at("padding"), here, "padding");
        ReadText(data, here, e);
        if (data.contains("rowHeight")) {
            // Checked before List() is called, because List() throws on other kinds with a message
            // that lacks the path within the document.
            if (e.Kind() != UiKind::List) Fail(here, "has a rowHeight but is not a list");
            e.List().rowHeight = Number(data.at("rowHeight"), here, "rowHeight");
            // UiListView::Realise makes no rows for a height of 0 or less, so such a list would
            // stay empty without any error.
            if (e.List().rowHeight <= 0) Fail(here, "has a rowHeight that is not above 0");
        }
        if (data.contains("children")) {
            const json& children = data.at("children");
            if (!children.is_array()) Fail(here, "has children that are not an array");
            for (const json& child : children) e.Add(Element(child, here));
        }
        return element;
    }

private:
    // Being noreturn, it lets functions that end in a call to it, such as Kind and Scale, do
    // without a return value there.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw DocumentError("UI document \"" + documentName + "\": element " + path + " " + what);
    }

    // Compares against UiKindName, so documents use the same words that the lookup errors print. A
    // new kind has to be added to the loop's list as well.
    UiKind Kind(const json& data, const std::string& path) const {
        if (!data.contains("kind")) return UiKind::Panel;
        std::string kind = String(data.at("kind"), path, "kind");
        for (UiKind k : {UiKind::Panel, UiKind::Label, UiKind::Button, UiKind::List}) {
            if (kind == UiKindName(k)) return k;
        }
        Fail(path, "has the unknown kind \"" + kind + "\"");
    }

    std::string String(const json& value, const std::string& path, const char* member) const {
        if (!value.is_string()) Fail(path, std::string("has a ") + member + " that is not a text");
        return value.get<std::string>();
    }

    float Number(const json& value, const std::string& path, const char* member) const {
        if (!value.is_number()) Fail(path, std::string("has a ") + member + " that is not a number");
        return value.get<float>();
    }

    bool Flag(const json& value, const std::string& path, const char* member) const {
        if (!value.is_boolean()) Fail(path, std::string("has a ") + member + " that is not true or false");
        return value.get<bool>();
    }

    // Both bounds are inclusive. Because the length is checked here, callers can index the result
    // directly up to low, and need to look at its size only for the optional rest, as Colour does
    // for alpha.
    std::vector<float> Numbers(const json& value, const std::string& path, const char* member, size_t low,
                               size_t high) const {
        if (!value.is_array() || value.size() < low || value.size() > high) {
            Fail(path, std::string("has a ") + member + " that is not " + std::to_string(low) +
                           (low == high ? "" : " to " + std::to_string(high)) + " numbers");
        }
        std::vector<float> numbers;
        for (const json& n : value) numbers.push_back(Number(n, path, member));
        return numbers;
    }

    Vec2 Vector(const json& value, const std::string& path, const char* member) const {
        auto n = Numbers(value, path, member, 2, 2);
        return {n[0], n[1]};
    }

    // A single number sets all four sides; otherwise exactly four are required and are handed to
    // Insets in the document's order.
    Insets Margins(const json& value, const std::string& path, const char* member) const {
        if (value.is_number()) return Insets::All(value.get<float>());
        auto n = Numbers(value, path, member, 4, 4);
        return {n[0], n[1], n[2], n[3]};
    }

    // Three numbers leave alpha at 1, so [1, 0, 0] is an opaque red.
    Color Colour(const json& value, const std::string& path, const char* member) const {
        auto n = Numbers(value, path, member, 3, 4);
        return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
    }

    ScaleMode Scale(const json& value, const std::string& path) const {
        std::string mode = String(value, path, "scaleMode");
        if (mode == "stretch") return ScaleMode::StretchToFill;
        if (mode == "fit") return ScaleMode::ScaleToFit;
        if (mode == "crop") return ScaleMode::ScaleAndCrop;
        Fail(path, "has the unknown scaleMode \"" + mode + "\" (stretch, fit or crop)");
    }

    void ReadText(const json& data, const std::string& path, UiElement& e) const {
        TextStyle& style = e.textStyle;
        if (data.contains("text")) e.text = String(data.at("text"), path, "text");
        if (data.contains("font")) {
            std::string face = String(data.at("font"), path, "font");
            if (face == "display") {
                style.face = FontFace::Display;
            } else if (face == "body") {
                style.face = FontFace::Body;
            } else {
                Fail(path, "has the unknown font \"" + face + "\" (display or body)");
            }
        }
        if (data.contains("fontSize")) style.pixelSize = Number(data.at("fontSize"), path, "fontSize");
        if (data.contains("minFontSize")) style.minPixelSize = Number(data.at("minFontSize"), path, "minFontSize");
        if (data.contains("textColor")) style.color = Colour(data.at("textColor"), path, "textColor");
        if (data.contains("wrap")) style.wrap = Flag(data.at("wrap"), path, "wrap");
        if (data.contains("shrink")) style.shrinkToFit = Flag(data.at("shrink"), path, "shrink");
        // The display face is outlined unless the document says otherwise.
        TextStyle display = TextStyle::Display(style.pixelSize);
        // Display is computed from the pixel size in effect, so fontSize has to be read before
        // this point. The test is on the resulting face, not on the member, so an element whose
        // default face is Display gets this outline too. Naming the body font clears the outline;
        // with no font member, a body style keeps what its kind gave it.
        if (style.face == FontFace::Display) {
            style.outlinePixels = display.outlinePixels;
            style.outlineColor = display.outlineColor;
        } else if (data.contains("font")) {
            style.outlinePixels = 0;
        }
        // Read after the defaults above, which would otherwise overwrite the document's own
        // outline.
        if (data.contains("outline")) style.outlinePixels = Number(data.at("outline"), path, "outline");
        if (data.contains("outlineColor")) style.outlineColor = Colour(data.at("outlineColor"), path, "outlineColor");
        if (data.contains("align")) Align(String(data.at("align"), path, "align"), path, style);
    }

    // Splits at the first dash, so "top-left" gives top and left. Without a dash the word is the
    // vertical part and the text is centred across: "bottom" means bottom-center. A lone "center"
    // means middle-center, while a lone "left" is refused because it is no vertical position.
    void Align(const std::string& align, const std::string& path, TextStyle& style) const {
        std::string vertical = align;
        std::string horizontal = "center";
        if (size_t dash = align.find('-'); dash != std::string::npos) {
            vertical = align.substr(0, dash);
            horizontal = align.substr(dash + 1);
        } else if (align == "center") {
            vertical = "middle";
        }
        bool ok = true;
        if (vertical == "top") {
            style.vertical = VerticalAlign::Top;
        } else if (vertical == "middle") {
            style.vertical = VerticalAlign::Middle;
        } else if (vertical == "bottom") {
            style.vertical = VerticalAlign::Bottom;
        } else {
            ok = false;
        }
        if (horizontal == "left") {
            style.horizontal = HorizontalAlign::Left;
        } else if (horizontal == "center") {
            style.horizontal = HorizontalAlign::Center;
        } else if (horizontal == "right") {
            style.horizontal = HorizontalAlign::Right;
        } else {
            ok = false;
        }
        if (!ok) Fail(path, "has the unknown align \"" + align + "\" (such as top-left or middle-center)");
    }

    const Assets& assets;
    std::string documentName;
};

}  // namespace

std::optional<UiDocument> UiDocument::Parse(std::string_view text, std::string_view documentName, const Assets& assets,
                                            std::string& error) {
    bool tooDeep = false;
    // Returning false drops the value but does not fail the parse, which can still end well with
    // that part left out. tooDeep records the cut, so the document is refused instead of being
    // read in part.
    json::parser_callback_t limitDepth = [&](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return depth <= kMaxDepth;
    };
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    json data = json::parse(text, limitDepth, false);
    std::string name(documentName);
    if (data.is_discarded()) {
        error = "UI document \"" + name + "\" is not valid JSON";
        return std::nullopt;
    }
    if (tooDeep) {
        error = "UI document \"" + name + "\" nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    // Catching std::exception turns errors thrown by the JSON library into error text too, not
    // only those from Fail.
    try {
        Reader reader(assets, name);
        return UiDocument(reader.Element(data, name));
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<UiDocument> UiDocument::Load(IResources& resources, std::string_view path, const Assets& assets,
                                           std::string& error) {
    std::optional<std::string> text = resources.ReadText(path);
    if (!text) {
        error = "UI document \"" + std::string(path) + "\" is missing from the resources";
        return std::nullopt;
    }
    return Parse(*text, path, assets, error);
}

}  // namespace engine
