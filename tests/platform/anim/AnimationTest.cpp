/*
 * Drives the Animation component frame by frame and reads the results off the animated objects.
 * Most tests make clips in code, put a player on a root with a child "Body", start a clip and run
 * quarter-second frames. The first frame after a start shows time 0, so n frames reach (n - 1) *
 * 0.25 seconds, and nearly all expected values follow from that. The last test instead loads clip
 * and player from documents, in a runtime of its own.
 */
#include "AnimationFixture.h"

#include <cmath>

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "core/Log.h"
#include "support/TempAssets.h"
#include "tween/Tweens.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/UiGroup.h"
#include "ui/UiText.h"

namespace anim_test {
namespace {

class AnimationTest : public AnimationFixture {};

// Slide moves x by 4 per second, so the three frames up to the first switch end at 0.5 s and x =
// 2. Starting B stops and rewinds A within the call itself, before another frame runs.
TEST_F(AnimationTest, PlayStartsAClipFromItsStartAndStopsTheOthers) {
    Animation& animation = MakePlayer({&Slide("A", WrapMode::Loop), &Slide("B", WrapMode::Loop)});
    EXPECT_FALSE(animation.IsPlaying());

    ASSERT_TRUE(animation.Play("A"));
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(), 0.0f) << "the first frame shows the start";
    Frames(2);
    EXPECT_FLOAT_EQ(BodyX(), 2.0f);

    ASSERT_TRUE(animation.Play("B"));
    EXPECT_FALSE(animation.IsPlaying("A"));
    EXPECT_TRUE(animation.IsPlaying("B"));
    EXPECT_FLOAT_EQ(animation.State("A")->time, 0.0f) << "a stopped clip is rewound";

    EXPECT_FALSE(animation.Play("C"));
    EXPECT_TRUE(animation.IsPlaying("B")) << "an unknown clip changes nothing";
    EXPECT_EQ(animation.State("C"), nullptr);
    EXPECT_EQ(animation.Clip("C"), nullptr);
    EXPECT_EQ(animation.Clip("B")->Name(), "B");

    // Two frames bring B to 0.25 s and x = 1, so the 0 seen after the second Play can only come
    // from starting over.
    Frames(2);
    ASSERT_TRUE(animation.Play("B"));
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(), 0.0f) << "playing the playing clip starts it over";

    // Were the clip still running, the next frame would be at 0.25 s and move the body to x = 1.
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(), 0.0f) << "a stopped clip no longer moves anything";
}

// The fifth frame lands exactly on one second. In that one frame the clip both writes its final
// value and stops playing, so the end pose is not lost.
TEST_F(AnimationTest, AClipPlayedOnceLeavesItsLastFrameAndStops) {
    Animation& animation = MakePlayer({&Slide("Once", WrapMode::Once)});
    animation.Play("Once");
    Frames(4);  // 0, 0.25, 0.5, 0.75
    EXPECT_TRUE(animation.IsPlaying("Once"));
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(), 4.0f);
    EXPECT_FALSE(animation.IsPlaying("Once"));
    EXPECT_FALSE(animation.IsPlaying());

    // Moves the body to a place the clip would not put it, so that any further write would show.
    body->GetTransform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(), -1.0f) << "an ended clip writes nothing more";
}

// Seven frames reach 1.5 s. Loop is then at 1.5 - 1 = 0.5 and PingPong at 2 - 1.5 = 0.5, both x =
// 2. ClampForever and Once show the end, x = 4, but only Once reports that it has stopped.
TEST_F(AnimationTest, WrapModesPastTheEnd) {
    struct Case {
        WrapMode mode;
        float x;
        bool playing;
    };
    // 1.5 s after the start of a one-second clip.
    const Case cases[] = {{WrapMode::Loop, 2.0f, true},
                          {WrapMode::PingPong, 2.0f, true},
                          {WrapMode::ClampForever, 4.0f, true},
                          {WrapMode::Once, 4.0f, false}};
    for (const Case& c : cases) {
        Animation& animation = MakePlayer({&Slide("Clip", c.mode)});
        animation.Play("Clip");
        Frames(7);
        EXPECT_FLOAT_EQ(BodyX(), c.x) << static_cast<int>(c.mode);
        EXPECT_EQ(animation.IsPlaying(), c.playing) << static_cast<int>(c.mode);
        // Each round builds a new root and points body at the new child, so the old tree is
        // removed first. The clip itself stays in the fixture's list.
        runtime.DestroyImmediate(animation.Owner());
    }
}

// State time is counted in clip seconds, with the speed already applied: at speed 2, the second
// frame is at 0.25 * 2 = 0.5. The speed is set on the state before Play and survives it.
TEST_F(AnimationTest, StateSpeedAndTimeControlThePlayback) {
    Animation& animation = MakePlayer({&Slide("Clip", WrapMode::Once)});
    AnimationState* state = animation.State("Clip");
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->length, 1.0f);
    state->speed = 2.0f;
    animation.Play("Clip");
    Frames(2);
    EXPECT_FLOAT_EQ(BodyX(), 2.0f);
    EXPECT_FLOAT_EQ(state->time, 0.5f);
    Frames(1);
    EXPECT_FALSE(state->enabled) << "twice as fast, it ends after half a second";

    // With a negative speed, Play starts at the end: the first frame is at 1 s with x = 4, the
    // second at 0.75 s with x = 3.
    state->speed = -1.0f;
    animation.Play("Clip");
    Frames(2);
    EXPECT_FLOAT_EQ(BodyX(), 3.0f) << "backwards from the end";
}

TEST_F(AnimationTest, UnscaledTimeGoesOnAtTimeScaleZero) {
    Animation& scaled = MakePlayer({&Slide("Clip", WrapMode::Once)});
    // MakePlayer points body at the newest child, so the first one has to be kept before the
    // second player is made.
    SceneObject* scaledBody = body;
    Animation& unscaled = MakePlayer({&Slide("Clip2", WrapMode::Once)});
    unscaled.SetUnscaledTime(true);
    Time::SetTimeScale(0.0f);
    scaled.Play("Clip");
    unscaled.Play("Clip2");
    Frames(3);
    // The time scale is set through a static call and not on this runtime, so it is put back
    // before the test ends.
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(scaledBody->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(BodyX(), 2.0f);
}

// The update hook sets x to 100 in every frame. Sampling must come later to leave x = 2, and the
// late hook must come later still to read that 2.
TEST_F(AnimationTest, SamplesAfterUpdatesAndTweensAndBeforeTheAfterUpdateStep) {
    Animation& animation = MakePlayer({&Slide("Clip", WrapMode::Loop)});
    Hooks& hooks = runtime.CreateObject("Hooks").AddComponent<Hooks>();
    float seenLate = -1.0f;
    hooks.update = [this] { body->GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f}); };
    hooks.lateUpdate = [this, &seenLate] { seenLate = BodyX(); };
    Tweens::LocalMoveY(body->GetTransform(), 50.0f, 10.0f);
    animation.Play("Clip");
    Frames(3);
    EXPECT_FLOAT_EQ(BodyX(), 2.0f);
    EXPECT_FLOAT_EQ(seenLate, 2.0f);
    EXPECT_GT(body->GetTransform().LocalPosition().y, 0.0f)
        << "the tween ran, and the clip wrote only its channel";
}

// A path is resolved at the start and the object is kept, so renaming it or adding another "Body"
// does not redirect a running clip. After three frames the original is at x = 2 and the newcomer
// untouched.
TEST_F(AnimationTest, TargetsAreFoundOnceWhenTheClipStarts) {
    Animation& animation = MakePlayer({&Slide("Clip", WrapMode::Loop)});
    animation.Play("Clip");
    Frames(1);
    SceneObject* original = body;
    original->SetName("Renamed");
    SceneObject& impostor = runtime.CreateObject("Body", &animation.GetTransform());
    Frames(2);
    EXPECT_FLOAT_EQ(original->GetTransform().LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(impostor.GetTransform().LocalPosition().x, 0.0f);

    // The new start finds the object now named "Body". Its second frame is at 0.25 s, x = 1, while
    // the original keeps the 2 it was left with.
    animation.Play("Clip");  // a new start looks again
    Frames(2);
    EXPECT_FLOAT_EQ(impostor.GetTransform().LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(original->GetTransform().LocalPosition().x, 2.0f);

    runtime.DestroyImmediate(impostor);
    Frames(1);  // a target destroyed while playing is passed over
    EXPECT_TRUE(animation.IsPlaying());
}

// Covers two kinds of failure, a path without an object and an object without the component the
// property needs. Each skips its own curve only: the third still gives y = 4 * 0.25 = 1.
TEST_F(AnimationTest, AMissingTargetIsReportedAndTheRestPlays) {
    AnimationClip& clip =
        MakeClip("Clip", WrapMode::Loop,
                 {AnimationCurve("Nowhere", "localScale.x", {Key(0.0f, {2.0f})}),
                  AnimationCurve("Body", "groupAlpha", {Key(0.0f, {0.5f})}),  // Body has no UI group
                  AnimationCurve("Body", "localPosition.y", {Key(0.0f, {0.0f}), Key(1.0f, {4.0f})})});
    Animation& animation = MakePlayer({&clip});
    // Capturing has to begin before Play, since targets are looked up when the clip starts.
    LogCapture log;
    animation.Play("Clip");
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no object at \"Nowhere\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing to animate its groupAlpha"));
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 1.0f);
}

// At 0.5 s the curves give y = 2 and angles of 20 and -10. Both angle curves write to the same
// rotation, so the second must keep what the first has just set as well as the 30 on the axis
// without a curve.
TEST_F(AnimationTest, ChannelsAClipLeavesAloneKeepTheirValues) {
    AnimationClip& clip =
        MakeClip("Clip", WrapMode::Loop,
                 {AnimationCurve("Body", "localPosition.y", {Key(0.0f, {0.0f}), Key(1.0f, {4.0f})}),
                  AnimationCurve("Body", "localEulerAngles.x", {Key(0.0f, {0.0f}), Key(1.0f, {40.0f})}),
                  AnimationCurve("Body", "localEulerAngles.z", {Key(0.0f, {0.0f}), Key(1.0f, {-20.0f})})});
    Animation& animation = MakePlayer({&clip});
    body->GetTransform().SetLocalPosition({3.0f, 9.0f, -2.0f});
    body->GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    animation.Play("Clip");
    Frames(3);
    const Transform& transform = body->GetTransform();
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().z, -2.0f);
    const vec3 euler = transform.LocalEulerAngles();
    EXPECT_NEAR(euler.x, 20.0f, 1e-3f) << "two curves on one rotation both apply";
    EXPECT_NEAR(euler.y, 30.0f, 1e-3f);
    // The angle may read back as -10 or as 350; the remainder by 360 accepts either.
    EXPECT_NEAR(std::remainder(euler.z + 10.0f, 360.0f), 0.0f, 1e-3f);
}

// At 0.25 s each linear curve is a quarter done: the anchored position is (40, -80) / 4 = (10,
// -20), and red has dropped from 1 to 0.75 while blue rose to 0.25. Quarters are exact in binary,
// so whole colors can be compared for equality.
TEST_F(AnimationTest, AnimatesUiGroupsGraphicsRectanglesAndTheActiveFlag) {
    AnimationClip& clip = MakeClip(
        "Clip", WrapMode::Once,
        {AnimationCurve("", "groupAlpha", {Key(0.0f, {0.0f}), Key(1.0f, {1.0f})}),
         AnimationCurve("Body/Image", "color",
                        {Key(0.0f, {1.0f, 0.0f, 0.0f, 1.0f}), Key(1.0f, {0.0f, 0.0f, 1.0f, 0.0f})}),
         AnimationCurve("Body/Label", "alpha", {Key(0.0f, {1.0f}), Key(1.0f, {0.0f})}),
         AnimationCurve("Body/Label", "anchoredPosition",
                        {Key(0.0f, {0.0f, 0.0f}), Key(1.0f, {40.0f, -80.0f})}),
         AnimationCurve("Body/Badge", "active", {Key(0.0f, {0.0f}, KeyMode::Constant), Key(0.5f, {1.0f})})});
    Animation& animation = MakePlayer({&clip});
    SceneObject& root = animation.Owner();
    // Components and children are added after the player but before Play, in time for the lookup
    // of targets.
    UiGroup& group = root.AddComponent<UiGroup>();
    SceneObject& image = runtime.CreateObject("Image", &body->GetTransform());
    Image& picture = image.AddComponent<Image>();
    SceneObject& label = runtime.CreateObject("Label", &body->GetTransform());
    label.AddComponent<RectTransform>();
    UiText& text = label.AddComponent<UiText>();
    text.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    SceneObject& badge = runtime.CreateObject("Badge", &body->GetTransform());

    animation.Play("Clip");
    Frames(2);  // at 0.25
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
    EXPECT_EQ(picture.GetColor(), (Color{0.75f, 0.0f, 0.25f, 0.75f}));
    EXPECT_EQ(text.GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.75f})) << "alpha alone leaves the tint";
    EXPECT_EQ(label.GetComponent<RectTransform>()->AnchoredPosition(), vec2(10.0f, -20.0f));
    EXPECT_FALSE(badge.ActiveSelf()) << "a constant key switches at once and holds";
    Frames(1);  // at 0.5
    EXPECT_TRUE(badge.ActiveSelf());
}

// Both players share one clip but keep their own states, so one can run while the other stands
// still.
TEST_F(AnimationTest, PlaysAutomaticallyWhenSwitchedOnAndPausesWhileOff) {
    AnimationClip& clip = Slide("Clip", WrapMode::Loop);
    Animation& automatic = MakePlayer({&clip}, true);
    SceneObject* automaticBody = body;
    Animation& manual = MakePlayer({&clip}, false);
    Frames(3);
    EXPECT_TRUE(automatic.IsPlaying("Clip"));
    EXPECT_FALSE(manual.IsPlaying());
    EXPECT_FLOAT_EQ(automaticBody->GetTransform().LocalPosition().x, 2.0f);

    // Playback goes on from where it was, even with automatic play set: 0.5 s before the pause,
    // 0.75 s on the first frame after it. A restart would show 0.
    automatic.Owner().SetActive(false);
    Frames(2);
    automatic.Owner().SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(automatic.State("Clip")->time, 0.75f) << "nothing advances while the object is off";
}

TEST_F(AnimationTest, AClonedTemplateAnimatesItsOwnChildren) {
    // The documents name their types as text, so both types must be registered before anything is
    // loaded.
    TypeRegistry::Global().Register<AnimationClip>();
    TypeRegistry::Global().Register<Animation>();
    testing_support::TempAssets assets;
    Runtime own{platform::AssetDatabase::At(assets.Root())};
    assets.Write("Anim/Grow", R"({"type": "platform.AnimationClip", "name": "Grow", "wrapMode": "Loop",
        "curves": [{"path": "Panel", "property": "localScale", "keys": [
          {"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]}]})");
    assets.Write("Templates/Pop", R"({"root": {"name": "Pop",
        "components": [{"type": "platform.Animation", "clips": [{"asset": "Anim/Grow"}], "unscaledTime": true}],
        "children": [{"name": "Panel"}]}})");
    Template* pop = platform::AssetDatabase::Of(own).LoadTemplate("Templates/Pop");
    ASSERT_NE(pop, nullptr);
    SceneObject& clone = own.Instantiate(pop->Root());
    auto* animation = clone.GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->UnscaledTime());
    EXPECT_TRUE(animation->IsPlaying("Grow")) << "plays automatically unless told otherwise";
    // Frames() would step the fixture's runtime, not this one. Three frames reach 0.5 s, half way
    // from scale 1 to 3.
    for (int i = 0; i < 3; ++i) own.RunFrame(kStep);
    EXPECT_FLOAT_EQ(clone.GetTransform().Find("Panel")->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(pop->Root().GetTransform().Find("Panel")->LocalScale().x, 1.0f)
        << "the template stays as it is";
}

}  // namespace
}  // namespace anim_test
