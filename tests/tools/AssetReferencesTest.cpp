// The baked assets against what the game asks for: every picture and clip that the code and the level data
// name is in the manifest and every clip is played by something, no picture or frame drawn by a recipe is
// empty or flat, and no clip is silent.
// Runs on the folder the build bakes, without a window.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardAssets.h"
#include "board/BoardTemplates.h"
#include "creatures/CreatureTemplates.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = TG_SOURCE_DIR;
const fs::path kBaked = TG_ASSETS_DIR;

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

struct Manifest {
    nlohmann::json data = ReadJson(kBaked / "manifest.json");
    bool Has(const std::string& name) const { return data["pictures"].contains(name) || data["clips"].contains(name); }
    std::set<std::string> Folders() const {
        std::set<std::string> folders;
        for (const char* kind : {"pictures", "clips"}) {
            for (const auto& [name, _] : data[kind].items()) folders.insert(name.substr(0, name.find('/')));
        }
        return folders;
    }
    bool HasPrefix(const std::string& prefix) const {
        for (const char* kind : {"pictures", "clips"}) {
            for (const auto& [name, _] : data[kind].items()) {
                if (name.starts_with(prefix)) return true;
            }
        }
        return false;
    }
};

/// A world that only holds templates, for asking whether a name is one.
struct NoListener : engine::IWorldListener {
    void ComponentStopped(engine::Component&) override {}
    void ObjectStopped(engine::Object&) override {}
    void LiveChanged(engine::Component&, bool) override {}
    void Call(engine::Component& c, void (*hook)(engine::Component&, void*), void* argument) override {
        hook(c, argument);
    }
    void ReleasingDestroyed() override {}
};

struct Names {
    std::multimap<std::string, std::string> found;  // every name asked for, with where
    std::set<std::string> openEnded;                // names that the code completes at run time
};

/// Every name the game's code and data ask the assets for, with where it was found.
Names References(const Manifest& manifest) {
    Names names;
    auto& found = names.found;
    for (const std::string& name : board::BoardPictureNames()) found.emplace(name, "the board's pictures");

    // The level file: a hint card for each level with the hint flag (level 0 is never played), the puzzles used.
    std::ifstream levels(kSource / "levels/level-definitions.tsv");
    std::string line;
    std::getline(levels, line);
    while (std::getline(levels, line)) {
        std::vector<std::string> field;
        std::stringstream row(line);
        for (std::string f; std::getline(row, f, '\t');) field.push_back(f);
        if (field.size() < 14) continue;
        const std::string where = "level " + field[0];
        if (field[13] == "1" && field[0] != "0") found.emplace("hints/hint" + field[0], where);
        if (!field[9].empty() && field[9] != "-1") {
            found.emplace("puzzles/" + field[9] + "-locked", where);
            found.emplace("puzzles/" + field[9] + "-solved", where);
        }
    }

    // Names written out in the code. A name that stops at a dash or a slash, or that the code adds to, is
    // completed at run time: on the
    // board and its creatures by the colour table, whose completions must then all be there; elsewhere by its
    // caller, so some picture must at least begin with it.
    NoListener listener;
    engine::World templates(listener);
    board::RegisterBoardTemplates(templates);
    creatures::RegisterCreatureTemplates(templates);
    std::string folders;
    for (const std::string& folder : manifest.Folders()) folders += (folders.empty() ? "" : "|") + folder;
    const std::regex literal("\"((?:" + folders + ")/[a-z0-9-]*)\"");
    for (const char* floor : {"app", "board", "creatures", "engine", "host", "kit", "levels", "meta", "screens"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSource / floor)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h" && extension != ".json") continue;
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string text; std::getline(in, text);) {
                ++number;
                const std::string trimmed = text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
                if (trimmed.starts_with("#include") || trimmed.starts_with("//")) continue;
                const std::string where = fs::relative(entry.path(), kSource).string() + ":" + std::to_string(number);
                for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                    const std::string name = (*m)[1];
                    if (templates.HasTemplate(name)) continue;
                    // A name that the code adds to ("hints/hint" + a level number) is open too.
                    const std::string after = m->suffix().str();
                    const bool added =
                        after.substr(std::min(after.size(), after.find_first_not_of(' '))).starts_with("+");
                    if (name.ends_with("-") || name.ends_with("/") || added) {
                        names.openEnded.insert(name);
                        bool coloured = false;
                        if (std::string_view(floor) == "board" || std::string_view(floor) == "creatures") {
                            for (const std::string& c : board::kColourTags)
                                coloured = coloured || manifest.Has(name + c);
                        }
                        if (coloured) {
                            for (const std::string& c : board::kColourTags) found.emplace(name + c, where);
                        } else if (!manifest.HasPrefix(name)) {
                            found.emplace(name + "…", where);
                        }
                        continue;
                    }
                    found.emplace(name, where);
                }
            }
        }
    }
    return names;
}

TEST(BakedAssets, EveryPictureAndClipTheGameNamesIsThere) {
    const Manifest manifest;
    const Names names = References(manifest);
    EXPECT_GT(names.found.size(), 200u) << "the sources were not read";
    std::string broken;
    for (const auto& [name, where] : names.found) {
        if (!manifest.Has(name)) broken += "\n  " + name + " (" + where + ")";
    }
    EXPECT_TRUE(broken.empty()) << "not in the baked assets:" << broken;
}

// A clip is made for one event; one that nothing names is a sound the game never plays. Names the code
// completes only by a folder ("effects/" + a picture's name) say nothing about which clips play.
TEST(BakedAssets, EveryClipIsPlayedBySomething) {
    const Manifest manifest;
    const Names names = References(manifest);
    std::string unused;
    for (const auto& [clip, _] : manifest.data["clips"].items()) {
        bool named = names.found.contains(clip);
        for (const std::string& start : names.openEnded)
            named = named || (start.ends_with("-") && clip.starts_with(start));
        if (!named) unused += "\n  " + clip;
    }
    EXPECT_TRUE(unused.empty()) << "clips that nothing plays:" << unused;
}

/// The number of frames a picture's recipe draws; cells past them are meant to stay empty.
int DrawnFrames(const std::string& name) {
    const fs::path recipe = kSource / "assets/art" / (name + ".json");
    if (!fs::exists(recipe)) return -1;
    const nlohmann::json data = ReadJson(recipe);
    return data.contains("frames") ? static_cast<int>(data["frames"].size()) : 1;
}

/// Why a cell of a page is not a picture: fully transparent, or one colour all over; empty when it is fine.
std::string Flatness(SDL_Surface* page, int x0, int y0, int width, int height) {
    const auto* pixels = static_cast<const std::uint8_t*>(page->pixels);
    bool anyVisible = false, varied = false;
    std::uint32_t first = 0;
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            std::uint32_t p;
            std::memcpy(&p, pixels + y * page->pitch + x * 4, 4);
            if (y == y0 && x == x0) first = p;
            varied = varied || p != first;
            anyVisible = anyVisible || (p >> 24) > 8;
        }
    }
    if (!anyVisible) return "fully transparent";
    if (!varied) return "one colour all over";
    return "";
}

TEST(BakedAssets, NoPictureOrDrawnFrameIsBlank) {
    const Manifest manifest;
    std::vector<SDL_Surface*> pages;
    for (const auto& page : manifest.data["pages"]) {
        SDL_Surface* loaded = IMG_Load((kBaked / page.get<std::string>()).c_str());
        ASSERT_NE(loaded, nullptr) << page << ": " << IMG_GetError();
        pages.push_back(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(loaded);
    }
    std::string blank;
    for (const auto& [name, p] : manifest.data["pictures"].items()) {
        SDL_Surface* page = pages.at(p["page"].get<size_t>());
        const int columns = p.value("columns", 1), rows = p.value("rows", 1);
        const int cellWidth = p["width"].get<int>() / columns, cellHeight = p["height"].get<int>() / rows;
        const int drawn = DrawnFrames(name);
        const int frames = drawn < 0 ? columns * rows : std::min(drawn, columns * rows);
        // An animation may fade out to nothing in its last frames; an empty frame before a drawn one, or a
        // picture with nothing drawn at all, is a fault.
        std::vector<std::string> why(static_cast<size_t>(frames));
        int lastDrawn = -1;
        for (int f = 0; f < frames; ++f) {
            why[f] = Flatness(page, p["x"].get<int>() + f % columns * cellWidth,
                              p["y"].get<int>() + f / columns * cellHeight, cellWidth, cellHeight);
            if (why[f].empty()) lastDrawn = f;
        }
        for (int f = 0; f < frames; ++f) {
            if (why[f].empty() || (lastDrawn >= 0 && f > lastDrawn && why[f] == "fully transparent")) continue;
            blank += "\n  " + name + (frames > 1 ? " frame " + std::to_string(f) : "") + ": " + why[f];
        }
    }
    for (SDL_Surface* page : pages) SDL_FreeSurface(page);
    EXPECT_TRUE(blank.empty()) << "blank pictures:" << blank;
}

TEST(BakedAssets, NoClipIsSilent) {
    // The mixer decodes each clip as the game would, into 16-bit samples; nothing is played.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    const Manifest manifest;
    constexpr double kFloorDb = -30;  // clips are levelled to peaks of -2 to about -12 dBFS
    std::string silent;
    for (const auto& [name, clip] : manifest.data["clips"].items()) {
        const fs::path file = kBaked / clip["file"].get<std::string>();
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (chunk == nullptr) {
            silent += "\n  " + name + ": cannot be decoded (" + Mix_GetError() + ")";
            continue;
        }
        int peak = 0;
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        for (Uint32 i = 0; i < chunk->alen / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        Mix_FreeChunk(chunk);
        const double peakDb = 20 * std::log10(std::max(peak, 1) / 32768.0);
        if (peakDb < kFloorDb) silent += "\n  " + name + ": peak " + std::to_string(peakDb) + " dBFS";
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    EXPECT_TRUE(silent.empty()) << "silent clips:" << silent;
}

}  // namespace
