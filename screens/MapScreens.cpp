/*
 * Draws and runs the two screens between the main menu and a level, and builds their scenes. What
 * passes between them travels through LevelFactory: Chapters stores the chosen chapter there, and
 * the level map reads it for its offset, title and backdrop and stores the chosen level before the
 * game scene loads. Both screens redraw from their fields in OnGui, while tweens and routines
 * change those fields over time. The first accepted way out sets isLevelLoading, which turns down
 * later ones during the half-second wait before the scene changes.
 */
#include "screens/MapScreens.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "levels/LevelFactory.h"
#include "screens/Paint.h"
#include "screens/Scenery.h"
#include "screens/Sounds.h"

namespace Menu {

using engine::Color;
using engine::Rect;
using levels::LevelFactory;

namespace {

// The three tables run in step, with chapter 1 at index 0. A further chapter needs an entry in
// each, and a higher limit in ClampChapter and Chapters::kChapterCount.
constexpr std::array<std::string_view, 3> kChapterNames{"Sunny Orchard", "Moonlit Hollow", "Coral Bay"};
constexpr std::array<std::string_view, 3> kChapterCards{"map/chapter-orchard", "map/chapter-hollow", "map/chapter-bay"};
constexpr std::array<std::string_view, 3> kBackdrops{"backgrounds/orchard", "backgrounds/hollow", "backgrounds/bay"};
constexpr Color kLocked{0.45f, 0.45f, 0.50f, 1};
constexpr float kPageSlidePixels = 1000;

// Makes a stored chapter number fit for the tables: 0 gives 1 and 7 gives 3, so an index of
// chapter - 1 stays within their three entries.
int ClampChapter(int chapter) {
    return std::clamp(chapter, 1, 3);
}

/// Screen music at the stored music volume, started with its scene.
void AddMusic(engine::Object& object, std::string_view clip) {
    auto& source = object.Add<engine::AudioSource>();
    source.SetClip(clip);
    source.loop = true;
    // The setting counts to 100 and the source to 1, so 70 becomes 0.7. It is read once, when the
    // scene is built.
    source.SetVolume(static_cast<float>(LevelFactory::Get().MusicVolume) / 100);
    source.Play();
}

/// Logical pixels at the top that a notch or a status bar covers; the header starts below them.
float SafeTop() {
    return engine::Engine::Current().GetPlatform().facts.safeArea.y;
}

constexpr float kHeaderRadius = 60;
// The cards' wooden frame, opaque but at its corners of this radius, and its shadow below it in the picture.
constexpr float kCardFrameRadius = 40;
constexpr float kCardShadowPixels = 16;
// How far inside an opaque shape's edge its pixels are wholly opaque, filtering and the outline's softening
// included.
constexpr float kOpaqueInset = 8;

/// The header's dark wooden outline, opaque but at its corners.
Rect HeaderWood() {
    // Starts 60 pixels above the screen, so the upper corners, of that same radius, lie out of
    // sight; the lower edge falls at 260 plus the covered top. Both DrawHeader and the cloud
    // clipping take the shape from here, which keeps what is drawn and what is cut away the same.
    return {-40, -60, engine::kLogicalWidth + 80.0f, 320 + SafeTop()};
}

/// The wooden header band across the top with its title, its wood reaching up under the covered top.
void DrawHeader(engine::Gui& gui, std::string_view title) {
    const float top = SafeTop();
    RoundedRect(gui, HeaderWood(), kHeaderRadius, kWoodOutline);
    // Twelve pixels shorter than the outline under it, which leaves a dark rim along the lower
    // edge.
    RoundedRect(gui, {-40, -60, engine::kLogicalWidth + 80.0f, 308 + top}, 56, {0.76f, 0.50f, 0.25f, 1});
    Title(gui, {210, 70 + top, 660, 130}, title, 88);
}

void DrawStars(engine::Gui& gui, Rect row, int stars) {
    const float size = row.height;
    // The width that three square stars leave over is split into the two gaps between them. The
    // map's row of 160 by 52 leaves 4 pixels, so its stars start at 0, 54 and 108.
    const float gap = (row.width - 3 * size) / 2;
    for (int i = 0; i < 3; ++i) {
        const Rect star{row.x + static_cast<float>(i) * (size + gap), row.y, size, size};
        Picture(gui, star, i < stars ? "ui/star-full" : "ui/star-empty", engine::ScaleMode::ScaleToFit);
    }
}

}  // namespace

// ---- Chapter select ----

void Chapters::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(10);
    // Drifting slowly, a cloud crosses a window pixel only every few frames; those in between draw nothing.
    cloud.onWholePixels = true;
}

void Chapters::OnStart() {
    const LevelFactory& progress = LevelFactory::Get();
    const int reached = progress.getLastUnlockedChapter();
    // Chapter 1 is open whatever the progress says; a reached chapter of 2 gives open, open,
    // locked.
    chapterOpen = {true, reached >= 2, reached >= 3};
    for (int c = 1; c <= kChapterCount; ++c) {
        // A level is worth three stars, so a chapter of 40 levels with 57 stars won reads
        // "57/120". The texts are made once here and not on every GUI pass.
        starsText[static_cast<std::size_t>(c - 1)] =
            std::to_string(progress.getStarCount(c)) + "/" + std::to_string(LevelFactory::getChapterLevelCount(c) * 3);
    }
    PlayBoardDrop();
    engine::TweenOptions drop;
    drop.seconds = 1;
    drop.ease = engine::Ease::OutCubic;
    engine::Engine::Current().Tweens().Value(
        engine::Ref<engine::Object>(GetObject()), [this] { return boardsY; }, [this](float y) { boardsY = y; }, 0.0f,
        drop);
}

void Chapters::Update() {
    const float step = engine::Engine::Current().Time().SmoothedFrameSeconds() * 100;
    for (std::size_t i = 0; i < cloudX.size(); ++i) {
        // A scale of 0.2 moves a cloud 20 pixels a second, whatever the frame rate. Clouds are
        // drawn 300 wide about 540 + x, so one sent back to -700 spans -310 to -10 and enters from
        // wholly outside the left edge.
        cloudX[i] += kCloudScales[i] * step;
        if (cloudX[i] > 700) cloudX[i] = -700;
    }
    if (EscapeIsBack() && BackPressed()) OnExitToMenuClicked();
}

void Chapters::OnChapterClicked(int chapter) {
    // The range is tested before ChapterOpen, which indexes its array without a check of its own.
    if (isLevelLoading || chapter < 1 || chapter > kChapterCount || !ChapterOpen(chapter)) return;
    isLevelLoading = true;
    PlayClick();
    // Stored before the scene is asked for, since BuildLevelMapScene and LevelMapGui::OnCreate
    // read it while the map is being set up.
    LevelFactory::Get().CurrentChapter = chapter;
    Leave("LevelMap");
}

void Chapters::OnExitToMenuClicked() {
    if (isLevelLoading) return;
    isLevelLoading = true;
    PlayClick();
    Leave("LevelMenu");
}

// Takes the name by value: the routine outlives the call that started it, and a reference to the
// caller's temporary string would dangle after the wait.
engine::Routine Chapters::Leave(std::string scene) {
    co_await engine::Seconds(0.5);
    engine::Engine::Current().LoadScene(scene);
}

void Chapters::OnGui(engine::Gui& gui) {
    constexpr float kCloudsTop = 250;
    // The clouds pass behind the header's wood and the cards' wooden frames, all opaque but at their rounded
    // corners: drawn only where they can show, a cloud behind a card does not draw the card again each frame.
    std::vector<Rect> covers;
    if (clipCloudsToWhatShows) {
        for (const Rect& r : RoundedCore(HeaderWood(), kHeaderRadius, kOpaqueInset)) covers.push_back(r);
        for (const Rect& card : kCards) {
            // The clouds are drawn outside the cards' group, so the drop offset has to be added
            // here by hand. The strip of shadow is taken off the bottom because clouds may show
            // through it.
            const Rect frame = Inset(Moved(card, 0, boardsY), 0, 0, 0, kCardShadowPixels);
            for (const Rect& r : RoundedCore(frame, kCardFrameRadius, kOpaqueInset)) covers.push_back(r);
        }
    }
    for (std::size_t i = 0; i < cloudX.size(); ++i) {
        cloud.Draw(gui, {540 + cloudX[i], kCloudsTop + 560 * static_cast<float>(i)}, 300, 150, {}, covers);
    }
    // Within this group the cards keep their resting coordinates, for drawing and for clicks
    // alike, and the offset moves them together.
    gui.BeginGroup({0, boardsY, engine::kLogicalWidth, engine::kLogicalHeight});
    for (int c = 1; c <= kChapterCount; ++c) {
        const auto i = static_cast<std::size_t>(c - 1);
        const Rect card = kCards[i];
        const bool open = chapterOpen[i];
        RoundedRect(gui, Moved(Inset(card, 10), 0, 16), 40, kShadow);
        const Color saved = gui.color;
        if (!open) gui.color = kLocked;
        // Locked cards ask for clicks too, which keeps the number of controls the same;
        // OnChapterClicked then turns the click down.
        const bool clicked = gui.InvisibleButton(card);
        Picture(gui, card, kChapterCards[i]);
        // The card's picture well shows the chapter's own scenery.
        const Rect well{card.x + card.width * 0.09f, card.y + card.height * 0.07f, card.width * 0.82f,
                        card.height * 0.62f};
        gui.BeginGroup(well);
        Picture(gui, {0, 0, well.width, well.height}, kBackdrops[i], engine::ScaleMode::ScaleAndCrop);
        gui.EndGroup();
        // Put back before the label, so that the name, the lock and the word under it stay bright
        // on a greyed card.
        gui.color = saved;
        // The card's label well is its bottom fifth.
        const Rect label{card.x + 30, card.y + card.height * 0.80f, card.width - 60, card.height * 0.15f};
        Title(gui, {label.x, label.y - 86, label.width, 80}, kChapterNames[i], 54);
        if (open) {
            Picture(gui, {label.x + 20, label.y + 4, label.height - 8, label.height - 8}, "ui/star-full",
                    engine::ScaleMode::ScaleToFit);
            Title(gui, Inset(label, label.height + 10, 0, 10, 0), starsText[i], 56);
        } else {
            Picture(gui, {card.x + card.width / 2 - 80, card.y + card.height * 0.3f, 160, 160}, "ui/icon-lock",
                    engine::ScaleMode::ScaleToFit);
            Title(gui, label, "Locked", 56);
        }
        if (clicked) OnChapterClicked(c);
    }
    gui.EndGroup();
    // The cards drop in from above, behind the header and its back button.
    DrawHeader(gui, "Chapters");
    if (IconButton(gui, Moved(kBack, 0, SafeTop()), "back")) OnExitToMenuClicked();
}

// ---- Level map ----

Rect LevelMapGui::SlotRect(int place) {
    constexpr float kSlot = 200;
    constexpr float kLeft = 65;
    constexpr float kGapX = 50;
    constexpr float kTop = 330;
    constexpr float kRowPitch = 245;
    // Places count from 1, and the grid from 0 in rows of four. Place 6 has index 5, so column 1
    // and row 1, and its corner is at 315, 575. Place 20 ends at y 1510, above the page buttons at
    // 1560.
    const int index = place - 1;
    return {kLeft + static_cast<float>(index % kColumns) * (kSlot + kGapX),
            kTop + static_cast<float>(index / kColumns) * kRowPitch, kSlot, kSlot};
}

void LevelMapGui::OnCreate() {
    MakeScreen();
    DrawGuiAtDepth(10);
    const LevelFactory& progress = LevelFactory::Get();
    LevelChapterOffset = progress.GetLevelChapterOffset();
    const int count = LevelFactory::getChapterLevelCount(progress.CurrentChapter);
    // Rounds up: 20 levels make (20 - 1) / 20 + 1 = 1 page and 21 make 2. The lower limit of 1
    // keeps the clamp on the next line valid.
    totalPages = std::max(1, (count - 1) / itemsPerPage + 1);
    // Opens the page that holds the player's furthest level. With an offset of 100 and level 125,
    // (125 - 100 - 1) / 20 + 1 gives page 2. Progress that lies before or beyond this chapter is
    // held to its first or last page.
    pageNumber = std::clamp((progress.getLastLockedLevel() - LevelChapterOffset - 1) / itemsPerPage + 1, 1, totalPages);
}

void LevelMapGui::OnStart() {
    // Without a control kit the map still works by its buttons; only the swipes and the kit's
    // Escape action are absent.
    if (Kelvora::ControlKit* kit = Kelvora::ControlKit::current()) kit->OnSwipe.Subscribe(*this, &LevelMapGui::OnSwipe);
    SlideIn();
    PlaySwish();
}

// The first level of a chapter is open even if the stored progress has not come that far, so a
// chapter that can be entered has something to play. Numbers past the game's last level are
// refused first.
bool LevelMapGui::SlotOpen(int place) const {
    const int n = LevelAt(place);
    return n <= LevelFactory::MaxLevels &&
           (LevelFactory::Get().getLastLockedLevel() >= n || n == LevelChapterOffset + 1);
}

void LevelMapGui::UpdateButtons() {
    previousShown = pageNumber > 1;
    nextShown = pageNumber < totalPages;
}

// Brings the page from wherever levelsX stands to rest. The slide takes 0.8 seconds and its end
// lifts isSliding; the page buttons follow at one second. The field starts as true, so the first
// slide blocks paging and level clicks as later ones do.
engine::Routine LevelMapGui::SlideIn() {
    engine::TweenOptions in;
    in.seconds = 0.8;
    in.ease = engine::Ease::InOutCubic;
    // Holds a Ref and not a bare pointer, so a map that has gone before the slide ends is left
    // alone.
    in.onComplete = [self = engine::Ref<LevelMapGui>(*this)] {
        if (LevelMapGui* map = self.Get()) map->isSliding = false;
    };
    engine::Engine::Current().Tweens().Value(
        engine::Ref<engine::Object>(GetObject()), [this] { return levelsX; }, [this](float x) { levelsX = x; }, 0.0f,
        in);
    co_await engine::Seconds(1);
    UpdateButtons();
}

void LevelMapGui::NextPage() {
    // Swipes come through here as well as clicks, so testing nextShown also stops a swipe on the
    // last page, where UpdateButtons leaves it false.
    if (!nextShown || isSliding || isLevelLoading) return;
    ChangePage(+1);
}

void LevelMapGui::PreviousPage() {
    if (!previousShown || isSliding || isLevelLoading) return;
    ChangePage(-1);
}

// Slides the old page out and the new one in from the opposite side. A step of +1 moves the page
// to -1000, then restarts it at +1000; a step of -1 mirrors this.
engine::Routine LevelMapGui::ChangePage(int step) {
    isSliding = true;
    previousShown = false;
    nextShown = false;
    PlaySwish();
    engine::TweenOptions out;
    out.seconds = 0.5;
    out.ease = engine::Ease::InCubic;
    engine::Engine::Current().Tweens().Value(
        engine::Ref<engine::Object>(GetObject()), [this] { return levelsX; }, [this](float x) { levelsX = x; },
        -static_cast<float>(step) * kPageSlidePixels, out);
    co_await engine::Seconds(0.5);
    // The number changes while the page is out of view, since LevelAt, and with it each slot,
    // follows it at once.
    pageNumber += step;
    levelsX = static_cast<float>(step) * kPageSlidePixels;
    co_await SlideIn();
    UpdateButtons();
}

void LevelMapGui::OnSwipe(Kelvora::Actions action) {
    if (isSliding || isLevelLoading) return;
    switch (action) {
        case Kelvora::Actions::Left:
            NextPage();
            break;
        case Kelvora::Actions::Right:
            PreviousPage();
            break;
        case Kelvora::Actions::Escape:
            ExitToChapters();
            break;
        default:
            break;
    }
}

// Takes the slot's place on the page, 1 to 20, and not the number painted on it; StartLevel
// converts it.
void LevelMapGui::LoadLevel(int levelNumber) {
    if (isLevelLoading || isSliding) return;
    isLevelLoading = true;
    loadingShown = true;
    levelsShown = false;
    previousShown = false;
    nextShown = false;
    PlayClick();
    StartLevel(levelNumber);
}

engine::Routine LevelMapGui::StartLevel(int levelNumber) {
    co_await engine::Seconds(0.5);
    // The same sum as LevelAt: place 3 on page 2 with an offset of 100 gives 123. The page cannot
    // turn during the wait, because paging is refused once isLevelLoading is set.
    LevelFactory::Get().CurrentLevel = levelNumber + LevelChapterOffset + (pageNumber - 1) * itemsPerPage;
    spdlog::info("Starting level {}", LevelFactory::Get().CurrentLevel);
    engine::Engine::Current().LoadScene("LevelGame");
}

// Tests only isLevelLoading, so the back button works during a slide, whereas OnSwipe drops the
// Escape action until the page rests.
void LevelMapGui::ExitToChapters() {
    if (isLevelLoading) return;
    isLevelLoading = true;
    levelsShown = false;
    previousShown = false;
    nextShown = false;
    PlayClick();
    Leave();
}

engine::Routine LevelMapGui::Leave() {
    co_await engine::Seconds(0.5);
    engine::Engine::Current().LoadScene("Chapters");
}

void LevelMapGui::OnGui(engine::Gui& gui) {
    const int chapter = ClampChapter(LevelFactory::Get().CurrentChapter);
    DrawHeader(gui, kChapterNames[static_cast<std::size_t>(chapter - 1)]);
    if (IconButton(gui, Moved(kBack, 0, SafeTop()), "back")) ExitToChapters();

    if (levelsShown) {
        const LevelFactory& progress = LevelFactory::Get();
        gui.BeginGroup({levelsX, 0, engine::kLogicalWidth, engine::kLogicalHeight});
        int clickedPlace = 0;
        for (int place = 1; place <= itemsPerPage; ++place) {
            const Rect slot = SlotRect(place);
            const int n = LevelAt(place);
            // Slots beyond the game's last level stay empty on the last page.
            if (n > LevelFactory::MaxLevels) continue;
            const bool open = SlotOpen(place);
            const int stars = open ? progress.GetLevelResult(n).stars : 0;
            RoundedRect(gui, Moved(Inset(slot, 14), 0, 14), 50, kShadow);
            if (open) {
                if (gui.InvisibleButton(slot)) clickedPlace = place;
                Picture(gui, slot, stars > 0 ? "map/level-done" : "map/level-open");
                Title(gui, Inset(slot, 30, 40, 30, 50), std::to_string(n), 80);
                DrawStars(gui, {slot.x + 20, slot.y + slot.height - 22, slot.width - 40, 52}, stars);
            } else {
                Picture(gui, slot, "map/level-locked");  // the lock stands in for the number
            }
        }
        gui.EndGroup();
        // Kept until the loop and its group are closed, because LoadLevel changes what the map
        // shows; the slots of this pass are thus all drawn from one state.
        if (clickedPlace > 0) LoadLevel(clickedPlace);
    }
    if (previousShown && IconButton(gui, kPrevious, "back")) PreviousPage();
    if (nextShown && IconButton(gui, kNext, "next")) NextPage();
    if (levelsShown) {
        Title(gui, kPageText, "Page " + std::to_string(pageNumber) + " of " + std::to_string(totalPages), 60);
    }
    if (loadingShown) Title(gui, {140, 860, 800, 200}, "Loading...", 110);
}

// ---- Scenes ----

void BuildChaptersScene(engine::World& world) {
    AddCamera(world, {0.55f, 0.80f, 0.95f, 1});
    AddBackdrop(world, "backgrounds/orchard");
    engine::Object& screen = world.Create("Chapters");
    AddMusic(screen, "music/map");
    screen.Add<Chapters>();
}

void BuildLevelMapScene(engine::World& world) {
    // Read here for the backdrop, so the current chapter must be stored before this scene is
    // built.
    const int chapter = ClampChapter(LevelFactory::Get().CurrentChapter);
    AddCamera(world, {0.20f, 0.30f, 0.20f, 1});
    AddBackdrop(world, kBackdrops[static_cast<std::size_t>(chapter - 1)]);
    // The kit is made before the map, so the map finds it when it starts.
    world.Create("ControlKit").Add<Kelvora::ControlKit>();
    engine::Object& screen = world.Create("LevelMap");
    AddMusic(screen, "music/map");
    screen.Add<LevelMapGui>();
}

}  // namespace Menu
