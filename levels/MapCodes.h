#pragma once

// What the level map says stands on a cell. The level data, the board builder, blockers and creatures all
// speak these numbers, so their values are fixed.
namespace levels::code {

inline constexpr int Hole = 0;  // no cell: nothing is placed and no piece rests here
inline constexpr int Plain = 1;
inline constexpr int Juice = 2;
inline constexpr int Jug = 3;
inline constexpr int Ruby = 4;
inline constexpr int Cherry = 5;

inline constexpr int Glass1 = 10;  // glass of health 1 to 3; health 3 locks the piece under it
inline constexpr int Glass2 = 11;
inline constexpr int Glass3 = 12;
inline constexpr int BombUnderGlass = 13;
inline constexpr int JuiceUnderGlass = 14;
inline constexpr int JugUnderGlass = 15;

inline constexpr int Crate = 20;  // bricks of health 1 to 4
inline constexpr int Wall = 21;
inline constexpr int ChainedWall = 22;
inline constexpr int LockedWall = 23;
inline constexpr int FruitBox = 25;
inline constexpr int IceCube = 26;
inline constexpr int Bomb = 27;
inline constexpr int AngryIceCube = 28;

inline constexpr int FirstPuzzlePiece = 30;  // a puzzle piece's index is its code minus this
inline constexpr int LastPuzzlePiece = 39;

inline constexpr int Fan = 41;
inline constexpr int FanSwitch = 42;
inline constexpr int AngryFan = 43;

inline constexpr int Pumpkin = 50;
inline constexpr int AngryWall = 51;
inline constexpr int Spider = 52;
inline constexpr int Web = 53;  // a web over a piece: the cell holds a piece and locks it
inline constexpr int AngryStone = 54;
inline constexpr int RedBackSpider = 55;
inline constexpr int Tarantula = 56;
inline constexpr int RunningTarantula = 57;  // also written on the cells a creature crosses
inline constexpr int Ghost = 58;
inline constexpr int Witch = 59;
inline constexpr int AngryWitch = 60;
inline constexpr int BlackGhost = 61;
inline constexpr int AngryBlackGhost = 62;

inline constexpr int Clam = 63;
inline constexpr int SeaShell = 64;
inline constexpr int Coral = 65;
inline constexpr int StarFish = 66;
inline constexpr int SeaHorse = 67;
inline constexpr int MysteryCrate = 68;
inline constexpr int Crab = 69;
inline constexpr int PufferFish = 70;
inline constexpr int BigPufferFish = 71;

inline constexpr int FirstColourFruit = 101;  // a plain piece of the first colour of the template list

}  // namespace levels::code
