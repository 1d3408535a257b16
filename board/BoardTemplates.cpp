/*
 * Defines the board's objects as named templates and puts the play scene together.
 * RegisterBoardTemplates gives the world a builder function for each name; a builder adds sprite
 * and components to a bare object and fills their fields with the names of pictures and further
 * templates. The objects come into being later, when something instantiates a name. BuildPlayScene
 * creates its few objects directly and copies template names into PoolManager, so a name has to be
 * spelled alike in both functions. Arrays with one entry per colour follow the order of
 * kColourTags.
 */
#include "board/BoardTemplates.h"

#include <string>
#include <vector>

#include "board/BoardAssets.h"
#include "board/Effects.h"
#include "board/Fruit.h"
#include "board/GameManager.h"
#include "board/Header.h"
#include "board/HitRule.h"
#include "board/Obstacles.h"
#include "board/Puzzle.h"
#include "board/Services.h"
#include "engine/Sprite.h"

namespace board {

engine::Material Picture(const std::string& name) {
    engine::Material m;
    m.picture = name;
    return m;
}

// Templates call this before adding the components that draw through the sprite, so that one which
// looks for its renderer early, as UVAnimation does in OnCreate, finds it in place.
engine::SpriteRenderer& Sprite(engine::Object& o, const std::string& picture, engine::Vec2 size) {
    auto& sprite = o.Add<engine::SpriteRenderer>();
    sprite.material = Picture(picture);
    sprite.size = size;
    return sprite;
}

namespace {

// The levels' puzzle pictures, numbered 0 to 18; each piece shows its part of "puzzles/<n>-locked" and, once
// solved, of "puzzles/<n>-solved".
constexpr int kPuzzlePictures = 19;

// Fills in what the colour pieces have in common. The colour becomes part of the picture and pop
// effect names, so a tag "blue" asks for "pieces/juice-blue" and "effect/pop-blue", while the ruby
// picture is the same for all colours. Cherries, vegetables and bombs do not pass through here and
// set their own fields, so a field that concerns them too has to be added in their templates as
// well.
void PieceLooks(Fruit& fruit, const std::string& colour) {
    fruit.FruitMaterial = Picture("pieces/" + colour);
    fruit.JuiceMaterial = Picture("pieces/juice-" + colour);
    fruit.JugMaterial = Picture("pieces/jug-" + colour);
    fruit.RubyMaterial = Picture("pieces/ruby");
    // Hit, select, lightning: the other piece templates list the three in this same order, and
    // nothing but the position tells them apart.
    fruit.effects = {"effect/hit", "effect/select", "effect/lightning"};
    fruit.popEffect = "effect/pop-" + colour;
    fruit.timeBonusTemplate = "effect/time-bonus";
    fruit.iceCubeTemplate = "blocker/ice";
    fruit.coralTemplate = BoardTemplates{}.coral;
}

/// A pooled or one-off sheet animation; with `colourPrefix` it is coloured by its tag from the six pictures
/// named by that prefix.
void Animation(engine::World& world, const std::string& name, const std::string& picture, float columns, float rows,
               bool cached, engine::Vec2 size = {1, 1}, const std::string& tag = "Effect",
               const std::string& colourPrefix = "", float scale = 1) {
    // Captured by value because the builder outlives this call. The strings arrive as references,
    // some of them to temporaries joined in the argument list, and would be gone by the time an
    // object is built.
    world.RegisterTemplate(name, [=](engine::Object& o) {
        o.SetTag(tag);
        o.SetLocalScale({scale, scale, 1});
        Sprite(o, picture, size);
        auto& a = o.Add<UVAnimation>();
        a.uvAnimationTileX = columns;
        a.uvAnimationTileY = rows;
        a.loop = false;
        a.Cached = cached;
        // A pooled animation ends by running out of frames, so its life timer is switched off;
        // Update counts the timer only while lifeSeconds is above 0.
        if (cached) a.lifeSeconds = 0;
        if (colourPrefix.empty()) return;
        // The picture given to the sprite above holds until FruitTagMaterial reads the object's
        // tag. Entry i belongs to kColourTags[i], the index that ColourIndex returns.
        auto& colours = o.Add<FruitTagMaterial>();
        for (std::size_t i = 0; i < kColourTags.size(); ++i)
            colours.materials[i] = Picture(colourPrefix + kColourTags[i]);
    });
}

}  // namespace

const std::vector<std::string>& BoardPictureNames() {
    // Built on the first call and then kept, so the returned reference stays valid between calls.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"pieces/ruby",
                                      "pieces/cherry",
                                      "pieces/vegetable",
                                      "pieces/select",
                                      "pieces/time-bonus",
                                      "board/cell-dark",
                                      "board/cell-light",
                                      "blockers/glass-1",
                                      "blockers/glass-2",
                                      "blockers/glass-3",
                                      "blockers/ice",
                                      "blockers/ice-angry",
                                      "blockers/crate",
                                      "blockers/wall",
                                      "blockers/wall-chained",
                                      "blockers/wall-locked",
                                      "blockers/wall-broken",
                                      "blockers/angry-stone",
                                      "blockers/angry-wall",
                                      "blockers/fan",
                                      "blockers/fan-angry",
                                      "blockers/switch-on",
                                      "blockers/switch-off",
                                      "effects/juice-shatter",
                                      "effects/jug-shatter",
                                      "effects/ruby-burst",
                                      "effects/hit",
                                      "effects/lightning",
                                      "effects/scores",
                                      "effects/messages",
                                      "effects/glass-break",
                                      "effects/glass-crack",
                                      "effects/chain-break",
                                      "effects/crate-break",
                                      "effects/wall-crack",
                                      "effects/wall-break",
                                      "effects/lock-break",
                                      "effects/ice-break",
                                      "effects/ice-angry-break",
                                      "effects/stone-break",
                                      "effects/dust",
                                      "ui/header",
                                      "ui/ruby",
                                      "ui/icon-pause",
                                      "ui/bar-back",
                                      "ui/bar-fill"};
        // Adds one name per prefix for each colour: a tag "blue" gives "pieces/blue",
        // "pieces/juice-blue" and so on up to "effects/ruby-beam-blue". The prefixes must match
        // those that the templates below join with a colour tag.
        for (const std::string& c : kColourTags) {
            for (const char* prefix : {"pieces/", "pieces/juice-", "pieces/jug-", "pieces/bomb-", "blockers/box-",
                                       "effects/pop-", "effects/beam-", "effects/jug-blast-", "effects/ruby-beam-"}) {
                n.push_back(prefix + c);
            }
        }
        return n;
    }();
    return names;
}

// Has to run before the pool is asked for a piece or an effect, because Make returns null for a
// name without a template. The builders keep copies of the strings they use, so the local
// BoardTemplates may go out of scope afterwards.
void RegisterBoardTemplates(engine::World& world) {
    // Every blocker but glass and fans carries a BrickHelper: a match beside it hits it too.
    const BoardTemplates t;
    for (std::size_t i = 0; i < kColourTags.size(); ++i) {
        const std::string& colour = kColourTags[i];
        world.RegisterTemplate(t.fruits[i], [colour](engine::Object& o) {
            // The tag is the piece's colour as far as the pool is concerned: getFruit compares it
            // to pick an idle piece.
            o.SetTag(colour);
            // PoolManager::getFruit puts a reused piece back to a scale of 1.05, so a change here
            // needs the same change there, or new and reused pieces would differ in size.
            o.SetLocalScale({1.05f, 1.05f, 1});
            // Under the scale of 1.05 a width of 0.88 comes to about 0.92 units, a little less
            // than the one unit between cells, which leaves a gap between neighbours.
            Sprite(o, "pieces/" + colour, {0.88f, 0.88f});
            PieceLooks(o.Add<Fruit>(), colour);
        });
        // One pop sheet per colour, 4 x 3 = 12 frames. It is pooled, so at its end it goes back to
        // PoolManager instead of being destroyed.
        Animation(world, "effect/pop-" + colour, "effects/pop-" + colour, 4, 3, true);
        world.RegisterTemplate(t.fruitBoxes[i], [colour](engine::Object& o) {
            // The tag is taken up by "brick", so the box's colour is kept in the Brick's own
            // field.
            o.SetTag("brick");
            Sprite(o, "blockers/box-" + colour);
            o.Add<BrickHelper>();
            auto& brick = o.Add<Brick>();
            brick.color = colour;
            brick.DestroyEffect = "effect/crate-break";
        });
    }
    // A cherry has no juice, jug or ruby look and names no pop or time bonus template.
    // PoolManager::cacheFruit destroys it instead of keeping it, so cherries are built anew from
    // here.
    world.RegisterTemplate(t.cherry, [](engine::Object& o) {
        o.SetTag(std::string(tag::Cherries));
        o.SetLocalScale({1.05f, 1.05f, 1});
        Sprite(o, "pieces/cherry", {0.88f, 0.88f});
        auto& fruit = o.Add<Fruit>();
        fruit.FruitMaterial = Picture("pieces/cherry");
        fruit.effects = {"effect/hit", "effect/select", "effect/lightning"};
        fruit.iceCubeTemplate = "blocker/ice";
    });
    world.RegisterTemplate(t.vegetable, [](engine::Object& o) {
        o.SetTag("vegetable");
        o.SetLocalScale({1.05f, 1.05f, 1});
        Sprite(o, "pieces/vegetable", {0.88f, 0.88f});
        auto& fruit = o.Add<Fruit>();
        fruit.FruitMaterial = Picture("pieces/vegetable");
        // PoolManager::cacheFruit tests this flag, not the tag, to destroy a vegetable rather than
        // pool it.
        fruit.IsVegetable = true;
        fruit.effects = {"effect/hit", "effect/select", "effect/lightning"};
        fruit.timeBonusTemplate = "effect/time-bonus";
        fruit.iceCubeTemplate = "blocker/ice";
    });
    // The template fixes no colour: it sets no tag, opens with the blue picture and stores one
    // material per colour for the Bomb to choose from.
    world.RegisterTemplate(t.bomb, [](engine::Object& o) {
        o.SetLocalScale({1.05f, 1.05f, 1});
        Sprite(o, "pieces/bomb-blue", {0.88f, 0.88f});
        auto& fruit = o.Add<Fruit>();
        fruit.effects = {"effect/hit", "effect/select", "effect/lightning"};
        fruit.timeBonusTemplate = "effect/time-bonus";
        fruit.iceCubeTemplate = "blocker/ice";
        auto& bomb = o.Add<Bomb>();
        for (std::size_t i = 0; i < kColourTags.size(); ++i)
            bomb.materials[i] = Picture("pieces/bomb-" + kColourTags[i]);
    });
    // A still picture without a UVAnimation, so it does not end by itself as the sheet effects do;
    // whoever shows it has to remove it.
    world.RegisterTemplate("effect/select", [](engine::Object& o) {
        o.SetTag("Effect");
        Sprite(o, "pieces/select");
    });
    // Half a cell wide, as a marker on a piece. When the piece is pooled, cacheFruit destroys the
    // marker with it.
    world.RegisterTemplate("effect/time-bonus",
                           [](engine::Object& o) { Sprite(o, "pieces/time-bonus", {0.5f, 0.5f}); });
    // Light; the builder shades every other cell dark once it knows where the cell stands.
    world.RegisterTemplate(t.cellBackground, [](engine::Object& o) {
        o.SetTag("cellBackground");
        Sprite(o, "board/cell-light");
    });
    world.RegisterTemplate(t.glass, [](engine::Object& o) {
        o.SetTag("glass");
        // Glass opens with the same picture as SoftGlassMaterial; harder glass gets its look from
        // the other two materials once the object exists.
        Sprite(o, "blockers/glass-1");
        auto& glass = o.Add<Glass>();
        glass.SoftGlassMaterial = Picture("blockers/glass-1");
        glass.HardGlassMaterial = Picture("blockers/glass-2");
        glass.ChainedGlassMaterial = Picture("blockers/glass-3");
        glass.destroyEffect = "effect/glass-break";
        glass.hardGlassHitEffect = "effect/glass-crack";
        glass.chainBreakEffect = "effect/chain-break";
    });
    world.RegisterTemplate(t.ice, [](engine::Object& o) {
        o.SetTag("ice");
        Sprite(o, "blockers/ice");
        o.Add<BrickHelper>();
        auto& ice = o.Add<IceCube>();
        // The template builds plain ice, and the angry look waits here until the cube needs it.
        ice.AngryIceMaterial = Picture("blockers/ice-angry");
        ice.breakEffect = "effect/ice-break";
        ice.AngryIceDestroyEffect = "effect/ice-angry-break";
    });
    // Position h pairs a look with t.bricks[h], so the order of this list decides which brick gets
    // which picture.
    const char* brickLooks[4] = {"blockers/crate", "blockers/wall", "blockers/wall-chained", "blockers/wall-locked"};
    for (int h = 0; h < 4; ++h) {
        // A std::string rather than the bare pointer: the builder compares it with
        // "blockers/crate" further down, and two char pointers would be compared by address
        // instead of by content.
        const std::string look = brickLooks[h];
        world.RegisterTemplate(t.bricks[static_cast<std::size_t>(h)], [look](engine::Object& o) {
            o.SetTag("brick");
            Sprite(o, look);
            o.Add<BrickHelper>();
            auto& brick = o.Add<Brick>();
            // The four bricks carry the same wall materials and hit effects; what differs is the
            // opening picture and the effect of the final break.
            brick.ChainedWalMat = Picture("blockers/wall-chained");
            brick.WallMat = Picture("blockers/wall");
            brick.BrokenMat = Picture("blockers/wall-broken");
            brick.FirstHitEffect = "effect/lock-break";
            brick.SecondHitEffect = "effect/chain-break";
            brick.ThirdHitEffect = "effect/wall-crack";
            brick.DestroyEffect = look == "blockers/crate" ? "effect/crate-break" : "effect/wall-break";
        });
    }
    world.RegisterTemplate(t.angryStone, [](engine::Object& o) {
        o.SetTag("brick");
        Sprite(o, "blockers/angry-stone");
        o.Add<BrickHelper>();
        // The kind goes in through the constructor, and stone and wall are otherwise the same
        // component. The stone leaves the tile counts at their defaults, while the wall below sets
        // its own.
        auto& block = o.Add<AngryBlock>(AngryBlock::Kind::Stone);
        block.DestroyEffect = "effect/stone-break";
        block.DustEffect = "effect/dust";
    });
    world.RegisterTemplate(t.angryWall, [](engine::Object& o) {
        o.SetTag("brick");
        Sprite(o, "blockers/angry-wall");
        o.Add<BrickHelper>();
        auto& block = o.Add<AngryBlock>(AngryBlock::Kind::Wall);
        // The wall's sheet holds its 56 frames in 8 x 7 cells.
        block.uvAnimationTileX = 8;
        block.uvAnimationTileY = 7;
        block.DestroyEffect = "effect/wall-break";
        block.DustEffect = "effect/dust";
    });
    world.RegisterTemplate(t.fan, [](engine::Object& o) {
        o.SetTag("fan");
        Sprite(o, "blockers/fan");
        o.Add<Fan>();
    });
    world.RegisterTemplate(t.fanSwitch, [](engine::Object& o) {
        o.SetTag("fanSwitch");
        Sprite(o, "blockers/switch-on");
        o.Add<BrickHelper>();
        auto& s = o.Add<FanSwitch>();
        // Both looks are stored although the sprite already opens with the first, so that the
        // switch can return to it after showing the other.
        s.OnMaterial = Picture("blockers/switch-on");
        s.OffMaterial = Picture("blockers/switch-off");
    });
    world.RegisterTemplate(t.puzzle, [](engine::Object& o) {
        o.SetTag("puzzle");
        // The crate is a first picture only; the puzzle's own pictures are in the two lists below.
        Sprite(o, "blockers/crate");
        o.Add<BrickHelper>();
        auto& puzzle = o.Add<Puzzle>();
        puzzle.ResolveEffect = "effect/puzzle-solve";
        puzzle.DestroyEffect = "effect/puzzle-solve";
        // Locked and solved names are pushed in step, so one index means the same puzzle in both
        // lists: index 7 gives "puzzles/7-locked" and "puzzles/7-solved". A picture added to one
        // list alone would shift the pairs after it.
        for (int n = 0; n < kPuzzlePictures; ++n) {
            puzzle.LockedTextures.push_back("puzzles/" + std::to_string(n) + "-locked");
            puzzle.SolvedTextures.push_back("puzzles/" + std::to_string(n) + "-solved");
        }
    });
    // One name serves twice: "dust" becomes the template "effect/dust" drawn with the picture
    // "effects/dust". These are not pooled, so each object destroys itself after its 12 frames.
    for (const char* name : {"glass-break", "glass-crack", "chain-break", "crate-break", "wall-crack", "wall-break",
                             "lock-break", "ice-break", "ice-angry-break", "stone-break", "dust", "puzzle-solve"}) {
        // Not "Effect": the glass keeps its effects standing by, and a reshuffle clears only the pieces' effects.
        Animation(world, std::string("effect/") + name, std::string("effects/") + name, 4, 3, false, {1, 1},
                  "Untagged");
    }
    // A piece's own effects, which follow it: set down or struck, and hit by the ruby's lightning.
    Animation(world, "effect/hit", "effects/hit", 4, 3, false, {1.1f, 1.1f});
    Animation(world, "effect/lightning", "effects/lightning", 4, 3, false, {1.7f, 1.7f});
    // The two shatter effects have no colour. PoolManager takes them without a tag, so any idle
    // one will do and the "Effect" tag given here stays on them, whereas a pop, beam or blast has
    // its tag replaced by a colour.
    Animation(world, "effect/juice-shatter", "effects/juice-shatter", 4, 3, true);
    Animation(world, "effect/jug-shatter", "effects/jug-shatter", 4, 3, true, {1.5f, 1.5f});
    // The juice beams and the jug blast take their colour from the piece's tag.
    Animation(world, "effect/beam", "effects/beam-blue", 1, 6, true, {1, 0.5f}, "Effect", "effects/beam-");
    // The blast is sized by its scale, so that a paired jug's larger scale means a larger blast, not a multiple.
    Animation(world, "effect/jug-blast", "effects/jug-blast-blue", 4, 3, true, {1, 1}, "Effect", "effects/jug-blast-",
              kJugBlastScale);
    // The ruby's beams take the colour of the piece each one strikes.
    world.RegisterTemplate(t.rubyBeamEffect, [](engine::Object& o) {
        // The white picture holds until FruitTagMaterial shows the one for the tag. The template
        // sets no tag itself, so the code that makes the beam has to do so before the component
        // starts, or call ShowTag afterwards.
        Sprite(o, "effects/ruby-beam-white", {1, 0.5f});
        auto& a = o.Add<UVAnimation>();
        a.uvAnimationTileX = 1;
        a.uvAnimationTileY = 8;
        a.loop = false;
        // A second limit beside the 8 frames: whichever is reached first ends the beam, provided
        // it is not Cached.
        a.lifeSeconds = 2;
        auto& colours = o.Add<FruitTagMaterial>();
        for (std::size_t i = 0; i < kColourTags.size(); ++i)
            colours.materials[i] = Picture("effects/ruby-beam-" + kColourTags[i]);
    });
    // 4 x 4 = 16 frames, 2.5 units across, and not pooled. Left "Untagged" like the blockers'
    // effects, so a reshuffle does not clear it.
    Animation(world, t.rubyExplosionEffect, "effects/ruby-burst", 4, 4, false, {2.5f, 2.5f}, "Untagged");
    world.RegisterTemplate(t.scoreText, [](engine::Object& o) {
        // One object serves for scores and for messages. ShowScore and ShowMessage each copy their
        // own material over the sprite's, so this picture matters only until the first of those
        // calls.
        Sprite(o, "effects/scores", {1, 0.4f});
        auto& text = o.Add<ScoreText>();
        text.ScoresMaterial = Picture("effects/scores");
        text.MessagesMaterial = Picture("effects/messages");
    });
}

// Creates its objects directly, without templates, but fills the pool with template names, which
// have to be registered by the time the pool is first asked for something.
void BuildPlayScene(engine::World& world) {
    engine::Object& camera = world.Create("Camera");
    camera.Add<engine::Camera>();
    // BackgroundFor's result indexes this list unchecked, so the list must be as long as that
    // function expects.
    const std::vector<std::string> backgrounds{"backgrounds/orchard", "backgrounds/hollow", "backgrounds/bay"};
    engine::Object& backdrop = world.Create("Backdrop");
    // Cells stand one unit apart from 0, so (4, 4) is the middle of a board of 9 x 9: (9 - 1) / 2
    // = 4.
    backdrop.SetPosition({4, 4, 5});
    // The chapter's own from the scene's first picture, drawn before the manager starts.
    Sprite(backdrop, backgrounds[GameManager::BackgroundFor(services::CurrentChapter())], {12, 21.3f});
    engine::Object& controller = world.Create("GameController");
    // PoolManager::getInstance searches for this exact tag when its stored handle is empty.
    controller.SetTag("GameController");
    // The pool is added before the manager, so it is already on the controller when the manager
    // arrives.
    auto& pool = controller.Add<PoolManager>();
    const BoardTemplates t;
    // Names and tags are paired by index: getFruit finds the tag in kColourTags and takes the
    // template at the same place, and getPopEffect does likewise.
    for (std::size_t i = 0; i < kColourTags.size(); ++i) {
        pool.fruitTemplates[i] = t.fruits[i];
        pool.popTemplates[i] = "effect/pop-" + kColourTags[i];
    }
    // The effect names are plain strings that nothing checks here. A misspelt one shows up later
    // as a null from the pool's getter, not as an error at this point.
    pool.glassShatterTemplate = "effect/juice-shatter";
    pool.glassExplosionTemplate = "effect/beam";
    pool.jugExplosionTemplate = "effect/jug-blast";
    pool.jugShatterTemplate = "effect/jug-shatter";
    pool.scoreTextTemplate = t.scoreText;
    auto& manager = controller.Add<GameManager>();
    // These fields are set after Add has returned, so nothing the manager does while being added
    // may rely on them. The backgrounds are the list used for the first picture, in the same
    // order, so an index means the same picture in both places.
    manager.BackgroundImage = &backdrop;
    manager.Backgrounds = backgrounds;
    engine::Object& panel = world.Create("Header");
    manager.header = &panel.Add<Header>();
}

}  // namespace board
