#pragma once

#include "engine/Engine.h"
#include "engine/Object.h"
#include "host/StandIns/AdStandIns.h"

namespace host {

/// Draws the sample ads that are on screen, above everything else: a banner strip at the top or bottom
/// edge of the safe area, and full-screen cards that take every touch. A rewarded card counts down before it
/// pays, and can be skipped until then.
class SampleAdStage : public engine::Component {
public:
    /// Height of the banner strip, in logical pixels; screens keep this band of the safe area free of
    /// controls and cells.
    static constexpr float kBannerHeight = 110;

    SampleAdSource* source = nullptr;

protected:
    void OnCreate() override;
    void Update() override;
    void OnGui(engine::Gui& gui) override;

private:
    void DrawBanner(engine::Gui& gui, const SampleAdCard& card);
    void DrawCard(engine::Gui& gui, const SampleAdCard& card);

    std::string shownPlacement;
    double shownSeconds = 0;
};

/// Puts the stage of `source` on an object of its own, kept across scene loads.
void ShowSampleAds(engine::Engine& engine, SampleAdSource& source);

}  // namespace host
