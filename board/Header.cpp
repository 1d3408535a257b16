/*
 * Runs the panel that slides over the play screen and shows the level's progress. SetLevel picks
 * which counters appear and gives them their first values, and later calls to the Set methods
 * refresh their text. Update follows the ruby count and the score by itself, and OnGui draws the
 * stored strings and flags every time it is called. All drawing is shifted by one shared offset,
 * which Slide animates between the shown and hidden places that OnCreate works out, so OnCreate
 * has to run before either slide.
 */
#include "board/Header.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

#include "board/GameManager.h"
#include "board/Level.h"
#include "board/Services.h"
#include "engine/Engine.h"
#include "engine/Gui.h"

namespace board {

// The shown position must be saved before the offset is overwritten with the hidden one, because
// SlideIn later returns to it. The header therefore starts out of sight until SlideIn is called.
void Header::OnCreate() {
    scoreText = "0";
    engine::Engine& e = engine::Engine::Current();
    _position = anchored;
    const engine::Rect safe = e.GetPlatform().facts.safeArea;
    // Height left under the safe area. It lengthens the hiding distance: with no inset the panel
    // goes up by 500, with an inset of 60 by 560, both more than its own height of 300.
    const float bottomInset = static_cast<float>(engine::kLogicalHeight) - (safe.y + safe.height);
    // Hidden above the screen's top edge, out of view.
    _hidePosition = {_position.x, _position.y - (bottomInset + 500)};
    anchored = _hidePosition;
    DrawGuiAtDepth(kGuiDepth);
}

void Header::Update() {
    const int rubies = services::RubyCount();
    // The empty text forces a first write. Without it, a player with 0 rubies would match the
    // initial _displayRuby and the label would stay blank.
    if (_displayRuby != rubies || rubyText.empty()) {
        _displayRuby = rubies;
        rubyText = std::to_string(rubies);
    }
    Level* level = Bound();
    // The shown score only climbs. A level score that is equal or lower leaves the text and the
    // bar as they are.
    if (level && _displayScore < level->getScore()) {
        const int score = level->getScore();
        // Moves 5% of the remaining gap per update, so the count slows as it nears the score. The
        // added 1 guarantees progress when the step truncates to nothing, and the minimum stops
        // overshoot. From 0 towards 30, the step is 1.5, cut to 1, and 2 is shown; from 29 it is
        // 29.05, and 30 is shown.
        const double step = static_cast<double>(_displayScore) + (score - _displayScore) * 0.05;
        _displayScore = std::min(score, static_cast<int>(step) + 1);
        scoreText = std::to_string(_displayScore);
        const int goal = level->getScoreGoal();
        // A goal of zero or less shows a full bar and avoids the division. Otherwise 250 points of
        // 1000 give 0.25, and scores past the goal stay at 1.
        scoreBarFill = goal <= 0 ? 1.0f : std::min(static_cast<float>(_displayScore) / static_cast<float>(goal), 1.0f);
    }
}

// Fetches the level from the manager on each call rather than keeping the pointer given to
// SetLevel. The flag only records that a level was set, so callers must expect null when there is
// no manager or no level.
Level* Header::Bound() const {
    GameManager* m = GameManager::getInstance();
    return bound && m && m->HasLevel() ? m->getLevel() : nullptr;
}

// Null only unbinds the header; texts and flags keep their last state. A time limit takes
// precedence over moves, and vegetables over fish, so a level with both goals starts with the
// vegetables and SetVegetables brings in the fish later.
void Header::SetLevel(Level* level) {
    bound = level != nullptr;
    if (level == nullptr) return;
    if (level->getTimeLimit() > 0) {
        showClock = true;
        showMoves = false;
        SetTime(level->getTimeLimit());
    } else if (level->getMoves() > 0) {
        showClock = false;
        showMoves = true;
        SetMoves(level->getMoves());
    }
    if (level->IsScoreObjective()) showScoreBar = true;
    if (level->GetVegetables() > 0) {
        showScore = false;
        showVegetables = true;
        SetVegetables(level->GetVegetables());
    } else if (level->GetFishCount() > 0) {
        showScore = false;
        showFish = true;
        SetFish(level->GetFishCount());
    }
}

// Tweens the offset that OnGui reads. Both callbacks hold a Ref and test it before use, so they do
// nothing to a header that no longer exists.
void Header::Slide(engine::Vec2 to, double seconds, bool bounce) {
    engine::Ref<Header> self(this);
    engine::TweenOptions options;
    options.seconds = seconds;
    options.ease = bounce ? engine::Ease::OutBounce : engine::Ease::InBack;
    engine::Engine::Current().Tweens().Value(
        engine::Ref<engine::Object>(&GetObject()),
        [self]() -> engine::Vec2 { return self ? self->anchored : engine::Vec2{}; },
        [self](engine::Vec2 v) {
            if (Header* h = self.Get()) h->anchored = v;
        },
        to, options);
}

void Header::SlideIn() {
    Slide(_position, 1, true);
}

void Header::SlideOut() {
    Slide(_hidePosition, 0.5, false);
}

void Header::SetTime(float seconds) {
    timerText = services::FormatTime(seconds);
}

void Header::SetMoves(int moves) {
    movesText = std::to_string(moves);
}

// At zero the counter hides and hands its place to the fish if the level still has some, otherwise
// to the score. The text is written before the early return, so it is refreshed in either case.
void Header::SetVegetables(int count) {
    vegetablesCount = "<size=70%>x</size> " + std::to_string(count);
    if (count > 0) return;
    showVegetables = false;
    // SetFish is entered with a count above zero here, so it returns early and the two methods do
    // not keep calling each other.
    if (Level* level = Bound(); level && level->GetFishCount() > 0) {
        showFish = true;
        SetFish(level->GetFishCount());
    } else {
        showScore = true;
    }
}

// Mirror of SetVegetables: the last fish gives way to remaining vegetables, or to the score when
// none are left.
void Header::SetFish(int count) {
    fishCount = "<size=70%>x</size> " + std::to_string(count);
    if (count > 0) return;
    showFish = false;
    if (Level* level = Bound(); level && level->GetVegetables() > 0) {
        showVegetables = true;
        SetVegetables(level->GetVegetables());
    } else {
        showScore = true;
    }
}

// Draws a picture by name, and draws nothing when it is missing. Since drawing repeats, each
// missing name is remembered and logged once instead of flooding the log.
void Header::Draw(engine::Gui& gui, engine::Rect rect, const char* picture) {
    if (const engine::Picture* found = engine::Engine::Current().GetAssets().FindPicture(picture)) {
        // An animation sheet stands for its creature by its first frame.
        if (found->columns > 1 || found->rows > 1) {
            gui.DrawTextureWithTexCoords(rect, found->page, found->Frame(0, 0));
        } else {
            gui.DrawTexture(rect, *found);
        }
        return;
    }
    if (std::find(reportedMissing.begin(), reportedMissing.end(), picture) != reportedMissing.end()) return;
    reportedMissing.emplace_back(picture);
    spdlog::error("The in-level header has no picture named \"{}\"", picture);
}

void Header::OnGui(engine::Gui& gui) {
    gui.depth = kGuiDepth;
    const engine::Vec2 o = anchored;
    const auto at = [o](engine::Rect r) { return engine::Rect{r.x + o.x, r.y + o.y, r.width, r.height}; };
    // Once the panel has moved up by its full height of 300, nothing is drawn. The return also
    // comes before the buttons, so a hidden header takes no clicks.
    if (o.y + kPanel.height <= 0) return;
    Draw(gui, at(kPanel), "ui/header");
    // Cream wells on the wood, each with what it counts: moves or time at the top left, the rubies under them
    // (on the ruby button), and the score or the goal counter with its bar in the middle, beside the pause button.
    const engine::Rect countWell{30, 26, 250, 132};
    const engine::Rect rubyWell{30, 168, 250, 106};
    const engine::Rect scoreWell{300, 26, 620, 248};
    // One picture serves three wells of different sizes through its 34 pixel insets. If it is
    // missing, the wells are left out and the labels still appear.
    if (const engine::Picture* well = engine::Engine::Current().GetAssets().FindPicture("ui/header-well")) {
        for (const engine::Rect& r : {countWell, rubyWell, scoreWell})
            gui.DrawTexture(at(r), *well, engine::Insets::All(34));
    }
    const engine::Color ink{0.36f, 0.22f, 0.1f, 1};
    engine::TextStyle caption = engine::TextStyle::Display(36, ink);
    caption.outlinePixels = 0;
    caption.horizontal = engine::HorizontalAlign::Center;
    caption.vertical = engine::VerticalAlign::Middle;
    engine::TextStyle number = engine::TextStyle::Display(66, {0.3f, 0.18f, 0.08f, 1});
    number.outlineColor = engine::Color::White();
    number.horizontal = engine::HorizontalAlign::Center;
    number.vertical = engine::VerticalAlign::Middle;
    number.shrinkToFit = true;
    engine::TextStyle leftAligned = number;
    leftAligned.horizontal = engine::HorizontalAlign::Left;
    engine::TextStyle score = engine::TextStyle::Display(76, {1.0f, 0.8f, 0.22f, 1});
    score.outlineColor = {0.36f, 0.2f, 0.06f, 1};
    score.horizontal = engine::HorizontalAlign::Center;
    score.vertical = engine::VerticalAlign::Middle;
    score.shrinkToFit = true;
    // If both flags are set, the clock wins over the moves.
    if (showMoves || showClock) {
        gui.Label(at({countWell.x, 34, countWell.width, 40}), showClock ? "Time" : "Moves", caption);
        gui.Label(at({countWell.x + 10, 72, countWell.width - 20, 80}), showClock ? timerText : movesText, number);
    }
    // Without the bar, the well's caption and count sit in its middle.
    const float lift = showScoreBar ? 0.0f : 34.0f;
    const engine::Rect captionRow{scoreWell.x, 36 + lift, scoreWell.width, 44};
    // With the bar shown, this row spans 84 to 180 and clears the bar at 200. Without it, the lift
    // moves the row to 118 to 214, still inside the well, which ends at 274.
    const engine::Rect middleRow{scoreWell.x + 20, 84 + lift, scoreWell.width - 40, 96};
    if (showScore) {
        gui.Label(at(captionRow), "Score", caption);
        gui.Label(at(middleRow), scoreText, score);
    }
    // The icon ends at 554 and the text starts at 566, aligned left, so the gap between them stays
    // the same however many digits the count has.
    const auto counter = [&](const char* icon, const char* name, const std::string& count) {
        gui.Label(at(captionRow), name, caption);
        Draw(gui, at({470, 92 + lift, 84, 84}), icon);
        gui.Label(at({566, middleRow.y, 250, 96}), count, leftAligned);
    };
    if (showVegetables) counter("pieces/vegetable", "Vegetables", vegetablesCount);
    if (showFish) counter("creatures/fish-1", "Fish", fishCount);
    if (showScoreBar) {
        Draw(gui, at({330, 200, 560, 44}), "ui/bar-back");
        // The fill keeps its left edge and narrows with the score: at 0.25 it is 140 of the 560
        // pixels wide.
        Draw(gui, at({330, 200, 560 * scoreBarFill, 44}), "ui/bar-fill");
    }
    GameManager* manager = GameManager::getInstance();
    // The button is tested first, so it is issued to the GUI even without a manager; only the
    // click is dropped then.
    if (gui.InvisibleButton(at(kRubyButton)) && manager) manager->OnRubyClick();
    Draw(gui, at({rubyWell.x + 24, rubyWell.y + 9, 88, 88}), "ui/ruby");
    gui.Label(at({rubyWell.x + 120, rubyWell.y, rubyWell.width - 136, rubyWell.height}), rubyText, number);
    if (gui.InvisibleButton(at(kPauseButton)) && manager) manager->OnPauseClick();
    Draw(gui, at(kPauseButton), "ui/icon-pause");
}

}  // namespace board
