/*
 * Checks the Animator, which plays one state of an AnimatorController at a time and changes state
 * by trigger, by a direct Play, or when a state that is played once runs out. The fixture builds
 * one controller in code and puts an animator on a figure with a child "Body"; the tests then step
 * quarter-second frames and compare the current state and the pose. State changes made by call
 * show at once, while poses change only when a frame runs. The last test builds the same kind of
 * setup from documents.
 */
#include "AnimationFixture.h"

#include "anim/Animator.h"
#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "support/TempAssets.h"

namespace anim_test {
namespace {

// Ride (looping) is the default; Jump (once) returns to Ride; Fall (once) only from Ride, and stays.
class AnimatorTest : public AnimationFixture {
protected:
    // States are given as name, clip, loop, speed, next state and, where present, blend time in
    // seconds; transitions as trigger, source state and target state. "Broken" points to a state
    // that does not exist, on purpose, for the trigger test.
    AnimatorTest() {
        AnimationClip& ride = Slide("RideClip", WrapMode::Once);  // the state loops it
        AnimationClip& jump =
            MakeClip("JumpClip", WrapMode::Once,
                     {AnimationCurve("Body", "localPosition.y", {Key(0.0f, {0.0f}), Key(0.5f, {2.0f})})});
        AnimationClip& fall =
            MakeClip("FallClip", WrapMode::Once,
                     {AnimationCurve("Body", "localScale.y", {Key(0.0f, {1.0f}), Key(0.5f, {0.0f})})});
        // The only key is at time 0, so the length derived from it would be 0. The explicit second
        // gives the state time to blend in.
        AnimationClip& tilt =
            MakeClip("TiltClip", WrapMode::Once,
                     {AnimationCurve("Body", "localEulerAngles.x", {Key(0.0f, {14.0f})})}, 1.0f);
        controller.SetStates({{"Ride", &ride, true, 1.0f, ""},
                              {"Tilt", &tilt, false, 1.0f, "", 0.5f},
                              {"Jump", &jump, false, 1.0f, "Ride"},
                              {"Fall", &fall, false, 1.0f, ""},
                              {"Glide", &ride, true, 1.0f, "", 0.5f}});
        controller.SetDefaultState("Ride");
        controller.SetTransitions({{"Jump1", "", "Jump"},
                                   {"Jump2", "", "Jump"},
                                   {"Fall", "Ride", "Fall"},
                                   {"Broken", "", "Nowhere"}});
        SceneObject& root = runtime.CreateObject("Figure");
        body = &runtime.CreateObject("Body", &root.GetTransform());
        animator = &root.AddComponent<Animator>();
        animator->SetController(&controller);
    }

    AnimatorController controller;
    Animator* animator = nullptr;
};

// The default state is entered without a frame having run. Its clip is set to play once, so the 2
// at 1.5 s also shows that the state's loop flag overrules the clip's wrap mode.
TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsIt) {
    EXPECT_EQ(animator->CurrentStateName(), "Ride");
    Frames(7);
    EXPECT_FLOAT_EQ(BodyX(), 2.0f) << "1.5 s into a looping one-second clip";
    EXPECT_TRUE(animator->IsInState("Ride"));
}

// A transition is taken inside SetTrigger, so no frames are needed between the steps. Whether a
// trigger leads anywhere depends on the current state: "Fall" works from Ride and is ignored in
// Jump.
TEST_F(AnimatorTest, TriggersTakeTheirTransitionsAndAreRecorded) {
    Frames(1);
    animator->SetTrigger("Fall");
    EXPECT_TRUE(animator->IsInState("Fall")) << "Fall leads out of Ride";
    animator->SetTrigger(Animator::StringToHash("Jump2"));
    EXPECT_TRUE(animator->IsInState("Jump")) << "Jump2 leads out of any state";
    animator->SetTrigger("Fall");
    EXPECT_TRUE(animator->IsInState("Jump")) << "Fall does not lead out of Jump";
    animator->SetTrigger("Unknown");
    animator->SetTrigger("Broken");
    EXPECT_TRUE(animator->IsInState("Jump")) << "triggers that lead nowhere change nothing";

    // Every trigger is recorded in order, whether or not it led anywhere. One fired by hash leaves
    // an empty name, and its hash stands at the same index in the other list.
    EXPECT_EQ(animator->FiredTriggers(), (std::vector<std::string>{"Fall", "", "Fall", "Unknown", "Broken"}));
    EXPECT_EQ(animator->FiredHashes()[1], Animator::StringToHash("Jump2"));
    animator->ClearFiredTriggers();
    EXPECT_TRUE(animator->FiredHashes().empty());
}

// Jump climbs to 2 in half a second, so its second frame shows 1. The third writes the last pose
// and hands over in the same frame, but Ride is first sampled in the next one, at time 0. Two
// frames later Ride is at 0.25 s, x = 1.
TEST_F(AnimatorTest, AStatePlayedOnceHandsOverToItsNextStateAtTheEnd) {
    Frames(3);  // Ride at 0.5
    animator->SetTrigger("Jump1");
    Frames(2);  // Jump at 0, 0.25
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 1.0f);
    EXPECT_TRUE(animator->IsInState("Jump"));
    Frames(1);  // Jump ends at 0.5 with its last frame
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 2.0f);
    EXPECT_TRUE(animator->IsInState("Ride"));
    Frames(2);
    EXPECT_FLOAT_EQ(BodyX(), 1.0f) << "Ride starts over from its beginning";
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 2.0f) << "Ride leaves y alone";

    animator->SetTrigger("Fall");
    // Fall ends on the third frame; the other two show that the state and the flattened scale
    // stay.
    Frames(5);
    EXPECT_TRUE(animator->IsInState("Fall")) << "without a next state the last frame holds";
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().y, 0.0f);
    body->GetTransform().SetLocalScale(vec3(1.0f));
    Frames(1);
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().y, 1.0f) << "and is written no more";
}

// Glide blends for 0.5 s from the x = 10 it finds. On the second frame the weight is 0.25 / 0.5 =
// 0.5 and the clip is at 1, giving (10 + 1) / 2 = 5.5.
TEST_F(AnimatorTest, AStateBlendsInFromThePoseItFinds) {
    body->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    ASSERT_TRUE(animator->Play("Glide"));
    // An unknown state is refused and leaves Glide running, as the values below show.
    EXPECT_FALSE(animator->Play("Soar"));
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(), 10.0f) << "weight 0 on entry";
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(), 5.5f) << "half way from 10 to the clip's 1";
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(), 2.0f) << "the clip alone once the blend is over";

    // From 350 to the clip's 14 the short way is 24 degrees up; half of it gives 362, which is 2.
    // Averaging the plain numbers would give 182.
    body->GetTransform().SetLocalEulerAngles({-10.0f, 0.0f, 0.0f});  // reads back as 350
    animator->Play("Tilt");
    Frames(2);
    EXPECT_NEAR(body->GetTransform().LocalEulerAngles().x, 2.0f, 1e-3f)
        << "half way the short way round, not upside down";
}

// Unlike the Animation component, which resumes where it was paused, an animator forgets its state
// when switched off. The reset happens on switching on, before any frame.
TEST_F(AnimatorTest, SwitchedOnAgainItStartsOverInTheDefaultState) {
    animator->SetTrigger("Fall");
    Frames(1);
    animator->Owner().SetActive(false);
    animator->Owner().SetActive(true);
    EXPECT_TRUE(animator->IsInState("Ride"));
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
}

// Three types are registered because the templates name the animator, which refers to a
// controller, which refers to a clip. "Listed" belongs to no state and is there only to have its
// length looked up.
TEST_F(AnimatorTest, ControllersAndAnimatorsLoadFromDocuments) {
    TypeRegistry::Global().Register<AnimationClip>();
    TypeRegistry::Global().Register<AnimatorController>();
    TypeRegistry::Global().Register<Animator>();
    testing_support::TempAssets assets;
    Runtime own{platform::AssetDatabase::At(assets.Root())};
    assets.Write("Anim/Wave", R"({"type": "platform.AnimationClip", "name": "Wave",
        "curves": [{"path": "Arm", "property": "localEulerAngles.z", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]}]})");
    assets.Write("Anim/Rider", R"({"type": "platform.AnimatorController", "defaultState": "Wave",
        "clips": [{"name": "Listed", "length": 2}],
        "states": [{"name": "Wave", "clip": {"asset": "Anim/Wave"}, "loop": true, "speed": 0.5}],
        "transitions": [{"trigger": "Idle", "to": "Wave"}]})");
    assets.Write("Templates/Plain",
                 R"({"root": {"name": "Plain", "components": [{"type": "platform.Animator"}]}})");
    assets.Write("Templates/Waving", R"({"root": {"name": "Waving",
        "components": [{"type": "platform.Animator", "controller": {"asset": "Anim/Rider"}}],
        "children": [{"name": "Arm"}]}})");

    platform::AssetDatabase& database = platform::AssetDatabase::Of(own);
    SceneObject& plain = own.Instantiate(database.LoadTemplate("Templates/Plain")->Root());
    auto* bare = plain.GetComponent<Animator>();
    ASSERT_NE(bare, nullptr);
    bare->SetTrigger("Idle");
    EXPECT_EQ(bare->FiredTriggers(), (std::vector<std::string>{"Idle"}))
        << "an animator without a controller records";

    SceneObject& waving = own.Instantiate(database.LoadTemplate("Templates/Waving")->Root());
    auto* animator = waving.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Wave"));
    EXPECT_FLOAT_EQ(animator->Controller()->ClipLength("Listed"), 2.0f);
    EXPECT_FLOAT_EQ(animator->Controller()->ClipLength("Wave"), 0.5f) << "the states' clips count too";
    // Three frames make 0.5 s of play, which at speed 0.5 is 0.25 s of clip time, half of the way
    // to 90 degrees.
    for (int i = 0; i < 3; ++i) own.RunFrame(kStep);
    EXPECT_NEAR(waving.GetTransform().Find("Arm")->LocalEulerAngles().z, 45.0f, 1e-3f) << "half speed";
}

}  // namespace
}  // namespace anim_test
