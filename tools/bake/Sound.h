#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// Every clip is normalised to this peak unless it asks for a quieter one: Vorbis overshoots its source's
/// peak by up to about a decibel, and a decoded clip must stay below -1 dBFS.
constexpr double kLoudestPeakDb = -2;

/// An effect: layers of sox synthesis mixed together, then a chain of sox effects over the mix.
struct EffectRecipe {
    std::vector<std::vector<std::string>> layers;  // each the arguments after `sox -n out.wav`
    std::vector<std::string> effects;              // applied to the mix
    double loopSeconds = 0;                        // above 0: the clip repeats with this period, see BakeEffect
    double peakDb = kLoudestPeakDb;                // normalised to this peak, to sit quieter beside the others
};

bool ParseEffect(std::string_view json, EffectRecipe& recipe, std::string& error);

/// What a score's own lines `%%loop` and `%%peak <dB>` ask of the bake (abc2midi ignores both).
struct ScoreOptions {
    bool loop = false;
    double peakDb = kLoudestPeakDb;
};

bool ParseScoreOptions(std::string_view score, ScoreOptions& options, std::string& error);

struct SoundJob {
    std::string workDir;  // scratch space for the steps' files
    std::string outOgg;
};

/// An ABC score through abc2midi and FluidSynth with `soundFont`, then normalised, trimmed and encoded.
/// A score with a line `%%loop` is a loop instead: it lasts exactly its whole bars, and what still sounds
/// after the last bar (releases, reverb) is mixed into its start, so that played end to start it joins
/// without a gap or a jump. `%%peak` sets a quieter level for the whole score.
bool BakeScore(const std::string& scorePath, const std::string& soundFont, const SoundJob& job, std::string& error);
/// An effect recipe synthesised by sox, then normalised, trimmed and encoded. With `loopSeconds` the
/// clip lasts exactly that long and the mix past it is folded onto its start, as for a looping score; a
/// layer that fades out past the period while the start fades in (`fade q`) makes an even crossfade.
bool BakeEffect(const EffectRecipe& recipe, const SoundJob& job, std::string& error);
/// The length of a standard MIDI file rounded to its nearest whole bar, in seconds by its tempo map.
/// (abc2midi ends its tracks a few ticks past the last bar.)
bool MidiLoopSeconds(std::string_view midi, double& seconds, std::string& error);
/// The length of an audio file in seconds, as soxi reads it.
bool ClipSeconds(const std::string& path, double& seconds, std::string& error);

}  // namespace bake
