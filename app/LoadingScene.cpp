#include "app/LoadingScene.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Audio.h"
#include "engine/Sprite.h"

namespace app {

using engine::Color;
using engine::Rect;
using engine::Vec3;

namespace {

constexpr std::string_view kPrivacyPageUrl = "https://tumblegrove.example/privacy";
constexpr std::string_view kPanelPicture = "ui/panel";
constexpr std::string_view kButtonPicture = "ui/button";

// The panel's palette: warm wood round cream, dark warm ink.
constexpr Color kShadow{0.10f, 0.05f, 0.02f, 0.40f};
constexpr Color kWoodOutline{0.33f, 0.18f, 0.07f, 1};
constexpr Color kWoodRim{0.88f, 0.63f, 0.36f, 1};
constexpr Color kWood{0.76f, 0.50f, 0.25f, 1};
constexpr Color kWoodGrain{0.68f, 0.43f, 0.20f, 1};
constexpr Color kCardEdge{0.47f, 0.28f, 0.12f, 1};
constexpr Color kCreamShade{0.93f, 0.84f, 0.67f, 1};
constexpr Color kCream{1.00f, 0.96f, 0.86f, 1};
constexpr Color kInk{0.36f, 0.22f, 0.12f, 1};
constexpr Color kLink{0.66f, 0.32f, 0.10f, 1};
// The accept button: a fat glossy green.
constexpr Color kGreenOutline{0.12f, 0.34f, 0.07f, 1};
constexpr Color kGreenLip{0.25f, 0.54f, 0.11f, 1};
constexpr Color kGreen{0.42f, 0.77f, 0.20f, 1};
constexpr Color kGloss{1, 1, 1, 0.30f};
// The wall behind: planks lit from the left.
constexpr Color kPlanks[] = {{0.47f, 0.29f, 0.15f, 1}, {0.43f, 0.26f, 0.13f, 1}, {0.50f, 0.31f, 0.16f, 1}};
constexpr Color kSeam{0.24f, 0.13f, 0.06f, 1};
constexpr Color kPlankRim{0.57f, 0.37f, 0.20f, 1};
constexpr Color kShelf{0.66f, 0.43f, 0.22f, 1};
constexpr Color kShelfShadow{0, 0, 0, 0.28f};

// Rounded corners are drawn as stacked strips this many pixels high: finer than the window shows them.
constexpr float kStripPixels = 1.5f;

/// A filled rectangle with rounded corners on the GUI, in `color`.
void RoundedRect(engine::Gui& gui, Rect rect, float radius, Color color) {
    radius = std::min({radius, rect.width / 2, rect.height / 2});
    gui.color = color;
    const Rect whole{0, 0, 1, 1};
    const int strips = std::max(1, static_cast<int>(std::ceil(radius / kStripPixels)));
    const float stripHeight = radius / static_cast<float>(strips);
    for (int i = 0; i < strips; ++i) {
        const float fromEdge = radius - (static_cast<float>(i) + 0.5f) * stripHeight;
        const float inset = radius - std::sqrt(std::max(0.0f, radius * radius - fromEdge * fromEdge));
        const float width = rect.width - 2 * inset;
        const float offset = static_cast<float>(i) * stripHeight;
        gui.DrawTextureWithTexCoords({rect.x + inset, rect.y + offset, width, stripHeight}, engine::kWhiteTexture,
                                     whole);
        gui.DrawTextureWithTexCoords({rect.x + inset, rect.y + rect.height - offset - stripHeight, width, stripHeight},
                                     engine::kWhiteTexture, whole);
    }
    gui.DrawTextureWithTexCoords({rect.x, rect.y + radius, rect.width, rect.height - 2 * radius}, engine::kWhiteTexture,
                                 whole);
    gui.color = Color::White();
}

Rect Inset(Rect r, float left, float top, float right, float bottom) {
    return {r.x + left, r.y + top, r.width - left - right, r.height - top - bottom};
}

Rect Inset(Rect r, float all) {
    return Inset(r, all, all, all, all);
}

Rect Moved(Rect r, float dx, float dy) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}

/// The border of a nine-sliced picture: a third of its shorter side keeps the corners whole.
engine::Insets BorderOf(const engine::Picture& picture) {
    return engine::Insets::All(std::min(picture.sizePixels.x, picture.sizePixels.y) / 3);
}

/// The drawn wooden frame and its cream card, for when there is no panel picture.
void DrawWoodenPanel(engine::Gui& gui, Rect frame, float headerPixels) {
    RoundedRect(gui, Moved(frame, 0, 18), 60, kShadow);
    RoundedRect(gui, frame, 60, kWoodOutline);
    const Rect wood = Inset(frame, 9);
    RoundedRect(gui, wood, 52, kWoodRim);  // shows as a rim of light along the top and left
    RoundedRect(gui, Inset(wood, 6, 6, 0, 0), 48, kWood);
    // A few grain streaks across the header, where the wood is widest.
    for (int i = 0; i < 3; ++i) {
        const float y = wood.y + 34 + static_cast<float>(i) * 38;
        const float indent = 70 + static_cast<float>(i % 2) * 90;
        RoundedRect(gui, {wood.x + indent, y, wood.width - 2 * indent, 7}, 3.5f, kWoodGrain);
    }
    const Rect card = Inset(frame, 36, headerPixels, 36, 36);
    RoundedRect(gui, Inset(card, -7), 34, kCardEdge);
    RoundedRect(gui, card, 28, kCreamShade);
    RoundedRect(gui, Inset(card, 0, 0, 0, 8), 28, kCream);  // the shade stays as a lip along the bottom
}

/// A world sprite of a baked picture or, with no picture, a plain tinted quad.
engine::Object& AddSprite(engine::World& world, std::string_view name, Vec3 position, engine::Vec2 size,
                          std::string_view picture, Color tint = Color::White()) {
    engine::Object& object = world.Create(std::string(name));
    object.SetPosition(position);
    auto& sprite = object.Add<engine::SpriteRenderer>();
    sprite.material.picture = picture;
    sprite.material.color = tint;
    sprite.size = size;
    return object;
}

/// Rocks a piece gently about where it was put, each on its own beat.
class Sway : public engine::Component {
public:
    float phaseSeconds = 0;

protected:
    void OnStart() override {
        rest = GetObject().LocalPosition();
        restDegrees = GetObject().LocalRotation();
    }
    void Update() override {
        const double t = engine::Engine::Current().Time().FixedSeconds() + phaseSeconds;
        const auto wave = static_cast<float>(std::sin(t * 1.7));
        GetObject().SetLocalPosition({rest.x, rest.y + 0.06f * wave, rest.z});
        GetObject().SetLocalRotation(restDegrees + 4 * static_cast<float>(std::sin(t * 1.1)));
    }

private:
    Vec3 rest;
    float restDegrees = 0;
};

/// A row of pieces standing on a shelf across the wall, `shelfY` world units up.
void AddShelf(engine::World& world, float shelfY, const std::string_view (&pieces)[5], float firstPhase) {
    constexpr float kPieceUnits = 1.7f;
    AddSprite(world, "Shelf shadow", {0, shelfY - 0.22f, 8}, {10.8f, 0.16f}, {}, kShelfShadow);
    AddSprite(world, "Shelf", {0, shelfY - 0.07f, 7}, {10.8f, 0.28f}, {}, kShelf);
    for (int i = 0; i < 5; ++i) {
        const float x = -4.0f + 2.0f * static_cast<float>(i);
        engine::Object& piece = AddSprite(world, pieces[i], {x, shelfY + kPieceUnits / 2 - 0.05f, 5},
                                          {kPieceUnits, kPieceUnits}, pieces[i]);
        piece.SetTag("Fruit");
        piece.Add<Sway>().phaseSeconds = firstPhase + 0.9f * static_cast<float>(i);
    }
}

}  // namespace

void LoadingScreen::OnTermsAccepted() {
    spdlog::info("Terms accepted");
    if (const engine::Clip* pop = engine::Engine::Current().GetAssets().FindClip("effects/pop")) {
        engine::PlayClipAtPoint(pop->id, GetObject().Position());
    }
    if (engine::Object* panel = acceptTermsPanel.Get()) panel->SetActive(false);
}

void LoadingScreen::OpenPrivacyPage() {
    if (engine::IShell* shell = engine::Engine::Current().GetPlatform().shell) shell->OpenUrl(privacyPageUrl);
}

void TermsPanel::DrawAcceptButton(engine::Gui& gui) {
    const engine::Assets& assets = engine::Engine::Current().GetAssets();
    engine::ButtonStyle style;
    style.text = engine::TextStyle::ButtonLabel(84);
    style.text.outlineColor = kGreenOutline;
    if (const engine::Picture* picture = assets.FindPicture(kButtonPicture)) {
        style.look.picture = picture;
        style.look.border = BorderOf(*picture);
    } else {
        // The GUI's button draws the label and judges the click; its body is drawn here, pressed in with it.
        style.look.tint = Color::Clear();
        const Rect body = acceptHeld ? engine::ScaleRect(kAcceptButton, engine::kPressedScale) : kAcceptButton;
        const Color shade = acceptHeld ? engine::kPressedShade : Color::White();
        const float round = body.height / 2;
        if (!acceptHeld) RoundedRect(gui, Moved(body, 0, 12), round, kShadow);
        RoundedRect(gui, body, round, engine::Multiply(kGreenOutline, shade));
        const Rect inner = Inset(body, 8);
        RoundedRect(gui, inner, round - 8, engine::Multiply(kGreenLip, shade));
        RoundedRect(gui, Inset(inner, 0, 0, 0, 14), round - 14, engine::Multiply(kGreen, shade));
        RoundedRect(gui, Inset(inner, 34, 10, 34, inner.height * 0.52f), inner.height * 0.2f, kGloss);
    }
    if (gui.Button(kAcceptButton, "Accept", style)) {
        acceptHeld = false;
        if (LoadingScreen* s = screen.Get()) s->OnTermsAccepted();
    }
}

void TermsPanel::OnGui(engine::Gui& gui) {
    // Follows the GUI's own rule for a held button: pressed on it, still down and still over it.
    const auto& touches = engine::Engine::Current().Input().Touches();
    if (!touches.empty()) {
        const engine::Touch& touch = touches.front();
        if (touch.phase == engine::TouchPhase::Began) pressBegan = kAcceptButton.Contains(touch.position);
        if (touch.phase == engine::TouchPhase::Ended) pressBegan = false;
        acceptHeld = pressBegan && touch.phase != engine::TouchPhase::Ended && kAcceptButton.Contains(touch.position);
    }

    constexpr float kHeaderPixels = 170;
    // Takes every press on the panel, so nothing behind it is pressed through it.
    engine::PanelLook unseen;
    unseen.tint = Color::Clear();
    gui.Box(kFrame, unseen);
    if (const engine::Picture* picture = engine::Engine::Current().GetAssets().FindPicture(kPanelPicture)) {
        gui.DrawTexture(kFrame, *picture, BorderOf(*picture));
    } else {
        DrawWoodenPanel(gui, kFrame, kHeaderPixels);
    }

    engine::TextStyle title = engine::TextStyle::Display(104);
    title.horizontal = engine::HorizontalAlign::Center;
    title.vertical = engine::VerticalAlign::Middle;
    title.shrinkToFit = true;
    gui.Label({kFrame.x + 40, kFrame.y + 20, kFrame.width - 80, kHeaderPixels - 30}, "Welcome!", title);

    engine::TextStyle body = engine::TextStyle::Body(48, kInk);
    body.horizontal = engine::HorizontalAlign::Center;
    body.vertical = engine::VerticalAlign::Middle;
    body.wrap = true;
    body.shrinkToFit = true;
    gui.Label({kFrame.x + 90, kFrame.y + kHeaderPixels + 40, kFrame.width - 180, 280},
              "Before you play, please read and accept our terms of use and our privacy policy.", body);

    DrawAcceptButton(gui);
    if (!GetObject().ActiveInHierarchy()) return;  // accepted: the panel is gone

    engine::TextStyle link = engine::TextStyle::Body(48, kLink);
    link.horizontal = engine::HorizontalAlign::Center;
    link.vertical = engine::VerticalAlign::Middle;
    constexpr std::string_view kLinkText = "Privacy policy";
    engine::ButtonStyle linkStyle;
    linkStyle.look = unseen;
    linkStyle.text = link;
    // Underlined, as links are.
    const float textWidth = engine::Engine::Current().Fonts().Width(link.face, link.pixelSize, kLinkText);
    gui.color = kLink;
    gui.DrawTextureWithTexCoords({kPrivacyLink.Center().x - textWidth / 2, kPrivacyLink.Center().y + 27, textWidth, 4},
                                 engine::kWhiteTexture, {0, 0, 1, 1});
    gui.color = Color::White();
    if (gui.Button(kPrivacyLink, kLinkText, linkStyle)) {
        if (LoadingScreen* s = screen.Get()) s->OpenPrivacyPage();
    }
}

void BuildLoadingScene(engine::World& world) {
    engine::Object& cameraObject = world.Create("Main Camera");
    auto& camera = cameraObject.Add<engine::Camera>();
    camera.orthographicSize = engine::kLogicalHeight / 200.0f;  // a hundred logical pixels a unit
    camera.background = kSeam;

    // The wall: upright planks, each lit along its left edge, with dark seams between.
    constexpr int kPlankCount = 6;
    constexpr float kPlankUnits = 10.8f / kPlankCount;
    for (int i = 0; i < kPlankCount; ++i) {
        const float x = -5.4f + kPlankUnits * (static_cast<float>(i) + 0.5f);
        AddSprite(world, "Plank", {x, 0, 20}, {kPlankUnits - 0.06f, 19.2f}, {}, kPlanks[i % 3]);
        AddSprite(world, "Plank rim", {x - kPlankUnits / 2 + 0.06f, 0, 19}, {0.05f, 19.2f}, {}, kPlankRim);
    }
    constexpr std::string_view kTopRow[5] = {"pieces/red", "pieces/yellow", "pieces/green", "pieces/blue",
                                             "pieces/orange"};
    constexpr std::string_view kBottomRow[5] = {"pieces/jug-red", "pieces/juice-blue", "pieces/ruby",
                                                "pieces/juice-orange", "pieces/jug-green"};
    AddShelf(world, 6.0f, kTopRow, 0);
    AddShelf(world, -8.0f, kBottomRow, 0.45f);

    engine::Object& screenObject = world.Create("LoadingScreen");
    auto& screen = screenObject.Add<LoadingScreen>();
    screen.privacyPageUrl = kPrivacyPageUrl;
    engine::Object& panelObject = world.Create("AcceptTermsPanel", &screenObject);
    panelObject.Add<TermsPanel>().screen = screen;
    screen.acceptTermsPanel = panelObject;
}

}  // namespace app
