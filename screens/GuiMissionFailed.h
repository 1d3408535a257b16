#pragma once

#include <string>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Menu {

/// The dialog of a lost level: names the cause, counts the failure, and offers retry, the level map and, on
/// the player's furthest level, skipping it for rubies.
class GuiMissionFailed : public engine::Component {
public:
    static constexpr int kSkipRubies = 10;
    /// The boards' pictures are wider than tall; the confirmation a little wider than tall.
    static constexpr float kBoardAspect = 1.4f;  // width / height
    static constexpr float kConfirmAspect = 1.2f;

    bool SkipOffered() const;
    /// The cause named on the board.
    const std::string& Cause() const { return title; }
    bool Landed() const { return boardRect.y == 0 && buttonsPositionY >= 0.95f * boardRect.height; }
    bool SkipConfirmOpen() const { return isSkipActive; }
    /// The panel that slides out from under the board, and its buttons on the landed board.
    engine::Rect ButtonPanel() const;
    /// The wood drawn round the panel: its card holds every button of the panel.
    engine::Rect PanelFrame() const;
    engine::Rect RetryButton() const;
    engine::Rect SkipButton() const;
    engine::Rect ExitButton() const;
    engine::Rect ConfirmButton() const;
    engine::Rect ConfirmCloseButton() const;

    void Retry();
    void OpenSkip();
    void ConfirmSkip();
    void Exit();

protected:
    void OnCreate() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

private:
    engine::Routine Drop();
    engine::Routine Leave();
    engine::Rect ConfirmRect() const;

    std::string title;
    engine::Rect boardRect;
    float dropSpeed = 0;
    float buttonsPositionY = 0;
    int levelNumber = 1;
    bool isExitClicked = false;
    bool isSkipActive = false;
    bool isSkipClicked = false;
};

}  // namespace Menu
