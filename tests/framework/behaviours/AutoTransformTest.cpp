/*
 * Drives a component that tweens its object's position, scale or rotation as its config says.
 * Spawn writes a template around the given config, instantiates it and returns the child's
 * component; the test then calls Play and steps the runtime, which advances the tween. The parent
 * is moved, turned and scaled so that local and world values differ, and a mix-up of the two
 * spaces shows up in the numbers.
 */
#include "framework/behaviours/AutoTransform.h"

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"
#include "tween/TweenEngine.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace {

using Halcor::AutoTransform;
using platform::vec3;

class AutoTransformTest : public ::testing::Test {
protected:
    AutoTransformTest() { platform::TypeRegistry::Global().Register<AutoTransform>(); }

    // A parent moved, turned a quarter round y and scaled by 2, with a child carrying `config`.
    AutoTransform& Spawn(const std::string& config) {
        // The counter gives each spawn its own template path, so a test that spawns several
        // configs does not write over an earlier one.
        const std::string path = "Templates/Mover" + std::to_string(_spawned++);
        assets.Write(path, R"({"root": {"name": "Parent", "position": [10, 0, 0], "rotation": [0, 90, 0],
            "scale": [2, 2, 2], "children": [{"name": "Child", "components": [
            {"type": "Halcor.AutoTransform", "config": )" + config + "}]}]}}");
        auto& parent = runtime.Instantiate(platform::AssetDatabase::Of(runtime).LoadTemplate(path)->Root());
        return *parent.GetTransform().Find("Child")->Owner().GetComponent<AutoTransform>();
    }
    void Seconds(double seconds) {
        // Frames of 0.25 s are exact in binary, so the steps add up without drift: 1.5 s is 6
        // frames.
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) runtime.RunFrame(0.25);
    }
    static void ExpectNear(const vec3& actual, const vec3& expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
    }

    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};

private:
    int _spawned = 0;
};

// Linear, 8 units in 2 s, so y rises by 4 per second and each expected height can be worked out
// from the time played.
constexpr const char* kLinearMove = R"({"type": "Position", "start": [0, 0, 0], "end": [0, 8, 0], "duration": 2,
    "ease": "Linear", "loopTime": 1, "isLocal": true})";

TEST_F(AutoTransformTest, PlayAfterPauseContinuesFromWhereItStopped) {
    AutoTransform& mover = Spawn(kLinearMove);
    platform::Transform& t = mover.CacheTransform();
    mover.Play();
    Seconds(1.0);
    EXPECT_NEAR(t.LocalPosition().y, 4.0f, 1e-4f);
    mover.Pause();
    Seconds(1.0);
    EXPECT_NEAR(t.LocalPosition().y, 4.0f, 1e-4f) << "paused";
    mover.Play();
    Seconds(0.5);
    EXPECT_NEAR(t.LocalPosition().y, 6.0f, 1e-4f) << "resumed from 4, not started over";
    Seconds(1.0);
    EXPECT_NEAR(t.LocalPosition().y, 8.0f, 1e-4f);
    EXPECT_TRUE(mover.Tween().IsComplete());
    // Moved away by hand so that a restart would be visible: a replayed tween would have y at 4
    // after the next second.
    t.SetLocalPosition(vec3(0.0f));
    mover.Play();
    Seconds(1.0);
    EXPECT_EQ(t.LocalPosition().y, 0.0f) << "a finished tween stays finished";
}

TEST_F(AutoTransformTest, PlayingTwiceBuildsOneTween) {
    AutoTransform& mover = Spawn(kLinearMove);
    auto& engine = runtime.Extension<platform::TweenEngine>();
    // No tween exists until the first Play, which builds it.
    EXPECT_FALSE(mover.Tween().Core());
    mover.Play();
    const platform::Tween first = mover.Tween();
    Seconds(1.0);
    mover.Play();
    EXPECT_EQ(mover.Tween(), first);
    // A second tween on the same transform would be counted here even if the component's handle
    // still compared equal.
    EXPECT_EQ(engine.Count(), 1);
    Seconds(0.5);
    // 1.5 s of play at 4 units per second gives 6; a restart at the second Play would give 2.
    EXPECT_NEAR(mover.CacheTransform().LocalPosition().y, 6.0f, 1e-4f) << "not set back to the start";
}

TEST_F(AutoTransformTest, EachTypeSetsItsStartAtOnceAndEndsInItsSpace) {
    // The parent stands at x 10, turned 90 degrees round y and doubled in size.
    struct Case {
        const char* label;
        std::string config;
        vec3 startNow;  // read in the tween's own space right after Play
        vec3 end;
    };
    const Case cases[] = {
        {"world position", R"({"type": "Position", "start": [1, 2, 3], "end": [4, 5, 6], "duration": 1, "loopTime": 1})",
         {1, 2, 3}, {4, 5, 6}},
        {"local position", R"({"type": "Position", "start": [1, 2, 3], "end": [4, 5, 6], "duration": 1, "loopTime": 1, "isLocal": true})",
         {1, 2, 3}, {4, 5, 6}},
        {"world scale is still local", R"({"type": "Scale", "start": [0.5, 0.5, 0.5], "end": [3, 3, 3], "duration": 1, "loopTime": 1})",
         {0.5f, 0.5f, 0.5f}, {3, 3, 3}},
        {"local scale", R"({"type": "Scale", "start": [1, 1, 1], "end": [1, 2, 1], "duration": 1, "loopTime": 1, "isLocal": true})",
         {1, 1, 1}, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        AutoTransform& mover = Spawn(c.config);
        platform::Transform& t = mover.CacheTransform();
        const bool position = c.config.find("Position") != std::string::npos;
        const bool local = c.config.find("isLocal") != std::string::npos;
        // Scale is read locally whatever the config says, because the world scale case also tweens
        // the local scale.
        auto read = [&] { return !position ? t.LocalScale() : local ? t.LocalPosition() : t.Position(); };
        mover.Play();
        // Checked before any frame has run, so Play itself must have applied the start value.
        ExpectNear(read(), c.startNow, c.label);
        Seconds(1.0);
        ExpectNear(read(), c.end, c.label);
        // The parent's factor of 2 comes on top: a local end of (3, 3, 3) is a lossy scale of (6,
        // 6, 6).
        if (!position) ExpectNear(t.LossyScale(), c.end * 2.0f, c.label);
        // Destroying the parent takes the child and its mover along, so each case begins without
        // the previous one.
        runtime.DestroyImmediate(t.Parent()->Owner());
    }
}

TEST_F(AutoTransformTest, RotationTakesTheShortWayInTheChosenSpace) {
    for (bool local : {true, false}) {
        AutoTransform& spinner = Spawn(std::string(R"({"type": "Rotation", "start": [0, 0, 0], "end": [0, 0, 270], "duration": 1,
            "ease": "Linear", "loopTime": 1, "isLocal": )") + (local ? "true" : "false") + "}");
        platform::Transform& t = spinner.CacheTransform();
        auto angles = [&] { return local ? t.LocalRotation() : t.Rotation(); };
        spinner.Play();
        // In the world case the parent's quarter turn must be cancelled out for the angle to be 0
        // here.
        EXPECT_NEAR(glm::angle(angles()), 0.0f, 1e-3f);
        Seconds(0.5);
        // Halfway along the short way (a quarter turn back) is -45 degrees about z, not 135.
        const platform::quat expected = glm::angleAxis(glm::radians(-45.0f), vec3(0, 0, 1));
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(angles(), expected)), 1.0f, 1e-4f) << (local ? "local" : "world");
        Seconds(0.5);
        const platform::quat end = glm::angleAxis(glm::radians(270.0f), vec3(0, 0, 1));
        EXPECT_NEAR(std::abs(glm::dot(angles(), end)), 1.0f, 1e-4f) << (local ? "local" : "world");
        runtime.DestroyImmediate(t.Parent()->Owner());
    }
}

TEST_F(AutoTransformTest, EndlessLoopsKeepGoingAndDieWithTheBehaviour) {
    AutoTransform& mover = Spawn(R"({"type": "Position", "start": [0, 0, 0], "end": [0, 1, 0], "duration": 1,
        "ease": "Linear", "loopType": "Yoyo", "loopTime": -1, "isLocal": true})");
    mover.Play();
    // One second up to y = 1, then half a second back down to 0.5.
    Seconds(1.5);
    EXPECT_NEAR(mover.CacheTransform().LocalPosition().y, 0.5f, 1e-4f) << "on its way back";
    // The handle is copied first because the component holding it is destroyed along with its
    // object.
    const platform::Tween tween = mover.Tween();
    runtime.DestroyImmediate(mover.Owner());
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
