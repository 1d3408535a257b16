/*
 * Tests the sound service against a silent audio device that records the voices started on it.
 * Effects go to a pool of four sources and, when these are busy, play as one-shots; music plays as
 * a one-shot, and the looping count-up has a source of its own. Volumes come from the progress
 * object as percentages, so the tests set them there and read fractions from the voices.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "levels/LevelFactory.h"
#include "levels/LevelsTestSupport.h"
#include "meta/SoundManager.h"

using meta::SoundManager;

namespace {

constexpr engine::ClipId kPop = 1;   // two seconds
constexpr engine::ClipId kTune = 2;  // four seconds

struct Sound : testing::Test {
    Sound() {
        engine::Engine& engine = device.Launch();
        factory = &engine.Service<levels::LevelFactory>();
        engine::Object& object = engine.Objects().Create("sound");
        // Added before the service, which uses source 0 for the count-up and sources 1 to 4 as its
        // pool.
        for (int i = 0; i < 5; ++i) sources.push_back(&object.Add<engine::AudioSource>());
        sources[0]->clip = kTune;
        sources[0]->loop = true;
        service = &object.Add<SoundManager>();
    }
    engine::AudioSource& Pool(int slot) { return *sources[static_cast<std::size_t>(slot) + 1]; }
    // Needs at least one started voice, as back() on an empty list is undefined.
    const levels_test::SilentAudio::Voice& LastVoice() { return device.audio.voices.back(); }

    levels_test::Device device;
    levels::LevelFactory* factory = nullptr;
    std::vector<engine::AudioSource*> sources;
    SoundManager* service = nullptr;
};

}  // namespace

TEST_F(Sound, EffectsTakeTheFirstFreePoolSourceThenPlayAsOneShots) {
    for (int i = 0; i < 5; ++i) service->PlaySound(kPop);
    EXPECT_EQ(device.audio.voices.size(), 5u);
    for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(Pool(slot).IsPlaying()) << slot;
    EXPECT_FALSE(sources[0]->IsPlaying()) << "the count-up source is not part of the pool";

    // 121 frames at 60 a second run just past kPop's two seconds, so the pool is free again and
    // the search starts at slot 0.
    device.Steps(2 * 60 + 1);  // every effect has played out
    Pool(1).Stop();
    service->PlaySound(kTune);
    service->PlaySound(kPop);
    EXPECT_EQ(Pool(0).clip, kTune);
    EXPECT_EQ(Pool(1).clip, kPop) << "source 0 still plays, source 1 is free";
}

TEST_F(Sound, AnEmptyClipPlaysNothingAndLeavesTheSourcesAlone) {
    service->PlaySound(kPop);
    service->PlaySound(0);
    service->PlayMusic(0);
    service->PlayClickSound();  // no clip given for clicks
    EXPECT_EQ(device.audio.voices.size(), 1u);
    EXPECT_TRUE(Pool(0).IsPlaying());
    EXPECT_FALSE(Pool(1).IsPlaying());
}

TEST_F(Sound, VolumesAreReadAsEachSoundStarts) {
    factory->SoundVolume = 50;
    service->PlaySound(kPop);
    EXPECT_FLOAT_EQ(LastVoice().volume, 0.5f);
    factory->SoundVolume = 20;
    EXPECT_FLOAT_EQ(device.audio.voices[0].volume, 0.5f) << "a playing sound keeps its volume";
    service->PlaySound(kPop);
    EXPECT_FLOAT_EQ(LastVoice().volume, 0.2f);
    factory->MusicVolume = 70;
    service->TimeUpMusic = kTune;
    service->PlayTimeUpMusic();
    EXPECT_FLOAT_EQ(LastVoice().volume, 0.7f);
    // The two effects hold slots 0 and 1, so slot 2 would be taken if music used the pool.
    EXPECT_FALSE(Pool(2).IsPlaying()) << "music plays as a one-shot";

    factory->SoundVolume = 0;
    service->PlaySound(kPop);
    EXPECT_TRUE(Pool(2).IsPlaying()) << "silent, but it holds its source until it ends";
}

TEST_F(Sound, TheCountUpStartsOnceTakesTheCurrentVolumeAndStops) {
    service->PlayScoreSound(false);
    EXPECT_TRUE(device.audio.voices.empty()) << "stopping a silent count-up does nothing";
    factory->SoundVolume = 80;
    service->PlayScoreSound(true);
    ASSERT_EQ(device.audio.voices.size(), 1u);
    EXPECT_TRUE(LastVoice().loop);
    factory->SoundVolume = 30;
    // A second start adds no voice but moves the running one from 0.8 to 0.3, unlike an effect,
    // which keeps its starting volume.
    service->PlayScoreSound(true);
    EXPECT_EQ(device.audio.voices.size(), 1u) << "not started twice";
    EXPECT_FLOAT_EQ(LastVoice().volume, 0.3f);
    service->PlayScoreSound(false);
    EXPECT_TRUE(LastVoice().stopped);
    EXPECT_FALSE(sources[0]->IsPlaying());
}

TEST_F(Sound, ALaterCopyDestroysItsOwnObject) {
    engine::Object& copy = device.engine->Objects().Create("copy");
    copy.Add<SoundManager>();
    EXPECT_TRUE(copy.IsDestroyed());
    EXPECT_EQ(SoundManager::current(), service);
}
