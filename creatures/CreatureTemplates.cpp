/*
 * Fills the world with the recipes for the creatures and their effects. Each registered function
 * sets up an object spawned under its name, giving it a sprite and, for the creatures, a tag and a
 * behaviour component, with further pictures where the component switches between several. The
 * names come from BoardTemplates or are literals that must match the ones used when spawning, so a
 * name changed on one side has to change on the other.
 */
#include "creatures/CreatureTemplates.h"

#include "board/BoardAssets.h"
#include "board/BoardTemplates.h"
#include "board/Effects.h"
#include "board/HitRule.h"
#include "creatures/BlackGhost.h"
#include "creatures/Ghost.h"
#include "creatures/Pumpkin.h"
#include "creatures/SeaBackdrop.h"
#include "creatures/SeaBlockers.h"
#include "creatures/SeaMovers.h"
#include "creatures/Spider.h"
#include "creatures/Witch.h"
#include "engine/Sprite.h"

namespace creatures {

namespace {

using board::Picture;
using board::Sprite;

// The tags through which the board hits a blocker, and which make a creature a goal of its level.
constexpr const char* kBrick = "brick";
constexpr const char* kGlass = "glass";

/// A farewell effect: a sheet played once, after which its object goes.
void Farewell(engine::World& world, const std::string& name, const std::string& picture) {
    // The picture name is captured by copy, because the function runs after this call's arguments
    // are gone.
    world.RegisterTemplate(name, [picture](engine::Object& o) {
        o.SetTag("Effect");
        Sprite(o, picture, {1.4f, 1.4f});
        auto& a = o.Add<board::UVAnimation>();
        a.uvAnimationTileX = 4;
        a.uvAnimationTileY = 3;
        a.loop = false;
        a.lifeSeconds = 2;
    });
}

BlackGhostLooks GhostLooks(const std::string& prefix) {
    // The order must follow the fields of BlackGhostLooks: resting left and right, then flying
    // left and right. A mix-up would still compile and show the wrong side.
    return {Picture(prefix + "left"), Picture(prefix + "right"), Picture(prefix + "fly-left"),
            Picture(prefix + "fly-right")};
}

}  // namespace

void RegisterCreatureTemplates(engine::World& world) {
    const board::BoardTemplates t;
    // The name has to equal the DestroyEffect default in Ghost and BlackGhost; MakeEffect spawns
    // by it and makes nothing when the template is missing.
    Farewell(world, "effect/ghost-poof", "effects/ghost-poof");
    Farewell(world, "effect/web-tear", "effects/web-tear");
    Farewell(world, "effect/sea-burst", "effects/sea-burst");

    world.RegisterTemplate(t.pumpkin, [](engine::Object& o) {
        o.SetTag(kBrick);
        Sprite(o, "creatures/pumpkin");
        o.Add<Pumpkin>();
        o.Add<board::BrickHelper>();
    });
    world.RegisterTemplate(t.ghost, [](engine::Object& o) {
        o.SetTag(kBrick);
        Sprite(o, "creatures/ghost");
        o.Add<Ghost>();
    });
    world.RegisterTemplate(t.blackGhost, [](engine::Object& o) {
        o.SetTag(kBrick);
        // Facing right, to match the side BlackGhost::OnStart shows.
        Sprite(o, "creatures/black-ghost-right");
        auto& ghost = o.Add<BlackGhost>();
        // Both sets are filled in, since DropGhost is settled by the placement's name in OnPlaced
        // and the two kinds share this template.
        ghost.looks = GhostLooks("creatures/black-ghost-");
        ghost.dropperLooks = GhostLooks("creatures/black-ghost-angry-");
    });

    // One body serves both spiders: red picks the template name now, and its captured copy picks
    // the picture and sets RedBackSpider at each spawn.
    for (const bool red : {false, true}) {
        world.RegisterTemplate(red ? t.redBackSpider : t.spider, [red](engine::Object& o) {
            o.SetTag(kBrick);
            Sprite(o, red ? "creatures/spider-red" : "creatures/spider");
            o.Add<Spider>().RedBackSpider = red;
            o.Add<board::BrickHelper>();
        });
    }
    // Only a picture: it gets no tag, so it is not marked as a brick or glass blocker.
    world.RegisterTemplate("creature/spider-nest", [](engine::Object& o) { Sprite(o, "creatures/spider-nest"); });
    world.RegisterTemplate(t.web, [](engine::Object& o) {
        // The web is the one template here tagged as glass rather than brick.
        o.SetTag(kGlass);
        Sprite(o, "creatures/web");
        o.Add<Web>();
    });
    world.RegisterTemplate(t.tarantula, [](engine::Object& o) {
        o.SetTag(kBrick);
        Sprite(o, "creatures/tarantula");
        o.Add<Tarantula>();
        o.Add<board::BrickHelper>();
    });
    world.RegisterTemplate(t.witch, [](engine::Object& o) {
        o.SetTag(kBrick);
        Sprite(o, "creatures/witch-right");
        auto& witch = o.Add<Witch>();
        witch.LeftSide = Picture("creatures/witch-left");
        witch.RightSide = Picture("creatures/witch-right");
        witch.AngryLeftSide = Picture("creatures/witch-angry-left");
        witch.AngryRightSide = Picture("creatures/witch-angry-right");
    });

    // The sea set.
    world.RegisterTemplate(t.clam, [](engine::Object& o) {
        o.SetTag(kBrick);
        Sprite(o, "creatures/clam");
        o.Add<Clam>();
        o.Add<board::BrickHelper>();
    });
    world.RegisterTemplate(t.seaShell, [](engine::Object& o) {
        o.SetTag(kBrick);
        Sprite(o, "creatures/shell-1");
        auto& shell = o.Add<SeaShell>();
        // The first entry is the picture put on the sprite above, so the shell starts on the look
        // its list begins with.
        shell.Materials = {Picture("creatures/shell-1"), Picture("creatures/shell-2"), Picture("creatures/shell-3")};
        shell.uvAnimationTileX = 3;
        o.Add<board::BrickHelper>();
    });
    world.RegisterTemplate(t.coral, [](engine::Object& o) {
        o.SetTag(kBrick);
        Sprite(o, "creatures/coral");
        o.Add<Coral>();
        o.Add<board::BrickHelper>();
    });
    world.RegisterTemplate(t.mysteryCrate, [](engine::Object& o) {
        o.SetTag(kBrick);
        Sprite(o, "creatures/mystery-crate");
        o.Add<MysteryCrate>();
        o.Add<board::BrickHelper>();
    });
    world.RegisterTemplate(t.starFish, [](engine::Object& o) {
        o.SetTag(kBrick);
        Sprite(o, "creatures/star-fish");
        o.Add<StarFish>();
        o.Add<board::BrickHelper>();
    });
    world.RegisterTemplate(t.seaHorse, [](engine::Object& o) {
        o.SetTag(kBrick);
        Sprite(o, "creatures/sea-horse-right", {0.5f, 0.5f});
        auto& horse = o.Add<SeaHorse>();
        horse.LeftSideMaterial = Picture("creatures/sea-horse-left");
        horse.RightSideMaterial = Picture("creatures/sea-horse-right");
    });
    world.RegisterTemplate(t.crab, [](engine::Object& o) {
        o.SetTag(kBrick);
        Sprite(o, "creatures/crab");
        o.Add<Crab>();
    });
    world.RegisterTemplate(t.pufferFish, [](engine::Object& o) {
        o.SetTag(kBrick);
        o.SetLocalScale({1.5f, 1.5f, 1});
        Sprite(o, "creatures/puffer");
        o.Add<PuffFish>();
    });
    for (std::size_t i = 0; i < t.goalFish.size(); ++i) {
        // Picture numbers start at 1 while the array starts at 0, so goalFish[0] shows
        // creatures/fish-1.
        const std::string picture = "creatures/fish-" + std::to_string(i + 1);
        world.RegisterTemplate(t.goalFish[i], [picture](engine::Object& o) {
            // A tag of its own keeps the fish apart from the brick and glass blockers.
            o.SetTag("fish");
            Sprite(o, picture);
            o.Add<Fish>();
        });
    }
    world.RegisterTemplate("effect/bubble", [](engine::Object& o) {
        Sprite(o, "creatures/bubble-1");
        // The sprite above starts on the first of these three, as with the shell.
        o.Add<Bubble>().mats = {Picture("creatures/bubble-1"), Picture("creatures/bubble-2"),
                                Picture("creatures/bubble-3")};
    });
}

}  // namespace creatures
