#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
    for (int run = 0; run < 2; ++run) {
        SoundJob job{(dir / "work").string(), (dir / "out" / "pop.ogg").string()};
        ASSERT_TRUE(BakeEffect(recipe, job, error)) << error;
        double seconds = 0;
        ASSERT_TRUE(ClipSeconds(job.outOgg, seconds, error)) << error;
        EXPECT_NEAR(seconds, 0.1, 0.02);
        if (run == 0) {
            first = Bytes(job.outOgg);
        } else {
            EXPECT_TRUE(Bytes(job.outOgg) == first) << "the same recipe gave different bytes";
        }
    }
    fs::remove_all(dir);
}

TEST(ParseEffect, RefusesRecipesWithoutSound) {
    for (const char* text : {R"({})", R"({"layers": []})", R"({"layers": [""]})", R"({"layers": ["synth 1 sine"],
                             "effect": "gain -3"})",
                             R"({"layers": "synth 1 sine"})"}) {
        EffectRecipe recipe;
        std::string error;
        EXPECT_FALSE(ParseEffect(text, recipe, error)) << text;
    }
}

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
