/*
 * Turns ABC scores and sox recipes into Ogg clips by running command-line tools one after another,
 * with WAV files in the job's work folder passing from step to step. Both kinds of source are
 * first rendered to one WAV and then meet in Finish, which folds a loop or trims a one-shot clip,
 * normalises it and encodes it. A loop's length comes from the recipe for an effect, and from the
 * MIDI file's ticks and tempos for a score. The intermediate names are fixed, so two jobs running
 * at once need separate work folders. The first step that fails ends the bake with its message in
 * `error`.
 */
#include "tools/bake/Sound.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/bake/Process.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// The same rate twice, as a tool's argument and as a number. They must agree: sources are rendered
// at the first, and FoldLoop counts a loop's samples with the second.
constexpr const char* kSampleRate = "44100";
constexpr double kSamplesPerSecond = 44100;

// Splits at whitespace alone, with no notion of quotes, so a recipe cannot give sox an argument
// that contains a space.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool SampleCount(const std::string& wav, long long& samples, std::string& error) {
    std::string output;
    if (!Run({"soxi", "-s", wav}, error, &output)) return false;
    try {
        // stoll stops at the newline after the number, and throws when the text does not start
        // with a number or the number is too large.
        samples = std::stoll(output);
    } catch (const std::exception&) {
        error = "soxi gave no sample count for " + wav;
        return false;
    }
    return true;
}

// The suffix makes sox take the number as a count of samples; a bare number would mean seconds.
std::string Samples(long long count) {
    return std::to_string(count) + "s";
}

/// Cuts `wav` to exactly `loopSeconds` and mixes whatever sounds past that onto its start, so that the
/// last sample leads into the first as the next bar would.
bool FoldLoop(const std::string& wav, double loopSeconds, const SoundJob& job, std::string& folded,
              std::string& error) {
    // Working in whole samples keeps the cut exact: 2.5 seconds become 110250 samples.
    long long period = std::llround(loopSeconds * kSamplesPerSecond);
    if (period <= 0) {
        error = "a loop needs a length above zero";
        return false;
    }
    long long total = 0;
    if (!SampleCount(wav, total, error)) return false;
    folded = (fs::path(job.workDir) / "folded.wav").string();
    // A sound that ends early is filled up with silence to the full period; one that already fits
    // gets a pad of zero.
    if (total <= period) return Run({"sox", "-R", "-q", wav, folded, "pad", "0", Samples(period - total)}, error);
    // sox makes a mix as long as its longest input, so a tail longer than the head would stretch
    // the loop. With a period of 110250 samples, a sound of up to 220500 can be folded.
    if (total - period > period) {
        error = "what sounds past the loop's end lasts longer than the loop";
        return false;
    }
    std::string head = (fs::path(job.workDir) / "head.wav").string();
    std::string tail = (fs::path(job.workDir) / "tail.wav").string();
    // The head lasts exactly one period and the tail at most that, so the mix keeps the period.
    // Mixing with `-m` lowers both inputs equally, and the `norm` in Finish brings the level back.
    return Run({"sox", "-R", "-q", wav, head, "trim", "0", Samples(period)}, error) &&
           Run({"sox", "-R", "-q", wav, tail, "trim", Samples(period)}, error) &&
           Run({"sox", "-R", "-q", "-m", head, tail, folded}, error);
}

/// Peak-normalises, cuts the silence the synthesiser leaves at the end, and encodes reproducibly. A loop
/// (`loopSeconds` above 0) keeps its exact length and is neither trimmed nor faded.
bool Finish(const std::string& wav, double loopSeconds, double peakDb, const SoundJob& job, std::string& error) {
    std::string peak = std::to_string(peakDb);
    std::string finished = (fs::path(job.workDir) / "finished.wav").string();
    if (loopSeconds > 0) {
        std::string folded;
        if (!FoldLoop(wav, loopSeconds, job, folded, error)) return false;
        if (!Run({"sox", "-R", "-q", folded, finished, "norm", peak}, error)) return false;
    } else {
        // Reversed, the tail is a head that `silence` can cut, and a fade-in there is a fade-out that hides
        // the cut.
        if (!Run({"sox", "-R", "-q", wav, finished, "norm", peak, "reverse", "silence", "1", "0.01", "-60d", "fade",
                  "q", "0.02", "reverse"},
                 error)) {
            return false;
        }
    }
    fs::create_directories(fs::path(job.outOgg).parent_path());
    // A fixed stream serial number makes the same source give the same bytes.
    return Run({"oggenc", "-Q", "-s", "1", "-q", "5", "-o", job.outOgg, finished}, error);
}

// Shared by recipes and scores, so both obey the same ceiling: -2 and -12 pass, -1.5 is refused,
// and so are infinities and NaN.
bool ParsePeak(double peakDb, std::string& error) {
    if (std::isfinite(peakDb) && peakDb <= kLoudestPeakDb) return true;
    error = "a peak above " + std::to_string(static_cast<int>(kLoudestPeakDb)) + " dB would clip once encoded";
    return false;
}

/// Reads big-endian numbers and MIDI's variable-length quantities, failing instead of reading past the end.
struct MidiReader {
    std::string_view bytes;
    size_t at = 0;
    bool ok = true;

    // The first byte is the most significant: 07 A1 20 read with a count of 3 gives 500000. Past
    // the end the missing bytes count as zero and `ok` turns false, so a caller may read several
    // fields and check once.
    uint32_t Fixed(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) value = (value << 8) | Byte();
        return value;
    }
    // Each byte carries seven bits, and a set top bit says that another follows: 81 48 gives 1 *
    // 128 + 72 = 200. A fourth byte that still asks for more is a failure, as the format allows no
    // longer quantity.
    uint32_t Variable() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t byte = Byte();
            value = (value << 7) | (byte & 0x7f);
            if (!(byte & 0x80)) return value;
        }
        ok = false;
        return value;
    }
    uint8_t Byte() {
        if (at >= bytes.size()) {
            ok = false;
            return 0;
        }
        return static_cast<uint8_t>(bytes[at++]);
    }
    void Skip(uint32_t count) {
        // Comparing with what is left avoids an overflow in `at + count`. After a failure the
        // position jumps to the end, so loops that walk the data stop.
        if (count > bytes.size() - at) ok = false;
        at = ok ? at + count : bytes.size();
    }
};

}  // namespace

// Works in two stages: the walk over the tracks collects tempo changes, the bar's length and the
// last tick, then the rounded length in ticks is turned into seconds tempo by tempo.
bool MidiLoopSeconds(std::string_view midi, double& seconds, std::string& error) {
    MidiReader in{midi};
    if (midi.substr(0, 4) != "MThd") {
        error = "not a MIDI file";
        return false;
    }
    in.Skip(4);
    uint32_t headerLength = in.Fixed(4);
    in.Fixed(2);  // format
    uint32_t tracks = in.Fixed(2);
    uint32_t ticksPerQuarter = in.Fixed(2);
    // The three fields read above take 6 bytes, and a longer header is skipped to its stated end.
    // A stated length below 6 wraps round to a huge count, which Skip refuses.
    in.Skip(headerLength - 6);
    // A set top bit means the division counts SMPTE frames instead of ticks per quarter note, and
    // then bars cannot be derived from ticks.
    if (!in.ok || ticksPerQuarter == 0 || (ticksPerQuarter & 0x8000)) {
        error = "a MIDI header without ticks per quarter note";
        return false;
    }
    // Starts with MIDI's default of 120 quarter notes a minute, which a tempo event at tick 0
    // replaces. All tracks share the map, since the tempo may stand in another track than the
    // notes; its ordering by tick is what the final sum relies on.
    std::map<uint64_t, uint32_t> tempo = {{0, 500000}};  // tick -> microseconds per quarter note
    uint64_t barTicks = 4 * ticksPerQuarter;
    uint64_t endTick = 0;
    for (uint32_t track = 0; track < tracks && in.ok; ++track) {
        if (midi.substr(in.at, 4) != "MTrk") break;
        in.Skip(4);
        uint32_t length = in.Fixed(4);
        size_t end = in.at + length;
        // Event times are stored as differences, so each track counts up from zero again.
        uint64_t tick = 0;
        uint8_t status = 0;
        while (in.ok && in.at < end) {
            tick += in.Variable();
            uint8_t byte = in.Byte();
            if (byte == 0xff) {
                uint8_t type = in.Byte();
                uint32_t metaLength = in.Variable();
                size_t data = in.at;
                if (type == 0x51 && metaLength == 3) tempo[tick] = in.Fixed(3);
                if (type == 0x58 && metaLength >= 2) {
                    uint32_t numerator = in.Byte();
                    uint32_t denominator = in.Byte();
                    // The denominator is stored as a power of two: 6/8 arrives as 6 and 3, and at
                    // 480 ticks a quarter gives 4 * 480 * 6 >> 3 = 1440 ticks. The last signature
                    // read sets the one bar length used for rounding.
                    if (numerator > 0 && denominator < 8) barTicks = 4ull * ticksPerQuarter * numerator >> denominator;
                }
                // Going back to the start of the data and skipping its full length lands on the
                // next event, however many bytes the cases above consumed.
                in.at = data;
                in.Skip(metaLength);
            } else if (byte == 0xf0 || byte == 0xf7) {
                in.Skip(in.Variable());
            } else {
                if (byte & 0x80) {
                    status = byte;
                } else {
                    --in.at;  // running status: this byte is the first data byte
                }
                uint8_t kind = status & 0xf0;
                // Program change and channel pressure carry one data byte, the other channel
                // messages two.
                in.Skip(kind == 0xc0 || kind == 0xd0 ? 1 : 2);
            }
        }
        if (in.at != end) in.ok = false;  // the last event ran past the track's stated length
        endTick = std::max(endTick, tick);
    }
    if (!in.ok) {
        error = "a MIDI file cut short";
        return false;
    }
    // Adding half a bar before dividing rounds to the nearest: with bars of 1920 ticks, an end at
    // 15365 gives 16325 / 1920 = 8 bars, while an end at 900 gives none.
    uint64_t bars = (endTick + barTicks / 2) / barTicks;
    if (bars == 0) {
        error = "a loop of less than half a bar";
        return false;
    }
    uint64_t loopTicks = bars * barTicks;
    seconds = 0;
    // Each tempo holds until the next change or the loop's end, and changes at or past the end are
    // left out. For 15360 ticks at 480 a quarter and 500000 microseconds, the sum is 16 seconds.
    for (auto change = tempo.begin(); change != tempo.end() && change->first < loopTicks; ++change) {
        auto next = std::next(change);
        uint64_t until = next == tempo.end() ? loopTicks : std::min(next->first, loopTicks);
        seconds += static_cast<double>(until - change->first) * change->second / ticksPerQuarter / 1e6;
    }
    return true;
}

bool ParseEffect(std::string_view text, EffectRecipe& recipe, std::string& error) {
    recipe = {};
    // With exceptions turned off, broken JSON comes back as a discarded value, which the check
    // below catches.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // A known key whose value has the wrong type, or a `loop` of zero or less, falls through to
    // the last branch and is refused like an unknown key. On failure the recipe may be partly
    // filled.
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
        } else if (key == "loop" && field.is_number() && field.get<double>() > 0) {
            recipe.loopSeconds = field.get<double>();
        } else if (key == "peak" && field.is_number()) {
            recipe.peakDb = field.get<double>();
            if (!ParsePeak(recipe.peakDb, error)) return false;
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

bool ParseScoreOptions(std::string_view score, ScoreOptions& options, std::string& error) {
    options = {};
    std::istringstream lines{std::string(score)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string directive;
        // Only a line's first word counts and it must match in full, so other lines of the score
        // pass unnoticed. If `%%peak` appears twice, the later one wins.
        words >> directive;
        if (directive == "%%loop") {
            options.loop = true;
        } else if (directive == "%%peak") {
            if (!(words >> options.peakDb)) {
                error = "%%peak needs a level in dB";
                return false;
            }
            if (!ParsePeak(options.peakDb, error)) return false;
        }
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
    ScoreOptions options;
    if (!ParseScoreOptions(ReadAll(scorePath), options, error)) {
        error = scorePath + ": " + error;
        return false;
    }
    double loopSeconds = 0;
    if (options.loop) {
        // The length is taken from the MIDI because the rendered WAV also holds the releases and
        // reverb that FoldLoop has to move to the start.
        if (!MidiLoopSeconds(ReadAll(midi), loopSeconds, error)) {
            error = scorePath + ": " + error;
            return false;
        }
    }
    if (!Run({"fluidsynth", "-n", "-i", "-q", "-r", kSampleRate, "-F", wav, soundFont, midi}, error)) return false;
    return Finish(wav, loopSeconds, options.peakDb, job, error);
}

bool BakeEffect(const EffectRecipe& recipe, const SoundJob& job, std::string& error) {
    fs::create_directories(job.workDir);
    // `-R` gives sox's random numbers a fixed seed, so noise and dither repeat from bake to bake.
    std::vector<std::string> mix = {"sox", "-R", "-q"};
    // sox refuses to mix fewer than two inputs, so a single layer is simply passed through the
    // effects.
    if (recipe.layers.size() > 1) mix.push_back("-m");
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        std::string layer = (fs::path(job.workDir) / ("layer" + std::to_string(i) + ".wav")).string();
        std::vector<std::string> synth = {"sox", "-R", "-q", "-n", "-r", kSampleRate, "-c", "1", "-b", "16", layer};
        // The recipe's words come after the output file, where sox expects effects such as
        // `synth`; `-n` stands in for an input file.
        synth.insert(synth.end(), recipe.layers[i].begin(), recipe.layers[i].end());
        if (!Run(synth, error)) return false;
        mix.push_back(layer);
    }
    std::string mixed = (fs::path(job.workDir) / "mixed.wav").string();
    // sox reads its files first and its effects after them, so the output name has to go in
    // between the layers and the effect chain.
    mix.push_back(mixed);
    mix.insert(mix.end(), recipe.effects.begin(), recipe.effects.end());
    if (!Run(mix, error)) return false;
    return Finish(mixed, recipe.loopSeconds, recipe.peakDb, job, error);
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
    // A clip without any length counts as a failure, so on success `seconds` is above zero.
    if (seconds <= 0) {
        error = path + " is empty";
        return false;
    }
    return true;
}

}  // namespace bake
