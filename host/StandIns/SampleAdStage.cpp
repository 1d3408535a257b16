/*
 * Draws the sample source's banner and full-screen card with the engine's GUI and runs the
 * rewarded countdown. Update advances the time a card has been shown and tells the source when the
 * reward is due; OnGui asks the source again and draws what it holds. The buttons only call
 * CloseFullScreen, leaving the card's state to the source. The two passes share shownSeconds,
 * which Update alone changes and DrawCard turns into the text and the choice of button.
 */
#include "host/StandIns/SampleAdStage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Gui.h"

namespace host {

using engine::Color;
using engine::Rect;

namespace {

// Above every screen and dialog.
constexpr int kStageDepth = -10000;

constexpr Color kScrim{0.05f, 0.04f, 0.03f, 0.82f};
constexpr Color kEdge{0.33f, 0.22f, 0.14f, 1};
constexpr Color kCard{0.99f, 0.96f, 0.89f, 1};
constexpr Color kPicture{0.80f, 0.89f, 0.93f, 1};
constexpr Color kPictureHill{0.55f, 0.76f, 0.45f, 1};
constexpr Color kPictureSun{1.00f, 0.84f, 0.40f, 1};
constexpr Color kTag{0.93f, 0.55f, 0.20f, 1};
constexpr Color kInk{0.30f, 0.20f, 0.12f, 1};
constexpr Color kButton{0.42f, 0.62f, 0.86f, 1};
constexpr Color kButtonEdge{0.15f, 0.29f, 0.48f, 1};
constexpr Color kQuiet{0.62f, 0.58f, 0.52f, 1};

// The white texture takes on gui.color. The colour is set back to white afterwards, or it would
// tint whatever is drawn next.
void Fill(engine::Gui& gui, Rect rect, Color color) {
    gui.color = color;
    gui.DrawTextureWithTexCoords(rect, engine::kWhiteTexture, {0, 0, 1, 1});
    gui.color = Color::White();
}

// Takes the margin off all four sides: 100 by 50 with a margin of 10 leaves 80 by 30.
Rect Inset(Rect r, float by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

/// A framed panel: a dark edge round a light face.
void Framed(engine::Gui& gui, Rect rect, Color face, float edge) {
    Fill(gui, rect, kEdge);
    Fill(gui, Inset(rect, edge), face);
}

engine::TextStyle Text(float size, Color color, engine::HorizontalAlign align = engine::HorizontalAlign::Center) {
    engine::TextStyle style = engine::TextStyle::Body(size, color);
    style.horizontal = align;
    style.vertical = engine::VerticalAlign::Middle;
    // Labels get fixed boxes, so long text such as a placement name is made smaller to fit.
    style.shrinkToFit = true;
    return style;
}

/// A plain picture of a sunny hill: clearly an advertisement's space, and nobody's.
void SamplePicture(engine::Gui& gui, Rect rect) {
    Fill(gui, rect, kPicture);
    // The sun, as a stack of strips.
    float radius = rect.height * 0.14f;
    // The sun's lower edge lies at 0.30 + 0.14 = 0.44 of the height and the hill's top at about
    // 0.55, so the two do not touch.
    float centreX = rect.x + rect.width * 0.76f;
    float centreY = rect.y + rect.height * 0.30f;
    const int strips = 24;
    for (int i = 0; i < strips; ++i) {
        // The middle of the strip, measured from the sun's centre. With radius 24 each strip is 2
        // high; the first has y = -23 and a half width of sqrt(576 - 529), about 6.9.
        float y = -radius + (static_cast<float>(i) + 0.5f) * 2 * radius / strips;
        float half = std::sqrt(std::max(0.0f, radius * radius - y * y));
        // The extra half unit of height makes neighbouring strips overlap, so no seams show
        // between them.
        Fill(gui, {centreX - half, centreY + y - radius / strips, 2 * half, 2 * radius / strips + 0.5f}, kPictureSun);
    }
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        float t = (static_cast<float>(i) + 0.5f) / steps;
        // Half a sine wave: about 0.26 of the picture's height at the sides and 0.45 in the
        // middle.
        float height = rect.height * (0.25f + 0.2f * std::sin(t * 3.14159f));
        Fill(gui,
             {rect.x + rect.width * static_cast<float>(i) / steps, rect.y + rect.height - height,
              rect.width / steps + 1, height},
             kPictureHill);
    }
}

bool Pressed(engine::Gui& gui, Rect rect, std::string_view label, Color face) {
    engine::ButtonStyle style;
    style.look.tint = kButtonEdge;
    style.text = engine::TextStyle::ButtonLabel(44);
    // The button goes first with an empty label, because the face painted over it would hide its
    // text. The face leaves 6 units of the button showing as an edge, and the label comes last.
    bool clicked = gui.Button(rect, "", style);
    Fill(gui, Inset(rect, 6), face);
    gui.Label(rect, label, Text(44, Color::White()));
    return clicked;
}

}  // namespace

void SampleAdStage::OnCreate() {
    DrawGuiAtDepth(kStageDepth);
}

void SampleAdStage::Update() {
    std::optional<SampleAdCard> card = source ? source->FullScreen() : std::nullopt;
    // Forgetting the placement here lets the next card start from zero even if it has the same
    // placement.
    if (!card) {
        shownPlacement.clear();
        return;
    }
    // A card is told from the one before by its placement, and a new one restarts the count.
    if (card->placement != shownPlacement) {
        shownPlacement = card->placement;
        shownSeconds = 0;
    }
    // Counts game steps, not clock time, so the countdown moves only while Update runs.
    shownSeconds += engine::GameClock::kStepSeconds;
    // Repeats on each step after the countdown for as long as the card stays, so EarnReward must
    // bear being called again.
    if (card->kind == SampleAdCard::Kind::Rewarded && shownSeconds >= card->countdownSeconds) source->EarnReward();
}

void SampleAdStage::OnGui(engine::Gui& gui) {
    if (source == nullptr) return;
    gui.depth = kStageDepth;
    // The source returns copies, so the card being drawn stays valid when a button closes it
    // midway. The banner goes first and the full-screen card covers it.
    if (auto banner = source->Banner()) DrawBanner(gui, *banner);
    if (auto card = source->FullScreen()) DrawCard(gui, *card);
}

void SampleAdStage::DrawBanner(engine::Gui& gui, const SampleAdCard& card) {
    Rect safe = engine::Engine::Current().GetPlatform().facts.safeArea;
    // At most 760 wide and centred in the safe area: with 1080 units available it starts 160 in
    // from the left.
    float width = std::min(safe.width, 760.0f);
    Rect strip{safe.x + (safe.width - width) / 2, card.top ? safe.y : safe.y + safe.height - kBannerHeight, width,
               kBannerHeight};
    Framed(gui, strip, kCard, 4);
    gui.Box(strip, {nullptr, {}, engine::ScaleMode::StretchToFill, Color::Clear()});  // a touch on it is the ad's
    SamplePicture(gui, {strip.x + 12, strip.y + 12, kBannerHeight * 1.4f, kBannerHeight - 24});
    float textX = strip.x + 24 + kBannerHeight * 1.4f;
    // The text ends 120 units before the strip's right edge, which leaves 16 free before the tag.
    gui.Label({textX, strip.y + 8, strip.width - (textX - strip.x) - 120, 56}, "Sample banner",
              Text(40, kInk, engine::HorizontalAlign::Left));
    gui.Label({textX, strip.y + 58, strip.width - (textX - strip.x) - 120, 40}, "A stand-in ad for this build",
              Text(28, kQuiet, engine::HorizontalAlign::Left));
    Rect tag{strip.x + strip.width - 104, strip.y + 12, 88, 40};
    Fill(gui, tag, kTag);
    gui.Label(tag, "AD", Text(28, Color::White()));
}

void SampleAdStage::DrawCard(engine::Gui& gui, const SampleAdCard& card) {
    const Rect screen{0, 0, engine::Gui::ScreenWidth(), engine::Gui::ScreenHeight()};
    Fill(gui, screen, kScrim);
    gui.Box(screen, {nullptr, {}, engine::ScaleMode::StretchToFill, Color::Clear()});  // the ad takes every touch

    Rect panel{120, 330, screen.width - 240, 1260};
    Framed(gui, panel, kCard, 10);
    // Centred near the panel's foot: on a screen 1080 wide the panel is 840 wide and the button
    // starts at x 330, y 1390. Skip and Close share this place.
    Rect button{panel.x + (panel.width - 420) / 2, panel.y + panel.height - 200, 420, 130};
    if (card.kind == SampleAdCard::Kind::Debugger) {
        // The networks' debugging tools: one plain panel that says what this build's ads are.
        gui.Label({panel.x + 40, panel.y + 60, panel.width - 80, 90}, card.placement, Text(60, kInk));
        gui.Label({panel.x + 60, panel.y + 200, panel.width - 120, 600},
                  "Every ad unit of this build answers from the sample ad source: its fill, price and delay are "
                  "scripted, and nothing leaves the machine.",
                  [] {
                      // Text centres its lines vertically; a paragraph needs wrapping and a start
                      // at the top of its box.
                      engine::TextStyle style = Text(40, kInk);
                      style.wrap = true;
                      style.vertical = engine::VerticalAlign::Top;
                      return style;
                  }());
        if (Pressed(gui, button, "Close", kButton)) source->CloseFullScreen();
        return;
    }
    Rect tag{panel.x + 40, panel.y + 40, 240, 60};
    Fill(gui, tag, kTag);
    gui.Label(tag, "SAMPLE AD", Text(32, Color::White()));
    bool rewarded = card.kind == SampleAdCard::Kind::Rewarded;
    gui.Label({panel.x + 40, panel.y + 120, panel.width - 80, 90}, rewarded ? "Watch to earn a reward" : "Sample ad",
              Text(60, kInk));
    SamplePicture(gui, {panel.x + 60, panel.y + 240, panel.width - 120, 560});
    gui.Label({panel.x + 40, panel.y + 830, panel.width - 80, 60}, "This build shows stand-in ads only.",
              Text(34, kQuiet));

    // Matches the test in Update: at zero or below the reward is due, and Close takes the place of
    // Skip.
    double left = card.countdownSeconds - shownSeconds;
    if (rewarded && left > 0) {
        gui.Label({panel.x + 40, panel.y + 930, panel.width - 80, 70},
                  "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s", Text(48, kInk));
        // Closes the card by the same call as Close; what differs is that the countdown has not
        // yet led Update to call EarnReward.
        if (Pressed(gui, button, "Skip", kQuiet)) source->CloseFullScreen();
        return;
    }
    if (rewarded) gui.Label({panel.x + 40, panel.y + 930, panel.width - 80, 70}, "Reward earned!", Text(48, kInk));
    if (Pressed(gui, button, "Close", kButton)) source->CloseFullScreen();
}

// The stage keeps a plain pointer, so the source must outlive it. A second call would add another
// stage with a countdown of its own.
void ShowSampleAds(engine::Engine& engine, SampleAdSource& source) {
    engine::Object& object = engine.Objects().Create("Sample Ads");
    object.KeepAcrossLoads();
    object.Add<SampleAdStage>().source = &source;
}

}  // namespace host
