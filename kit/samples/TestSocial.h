#pragma once

#include <optional>
#include <string>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "kit/samples/PagePainter.h"
#include "kit/samples/SampleSupport.h"

namespace Kelvora::Quillmere::Samples {

/// Checks log-in, cloud save and leaderboards on a device: who is logged in, the game services' log-in and
/// log-out, a save and a load of a fixed text, and a score of 150 before the kit's leaderboard page.
class TestSocial : public engine::Component {
public:
    std::string leaderboardTemplate = "SampleLeaderboard";
    const PagePainter* painter = &PlainPainter();

    void OnGameServicesClick();
    void OnSaveClick();
    void OnLoadClick();
    void OnLeaderboardClick(const std::string& leaderboard);
    /// The leaderboard the kit's leaderboard page reads, so the button's score lands on the page it opens.
    static std::string LeaderboardKey();
    void OnAppleClick() {}

    const std::string& UserId() const { return userId; }
    const SampleLog& Log() const { return log; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnGui(engine::Gui& gui) override;

private:
    engine::Routine Status();

    std::string gameServicesLabel = "GameServices Login";
    engine::Color gameServicesColor{1, 1, 1, 1};
    engine::Color saveColor{1, 1, 1, 1};
    engine::Color loadColor{1, 1, 1, 1};
    std::string userId;
    std::string userName;
    std::optional<engine::TextureId> picture;
    engine::Routine status;
    SampleLog log;
};

void BuildTestSocialScene(engine::World& world, const PagePainter& painter);

}  // namespace Kelvora::Quillmere::Samples
