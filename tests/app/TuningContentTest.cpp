// The shipped tuning: it loads within its ranges, and on the shipped game scene a strike in the air
// drives the rider down faster than it falls.
#include "Registration.h"

#include "game/slider/SliderJumping.h"
#include "game/slider/SliderPlayer.h"
#include "game/slider/WorldGravity.h"
#include "game/track/GameConfig.h"

#include "assets/AssetDatabase.h"
#include "core/Random.h"
#include "framework/events/Messenger.h"
#include "framework/popups/PopupBehaviour.h"
#include "scene/Runtime.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace {

class TuningContentTest : public ::testing::Test {
protected:
    TuningContentTest() { RegisterTypes(); }

    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.RunFrame(1.0 / 60.0);
    }

    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
};

TEST_F(TuningContentTest, TheShippedTuningIsWithinItsRanges) {
    // Reading the asset runs every range check; a strike adds its force to the gravity.
    const Rillway::SliderJumpingConfig& jump = Rillway::GameConfig::PlayerJumpConfig();
    EXPECT_LT(jump.StrikeForce(), 0.0f) << "a strike must push the rider down, not up";
    EXPECT_GT(Rillway::GameConfig::PlayerMovementConfig().Speed().x, 0.0f);
}

TEST_F(TuningContentTest, AStrikeOnTheShippedSlideDrivesTheRiderDownFasterThanItFalls) {
    platform::Screen::SetSize(1080, 1920);
    platform::Random::Seed(7);
    Halcor::Messenger::Cleanup();
    runtime.LoadSceneNow(1);
    Seconds(0.6);
    for (Halcor::PopupBehaviour* popup : Halcor::PopupBehaviour::PopupStack()) popup->ForceClose();
    Seconds(1.0);

    auto* player = runtime.FindObjectOfType<Rillway::SliderPlayer>();
    ASSERT_NE(player, nullptr);
    auto* jumping = player->GetComponent<Rillway::SliderJumping>();
    ASSERT_NE(jumping, nullptr);
    const float g = Rillway::WorldGravity().y;
    ASSERT_LT(g, 0.0f);

    jumping->Jump(false);
    int frames = 0;
    while (jumping->IsJumping() && jumping->CurrentVelocity() > 0.0f && frames++ < 600) Seconds(1.0 / 60.0);
    ASSERT_TRUE(jumping->IsJumping()) << "the jump reaches its top in the air";
    // Falling on its own, then striking: the vertical speed changes by the acceleration times the frame.
    const float atTop = jumping->CurrentVelocity();
    Seconds(2.0 / 60.0);
    const float falling = (jumping->CurrentVelocity() - atTop) / (2.0f / 60.0f);
    ASSERT_TRUE(jumping->IsJumping());
    jumping->Strike(true);
    const float beforeStrike = jumping->CurrentVelocity();
    Seconds(2.0 / 60.0);
    const float striking = (jumping->CurrentVelocity() - beforeStrike) / (2.0f / 60.0f);

    EXPECT_NEAR(falling, g, 0.5f);
    EXPECT_LT(striking, falling) << "a strike drives the rider down faster than it falls";
    EXPECT_NEAR(striking, g + Rillway::GameConfig::PlayerJumpConfig().StrikeForce(), 0.5f);
}

}  // namespace
