#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// An effect: layers of sox synthesis mixed together, then a chain of sox effects over the mix.
struct EffectRecipe {
    std::vector<std::vector<std::string>> layers;  // each the arguments after `sox -n out.wav`
    std::vector<std::string> effects;              // applied to the mix
};

bool ParseEffect(std::string_view json, EffectRecipe& recipe, std::string& error);

struct SoundJob {
    std::string workDir;  // scratch space for the steps' files
    std::string outOgg;
};

/// An ABC score through abc2midi and FluidSynth with `soundFont`, then normalised, trimmed and encoded.
bool BakeScore(const std::string& scorePath, const std::string& soundFont, const SoundJob& job, std::string& error);
/// An effect recipe synthesised by sox, then normalised, trimmed and encoded.
bool BakeEffect(const EffectRecipe& recipe, const SoundJob& job, std::string& error);
/// The length of an audio file in seconds, as soxi reads it.
bool ClipSeconds(const std::string& path, double& seconds, std::string& error);

}  // namespace bake
