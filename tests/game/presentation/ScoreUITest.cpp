/*
 * Checks a score label that counts towards the manager's score. A count lasts as long as the
 * points still to go take at a fixed speed, held between a shortest and a longest time. The
 * fixture spawns the manager and the label and records the number shown after each frame. A
 * separate test loads templates with values out of range and reads the error text.
 */
#include "HudFixture.h"

#include <vector>

namespace {

using namespace hud_testing;

class ScoreUITest : public HudFixture {
protected:
    ScoreUITest() {
        hud = &SpawnHud("Templates/ScoreHud", R"([
            {"name": "Score", "components": [{"type": "Rillway.ComboManager"}, {"type": "Rillway.ScoreManager"}]},
            {"name": "Label", "components": [{"type": "platform.RectTransform"}, {"type": "platform.UiText"},
                {"type": "Rillway.ScoreUI", "txtMain": {"object": "Label"}, "scoreManager": {"object": "Score"},
                 "speed": 100, "durationRange": [0.2, 1]}]}])");
        Frame();
        manager = &Find<Rillway::ScoreManager>(*hud, "Score");
        score = &Find<Rillway::ScoreUI>(*hud, "Label");
        label = &Find<UiText>(*hud, "Label");
    }
    // stoi throws on text that is not a number, so the label must have been written before this is
    // called.
    int Shown() const { return std::stoi(label->Text()); }
    // Runs `seconds` in small frames and keeps every number the label showed.
    void Watch(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) {
            Frame(0.01);
            shown.push_back(Shown());
        }
    }

    SceneObject* hud = nullptr;
    Rillway::ScoreManager* manager = nullptr;
    Rillway::ScoreUI* score = nullptr;
    UiText* label = nullptr;
    // Never cleared between calls to Watch, so one check can run across two counts.
    std::vector<int> shown;
};

TEST_F(ScoreUITest, ASecondScoreMidCountCarriesOnFromTheNumberOnScreen) {
    EXPECT_EQ(label->Text(), "0");
    manager->AddScore(100);
    // 100 points at 100 a second take 1 second, which is also the upper bound of durationRange.
    EXPECT_FLOAT_EQ(score->CountTween().Duration(), 1.0f) << "100 points at 100 a second";
    Watch(0.5);
    const int midway = Shown();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    EXPECT_EQ(score->VirtualScore(), midway);

    manager->AddScore(50);
    // With 60 on screen, for example, 90 points remain and the count takes 0.9 seconds. Starting
    // from the first target of 100 would give 0.5 instead.
    EXPECT_FLOAT_EQ(score->CountTween().Duration(), (150 - midway) / 100.0f) << "the rest of the way from the screen";
    Watch(1.0);
    EXPECT_EQ(Shown(), 150);
    // The list holds both counts, so this also covers the frame where the second takes over from
    // the first.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        ASSERT_GE(shown[i], shown[i - 1]) << "never jumps back, frame " << i;
    }
    EXPECT_LE(shown.front(), midway) << "the first count's numbers came before the second's";
}

TEST_F(ScoreUITest, EveryCountLastsBetweenTheShortestAndLongestTime) {
    struct Case {
        int add;
        float duration;
    };
    // 5 points would take 0.05 seconds and are raised to 0.2, 30 points take their own 0.3, and
    // 5000 would take 50 and are cut to 1.
    for (Case c : {Case{5, 0.2f}, Case{30, 0.3f}, Case{5000, 1.0f}}) {
        const int before = Shown();
        manager->AddScore(c.add);
        EXPECT_FLOAT_EQ(score->CountTween().Duration(), c.duration) << c.add;
        // Watching for exactly the count's length brings the label to its end, so the next case
        // starts from a settled number.
        Watch(c.duration);
        EXPECT_EQ(Shown(), before + c.add) << "the count ends on the score";
    }
}

}  // namespace

namespace {

// Uses the plain base fixture, so no valid HUD is spawned beside the broken templates.
class HudRangesTest : public hud_testing::HudFixture {};

// The count's speed and time bounds, and the star bar's fill speed, are checked when their template loads.
TEST_F(HudRangesTest, CountAndFillSpeedsOutOfRangeFailTheLoad) {
    struct Case {
        const char* component;
        const char* expected;
    };
    // One value is wrong in each case. A speed of 0 is refused as well as a negative one. The
    // range [1, 0.2] is in the wrong order, while [-1, 1] is in order but starts below zero, so
    // its error names element 0.
    const Case cases[] = {
        {R"({"type": "Rillway.ScoreUI", "speed": 0, "durationRange": [0.2, 1]})", "(Rillway.ScoreUI).speed: must be above 0"},
        {R"({"type": "Rillway.ScoreUI", "speed": 100, "durationRange": [1, 0.2]})", "(Rillway.ScoreUI).durationRange: a [min, max]"},
        {R"({"type": "Rillway.ScoreUI", "speed": 100, "durationRange": [-1, 1]})", "(Rillway.ScoreUI).durationRange[0]: cannot be"},
        {R"({"type": "Rillway.StarBarUI", "barFillSpeed": -0.5})", "(Rillway.StarBarUI).barFillSpeed: must be above 0"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case has a path of its own, so none can meet a template written for another.
        const std::string path = "Templates/BadHud" + std::to_string(index++);
        assets.Write(path, std::string(R"({"root": {"name": "Hud", "components": [)") + c.component + "]}}");
        // If the load goes through, this text stays, the search below fails and the failure prints
        // it.
        std::string message = "no error";
        try {
            platform::AssetDatabase::Of(runtime).LoadTemplate(path);
        } catch (const platform::AssetError& error) {
            message = error.what();
        }
        // The error must name the file, the component and the field, as in
        // "Templates/BadHud0.json: root.components[0](Rillway.ScoreUI).speed: must be above 0".
        // Text before or after that is allowed.
        EXPECT_NE(message.find(path + ".json: root.components[0]" + c.expected), std::string::npos) << message;
    }
}

}  // namespace
