/*
 * Presses, drags and releases an injected mouse pointer over a button and checks how its scale
 * follows, when a click sounds and what a locked button does. Each Pointer() call runs the frame
 * that delivers it, and Seconds() then lets the scale tween play on. The last test builds its own
 * template, in which the button scales another object.
 */
#include "HudFixture.h"

#include "framework/audio/AudioHelper.h"
#include "songs/AudioFactory.h"

#include "audio/AudioClip.h"
#include "support/Mp3Fixture.h"

namespace {

using namespace hud_testing;

class ButtonScaleTest : public HudFixture {
protected:
    // A 200 × 100 button at the lower left, (100, 100) to (300, 200) in pixels, resting at 1 and growing to
    // 1.2 in 0.2 s; the game is paused, as feedback runs on real time.
    ButtonScaleTest() {
        // The types are registered and the assets written before SpawnHud(), since the template
        // names its components by type and the click sound is looked up through the AudioFactory
        // asset.
        TypeRegistry::Global().Register<AudioClip>();
        TypeRegistry::Global().Register<Lyrant::AudioFactory>();
        testing_support::WriteMp3(assets.Root() / "Audio" / "Click.mp3", testing_support::Tone(44100, 990, 0.3));
        assets.Write("Audio/Click", R"({"type": "platform.AudioClip", "file": "Audio/Click.mp3"})");
        assets.Write("SingletonAssets/Lyrant.AudioFactory",
                     R"({"type": "Lyrant.AudioFactory", "buttonClick": {"asset": "Audio/Click"}})");
        hud = &SpawnHud("Templates/ButtonHud", R"([
            {"name": "Button", "components": [{"type": "platform.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                "pivot": [0.5, 0.5], "anchoredPosition": [200, 150], "sizeDelta": [200, 100]},
                {"type": "platform.Image"}, {"type": "platform.Button"},
                {"type": "Rillway.ButtonScale", "scaleValue": [1, 1.2], "scaleDuration": 0.2}]}])");
        button = &hud->GetTransform().Find("Button")->Owner();
        scale = button->GetComponent<Rillway::ButtonScale>();
        Time::SetTimeScale(0.0f);
        Frame();
    }
    // Injecting only queues the action; the frame delivers it. The scale may therefore already
    // have begun to move when this returns.
    void Pointer(vec2 at, PointerAction action) {
        runtime.Extension<UiSystem>().InjectPointer(kMousePointerId, at, action);
        Frame();
    }
    float Scale() const { return button->GetTransform().LocalScale().x; }

    // kOn is the centre of the button, and kOff lies beyond its right and upper edges at 300 and
    // 200.
    static constexpr vec2 kOn{200.0f, 150.0f};
    static constexpr vec2 kOff{600.0f, 900.0f};
    SceneObject* hud = nullptr;
    SceneObject* button = nullptr;
    Rillway::ButtonScale* scale = nullptr;
};

TEST_F(ButtonScaleTest, GrowsOnlyWhilePressedOverItAndAnyReleaseReturnsItToRest) {
    EXPECT_EQ(Scale(), 1.0f);
    Pointer(kOn, PointerAction::Down);
    EXPECT_TRUE(scale->IsDown());
    // Longer than the 0.2 s move, so the checks see its end value rather than a point on the way.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);

    Pointer(kOff, PointerAction::Move);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "slid off: back to rest while still held";
    Pointer(kOn, PointerAction::Move);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.2f) << "back over it: enlarged again";

    Pointer(kOff, PointerAction::Move);
    // The release happens away from the button and must still clear the pressed state; if it
    // stayed set, the move back over the button would enlarge it again.
    Pointer(kOff, PointerAction::Up);
    EXPECT_FALSE(scale->IsDown());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "released off the button";
    Pointer(kOn, PointerAction::Move);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "hovering without a press does nothing";

    Pointer(kOn, PointerAction::Down);
    Seconds(0.3);
    Pointer(kOn, PointerAction::Up);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "released on the button";
}

TEST_F(ButtonScaleTest, AnInterruptedMoveTakesOnlyTheRestOfItsTime) {
    Pointer(kOn, PointerAction::Down);
    // Stops well inside the 0.2 s move, and the two assertions make sure that the scale is between
    // its ends; otherwise there would be no partial way to measure.
    Seconds(0.05);
    const float reached = Scale();
    ASSERT_GT(reached, 1.0f);
    ASSERT_LT(reached, 1.2f);
    // The scale when the pointer's move is delivered, at the start of the next frame.
    const float out = Scale();
    Pointer(kOff, PointerAction::Move);
    // The first 0.2 is the full duration in seconds and the second the full way from 1 to 1.2. A
    // move caught at 1.1 has half the way to go and takes 0.1 s.
    EXPECT_NEAR(scale->ScaleTween().Duration(), 0.2f * (out - 1.0f) / 0.2f, 1e-5f) << "back over the share gone out";
    // Read after the frame that began the return, so this is the scale from which the next move
    // sets out.
    const float in = Scale();
    Pointer(kOn, PointerAction::Move);
    EXPECT_NEAR(scale->ScaleTween().Duration(), 0.2f * (1.2f - in) / 0.2f, 1e-5f) << "out again over the share left";
}

TEST_F(ButtonScaleTest, ALockedButtonDoesNotGrow) {
    button->GetComponent<Button>()->SetInteractable(false);
    Pointer(kOn, PointerAction::Down);
    Seconds(0.3);
    EXPECT_FALSE(scale->IsDown());
    EXPECT_EQ(Scale(), 1.0f);
    Pointer(kOn, PointerAction::Up);
    EXPECT_EQ(Scale(), 1.0f);

    // Here the lock comes between press and release. The release must still be handled, or the
    // button would stay at 1.2.
    button->GetComponent<Button>()->SetInteractable(true);
    Pointer(kOn, PointerAction::Down);
    Seconds(0.3);
    button->GetComponent<Button>()->SetInteractable(false);
    Pointer(kOn, PointerAction::Up);
    Seconds(0.3);
    EXPECT_EQ(Scale(), 1.0f) << "a press that grew it ends at rest even when the button was locked meanwhile";
}

TEST_F(ButtonScaleTest, EveryClickPlaysTheTemplatesClickAlsoOnALockedButton) {
    AudioClip* click = Lyrant::AudioFactory::ButtonClick();
    // A source without a clip could match a null click in the count below, so the test stops here
    // if the asset is missing.
    ASSERT_NE(click, nullptr);
    // Counts the pooled sources that are sounding this clip at the moment, not the clicks made so
    // far. It reaches 2 because the first click is still playing when the second starts.
    auto clicksPlaying = [click] {
        int playing = 0;
        for (const auto& source : Halcor::AudioHelper::Instance().SoundPool().Pool()) {
            if (source->IsPlaying() && source->Clip() == click) ++playing;
        }
        return playing;
    };
    Pointer(kOn, PointerAction::Down);
    EXPECT_EQ(clicksPlaying(), 0) << "a press is not a click";
    Pointer(kOn, PointerAction::Up);
    EXPECT_EQ(clicksPlaying(), 1);

    button->GetComponent<Button>()->SetInteractable(false);
    Pointer(kOn, PointerAction::Down);
    Pointer(kOn, PointerAction::Up);
    EXPECT_EQ(clicksPlaying(), 2);

    // The press begins on the button but ends elsewhere, so the count has to stay where it was.
    Pointer(kOn, PointerAction::Down);
    Pointer(kOff, PointerAction::Move);
    Pointer(kOff, PointerAction::Up);
    EXPECT_EQ(clicksPlaying(), 2) << "released off the button: no click";
}

TEST_F(HudFixture, ButtonScaleRestsAtItsOwnScaleOnAnotherTarget) {
    SceneObject& hud = SpawnHud("Templates/TargetHud", R"([
        {"name": "Button", "scale": [3, 3, 0.5], "components": [{"type": "platform.RectTransform"}, {"type": "platform.Image"},
            {"type": "platform.Button"}, {"type": "Rillway.ButtonScale", "targetTransform": {"object": "Button/Face"},
            "scaleValue": [0.9, 1]}],
         "children": [{"name": "Face", "scale": [2, 2, 2], "components": [{"type": "platform.RectTransform"}]}]}])");
    // The target starts at 2 on each axis, and x and y take the first scaleValue, 0.9, as it
    // stands: it isn't multiplied by the scale the template gave.
    EXPECT_EQ(hud.GetTransform().Find("Button/Face")->LocalScale(), vec3(0.9f, 0.9f, 2.0f)) << "x and y at rest, z kept";
    EXPECT_EQ(hud.GetTransform().Find("Button")->LocalScale(), vec3(3.0f, 3.0f, 0.5f)) << "its own object untouched";
}

}  // namespace
