#pragma once

#include <string_view>

#include "engine/Platform.h"

namespace host {

/// Opens links with the desktop's handler (xdg-open) and passes the game's wish to quit to the host loop.
class DesktopShell : public engine::IShell {
public:
    /// Starts xdg-open with the URL as its one argument, never through a shell. An empty URL, one that
    /// begins with '-' (it would read as an option) or one with control characters is refused and logged.
    void OpenUrl(std::string_view url) override;
    void Quit() override { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    bool quitRequested = false;
};

/// True when `url` may be handed to a program as one argument.
bool IsSafeUrlArgument(std::string_view url);

}  // namespace host
