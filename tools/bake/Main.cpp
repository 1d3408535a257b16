// The asset baker: turns the sources in assets/ into what the game loads. The build runs it once per
// source (a picture recipe, a score, an effect) and then once to pack pages and write the manifest.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/bake/Atlas.h"
#include "tools/bake/Picture.h"
#include "tools/bake/Sound.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool ReadFile(const fs::path& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot read";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool WriteFile(const fs::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    // The result is not looked at: if the folder could not be made, opening the file below fails
    // and the flush reports it.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        error = path.string() + ": cannot write";
        return false;
    }
    return true;
}

std::string DepfilePath(const fs::path& path) {
    std::string escaped;
    for (char c : path.string()) {
        if (c == ' ' || c == '#' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Returns the process exit code, so a step can report and leave in one statement; `source` names
// the input being worked on.
int Fail(const std::string& source, const std::string& error) {
    std::fprintf(stderr, "bake: %s: %s\n", source.c_str(), error.c_str());
    return 1;
}

// main binds command-line options straight to these fields. `depfile` stays empty when its option
// is absent, and then no dependency file is written.
struct PictureArgs {
    std::string recipe, name, outPng, info, depfile;
};

// Reads the recipe, then the drawing it names, renders the sheet and records what Pack needs. The
// info file is written after the PNG, so a failed render writes no new info.
int BakePicture(const PictureArgs& args) {
    std::string error;
    std::string text;
    bake::PictureRecipe recipe;
    if (!ReadFile(args.recipe, text, error)) return Fail(args.recipe, error);
    if (!bake::ParseRecipe(text, recipe, error)) return Fail(args.recipe, error);
    // The drawing is relative to the recipe's folder: "pieces/red.json" naming "red.svg" reads
    // "pieces/red.svg".
    fs::path drawing = fs::path(args.recipe).parent_path() / recipe.drawing;
    std::string svg;
    if (!ReadFile(drawing, svg, error)) return Fail(args.recipe, error);
    bake::Image sheet;
    if (!bake::RenderPicture(recipe, svg, sheet, error)) return Fail(drawing.string(), error);
    if (!bake::SavePng(sheet, args.outPng, error)) return Fail(args.recipe, error);
    json info = {{"picture", args.name}, {"image", args.outPng}, {"columns", recipe.columns}, {"rows", recipe.rows}};
    if (!WriteFile(args.info, info.dump() + "\n", error)) return Fail(args.recipe, error);
    // Makes the info file depend on the recipe and the drawing. The drawing is named inside the
    // recipe, not on the command line, so the build can learn of it from this line.
    std::string deps = DepfilePath(args.info) + ": " + DepfilePath(args.recipe) + " " + DepfilePath(drawing) + "\n";
    if (!args.depfile.empty() && !WriteFile(args.depfile, deps, error)) return Fail(args.recipe, error);
    return 0;
}

// `score` and `effect` are alternatives, and main lets exactly one through non-empty. `file` is
// relative to `assetsDir`.
struct SoundArgs {
    std::string score, effect, soundFont, name, file, assetsDir, workDir, info;
};

int BakeSound(const SoundArgs& args) {
    std::string error;
    const std::string& source = args.score.empty() ? args.effect : args.score;
    bake::SoundJob job{args.workDir, (fs::path(args.assetsDir) / args.file).string()};
    if (!args.score.empty()) {
        // The parser leaves --soundfont optional because effects need no instruments, so scores
        // check for it here.
        if (args.soundFont.empty()) return Fail(source, "a score needs --soundfont");
        if (!bake::BakeScore(args.score, args.soundFont, job, error)) return Fail(source, error);
    } else {
        std::string text;
        bake::EffectRecipe recipe;
        if (!ReadFile(args.effect, text, error)) return Fail(source, error);
        if (!bake::ParseEffect(text, recipe, error)) return Fail(source, error);
        if (!bake::BakeEffect(recipe, job, error)) return Fail(source, error);
    }
    double seconds = 0;
    // The length is measured from the finished Ogg file, so this must come after the branch above
    // that bakes it.
    if (!bake::ClipSeconds(job.outOgg, seconds, error)) return Fail(source, error);
    json info = {{"clip", args.name}, {"file", args.file}, {"seconds", seconds}};
    if (!WriteFile(args.info, info.dump() + "\n", error)) return Fail(source, error);
    return 0;
}

struct PackArgs {
    std::string list, outDir;
    std::vector<std::string> fonts;
};

// Turns the info files of the earlier steps back into pictures and clips, loads each picture's
// pixels and hands all of it to WriteAtlas. It stops at the first entry that fails, before
// anything is written.
int Pack(const PackArgs& args) {
    std::string error;
    std::string listText;
    if (!ReadFile(args.list, listText, error)) return Fail(args.list, error);
    std::vector<bake::BakedPicture> pictures;
    std::vector<bake::BakedClip> clips;
    std::istringstream lines(listText);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        std::string text;
        if (!ReadFile(line, text, error)) return Fail(args.list, error);
        // Parsing without exceptions yields a discarded value for bad JSON. That has no "picture",
        // so the first at() of the clip branch throws, and the catch below names the file. An info
        // file of neither kind ends the same way.
        json info = json::parse(text, nullptr, false);
        try {
            if (info.contains("picture")) {
                bake::BakedPicture picture;
                picture.name = info.at("picture").get<std::string>();
                picture.columns = info.at("columns").get<int>();
                picture.rows = info.at("rows").get<int>();
                // This is the path given to the picture step as it stood, so a relative one needs
                // both steps to run in the same folder.
                if (!bake::LoadPng(info.at("image").get<std::string>(), picture.image, error)) return Fail(line, error);
                pictures.push_back(std::move(picture));
            } else {
                clips.push_back({info.at("clip").get<std::string>(), info.at("file").get<std::string>(),
                                 info.at("seconds").get<double>()});
            }
        } catch (const json::exception& e) {
            return Fail(line, std::string("not a baked picture or clip: ") + e.what());
        }
    }
    std::map<std::string, std::string> fonts;
    for (const std::string& font : args.fonts) {
        // Splits at the first '=', so a file name may contain one: "title=a=b.ttf" gives "title"
        // and "a=b.ttf". A face given twice keeps the last file.
        size_t equals = font.find('=');
        if (equals == std::string::npos) return Fail(font, "--font wants FACE=FILE");
        fonts[font.substr(0, equals)] = font.substr(equals + 1);
    }
    if (!bake::WriteAtlas(std::move(pictures), std::move(clips), fonts, args.outDir, bake::PackOptions{}, error)) {
        return Fail(args.outDir, error);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) try {
    CLI::App app{"Bakes pictures and sounds from assets/ into pages, clips and a manifest."};
    // Demands exactly one subcommand, which lets the last return of the try block run Pack without
    // testing for it.
    app.require_subcommand(1);

    PictureArgs picture;
    CLI::App* pictureCommand = app.add_subcommand("picture", "render one picture recipe into an image");
    pictureCommand->add_option("--recipe", picture.recipe, "the recipe (JSON)")->required();
    pictureCommand->add_option("--name", picture.name, "the picture's name in the manifest")->required();
    pictureCommand->add_option("--out", picture.outPng, "the rendered image (PNG)")->required();
    pictureCommand->add_option("--info", picture.info, "what the pack step reads about it (JSON)")->required();
    pictureCommand->add_option("--depfile", picture.depfile, "the sources it was made from, for the build");

    SoundArgs sound;
    CLI::App* soundCommand = app.add_subcommand("sound", "render a score or an effect recipe into Ogg Vorbis");
    auto* score = soundCommand->add_option("--score", sound.score, "an ABC score");
    // The parser refuses both options together; having neither is caught after parsing.
    soundCommand->add_option("--effect", sound.effect, "an effect recipe (JSON)")->excludes(score);
    soundCommand->add_option("--soundfont", sound.soundFont, "the instruments for scores");
    soundCommand->add_option("--name", sound.name, "the clip's name in the manifest")->required();
    soundCommand->add_option("--file", sound.file, "the Ogg file, relative to --assets")->required();
    soundCommand->add_option("--assets", sound.assetsDir, "the baked assets folder")->required();
    soundCommand->add_option("--work", sound.workDir, "a scratch folder")->required();
    soundCommand->add_option("--info", sound.info, "what the pack step reads about it (JSON)")->required();

    PackArgs pack;
    CLI::App* packCommand = app.add_subcommand("pack", "pack the pictures into pages and write the manifest");
    packCommand->add_option("--list", pack.list, "a file naming one baked info file a line")->required();
    packCommand->add_option("--out", pack.outDir, "the baked assets folder")->required();
    packCommand->add_option("--font", pack.fonts, "FACE=FILE, relative to --out");

    // The macro itself returns from main on a parse error or a help request, so the argument
    // structs are used only after a successful parse.
    CLI11_PARSE(app, argc, argv);
    if (*pictureCommand) return BakePicture(picture);
    if (*soundCommand) {
        if (sound.score.empty() == sound.effect.empty()) return Fail("sound", "give one of --score and --effect");
        return BakeSound(sound);
    }
    return Pack(pack);
} catch (const std::exception& e) {
    // Filesystem and allocation failures end here, named, instead of in std::terminate.
    std::fprintf(stderr, "bake: %s\n", e.what());
    return 1;
}
