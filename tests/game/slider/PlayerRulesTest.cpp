/*
 * Calls the player's message and event handlers directly and checks which messages follow, in
 * order, and how state, speed, power and haptics change. One fixture writes a known config, loads
 * the rider and empties the recorded events before a test starts; a second does the same for a
 * rival and a coin. Where position matters, the rider is moved along the path and the tracking
 * node refreshed first, because the verdicts on jumps and landings depend on the control points
 * around it.
 */
#include "RiderFixture.h"

#include "game/slider/SliderEnemy.h"
#include "game/slider/CoinScript.h"

#include "support/RecordingHaptics.h"

using Rillway::SliderPlayer;
using Strings = std::vector<std::string>;

namespace {

class PlayerRulesTest : public testing_support::RiderFixture {
protected:
    // Runs before a test and again by hand inside loops. The config is written before LoadRider so
    // that the load finds it, and events is emptied last because the load runs a frame that may
    // already have sent messages.
    void SetUp() override {
        // The test slide's first piece: point 0 entry, 1 rise, 2 peak, 3 rise, 4 peak, 5 rise, 6 exit,
        // over 10 units; the success range is 0.8 units.
        assets.Write("SingletonAssets/Rillway.GameConfig", testing_support::GameConfigDocument(R"({
            "playerMovementConfig": {"speed": [2, 4], "powerSpeed": 2, "acceleration": 1, "fraction": 1, "decrease": 1.5, "increase": 0.5},
            "playerJumpConfig": {"force": [3, 6], "strikeForce": -20, "maxSpeed": 30, "increaseForce": 0.5},
            "playerJumpSuccessRange": 0.8, "playerJumpSuccessPowerAdd": 0.1, "playerJumpFailPowerMinus": -0.25,
            "scoreCollectCoin": 7, "scoreHitEnemy": 40, "playerLastJumpPower": [10, 20]})"));
        LoadRider();
        events.clear();
    }
};

TEST_F(PlayerRulesTest, ReleaseBeforeAPeakArmsAGoodOrAMissedJumpByDistance) {
    struct Case {
        double share;  // where between the rise (point 1) and the peak (point 2)
        const char* expected;
    };
    for (Case c : {Case{0.9, "jump good"}, Case{0.1, "jump miss"}}) {
        events.clear();
        // Reloading puts the power back to 0; carried over, the second case would end at 0.1 -
        // 0.25 = -0.15 instead of -0.25.
        SetUp();
        double rise = Path().GetPointPercent(1);
        double peak = Path().GetPointPercent(2);
        // A share of 0.9 leaves a tenth of the way from rise to peak, inside the 0.8 range; a
        // share of 0.1 leaves nine tenths, outside it.
        Follower().SetPercent(rise + (peak - rise) * c.share);
        Node().ForceUpdate();
        Player().GameEvent_InputHoldStart();
        Player().GameEvent_InputHoldEnd();
        EXPECT_TRUE(events.empty()) << "the jump waits for the peak";
        // The release has only armed the jump; the peak event carries it out and takes the rider
        // off the path.
        Player().SliderTrackingNode_OnPeakReached();
        EXPECT_EQ(events, (Strings{c.expected}));
        EXPECT_EQ(Player().GetState(), SliderPlayer::State::JumpingUp);
        EXPECT_EQ(Movement().GetState(), Rillway::SliderMovement::State::Free);
        // expected is a char pointer, so one side is made a std::string to compare the text and
        // not the addresses.
        EXPECT_FLOAT_EQ(Player().Power(), c.expected == std::string("jump good") ? 0.1f : -0.25f);
    }
}

TEST_F(PlayerRulesTest, HoldingThroughAPeakMakesNoJumpAndReleasingElsewhereOnlySlows) {
    PlaceAfterPoint(1);
    Player().GameEvent_InputHoldStart();
    Player().SliderTrackingNode_OnPeakReached();
    EXPECT_TRUE(events.empty());

    PlaceAfterPoint(2);  // the next point is a rise, not a peak
    Player().GameEvent_InputHoldEnd();
    EXPECT_EQ(Movement().GetState(), Rillway::SliderMovement::State::SnapSlowing);
    Player().SliderTrackingNode_OnPeakReached();
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayerRulesTest, LandingVerdicts) {
    struct Case {
        int after;      // the control point just behind the rider at touch-down
        bool strike;
        Strings expected;
        bool dies;
    };
    const Case cases[] = {
        {1, true, {"end", "landing"}, true},   // striking down onto the rising side of a bump kills
        {2, true, {"landing"}, false},         // striking down anywhere else is a landing
        {1, false, {"landing"}, false},        // a plain landing on the rising side is rough
        {2, false, {"landing"}, false},
    };
    for (const Case& c : cases) {
        // A death or a rough landing changes the rider, so each case loads a new one.
        SetUp();
        PlaceAfterPoint(c.after);
        // Taken before the landing because the penalty is relative: a rough landing takes 1.5
        // (decrease) off whatever speed the rider had.
        const float speed = Movement().CurrentSpeed();
        testing_support::RecordingHaptics haptics;
        Player().SliderJumping_OnLanding(c.strike, 0.0f);
        EXPECT_EQ(events, c.expected) << "after point " << c.after << (c.strike ? ", striking" : "");
        EXPECT_EQ(Player().IsDead(), c.dies);
        EXPECT_EQ(haptics.Impulses(), c.dies ? std::vector{platform::HapticImpulse::Heavy} : std::vector<platform::HapticImpulse>{})
            << "a heavy impulse only for a death";
        const bool rough = c.after == 1 && !c.strike;
        EXPECT_FLOAT_EQ(Movement().CurrentSpeed(), rough ? speed - 1.5f : speed);
        EXPECT_FLOAT_EQ(Player().Power(), rough ? -0.25f : 0.0f);
    }
}

TEST_F(PlayerRulesTest, DeadOrFinishedRiderIgnoresTheScreen) {
    PlaceAfterPoint(1);
    Player().SliderJumping_OnLanding(true, 0.0f);
    ASSERT_TRUE(Player().IsDead());
    Player().GameEvent_InputHoldStart();
    EXPECT_FALSE(Player().InputHolding());
    EXPECT_FALSE(Movement().Enabled()) << "a dead rider stops";

    Player().GameEvent_Revive();
    EXPECT_EQ(Player().GetState(), SliderPlayer::State::Sliding);
    EXPECT_TRUE(Movement().Enabled());
}

TEST_F(PlayerRulesTest, EndOfTheSlideHandsTheSpeedsToTheLastJump) {
    Player().AddPower(0.5f);
    Player().SliderTrackingNode_OnEndReached();
    auto* lastFall = Rider().GetComponent<Rillway::SliderLastFall>();
    EXPECT_TRUE(lastFall->IsFlying());
    // With power 0.5 the launch range [10, 20] gives 10 + 0.5 x (20 - 10) = 15.
    EXPECT_FLOAT_EQ(lastFall->Velocity().y, 15.0f) << "on the slide: the power's share of the launch range";
    EXPECT_EQ(Player().GetState(), SliderPlayer::State::End);

    LoadRider();
    Jumping().Jump(false);
    runtime.RunFrame(1.0 / 60);
    // One frame of gravity has made this differ from the launch speed, so a match shows that the
    // current velocity is handed on.
    const float vertical = Jumping().CurrentVelocity();
    Player().SliderTrackingNode_OnEndReached();
    EXPECT_FLOAT_EQ(Rider().GetComponent<Rillway::SliderLastFall>()->Velocity().y, vertical) << "in the air: the jump's own";
}

class PickupsTest : public testing_support::RiderFixture {
protected:
    void SetUp() override {
        platform::TypeRegistry::Global().Register<Rillway::SliderEnemy>();
        platform::TypeRegistry::Global().Register<Rillway::CoinScript>();
        assets.Write("SingletonAssets/Rillway.GameConfig", testing_support::GameConfigDocument(R"({
            "playerMovementConfig": {"speed": [2, 4]}, "enemyMovementConfig": {"speed": [1, 1]},
            "enemyHitX": [-1, 1], "enemyHitY": [1, 2], "enemyHitZ": [1, 2], "enemyHitForce": [1, 1],
            "scoreCollectCoin": 7, "scoreHitEnemy": 40})"));
        LoadRider();
        events.clear();
    }
};

TEST_F(PickupsTest, RivalAndCoinScoreOnce) {
    auto& rival = runtime.CreateObject("Rival");
    rival.AddComponent<platform::SplineFollower>();
    auto& enemy = rival.AddComponent<Rillway::SliderEnemy>();
    enemy.Construct(Path(), 0.5f);
    auto& coinObject = runtime.CreateObject("Coin");
    auto& coin = coinObject.AddComponent<Rillway::CoinScript>();
    // Gives the new components their first frame before they are touched; events it may cause are
    // dropped below.
    runtime.RunFrame(1.0 / 60);
    events.clear();

    testing_support::RecordingHaptics haptics;
    enemy.OnPlayerTriggerEnter(Player());
    // The repeats must change nothing: one hit and one score of 40 for the rival, then one score
    // of 7 for the coin.
    enemy.OnPlayerTriggerEnter(Player());
    coin.OnPlayerTriggerEnter(Player());
    coin.OnPlayerTriggerEnter(Player());
    EXPECT_EQ(events, (Strings{"hit", "score 40", "score 7"}));
    EXPECT_EQ(haptics.Impulses(), std::vector{platform::HapticImpulse::Light}) << "one light tap for the rival";
    EXPECT_TRUE(enemy.IsKilled());
    EXPECT_FALSE(enemy.PathFollower()->Enabled());
    // A Ref turns false once its object is destroyed, while coinObject, a plain reference, can no
    // longer be used after that.
    platform::Ref<platform::SceneObject> coinHandle(&coinObject);
    runtime.RunFrame(1.0 / 60);
    EXPECT_FALSE(coinHandle) << "a collected coin is gone";
}

TEST_F(PickupsTest, RivalStopsWithTheGameAndIsRemovedAtTheEnd) {
    auto& rival = runtime.CreateObject("Rival");
    rival.AddComponent<platform::SplineFollower>();
    auto& enemy = rival.AddComponent<Rillway::SliderEnemy>();
    // Starting at 0.99 of the path leaves about 0.1 of the 10 units, so at speed 1 the end comes
    // well within the 600 frames below.
    enemy.Construct(Path(), 0.99f);
    runtime.RunFrame(1.0 / 60);
    Halcor::Messenger::Broadcast(Halcor::GameEvent::Game_End);
    EXPECT_FALSE(enemy.PathFollower()->Enabled());
    Halcor::Messenger::Broadcast(Halcor::GameEvent::Game_Revive);
    EXPECT_TRUE(enemy.PathFollower()->Enabled());
    platform::Ref<platform::SceneObject> handle(&rival);
    for (int i = 0; i < 600 && handle; ++i) runtime.RunFrame(1.0 / 60);
    EXPECT_FALSE(handle) << "a rival that reaches the end of the slide is removed there";
}

}  // namespace
