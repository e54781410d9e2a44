/*
 * Follows a combo display from hidden to shown and back. A counter with a step of two seconds
 * feeds a number text and a ring image, and the test adds to the combo directly, then steps frames
 * and compares the ring's fill with the share of the step that is left.
 */
#include "HudFixture.h"

namespace {

using namespace hud_testing;

class ComboUITest : public HudFixture {
protected:
    ComboUITest() {
        hud = &SpawnHud("Templates/ComboHud", R"([
            {"name": "Counter", "components": [{"type": "Rillway.ComboCounter", "duration": 2}]},
            {"name": "Combo", "components": [{"type": "platform.RectTransform"},
                {"type": "Rillway.ComboUI", "comboCounter": {"object": "Counter"}, "txtCombo": {"object": "Combo/Text"},
                 "imgProgress": {"object": "Combo/Ring"}}],
             "children": [{"name": "Text", "components": [{"type": "platform.RectTransform"}, {"type": "platform.UiText"}]},
                          {"name": "Ring", "components": [{"type": "platform.RectTransform"},
                              {"type": "platform.Image", "fillMethod": "Radial360"}]}]}])");
        Frame();
        counter = &Find<Rillway::ComboCounter>(*hud, "Counter");
        // The combo object is already inactive here, so this lookup and the two below rely on Find
        // reaching inactive objects.
        combo = &hud->GetTransform().Find("Combo")->Owner();
        text = &Find<UiText>(*hud, "Combo/Text");
        ring = &Find<Image>(*hud, "Combo/Ring");
    }

    SceneObject* hud = nullptr;
    Rillway::ComboCounter* counter = nullptr;
    SceneObject* combo = nullptr;
    UiText* text = nullptr;
    Image* ring = nullptr;
};

TEST_F(ComboUITest, ShownOnlyWhileAComboRunsWithItsNumberAndTimeLeft) {
    EXPECT_FALSE(combo->ActiveSelf()) << "hidden at combo 0";
    counter->AddCombo();
    EXPECT_TRUE(combo->ActiveSelf());
    EXPECT_EQ(text->Text(), "1");
    Seconds(0.5);
    // 0.5 of the 2 seconds are gone, which leaves 1.5 / 2 = 0.75.
    EXPECT_NEAR(ring->FillAmount(), 0.75f, 1e-4f);
    counter->AddCombo();
    EXPECT_EQ(text->Text(), "2");
    // Adding to the combo restarts the step. Had the old one gone on, 1.45 / 2 would be left.
    Frame(0.05);
    EXPECT_NEAR(ring->FillAmount(), 1.95f / 2.0f, 1e-4f) << "a fresh step";
    Seconds(2.0);
    EXPECT_EQ(counter->Combo(), 0);
    EXPECT_FALSE(combo->ActiveSelf()) << "the step ran out";
    counter->ResetCombo();
    EXPECT_FALSE(combo->ActiveSelf());
    EXPECT_EQ(text->Text(), "0");
}

}  // namespace
