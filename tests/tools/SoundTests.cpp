/*
 * Checks the baking of sound effects and scores, and the sums behind seamless loops. Effect
 * recipes are parsed from JSON, baked to Ogg files and then measured, either by ClipSeconds or by
 * decoding them to samples with sox. Loop lengths of scores come from MIDI data, which most cases
 * build byte by byte and one takes from abc2midi. The tests that bake, decode or convert therefore
 * need those programs installed, and they work in a scratch directory named after the process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/bake/Process.h"
#include "tools/bake/Sound.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The directories for the work files and the clip are not made here, so BakeEffect has to create
// them itself.
TEST(BakeEffect, MixesLayersTrimsTheTailAndEncodesTheSameBytesEachTime) {
    fs::path dir = fs::temp_directory_path() / ("sound-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    EffectRecipe recipe;
    std::string error;
    // A 0.1 s tone followed by 0.4 s of silence that must not reach the clip.
    ASSERT_TRUE(ParseEffect(R"({"layers": ["synth 0.1 sine 440 pad 0 0.4", "synth 0.05 pinknoise gain -20"],
                               "effects": "gain -3"})",
                            recipe, error))
        << error;
    std::string first;
    // The second run starts with the first run's files still in place. Noise and the serial number
    // of an Ogg stream are two things that could differ between runs.
    for (int run = 0; run < 2; ++run) {
        SoundJob job{(dir / "work").string(), (dir / "out" / "pop.ogg").string()};
        ASSERT_TRUE(BakeEffect(recipe, job, error)) << error;
        double seconds = 0;
        ASSERT_TRUE(ClipSeconds(job.outOgg, seconds, error)) << error;
        // The untrimmed layer would last 0.5 s, far outside this tolerance.
        EXPECT_NEAR(seconds, 0.1, 0.02);
        if (run == 0) {
            first = Bytes(job.outOgg);
        } else {
            // Comparing inside EXPECT_TRUE makes a failure print the message instead of two binary
            // files.
            EXPECT_TRUE(Bytes(job.outOgg) == first) << "the same recipe gave different bytes";
        }
    }
    fs::remove_all(dir);
}

// The fourth recipe has a valid layer but misspells "effects", and the last gives its layers as a
// bare string instead of a list.
TEST(ParseEffect, RefusesRecipesWithoutSound) {
    for (const char* text : {R"({})", R"({"layers": []})", R"({"layers": [""]})", R"({"layers": ["synth 1 sine"],
                             "effect": "gain -3"})",
                             R"({"layers": "synth 1 sine"})"}) {
        EffectRecipe recipe;
        std::string error;
        EXPECT_FALSE(ParseEffect(text, recipe, error)) << text;
    }
}

// The destructor cleans up even when an ASSERT leaves the test early. The constructor only removes
// the directory, so a test that writes into it directly must create it first.
struct ScratchDir {
    fs::path path = fs::temp_directory_path() / ("sound-test-" + std::to_string(::getpid()));
    ScratchDir() { fs::remove_all(path); }
    ~ScratchDir() { fs::remove_all(path); }
};

/// The decoded clip as 16-bit mono samples.
std::vector<int16_t> Decode(const std::string& ogg) {
    std::string raw, error;
    // The final "-" sends the samples to standard output, which Run collects in raw. EXPECT is
    // used because ASSERT cannot return from a function that has a result.
    EXPECT_TRUE(bake::Run({"sox", ogg, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-"}, error, &raw)) << error;
    // Two bytes make a sample, and a stray odd byte at the end is dropped.
    std::vector<int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    return samples;
}

double PeakDb(const std::vector<int16_t>& samples, size_t from, size_t until) {
    // Starting at 1 keeps silence, or a range past the end, from taking the logarithm of zero; the
    // result is then about -90 dB.
    int peak = 1;
    for (size_t i = from; i < std::min(samples.size(), until); ++i) peak = std::max(peak, std::abs(samples[i]));
    return 20 * std::log10(peak / 32768.0);
}

TEST(BakeEffect, ALoopKeepsItsPeriodAndFoldsWhatSoundsPastItOntoItsStart) {
    ScratchDir dir;
    EffectRecipe recipe;
    std::string error;
    // A tone that starts 0.05 s in and rings 0.1 s past the 0.2 s period: the ring must open the clip.
    ASSERT_TRUE(ParseEffect(R"({"layers": ["synth 0.25 sine 440 pad 0.05"], "loop": 0.2, "peak": -8})", recipe, error))
        << error;
    SoundJob job{(dir.path / "work").string(), (dir.path / "loop.ogg").string()};
    ASSERT_TRUE(BakeEffect(recipe, job, error)) << error;
    std::vector<int16_t> samples = Decode(job.outOgg);
    // 0.2 s at 44100 samples a second is 8820.
    EXPECT_EQ(samples.size(), 8820u) << "a loop must last its period to the sample";
    // The first 2000 samples last about 0.045 s and end before the tone's own start at 0.05 s, so
    // whatever sounds here was folded back from past the period.
    EXPECT_GT(PeakDb(samples, 0, 2000), -30) << "the tail past the period was not folded onto the start";
    EXPECT_GT(PeakDb(samples, 6000, 8820), -20) << "a loop is not trimmed or faded at its end";
    // Ogg encoding is lossy, so the decoded peak may shift a little.
    EXPECT_NEAR(PeakDb(samples, 0, 8820), -8, 1) << "the recipe's peak";
}

TEST(BakeEffect, ASilentStretchInsideALoopIsKept) {
    ScratchDir dir;
    EffectRecipe recipe;
    std::string error;
    // Trimming trailing silence would shorten a beat's rest and change its tempo.
    ASSERT_TRUE(ParseEffect(R"({"layers": ["synth 0.05 sine 220"], "loop": 0.5})", recipe, error)) << error;
    SoundJob job{(dir.path / "work").string(), (dir.path / "beat.ogg").string()};
    ASSERT_TRUE(BakeEffect(recipe, job, error)) << error;
    // 0.5 s at 44100 samples a second, of which only the first 0.05 s sounds.
    EXPECT_EQ(Decode(job.outOgg).size(), 22050u);
}

// A peak of -1 dB is below full scale and is still refused, so the limit leaves some headroom.
TEST(ParseEffect, RefusesALoopWithoutLengthAndAPeakThatWouldClip) {
    for (const char* text :
         {R"({"layers": ["synth 1 sine"], "loop": 0})", R"({"layers": ["synth 1 sine"], "loop": "yes"})",
          R"({"layers": ["synth 1 sine"], "peak": -1})", R"({"layers": ["synth 1 sine"], "peak": 3})"}) {
        EffectRecipe recipe;
        std::string error;
        EXPECT_FALSE(ParseEffect(text, recipe, error)) << text;
    }
}

TEST(ParseScoreOptions, ReadsLoopAndPeakLinesAndRefusesAPeakThatWouldClip) {
    ScoreOptions options;
    std::string error;
    ASSERT_TRUE(ParseScoreOptions("X:1\n%%loop\n%%peak -6.5\nK:C\nCDEF|\n", options, error)) << error;
    EXPECT_TRUE(options.loop);
    EXPECT_DOUBLE_EQ(options.peakDb, -6.5);
    // The same options object is used again, so parsing must put back the defaults for lines that
    // the score does not have.
    ASSERT_TRUE(ParseScoreOptions("X:1\nK:C\nCDEF|\n", options, error));
    EXPECT_FALSE(options.loop);
    EXPECT_DOUBLE_EQ(options.peakDb, kLoudestPeakDb);
    for (const char* text : {"%%peak\n", "%%peak loud\n", "%%peak -0.5\n"}) {
        EXPECT_FALSE(ParseScoreOptions(text, options, error)) << text;
    }
}

/// A one-track MIDI file: 480 ticks per quarter, then `events` (delta-timed) and the end of the track.
std::string Midi(const std::string& events) {
    // The byte count is passed because the text holds zero bytes, at which a plain C string would
    // end.
    std::string track = events + std::string("\x00\xff\x2f\x00", 4);
    std::string file("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0", 14);
    file += "MTrk";
    // The track length is written with its highest byte first and includes the four bytes that end
    // the track.
    for (int shift : {24, 16, 8, 0}) file += static_cast<char>((track.size() >> shift) & 0xff);
    return file + track;
}

TEST(MidiLoopSeconds, CountsWholeBarsByTheTempoMap) {
    const std::string threeFour("\x00\xff\x58\x04\x03\x02\x18\x08", 8);
    const std::string tempo600ms("\x00\xff\x51\x03\x09\x27\xc0", 7);  // 600000 us a quarter
    // A note from tick 0 to a bar and a half of 3/4, 1440 ticks a bar; running status for the note-off.
    const std::string noteBarAndAHalf("\x00\x90\x3c\x64\x90\x70\x3c\x00", 8);
    const std::string noteOneBarAndABit("\x00\x90\x3c\x64\x8b\x3a\x3c\x00", 8);     // 1466 ticks
    const std::string tempoChangeAfterABar("\x8b\x20\xff\x51\x03\x07\xa1\x20", 8);  // 500000 us at 1440
    // The first note ends 26 ticks past its bar, so one bar of 3 x 0.6 s counts. The third lasts
    // 1466 of the 1920 ticks in a 4/4 bar and is rounded up to 4 x 0.5 s. In the last, the second
    // bar runs at the new tempo, 3 x 0.5 s.
    struct Case {
        std::string events;
        double seconds;
    } cases[] = {
        {threeFour + tempo600ms + noteOneBarAndABit, 1.8},  // abc2midi's few ticks past the bar are dropped
        {threeFour + tempo600ms + noteBarAndAHalf, 3.6},    // half a bar rounds up to a whole one
        {noteOneBarAndABit, 2.0},                           // 4/4 at 120 when the file names neither
        {threeFour + tempo600ms + tempoChangeAfterABar + std::string("\x00\x90\x3c\x64\x8b\x20\x3c\x00", 8), 1.8 + 1.5},
    };
    for (const Case& c : cases) {
        double seconds = 0;
        std::string error;
        ASSERT_TRUE(MidiLoopSeconds(Midi(c.events), seconds, error)) << error;
        EXPECT_NEAR(seconds, c.seconds, 1e-9);
    }
}

TEST(MidiLoopSeconds, RefusesWhatIsNotALoop) {
    std::string cutShort = Midi(std::string("\x00\x90\x3c\x64\x8b\x3a\x3c\x00", 8));
    // Six of the track's twelve bytes are gone while its length field still promises all of them.
    cutShort.resize(cutShort.size() - 6);
    // The last entry's note lasts 0x60 = 96 ticks, a small part of a bar, so rounding leaves no
    // whole bar to loop.
    for (const std::string& midi :
         {std::string("RIFF...."), cutShort, Midi(std::string("\x00\x90\x3c\x64\x60\x3c\x00", 7))}) {
        double seconds = 0;
        std::string error;
        EXPECT_FALSE(MidiLoopSeconds(midi, seconds, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(MidiLoopSeconds, ReadsTheLengthOfAScoreAsAbc2midiWritesIt) {
    ScratchDir dir;
    fs::create_directories(dir.path);
    // Two bars at 120 that end on a rest: the loop is 4 s, however far past it the track ends.
    std::ofstream(dir.path / "tune.abc") << "X:1\nM:4/4\nL:1/8\nQ:1/4=120\n%%loop\nK:C\nC2E2G2c2|c6z2|]\n";
    // Each bar holds eight eighths. The last note stops after 14 of them, at 3.5 s, and the length
    // must still round up to two full bars.
    std::string error, output;
    ASSERT_TRUE(bake::Run({"abc2midi", (dir.path / "tune.abc").string(), "-o", (dir.path / "tune.mid").string()}, error,
                          &output))
        << error;
    std::ifstream in(dir.path / "tune.mid", std::ios::binary);
    std::stringstream midi;
    midi << in.rdbuf();
    double seconds = 0;
    ASSERT_TRUE(MidiLoopSeconds(midi.str(), seconds, error)) << error;
    EXPECT_NEAR(seconds, 4.0, 1e-9);
}

// This holds whether or not the tools are installed: the score does not exist either, so the bake
// fails in both cases and must say why.
TEST(BakeScore, ReportsAMissingToolOrFileByItsCommand) {
    SoundJob job{(fs::temp_directory_path() / "score-test-work").string(),
                 (fs::temp_directory_path() / "score-test.ogg").string()};
    std::string error;
    EXPECT_FALSE(BakeScore("/nonexistent/tune.abc", "/nonexistent/font.sf3", job, error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(job.workDir);
}

}  // namespace
}  // namespace bake
