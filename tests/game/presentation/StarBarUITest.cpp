/*
 * Checks a star bar whose fill moves to a new target and whose three stars light when the fill on
 * screen, not the target, reaches their thresholds. A fill's length is its distance at 0.5 of the
 * bar a second. The tests set targets on the bar itself or through the score manager, then step
 * frames and read the fill, the star sprites and the stars' scale tweens.
 */
#include "HudFixture.h"

namespace {

using namespace hud_testing;

class StarBarUITest : public HudFixture {
protected:
    StarBarUITest() {
        // Shared by the three stars. They are anchored to the bar's left edge, so x is the
        // distance from there. It starts at 0, and the expected places must come from the bar.
        const std::string star = R"({"type": "platform.RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
            "anchoredPosition": [0, 10], "sizeDelta": [40, 40]}, {"type": "platform.Image"},
            {"type": "Halcor.AutoTransform", "config": {"type": "Scale", "start": [1.5, 1.5, 1.5], "end": [1, 1, 1],
             "duration": 0.2, "loopTime": 1}})";
        // The fill image is written as full, so finding it empty after the first frame shows that
        // the bar itself cleared it.
        hud = &SpawnHud("Templates/StarHud", R"([
            {"name": "Score", "components": [{"type": "Rillway.ComboManager"}, {"type": "Rillway.ScoreManager"}]},
            {"name": "Bar", "components": [{"type": "platform.RectTransform", "sizeDelta": [600, 40]},
                {"type": "platform.Image"},
                {"type": "Rillway.StarBarUI", "scoreManager": {"object": "Score"}, "rectBar": {"object": "Bar"},
                 "imgStars": [{"object": "Bar/Star1"}, {"object": "Bar/Star2"}, {"object": "Bar/Star3"}],
                 "imgBar": {"object": "Bar/Fill"}, "barFillSpeed": 0.5}],
             "children": [
                {"name": "Fill", "components": [{"type": "platform.RectTransform"}, {"type": "platform.Image", "fillAmount": 1}]},
                {"name": "Star1", "components": [)" + star + R"(]},
                {"name": "Star2", "components": [)" + star + R"(]},
                {"name": "Star3", "components": [)" + star + R"(]}]}])");
        Frame();
        bar = &Find<Rillway::StarBarUI>(*hud, "Bar");
        fill = &Find<Image>(*hud, "Bar/Fill");
        // Object names count from 1 and the array from 0.
        for (int i = 0; i < 3; ++i) stars[i] = &Find<Image>(*hud, ("Bar/Star" + std::to_string(i + 1)).c_str());
    }
    // The star power reaches the bar the way the game sends it.
    void Raise(float power) { Find<Rillway::ScoreManager>(*hud, "Score").OnStarPowerChanged(power); }
    // Compares sprite objects, not their looks, so the bar and this check must get the same one
    // from the factory.
    bool Lit(int i) const { return stars[i]->GetSprite().Get() == Rillway::SpriteFactory::StarOn(); }
    // The star's tween has no core until its scale animation has been started.
    bool Popped(int i) const { return static_cast<bool>(stars[i]->GetComponent<Halcor::AutoTransform>()->Tween().Core()); }

    SceneObject* hud = nullptr;
    Rillway::StarBarUI* bar = nullptr;
    Image* fill = nullptr;
    Image* stars[3] = {};
};

TEST_F(StarBarUITest, StartsEmptyWithDarkStarsPlacedAtTheirThresholds) {
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    // The thresholds 0.3, 0.65 and 1 of a 600 wide bar.
    const float x[3] = {180.0f, 390.0f, 600.0f};
    for (int i = 0; i < 3; ++i) {
        const auto* rect = stars[i]->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, x[i]) << "600 wide, star " << i;
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 10.0f) << "across the bar it stays where it was";
        EXPECT_EQ(stars[i]->GetSprite().Get(), Rillway::SpriteFactory::StarOff());
    }
}

TEST_F(StarBarUITest, EachStarLightsInTheStepWhereTheShownFillReachesIt) {
    // 0.25 stays below the first threshold of 0.3, so no star may light yet.
    bar->UpdateBar(0.25f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    EXPECT_EQ(bar->StarIndex(), 0);

    bar->UpdateBar(0.7f);
    EXPECT_FLOAT_EQ(bar->FillTween().Duration(), 0.9f) << "0.45 of the bar at 0.5 a second";
    int litAt[2] = {-1, -1};
    float fillAt[2] = {0.0f, 0.0f};
    float previous = fill->FillAmount();
    // 120 steps of 0.01 make 1.2 seconds, enough for the 0.9 of the fill.
    for (int step = 0; step < 120; ++step) {
        Frame(0.01);
        const float now = fill->FillAmount();
        for (int star = 0; star < 2; ++star) {
            const float threshold = Rillway::StarCalculator::StarValues[static_cast<std::size_t>(star)];
            // Keeps the fill of the step that crossed the threshold. Without a crossing it stays 0
            // and the checks after the loop fail.
            if (previous < threshold && now >= threshold) fillAt[star] = now;
            if (litAt[star] < 0 && Lit(star)) litAt[star] = step;
        }
        // Checked in both directions at each step: a star may be neither early nor a frame late.
        EXPECT_EQ(Lit(0), now >= 0.3f) << "step " << step;
        EXPECT_EQ(Lit(1), now >= 0.65f) << "step " << step;
        previous = now;
    }
    EXPECT_GE(litAt[0], 0);
    EXPECT_GT(litAt[1], litAt[0]);
    EXPECT_GE(fillAt[0], 0.3f);
    EXPECT_GE(fillAt[1], 0.65f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.7f);
    EXPECT_FALSE(Lit(2));
    EXPECT_TRUE(Popped(0));
    EXPECT_TRUE(Popped(1));
    EXPECT_FALSE(Popped(2));
    EXPECT_EQ(bar->StarIndex(), 2);
}

TEST_F(StarBarUITest, OneStarPerStepWhenAStepPassesTwoThresholds) {
    // A frame's step is capped, and a whole second would be cut short. The cap is raised for one
    // frame and then set to a third of a second again.
    Time::SetMaximumDeltaTime(2.0f);
    bar->UpdateBar(1.0f);  // two seconds; half of them takes the fill to 0.75
    Frame(1.0);
    Time::SetMaximumDeltaTime(1.0f / 3.0f);
    // At 0.75 the fill is past both 0.3 and 0.65, so two stars are due in the same step.
    EXPECT_GT(fill->FillAmount(), 0.65f);
    EXPECT_TRUE(Lit(0));
    EXPECT_FALSE(Lit(1)) << "the second threshold waits for the next step";
    Frame(0.01);
    EXPECT_TRUE(Lit(1));
    EXPECT_FALSE(Lit(2));
    Seconds(1.0);
    EXPECT_TRUE(Lit(2));
}

TEST_F(StarBarUITest, ANewUpdateWhileFillingStartsFromTheFillOnScreen) {
    bar->UpdateBar(0.7f);
    // The first fill takes 0.7 / 0.5 = 1.4 seconds, so it is still under way after 0.3.
    Seconds(0.3);
    const float shown = fill->FillAmount();
    ASSERT_GT(shown, 0.0f);
    ASSERT_LT(shown, 0.7f);
    Raise(0.9f);
    // With 0.3 on screen, for example, this gives 0.6 / 0.5 = 1.2 seconds. Measuring from the
    // first target of 0.7 would give 0.4.
    EXPECT_NEAR(bar->FillTween().Duration(), (0.9f - shown) / 0.5f, 1e-5f);
    Frame(0.01);
    EXPECT_GE(fill->FillAmount(), shown) << "no jump back to the start of the first fill";
    Seconds(2.0);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.9f);
}

}  // namespace
