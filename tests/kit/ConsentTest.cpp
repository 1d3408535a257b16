#include <gtest/gtest.h>

#include "kit/device/ConsentManager.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using host::AnswerScript;
using Kelvora::Quillmere::Device::ConsentManager;
using kit_testing::KitGame;

constexpr std::int64_t kDaySeconds = 86400;

std::int64_t NowSeconds(const KitGame& game) {
    return game.clock.UnixMilliseconds() / 1000;
}

TEST(Consent, TheFirstRunResetsTheStoredConsentAndEndsReadyOnTheMainThread) {
    KitGame game;
    game.Start();
    ConsentManager& consent = ConsentManager::Instance();
    EXPECT_EQ(game.standIns->consent.ResetCount(), 1);
    EXPECT_EQ(game.engine->Prefs().GetInt("GDPR_Reset_Date"), NowSeconds(game));
    EXPECT_FALSE(consent.IsReady());
    EXPECT_FALSE(consent.IsPrivacyOptionsRequired());
    ASSERT_TRUE(game.RunUntil([&] { return consent.IsReady(); }));
    EXPECT_EQ(consent.TcString(), "");
    ConsentManager::Instance();
    EXPECT_EQ(game.standIns->consent.ResetCount(), 1) << "the flow runs once a process";
}

TEST(Consent, TheResetComesBackEvery180DaysAlsoAfter2038) {
    struct Case {
        std::int64_t now;
        std::int64_t stored;
        bool resets;
    };
    const std::int64_t y2040 = 2'208'988'800;  // 1 January 2040: past what 32 signed bits hold
    // The pairs sit on both sides of the 180-day limit, once for a date that fits a signed int and
    // once for one that does not. Read as signed, the ten-day-old date of 2040 would be negative,
    // seem far older than 180 days and cause a needless reset.
    for (Case c : {Case{1'700'000'000, 1'700'000'000 - 179 * kDaySeconds, false},
                   Case{1'700'000'000, 1'700'000'000 - 181 * kDaySeconds, true},
                   Case{y2040, y2040 - 10 * kDaySeconds, false}, Case{y2040, y2040 - 200 * kDaySeconds, true}}) {
        KitGame game;
        game.clock.unixMilliseconds = c.now * 1000;
        game.Start();
        // Must follow Start, which provides the engine, and precede Instance, which reads the
        // date. The preference holds an int, so 2'208'124'800 is stored as -2'086'842'496; the
        // cast to uint32 below turns it back.
        game.engine->Prefs().SetInt("GDPR_Reset_Date", static_cast<int>(static_cast<std::uint32_t>(c.stored)));
        ConsentManager::Instance();
        EXPECT_EQ(game.standIns->consent.ResetCount(), c.resets ? 1 : 0) << c.now << " " << c.stored;
        auto stored = static_cast<std::uint32_t>(game.engine->Prefs().GetInt("GDPR_Reset_Date"));
        EXPECT_EQ(stored, static_cast<std::uint32_t>(c.resets ? c.now : c.stored));
    }
}

TEST(Consent, AnUpdateErrorOrASilentSdkAreHandledAsTheFlowSays) {
    KitGame failing;
    failing.standIns->consent.update.outcome = AnswerScript::Outcome::Fail;
    failing.Start();
    // A failed update still ends the flow as ready, just with an empty consent string.
    ASSERT_TRUE(failing.RunUntil([] { return ConsentManager::Instance().IsReady(); }));
    EXPECT_EQ(ConsentManager::Instance().TcString(), "");

    KitGame silent;
    silent.standIns->consent.update.outcome = AnswerScript::Outcome::Never;
    silent.Start();
    silent.Steps(120);
    EXPECT_FALSE(ConsentManager::Instance().IsReady()) << "the flow has no time-out of its own";
}

TEST(Consent, ARequiredFormIsShownAndTheChoiceIsReadAfterIt) {
    KitGame game;
    game.standIns->consent.formRequired = true;
    game.Start();
    ConsentManager& consent = ConsentManager::Instance();
    ASSERT_TRUE(game.RunUntil([&] { return game.standIns->consent.FormShowing(); }));
    EXPECT_NE(game.engine->Objects().FindByName("Consent form"), nullptr);
    game.Steps(10);
    EXPECT_FALSE(consent.IsReady()) << "the form waits for the player";

    // A real press and release on the Accept button.
    using Type = engine::InputEvent::Type;
    // Press and release go into separate engine steps, so the button sees a down and then an up at
    // the same point.
    game.engine->Step({{Type::PointerDown, 0, {300, 1250}}});
    game.engine->Step({{Type::PointerUp, 0, {300, 1250}}});
    ASSERT_TRUE(game.RunUntil([&] { return consent.IsReady(); }));
    EXPECT_EQ(consent.TcString(), host::ConsentStandIn::kAcceptedString);
    EXPECT_TRUE(consent.IsPrivacyOptionsRequired());
    EXPECT_EQ(game.engine->Objects().FindByName("Consent form"), nullptr);
}

}  // namespace
