/*
 * Checks scoring from the event to the total: jumps feed a combo, the combo sets what a jump pays,
 * and the total becomes star power and stars measured against a goal taken from the track. The
 * fixture puts ComboManager and ScoreManager on one object and records their change events in two
 * lists. Points and track come from the configuration, which has to be written before Load().
 */
#include "../track/SlideFixture.h"

#include "game/flow/ComboManager.h"
#include "game/flow/ScoreManager.h"

#include "framework/events/Messenger.h"

using Halcor::GameEvent;
using Halcor::Messenger;
using Rillway::ScoreManager;

namespace {

class ScoreTest : public testing_support::SlideFixture {
protected:
    // One test calls this again for each of its cases. The pointers then refer to a new pair of
    // components, while combos and scores keep their earlier entries because nothing here clears
    // them.
    void SetUp() override {
        assets.Write("SingletonAssets/Rillway.GameConfig",
                     testing_support::GameConfigDocument(R"({"scoreJump": 10, "scoreJumpMultiple": 5})"));
        Load();
        Messenger::Cleanup();
        auto& object = runtime.CreateObject("Score");
        combo = &object.AddComponent<Rillway::ComboManager>();
        score = &object.AddComponent<ScoreManager>();
        combo->OnComboChanged += Callback<int>::From(this, [this](int value) { combos.push_back(value); });
        score->OnScoreChanged += Callback<int>::From(this, [this](int value) { scores.push_back(value); });
        runtime.RunFrame(1.0 / 60);
    }
    void Jump(bool good) { Messenger::Broadcast<bool>(GameEvent::Player_JumpUp, good); }

    Rillway::ComboManager* combo = nullptr;
    ScoreManager* score = nullptr;
    std::vector<int> combos;
    std::vector<int> scores;
};

TEST_F(ScoreTest, GoodJumpsInARowScoreMoreAndAMissStartsOver) {
    for (bool good : {true, true, false, true}) Jump(good);
    EXPECT_EQ(combos, (std::vector<int>{1, 2, 0, 1}));
    // The first good jump pays 10, the second 10 + 5 = 15. The miss adds no entry, and the jump
    // after it is back at 10, so the totals run 10, 25, 35.
    EXPECT_EQ(scores, (std::vector<int>{10, 25, 35})) << "10, 15, nothing, 10";
    Jump(false);
    Jump(false);
    EXPECT_EQ(combos.back(), 0);
    EXPECT_EQ(score->Score(), 35);
}

TEST_F(ScoreTest, GoalIsEveryPeakJumpedWithoutCombo) {
    const auto& types = Rillway::TrackGenerator::TrackPointTypes();
    const auto peaks = std::count(types.begin(), types.end(), Rillway::TrackPointType::BumpPeak);
    // Without a peak, the comparison below would pass as 0 == 0 and prove nothing.
    EXPECT_GT(peaks, 0);
    EXPECT_EQ(score->ScoreGoal(), static_cast<int>(peaks) * 10);
}

TEST_F(ScoreTest, OneStarPerAdditionAndPowerStaysAtOne) {
    const int goal = score->ScoreGoal();
    // Twice the goal would be a power of 2, so this also shows the clamp to 1. With the power
    // full, each further addition earns a star until the third, where the count stops.
    score->AddScore(goal * 2);
    EXPECT_FLOAT_EQ(score->StarPower(), 1.0f);
    EXPECT_EQ(score->Star(), 1) << "one addition earns one star, however far it goes";
    score->AddScore(1);
    EXPECT_EQ(score->Star(), 2);
    score->AddScore(1);
    EXPECT_EQ(score->Star(), 3);
    score->AddScore(1);
    EXPECT_EQ(score->Star(), 3);
    EXPECT_EQ(score->Score(), goal * 2 + 3);
}

TEST_F(ScoreTest, LastJumpScoresTenPointsAUnitRoundedHalfToEvenThenEndsTheGame) {
    struct Case {
        float distance;
        int points;
    };
    // 12.25 and 12.75 are exact in binary, so ten times each is a true half: 122.5 goes down to
    // 122 and 127.5 up to 128, both even. -0.05 gives about -0.5, which ends as 0.
    for (Case c : {Case{12.3f, 123}, Case{12.25f, 122}, Case{12.75f, 128}, Case{-0.05f, 0}}) {
        SetUp();
        // Starting at -1 tells an end that never came from one that saw a score of 0, as in the
        // last case.
        int scoreAtEnd = -1;
        // Added after SetUp(), whose Cleanup() would otherwise remove it.
        Messenger::AddListener(GameEvent::Game_End, Callback<>::From(this, [&] { scoreAtEnd = score->Score(); }));
        Messenger::Broadcast(GameEvent::Player_LastJumpEnd, c.distance);
        EXPECT_EQ(score->Score(), c.points) << c.distance;
        EXPECT_EQ(scoreAtEnd, c.points) << "the end sees the final score";
    }
}

TEST_F(ScoreTest, CoinsAndRivalsAddTheirPoints) {
    Messenger::Broadcast(GameEvent::Game_AddScore, 7);
    Messenger::Broadcast(GameEvent::Game_AddScore, 250);
    // The event carries the running total, not the points just added: 7, then 7 + 250.
    EXPECT_EQ(scores, (std::vector<int>{7, 257}));
}

TEST(ComboCounterTest, EachStepLastsItsDurationAndPauseStopsIt) {
    platform::Runtime runtime;
    auto& counter = runtime.CreateObject("Counter").AddComponent<Rillway::ComboCounter>();
    std::vector<float> progress;
    std::vector<int> changes;
    counter.OnComboProgressChanged += Callback<int, float>::From(nullptr, [&](int, float p) { progress.push_back(p); });
    counter.OnComboChanged += Callback<int>::From(nullptr, [&](int c) { changes.push_back(c); });
    counter.Construct(2.0f);
    counter.AddCombo();
    runtime.RunFrame(0.25);
    runtime.RunFrame(0.25);
    EXPECT_FLOAT_EQ(progress.back(), 0.75f);
    platform::Time::SetTimeScale(0.0f);
    runtime.RunFrame(0.25);
    EXPECT_FLOAT_EQ(progress.back(), 0.75f) << "a paused game stops the countdown";
    platform::Time::SetTimeScale(1.0f);
    // Half a second was used before the pause, so six quarter seconds bring the step to exactly 2
    // s and its progress to 0. The reset needs progress below 0, which the next frame reaches with
    // -0.25 / 2 = -0.125.
    for (int i = 0; i < 6; ++i) runtime.RunFrame(0.25);
    EXPECT_EQ(counter.Combo(), 1) << "the step's two seconds are just used up";
    runtime.RunFrame(0.25);
    EXPECT_EQ(counter.Combo(), 0);
    EXPECT_LT(progress.back(), 0.0f) << "the last progress comes just before the reset";
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

// Uses the plain fixture because its configuration differs and must be in place before Load().
class ScoreGoalZeroTest : public testing_support::SlideFixture {};

TEST_F(ScoreGoalZeroTest, AnyScoreMeetsAGoalOfNothing) {
    assets.Write("SingletonAssets/Rillway.GameConfig",
                 testing_support::GameConfigDocument(R"({"scoreJump": 10, "trackBumps": [{"asset": "Tracks/Fun"}]})"));
    Load();
    auto& score = runtime.CreateObject("Score").AddComponent<ScoreManager>();
    runtime.RunFrame(1.0 / 60);
    EXPECT_EQ(score.ScoreGoal(), 0);
    // With a goal of 0 the share would be 0 / 0; it has to come out as 0, while a positive score
    // counts as full power.
    score.AddScore(0);
    EXPECT_FLOAT_EQ(score.StarPower(), 0.0f);
    score.AddScore(5);
    EXPECT_FLOAT_EQ(score.StarPower(), 1.0f);
    EXPECT_EQ(score.Star(), 1);
}

}  // namespace
