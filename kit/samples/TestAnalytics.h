#pragma once

#include <memory>
#include <string>

#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "kit/analytics/CrossPromotion.h"
#include "kit/samples/PagePainter.h"
#include "kit/samples/SampleSupport.h"

namespace Kelvora::Quillmere::Samples {

/// Checks the remote configuration, the event reports and cross promotion on a device: the server's clock
/// ticks on screen, the settings go to the log, and a promoted game shows with its icon and picture.
class TestAnalytics : public engine::Component {
public:
    std::string moreGamesTemplate = "SampleMoreGames";
    std::string privacySettingsTemplate = "SamplePrivacySettings";
    const PagePainter* painter = &PlainPainter();

    const std::string& Timer() const { return timer; }
    const std::string& UserIdText() const { return userId; }
    const SampleLog& Log() const { return log; }
    /// The game shown with its icon and picture, once one is.
    const std::shared_ptr<Analytics::PromotedGame>& Shown() const { return shown; }

    void ReloadConfig();
    void LogLevelUpEvent();
    void LogConversionValue(int value);
    void MoreGames();
    void PrivacySettings();
    void UpdateTimer();
    /// Opens the shown game's link, as a click on its icon or picture does.
    void OpenShownGame();

    /// "H:mm:ss dd/MM/yyyy " of the seconds since 1 January 1970, UTC.
    static std::string FormatServerTime(std::int64_t unixSeconds);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnGui(engine::Gui& gui) override;

private:
    engine::Routine Run();
    engine::Routine RefreshCrossPromotion();

    std::string timer;
    std::string userId;
    SampleLog log;
    std::shared_ptr<Analytics::PromotedGame> shown;
};

void BuildTestAnalyticsScene(engine::World& world, const PagePainter& painter);

}  // namespace Kelvora::Quillmere::Samples
