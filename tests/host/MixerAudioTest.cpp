/*
 * Plays two generated square-wave files through MixerAudio and judges what is heard from the raw
 * mix that SDL's disk driver writes to a file. WriteTone makes the clips, and LoudestSince scans
 * the recording from a byte offset, so a check can look only at sound written after a given
 * moment. The SDL variables have to be set before the mixer opens, and the loudness checks need
 * real time to pass first, because the recording grows as the music plays.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Assets.h"
#include "host/MixerAudio.h"

namespace {

namespace fs = std::filesystem;

/// A mono 16-bit WAV file of a square wave.
void WriteTone(const fs::path& file, double seconds, int rate) {
    // For 25 seconds at 22050 Hz this is 551250 samples of two bytes, so the data chunk holds
    // 1102500 bytes and the RIFF size is 36 more.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    // Puts out the low `bytes` bytes of `v`, lowest first, whatever the machine's own byte order:
    // -8000 is 0xE0C0 in 16 bits and goes out as C0 E0.
    auto word = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    out << "RIFF";
    word(36 + samples * 2, 4);
    out << "WAVEfmt ";
    word(16, 4);
    word(1, 2);  // PCM
    word(1, 2);  // mono
    word(static_cast<std::uint32_t>(rate), 4);
    word(static_cast<std::uint32_t>(rate * 2), 4);
    word(2, 2);
    word(16, 2);
    out << "data";
    word(samples * 2, 4);
    // The sign flips after 25 samples, so a period is 50 samples: 441 Hz at a rate of 22050, with
    // a peak of 8000.
    for (std::uint32_t i = 0; i < samples; ++i) word((i / 25) % 2 == 0 ? 8000 : static_cast<std::uint16_t>(-8000), 2);
}

/// The loudest sample the disk driver wrote from byte `from` on.
int LoudestSince(const fs::path& file, std::uintmax_t from) {
    // A file that cannot be opened gives no bytes and so a loudness of 0. `from` must be even, or
    // halves of neighbouring samples would be paired.
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int loudest = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                      (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return loudest;
}

// Music is streamed from its file rather than decoded whole; the disk driver records the mix as it plays.
TEST(MixerAudioTest, MusicStreamsUntilStoppedAndANewTuneTakesOver) {
    const fs::path root = fs::temp_directory_path() / ("tumblegrove-mixer-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "audio");
    WriteTone(root / "audio/tune.wav", 25, 22050);
    WriteTone(root / "audio/other.wav", 25, 22050);
    const fs::path recording = root / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);

    engine::Assets assets;
    std::string error;
    ASSERT_TRUE(assets.Parse(R"({"pages": [], "pageSizes": [], "pictures": {}, "fonts": {},
        "clips": {"music/tune": {"file": "audio/tune.wav", "seconds": 25},
                  "music/other": {"file": "audio/other.wav", "seconds": 25}}})",
                             error))
        << error;
    {
        // This scope ends the mixer's life before the folder holding its recording is removed.
        host::MixerAudio audio;
        ASSERT_TRUE(audio.Open(assets, root, error)) << error;
        ASSERT_EQ(audio.DriverName(), "disk");
        const auto wait = [] { std::this_thread::sleep_for(std::chrono::milliseconds(400)); };
        const auto recorded = [&] { return fs::exists(recording) ? fs::file_size(recording) : 0; };

        const engine::VoiceId tune = audio.Play(assets.FindClip("music/tune")->id, 1, true);
        wait();
        EXPECT_GT(LoudestSince(recording, 0), 2000) << "the tune is heard";

        // A second tune replaces the first: stopping the first one's voice then leaves the second playing.
        const engine::VoiceId other = audio.Play(assets.FindClip("music/other")->id, 1, true);
        audio.Stop(tune);
        wait();
        // Marked only after a wait, so the first tune's sound lies before `from` and cannot pass
        // for the second's.
        std::uintmax_t from = recorded();
        wait();
        EXPECT_GT(LoudestSince(recording, from), 2000) << "the new tune plays on";

        audio.Stop(other);
        wait();
        from = recorded();
        wait();
        EXPECT_LT(LoudestSince(recording, from), 50) << "stopped, it is silent";
    }
    fs::remove_all(root);
}

}  // namespace
