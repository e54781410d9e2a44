/*
 * Drives a distance label with broadcast messages and checks when it is visible and how it rounds.
 * The component sits on the very object it hides, so its messages must reach it while that object
 * is inactive.
 */
#include "HudFixture.h"

namespace {

using namespace hud_testing;
using Halcor::GameEvent;
using Halcor::Messenger;

TEST_F(HudFixture, DistanceLabelIsHiddenUntilTheLastJumpAndKeepsItsLastValue) {
    SceneObject& hud = SpawnHud("Templates/DistanceHud", R"([
        {"name": "Distance", "components": [{"type": "platform.RectTransform"}, {"type": "platform.UiText", "text": "?"},
            {"type": "Rillway.LastJumpDistanceUI", "txtMain": {"object": "Distance"}}]}])");
    Frame();
    SceneObject& distance = hud.GetTransform().Find("Distance")->Owner();
    UiText& label = *distance.GetComponent<UiText>();
    EXPECT_FALSE(distance.ActiveSelf());
    Seconds(0.5);
    EXPECT_FALSE(distance.ActiveSelf());

    struct Case {
        float distance;
        const char* shown;
    };
    // Halves go to the even number: 12.5 shows 12 while 13.5 shows 14. Rounding halves up would
    // give 13 for the first.
    for (Case c : {Case{0.4f, "0m"}, Case{12.5f, "12m"}, Case{13.5f, "14m"}, Case{23.4f, "23m"}}) {
        Messenger::Broadcast(GameEvent::Player_LastJumpDistance, c.distance);
        EXPECT_TRUE(distance.ActiveSelf());
        EXPECT_EQ(label.Text(), c.shown) << c.distance;
        Frame();
    }
    // The end message must neither hide the label nor change its text.
    Messenger::Broadcast(GameEvent::Player_LastJumpEnd, 23.4f);
    Seconds(1.0);
    EXPECT_TRUE(distance.ActiveSelf()) << "stays after the landing";
    EXPECT_EQ(label.Text(), "23m");
}

}  // namespace
