/*
 * Builds a slide from a scene the fixture writes, lets a spawner dress it with coins, rivals or
 * clouds, and checks where things stand and how many there are. A coin or rival test writes the
 * scene, loads it and runs a frame, in which the objects are placed. Two tests seed the shared
 * random generator between the load and that frame, then replay the seed and repeat the draws by
 * hand, so the order of draws is part of what they pin down. The last test feeds in ranges that
 * must be refused and compares the error text.
 */
#include "SlideFixture.h"

#include "game/slider/SliderEnemy.h"

#include "core/Random.h"
#include "spline/SplineFollower.h"

namespace {

class TrackDressingTest : public testing_support::SlideFixture {
protected:
    // The text begins with a comma because it is appended to the scene's list of objects, and
    // doubled braces are fmt's escape for one brace. The count is text so that a test can write a
    // whole range. The fields are filled in the order distancePeak, distance, count, which is not
    // the order of the parameters.
    std::string CoinSpawner(const char* count, float distancePeak, float distance) {
        return fmt::format(R"(, {{"name": "Coins", "components": [{{"type": "Rillway.TrackCoinSpawner",
            "splinePath": {{"object": "Path"}}, "objCoin": {{"asset": "Templates/Coin"}},
            "distancePeak": {}, "distance": {}, "count": {}}}]}})", distancePeak, distance, count);
    }
    std::string RivalSpawner(float start, float end, const char* gap) {
        return fmt::format(R"(, {{"name": "Rivals", "components": [{{"type": "Rillway.TrackEnemySpawner",
            "splinePath": {{"object": "Path"}}, "objEnemy": {{"asset": "Templates/Rival"}},
            "distanceStart": {}, "distanceEnd": {}, "distance": {}}}]}})", start, end, gap);
    }
    void SetUp() override {
        assets.Write("Templates/Coin", R"({"root": {"name": "Coin"}})");
        assets.Write("Templates/Rival", R"({"root": {"name": "Rival"}})");
    }
};

TEST_F(TrackDressingTest, EveryPeakGetsARowOfTheDrawnSize) {
    // The upper bound of a count is left out, so [3, 4] gives 3 coins, and equal bounds give that
    // number too. A row ends 0.5 + 2 * 0.2 = 0.9 units after its peak, well before the next one,
    // so no row is skipped and the total is 3 a peak.
    for (const char* count : {"[3, 4]", "[3, 3]"}) {
        WriteScene(false, CoinSpawner(count, 0.5f, 0.2f));
        Rillway::TrackGenerator::SetSongSecondsOverride(5.0f);
        Load();
        runtime.RunFrame(1.0 / 60);
        const auto peaks = std::count(Rillway::TrackGenerator::TrackPointTypes().begin(),
                                      Rillway::TrackGenerator::TrackPointTypes().end(), Rillway::TrackPointType::BumpPeak);
        auto* spawner = runtime.FindObjectOfType<Rillway::TrackCoinSpawner>();
        EXPECT_EQ(spawner->SpawnedCount(), 3 * peaks) << count;
        // The first coin of the first row lies distancePeak after its peak along the path.
        auto coins = Named("Coin");
        ASSERT_FALSE(coins.empty());
        // Point 2 is the first peak, after a normal point and a bump. Percents are fractions of
        // the path, so their difference times the length gives units.
        double peakPercent = Path().GetPointPercent(2);
        double coinPercent = Path().Project(coins.front()->GetTransform().Position()).percent;
        EXPECT_NEAR((coinPercent - peakPercent) * Path().CalculateLength(), 0.5, 1e-2);
    }
}

TEST_F(TrackDressingTest, PeakInsideThePreviousRowIsSkippedButStillDrawsItsCount) {
    // Rows of 4 coins 2 units apart reach past the next peak (3.33 units on): every second peak of a
    // piece is skipped.
    WriteScene(false, CoinSpawner("[4, 9]", 0.1f, 2.0f));
    Rillway::TrackGenerator::SetSongSecondsOverride(5.0f);
    Load();
    // Seeding after the load keeps draws made while loading out of the sequence replayed below.
    platform::Random::Seed(7);
    auto* spawner = runtime.FindObjectOfType<Rillway::TrackCoinSpawner>();
    runtime.RunFrame(1.0 / 60);
    // One more draw marks how far the generator has moved: the replay arrives at the same number
    // when it has made the same draws as the spawner.
    const int after = platform::Random::Range(0, 1 << 30);

    const auto& types = Rillway::TrackGenerator::TrackPointTypes();
    const auto peaks = std::count(types.begin(), types.end(), Rillway::TrackPointType::BumpPeak);
    platform::Random::Seed(7);
    int expectedCoins = 0;
    double last = 0;
    const double length = Path().CalculateLength();
    for (std::size_t k = 0; k < types.size(); ++k) {
        if (types[k] != Rillway::TrackPointType::BumpPeak) continue;
        // The draw comes before the skip test. Moved inside the if, it would leave the replay one
        // draw behind for each skipped peak.
        int n = platform::Random::Range(4, 9);
        double p = Path().GetPointPercent(static_cast<int>(k));
        if (p > last) {
            expectedCoins += n;
            // A row ends at its last coin, 0.1 after the peak plus n - 1 gaps of 2 units: 4 coins
            // reach 6.1 units, and 8, the most that can be drawn, reach 14.1.
            last = p + 2.0 / length * (n - 1) + 0.1 / length;
        }
    }
    EXPECT_EQ(platform::Random::Range(0, 1 << 30), after) << "one draw per peak, skipped or not";
    EXPECT_EQ(spawner->SpawnedCount(), expectedCoins);
    // Four is the smallest row, so a total under 4 a peak cannot come about without skipped rows.
    EXPECT_LT(spawner->SpawnedCount(), 4 * peaks) << "some rows were skipped";
}

TEST_F(TrackDressingTest, RivalsStandBetweenTheStartAndTheEndMargins) {
    WriteScene(false, RivalSpawner(20.0f, 30.0f, "[5, 15]"));
    Load();
    runtime.RunFrame(1.0 / 60);
    const double length = Path().CalculateLength();
    auto rivals = Named("Rival");
    // A 200-unit slide leaves 150 units between the margins, and with gaps of at most 15 at least
    // 10 rivals fit there.
    ASSERT_GE(rivals.size(), 10u);
    double previous = -1;
    for (auto* rival : rivals) {
        double along = Path().Project(rival->GetTransform().Position()).percent * length;
        EXPECT_GE(along, 20.0 - 0.01);
        EXPECT_LT(along, length - 30.0 + 0.01);
        if (previous >= 0) {
            EXPECT_GE(along - previous, 5.0 - 0.01);
            EXPECT_LE(along - previous, 15.0 + 0.01);
        }
        previous = along;
    }
}

// Each rival is bound to the path where it stands and draws its speed before the next gap is drawn.
TEST_F(TrackDressingTest, EachRivalRidesFromWhereItStandsAtASpeedDrawnBeforeTheNextGap) {
    auto& registry = platform::TypeRegistry::Global();
    registry.Register<platform::SplineFollower>();
    registry.Register<Rillway::SliderEnemy>();
    assets.Write("SingletonAssets/Rillway.GameConfig",
                 testing_support::GameConfigDocument(R"({"enemyMovementConfig": {"speed": [3, 9]}})"));
    assets.Write("Templates/Rival", R"({"root": {"name": "Rival", "components": [
        {"type": "platform.SplineFollower"}, {"type": "Rillway.SliderEnemy"}]}})");
    WriteScene(false, RivalSpawner(20.0f, 30.0f, "[5, 15]"));
    Load();
    platform::Random::Seed(11);
    runtime.RunFrame(1.0 / 60);

    auto rivals = Named("Rival");
    ASSERT_GE(rivals.size(), 10u);
    const float length = Path().CalculateLength();
    platform::Random::Seed(11);
    float percent = 20.0f / length;
    for (auto* rival : rivals) {
        const float speed = platform::Random::Range(3.0f, 9.0f);
        // The gap is drawn as a fraction of the path and summed in float. The checks below compare
        // exactly, so drawing units and dividing afterwards could miss by a rounding.
        const float gap = platform::Random::Range(5.0f / length, 15.0f / length);
        auto* follower = rival->GetComponent<platform::SplineFollower>();
        ASSERT_EQ(follower->Path(), &Path());
        EXPECT_EQ(follower->FollowSpeed(), speed);
        EXPECT_EQ(follower->StartPercent(), percent);
        EXPECT_EQ(follower->Percent(), percent);
        percent += gap;
    }
}

TEST_F(TrackDressingTest, StartBeyondTheEndMarginPlacesNoRival) {
    // On a 200-unit slide the end margin begins around 100, before the start at 150, so no room is
    // left.
    WriteScene(false, RivalSpawner(150.0f, 100.0f, "[5, 15]"));
    Load();
    runtime.RunFrame(1.0 / 60);
    EXPECT_TRUE(Named("Rival").empty());
}

TEST_F(TrackDressingTest, CloudsCoverTheSlideAndNoDistanceMeansNoCloud) {
    Load();
    auto* clouds = runtime.FindObjectOfType<Rillway::CloudSpawner>();
    // Clouds cover the slide plus 100 units, 300 here, and gaps of up to 20 need at least 15 of
    // them.
    EXPECT_GE(clouds->SpawnedCount(), 300 / 20);
    float farthest = 0;
    for (auto& entry : Rillway::CameraSimpleCulling::Instance()->ObjectCullings()) {
        // Other scenery is called Thing as well, so the clouds are picked out by their culling
        // bound.
        if (entry.SceneObject()->Name() == "Thing" && entry.ZBound() == platform::vec2(3.0f, 1.0f)) {
            farthest = std::max(farthest, entry.Transform()->Position().z);
        }
    }
    EXPECT_GE(farthest, 300.0f) << "the last cloud lies at or beyond the planned length plus 100";

    const int before = clouds->SpawnedCount();
    clouds->Construct(0.0f);
    clouds->Construct(-5.0f);
    EXPECT_EQ(clouds->SpawnedCount(), before);
}

// Dressing that would never end, or hold without bound, fails with the scene's file and the field,
// at once.
TEST_F(TrackDressingTest, DressingWithoutABoundIsAContentError) {
    struct Case {
        std::string extraObjects;
        std::string cloudGap;
        const char* expected;
    };
    // The expected text names a component either by its object's name or by its place in the scene
    // file, where the added spawner is objects[3]. Gaps near 0.0001 would mean millions of clouds
    // over 300 units.
    const Case cases[] = {
        {"", "[0.0001, 0.0002]",
         "Scenes/Game.json: Generator(Rillway.CloudSpawner).zRange: clouds at least 0.0001 apart over 300 units"},
        {"", "[0, 20]", "Scenes/Game.json: objects[2].components[1](Rillway.CloudSpawner).zRange[0]: must be above 0"},
        {"", "[30, 20]", "Scenes/Game.json: objects[2].components[1](Rillway.CloudSpawner).zRange: a [min, max] range"},
        {RivalSpawner(5.0f, 5.0f, "[0.0001, 0.0002]"), "[10, 20]",
         "Scenes/Game.json: Rivals(Rillway.TrackEnemySpawner).distance: rivals at least 0.0001 apart"},
        {RivalSpawner(5.0f, 5.0f, "[-5, 15]"), "[10, 20]",
         "Scenes/Game.json: Rivals(Rillway.TrackEnemySpawner).distance: the gap between rivals must be"},
        {CoinSpawner("[0, 100000]", 0.5f, 0.2f), "[10, 20]",
         "Scenes/Game.json: objects[3].components[0](Rillway.TrackCoinSpawner).count: a [min, max) number of coins"},
        {CoinSpawner("[3, 4]", 0.5f, 0.0f), "[10, 20]",
         "Scenes/Game.json: objects[3].components[0](Rillway.TrackCoinSpawner).distance: must be above 0"},
    };
    for (const auto& c : cases) {
        WriteScene(false, c.extraObjects, c.cloudGap);
        std::string message = "no error";
        try {
            // Both steps stand in the try, so an error is caught whether it comes from the load or
            // from the frame that places the objects.
            Load();
            runtime.RunFrame(1.0 / 60);
        } catch (const platform::ContentError& error) {
            message = error.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.expected << "\n  gave: " << message;
    }
}

}  // namespace
