#pragma once

#include "engine/Object.h"

namespace levels {

/// Feeds the free-ruby timer, one second at a time, in every scene, and saves the global state when the
/// application quits. The first copy made lives across scene loads; a later copy stays in its own scene
/// and ticks as well.
class Loading : public engine::Component {
public:
    /// The copy that came first.
    static Loading* getInstance();

    bool Started = false;
    bool Active = false;

    void GameTimer();
    void Show() { Active = true; }
    void Hide() { Active = false; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnApplicationQuit() override;
};

}  // namespace levels
