#pragma once

namespace Menu {

/// The sound service's effects, when the game has one running.
void PlayClick();
void PlayBoardDrop();
void PlaySwish();

}  // namespace Menu
