/*
 * Samples a label's alpha at chosen moments of its blink loop while the time scale is 0, so the
 * fade has to run on real time.
 */
#include "HudFixture.h"

namespace {

using namespace hud_testing;

TEST_F(HudFixture, BlinkingTextFadesInAndOutForEverAlsoWhilePaused) {
    SceneObject& hud = SpawnHud("Templates/BlinkHud", R"([
        {"name": "Tap", "components": [{"type": "platform.RectTransform"},
            {"type": "platform.UiText", "color": [0.5, 0.25, 1, 0.8]},
            {"type": "Rillway.BlinkTextScript", "fadeInDelay": 0.5, "fadeInDuration": 0.5, "fadeOutDelay": 1,
             "fadeOutDuration": 0.5, "ease": "Linear"}]}])");
    UiText& label = Find<UiText>(hud, "Tap");
    EXPECT_EQ(label.GetColor(), (Color{0.5f, 0.25f, 1.0f, 0.0f})) << "transparent at once";
    Time::SetTimeScale(0.0f);

    // One loop lasts 2.5 s: wait 0.5, fade in 0.5, wait 1, fade out 0.5.
    struct Case {
        double at;
        float alpha;
    };
    double now = 0.0;
    // Times count from the start, and each pass runs just the difference from the one before. At
    // 0.75 the fade-in is halfway, giving 0.8 / 2 = 0.4; 8.25 is 3.25 plus two loops of 2.5 s, so
    // it must match.
    for (Case c : {Case{0.25, 0.0f}, Case{0.75, 0.4f}, Case{1.0, 0.8f}, Case{1.75, 0.8f}, Case{2.25, 0.4f},
                   Case{2.5, 0.0f}, Case{2.75, 0.0f}, Case{3.25, 0.4f}, Case{8.25, 0.4f}}) {
        Seconds(c.at - now, 0.05);
        now = c.at;
        EXPECT_NEAR(label.GetColor().a, c.alpha, 1e-3f) << "at " << c.at;
        EXPECT_EQ(label.GetColor().b, 1.0f) << "only the alpha changes";
    }
}

}  // namespace
