#include "tools/bake/Sound.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/bake/Process.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSampleRate = "44100";

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

/// Peak-normalises, cuts the silence the synthesiser leaves at the end, and encodes reproducibly.
bool Finish(const std::string& wav, const SoundJob& job, std::string& error) {
    std::string finished = (fs::path(job.workDir) / "finished.wav").string();
    // Reversed, the tail is a head that `silence` can cut, and a fade-in there is a fade-out that hides the cut.
    if (!Run({"sox", "-R", "-q", wav, finished, "norm", "-1", "reverse", "silence", "1", "0.01", "-60d", "fade", "q",
              "0.02", "reverse"},
             error)) {
        return false;
    }
    fs::create_directories(fs::path(job.outOgg).parent_path());
    // A fixed stream serial number makes the same source give the same bytes.
    return Run({"oggenc", "-Q", "-s", "1", "-q", "5", "-o", job.outOgg, finished}, error);
}

}  // namespace

bool ParseEffect(std::string_view text, EffectRecipe& recipe, std::string& error) {
    recipe = {};
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (const auto& [key, field] : value.items()) {
        if (key == "layers" && field.is_array()) {
            for (const auto& layer : field) {
                if (!layer.is_string() || Words(layer.get<std::string>()).empty()) {
                    error = "each layer must be a non-empty text of sox arguments";
                    return false;
                }
                recipe.layers.push_back(Words(layer.get<std::string>()));
            }
        } else if (key == "effects" && field.is_string()) {
            recipe.effects = Words(field.get<std::string>());
        } else {
            error = "unknown or malformed key \"" + key + "\"";
            return false;
        }
    }
    if (recipe.layers.empty()) {
        error = "an effect needs at least one layer";
        return false;
    }
    return true;
}

bool BakeScore(const std::string& scorePath, const std::string& soundFont, const SoundJob& job, std::string& error) {
    fs::create_directories(job.workDir);
    std::string midi = (fs::path(job.workDir) / "score.mid").string();
    std::string wav = (fs::path(job.workDir) / "score.wav").string();
    std::string abcOutput;
    // abc2midi reports errors in the score on its standard output and still exits 0.
    if (!Run({"abc2midi", scorePath, "-o", midi}, error, &abcOutput)) return false;
    std::istringstream lines(abcOutput);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Error")) {
            error = scorePath + ": " + line;
            return false;
        }
    }
    if (!Run({"fluidsynth", "-n", "-i", "-q", "-r", kSampleRate, "-F", wav, soundFont, midi}, error)) return false;
    return Finish(wav, job, error);
}

bool BakeEffect(const EffectRecipe& recipe, const SoundJob& job, std::string& error) {
    fs::create_directories(job.workDir);
    std::vector<std::string> mix = {"sox", "-R", "-q"};
    if (recipe.layers.size() > 1) mix.push_back("-m");
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        std::string layer = (fs::path(job.workDir) / ("layer" + std::to_string(i) + ".wav")).string();
        std::vector<std::string> synth = {"sox", "-R", "-q", "-n", "-r", kSampleRate, "-c", "1", "-b", "16", layer};
        synth.insert(synth.end(), recipe.layers[i].begin(), recipe.layers[i].end());
        if (!Run(synth, error)) return false;
        mix.push_back(layer);
    }
    std::string mixed = (fs::path(job.workDir) / "mixed.wav").string();
    mix.push_back(mixed);
    mix.insert(mix.end(), recipe.effects.begin(), recipe.effects.end());
    if (!Run(mix, error)) return false;
    return Finish(mixed, job, error);
}

bool ClipSeconds(const std::string& path, double& seconds, std::string& error) {
    std::string output;
    if (!Run({"soxi", "-D", path}, error, &output)) return false;
    try {
        seconds = std::stod(output);
    } catch (const std::exception&) {
        error = "soxi gave no length for " + path;
        return false;
    }
    if (seconds <= 0) {
        error = path + " is empty";
        return false;
    }
    return true;
}

}  // namespace bake
