#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace board {

class Level;

/// The panel at the top of the play screen: score and its bar towards the goal, rubies, moves or time left,
/// and the vegetable or goal-fish counter in place of the score. It counts the score up by itself, follows
/// the ruby count, and carries the ruby booster and pause buttons.
class Header : public engine::Component {
public:
    /// Lower GUI depths draw on top; the header sits under every dialog.
    static constexpr int kGuiDepth = 30;
    /// The panel, in logical pixels, at its shown position.
    static constexpr engine::Rect kPanel{0, 0, 1080, 300};
    static constexpr engine::Rect kRubyButton{40, 170, 220, 110};
    static constexpr engine::Rect kPauseButton{940, 30, 110, 110};

    // What the panel shows; the scene sets the starting visibility (score shown, counters and bar hidden).
    bool showMoves = false;
    bool showClock = false;
    bool showScoreBar = false;
    bool showScore = true;
    bool showVegetables = false;
    bool showFish = false;
    std::string movesText;
    std::string timerText;
    std::string rubyText;
    std::string scoreText;
    std::string vegetablesCount;
    std::string fishCount;
    float scoreBarFill = 0;

    void SetLevel(Level* level);
    void SlideIn();
    void SlideOut();
    void SetTime(float seconds);
    void SetMoves(int moves);
    void SetVegetables(int count);
    void SetFish(int count);

    engine::Vec2 AnchoredPosition() const { return anchored; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

private:
    void Slide(engine::Vec2 to, double seconds, bool bounce);
    void Draw(engine::Gui& gui, engine::Rect rect, const char* picture);
    std::vector<std::string> reportedMissing;
    engine::Vec2 anchored;
    engine::Vec2 _position;
    engine::Vec2 _hidePosition;
    Level* Bound() const;
    bool bound = false;
    int _displayRuby = 0;
    int _displayScore = 0;
};

}  // namespace board
