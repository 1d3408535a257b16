#pragma once

#include <array>
#include <string>
#include <vector>

namespace board {

/// The colour tags of the plain pieces, in the order every colour table of the board uses.
inline const std::array<std::string, 6> kColourTags = {"blue", "green", "red", "orange", "white", "yellow"};
/// Index of a colour tag in `kColourTags`, or -1.
int ColourIndex(const std::string& tag);

/// Template names of everything the board builds. The play scene fills these; the defaults are the
/// names the board's own templates are registered under (`RegisterBoardTemplates`).
struct BoardTemplates {
    std::string cellBackground = "board/cell";
    std::vector<std::string> fruits = {"piece/blue",   "piece/green", "piece/red",
                                       "piece/orange", "piece/white", "piece/yellow"};
    std::string cherry = "piece/cherry";
    std::string bomb = "piece/bomb";
    std::string vegetable = "piece/vegetable";
    std::string glass = "blocker/glass";
    std::string ice = "blocker/ice";
    std::string puzzle = "blocker/puzzle";
    std::array<std::string, 4> bricks = {"blocker/crate", "blocker/wall", "blocker/chained-wall",
                                         "blocker/locked-wall"};
    std::array<std::string, 6> fruitBoxes = {"blocker/box-blue",   "blocker/box-green", "blocker/box-red",
                                             "blocker/box-orange", "blocker/box-white", "blocker/box-yellow"};
    std::string fan = "blocker/fan";
    std::string fanSwitch = "blocker/fan-switch";
    std::string angryWall = "blocker/angry-wall";
    std::string angryStone = "blocker/angry-stone";
    // Creatures: registered by their own floor; a name without a template places nothing.
    std::string pumpkin = "creature/pumpkin";
    std::string spider = "creature/spider";
    std::string redBackSpider = "creature/red-back-spider";
    std::string tarantula = "creature/tarantula";
    std::string web = "creature/web";
    std::string ghost = "creature/ghost";
    std::string blackGhost = "creature/black-ghost";
    std::string witch = "creature/witch";
    std::string clam = "creature/clam";
    std::string seaShell = "creature/sea-shell";
    std::string coral = "creature/coral";
    std::string starFish = "creature/star-fish";
    std::string seaHorse = "creature/sea-horse";
    std::string mysteryCrate = "creature/mystery-crate";
    std::string crab = "creature/crab";
    std::string pufferFish = "creature/puffer-fish";
    std::vector<std::string> goalFish = {"creature/goal-fish-1", "creature/goal-fish-2", "creature/goal-fish-3"};
    std::string rubyBeamEffect = "effect/ruby-beam";
    std::string rubyExplosionEffect = "effect/ruby-explosion";
    std::string scoreText = "effect/score-text";
};

/// Dialog and screen templates the controller opens; each is registered by the screens and a missing one is
/// simply not opened.
struct DialogTemplates {
    std::string objectives = "dialog/objectives";
    std::string hints = "dialog/hints";
    std::string pause = "dialog/pause";
    std::string missionFailed = "dialog/mission-failed";
    std::string levelComplete = "dialog/level-complete";
    std::string shop = "screen/shop";
};

/// Clip names of the board's sounds.
struct BoardSounds {
    std::string PauseSound = "effects/pause";
    std::string LevelClearedSound = "effects/level-cleared";
    std::string LevelCompletedSound = "music/level-completed";
    std::vector<std::string> ComboSounds = {"effects/combo-0", "effects/combo-1", "effects/combo-2", "effects/combo-3",
                                            "effects/combo-4", "effects/combo-5", "effects/combo-6"};
    std::vector<std::string> GameTimeSounds = {"effects/time-0", "effects/time-1", "effects/time-2", "effects/time-3",
                                               "effects/time-4", "effects/time-5", "effects/time-6", "effects/time-7",
                                               "effects/time-8", "effects/time-9", "effects/time-10"};
    std::string TimeBonusSound = "effects/time-bonus";
    std::string VegetableLandSound = "effects/vegetable-land";
    std::string BrickSound = "effects/brick";
    std::string PuzzleSolvedSound = "effects/puzzle-solved";
    std::string WallCrackSound = "effects/wall-crack";
    std::string ChainBreakSound = "effects/chain-break";
    std::string UnlockSound = "effects/unlock";
    std::string GlassSound = "effects/glass";
    std::string WebDestroySound = "effects/web-destroy";
    std::string IceBreakSound = "effects/ice-break";
    std::string IceCreateSound = "effects/ice-create";
    std::string PuzzleTurnSound = "effects/puzzle-turn";
    std::string FanSwitchSound = "effects/fan-switch";
    std::string BombExplosionSound = "effects/bomb-explosion";
    std::string WallHealSound = "effects/wall-heal";
    std::string CoralSpreadSound = "effects/coral-spread";
    std::string Music = "music/play";
    std::string HeartBeat = "effects/heartbeat";
    std::string FanLoop = "effects/fan";
};

/// Pictures the board's own templates draw. The art fills these names; a missing one is reported by name.
const std::vector<std::string>& BoardPictureNames();

}  // namespace board
