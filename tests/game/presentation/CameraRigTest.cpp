/*
 * Runs camera components frame by frame and measures where they put the camera. CameraZoom answers
 * jumps and landings by changing the offset that CameraStick holds, CameraStick draws the rig
 * towards its target plus that offset, and CameraShake moves a child camera, which keeps the shake
 * apart from the rig's own movement. Separate tests cover SlerpVectors and a second camera that
 * draws into a texture of the screen's size.
 */
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraStick.h"

#include "assets/AssetDatabase.h"
#include "assets/TypeRegistry.h"
#include "framework/events/Messenger.h"
#include "render/Camera.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"
#include "tween/Ease.h"
#include "tween/Tweens.h"
#include "ui/Screen.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using Halcor::GameEvent;
using Halcor::Messenger;

namespace {

// The tests count in frames of this length, so 30 frames are half a second.
constexpr double kFrame = 1.0 / 60.0;

class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() {
        auto& registry = platform::TypeRegistry::Global();
        registry.Register<Rillway::CameraStick>();
        registry.Register<Rillway::CameraZoom>();
        registry.Register<Rillway::CameraShake>();
        assets.Write("Scenes/BuildList", R"({"scenes": ["Scenes/Rig"]})");
        assets.Write("Scenes/Rig", R"({"objects": [
            {"name": "Target", "position": [0, 0, 100]},
            {"name": "Rig", "components": [
                {"type": "Rillway.CameraStick", "target": {"object": "Target"}, "offsetPosition": [0, 4, -8]},
                {"type": "Rillway.CameraZoom", "offsetPosition": [0, 8, -16], "zoomOutDuration": 1, "zoomInDuration": 0.5}],
             "children": [{"name": "Camera", "position": [1, 2, 3],
                           "components": [{"type": "Rillway.CameraShake", "shakeDuration": 0.5, "shakeAmount": 0.7}]}]}]})");
        runtime.LoadSceneNow(0);
        // Has to stay ahead of the first frame: run later, it would take away the listeners the
        // components have added by then.
        Messenger::Cleanup();
        runtime.RunFrame(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }
    // The index follows the order of objects in the scene text, where Target is 0 and Rig is 1; an
    // object put before them would shift it.
    platform::SceneObject& Rig() { return *runtime.ActiveScene().RootObjects()[1]; }

    testing_support::TempAssets assets;
    // Declared after assets because its initializer reads assets.Root(), and members are built in
    // order of declaration.
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(CameraRigTest, ZoomDriftsOutInTheAirAndTurnsBackAtLandingFromWhereItStands) {
    auto* zoom = Rig().GetComponent<Rillway::CameraZoom>();
    auto* stick = Rig().GetComponent<Rillway::CameraStick>();
    Messenger::Broadcast<bool>(GameEvent::Player_JumpUp, true);
    // 0.5 s of a zoom-out lasting 1 s, so the progress should be the default ease at one half,
    // give or take a frame's worth.
    Frames(30);
    const float halfway = zoom->Progress();
    EXPECT_NEAR(halfway, platform::EaseAt(platform::Tweens::DefaultEase(), 0.5f), 0.05f) << "half the zoom-out's time";
    EXPECT_GT(stick->OffsetPosition().y, 4.0f);

    Messenger::Broadcast(GameEvent::Player_Landing);
    Frames(1);
    EXPECT_LT(zoom->Progress(), halfway) << "the landing reverses the zoom at once";
    // With the frame before it this makes 41 frames, or 0.68 s, which is more than the whole 0.5 s
    // zoom-in and so enough from any starting point.
    Frames(40);
    EXPECT_FLOAT_EQ(zoom->Progress(), 0.0f);
    EXPECT_EQ(stick->OffsetPosition(), glm::vec3(0, 4, -8));

    Messenger::Broadcast<bool>(GameEvent::Player_JumpUp, false);
    // 80 frames are 1.33 s, past the 1 s zoom-out. The jump was a miss, which shows that the zoom
    // doesn't depend on how good the jump was.
    Frames(80);
    EXPECT_EQ(stick->OffsetPosition(), glm::vec3(0, 8, -16)) << "a full zoom-out reaches the wide offset";
}

TEST_F(CameraRigTest, ShakeRestartsOnASecondHitAndReturnsExactly) {
    platform::Transform& camera = *Rig().GetTransform().Find("Camera");
    Messenger::Broadcast(GameEvent::Player_HitEnemy);
    Frames(10);
    EXPECT_NE(camera.LocalPosition(), glm::vec3(1, 2, 3));
    // shakeAmount, 0.7, bounds the distance from the resting place; the small extra allows for
    // rounding.
    EXPECT_LE(glm::distance(camera.LocalPosition(), glm::vec3(1, 2, 3)), 0.7f + 1e-4f);
    Messenger::Broadcast(GameEvent::Player_HitEnemy);
    Frames(20);
    EXPECT_LE(glm::distance(camera.LocalPosition(), glm::vec3(1, 2, 3)), 0.7f + 1e-4f) << "still shaking";
    // A shake lasts 0.5 s, or 30 frames. The second hit came at frame 10 and counts afresh, so the
    // shake is over by frame 40, and at frame 45 the camera must be back exactly, with no leftover
    // offset.
    Frames(15);
    EXPECT_EQ(camera.LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(CameraRigTest, StickClosesAShareOfTheGapEachFrameAndLooksAtTheTarget) {
    auto& rig = Rig().GetTransform();
    // The target at z = 100 plus the offset (0, 4, -8).
    const glm::vec3 wanted(0, 4, 92);
    float gap = glm::distance(rig.Position(), wanted);
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        float next = glm::distance(rig.Position(), wanted);
        EXPECT_LT(next, gap);
        gap = next;
    }
    Frames(200);
    EXPECT_LT(glm::distance(rig.Position(), wanted), 0.01f);
    // The direction gets much longer to settle than the position. A dot product above 0.999 means
    // that the rig looks within about 2.6 degrees of the target.
    Frames(2000);
    glm::vec3 toTarget = glm::normalize(glm::vec3(0, 0, 100) - rig.Position());
    EXPECT_GT(glm::dot(rig.Forward(), toTarget), 0.999f);
}

TEST(SlerpVectorsTest, TurnsAndStretchesByTheShare) {
    using Rillway::SlerpVectors;
    EXPECT_EQ(SlerpVectors({1, 0, 0}, {0, 2, 0}, 0.0f), glm::vec3(1, 0, 0));
    glm::vec3 end = SlerpVectors({1, 0, 0}, {0, 2, 0}, 1.0f);
    EXPECT_NEAR(glm::distance(end, glm::vec3(0, 2, 0)), 0.0f, 1e-5f);
    glm::vec3 half = SlerpVectors({1, 0, 0}, {0, 2, 0}, 0.5f);
    // Length and angle are blended separately: halfway between lengths 1 and 2 is 1.5, at 45
    // degrees, or about (1.06, 1.06, 0). A straight blend would give (0.5, 1, 0), whose length is
    // about 1.12.
    EXPECT_NEAR(glm::length(half), 1.5f, 1e-5f);
    EXPECT_NEAR(half.x, half.y, 1e-5f) << "halfway round the quarter turn";
    EXPECT_EQ(SlerpVectors({1, 0, 0}, {0, 2, 0}, 7.0f), SlerpVectors({1, 0, 0}, {0, 2, 0}, 1.0f)) << "the share is clamped";
}

}  // namespace

namespace {

TEST(WaterAidsTest, NormalsCameraDrawsFirstIntoAPublishedScreenTarget) {
    platform::TypeRegistry::Global().Register<Rillway::NormalsReplacementShader>();
    platform::TypeRegistry::Global().Register<Rillway::CameraDepthTextureMode>();
    platform::Runtime runtime;
    // Set before the frame that creates the target, because the target takes its width and height
    // from the screen.
    platform::Screen::SetSize(540, 960);
    auto& main = runtime.CreateObject("Main Camera");
    auto& camera = main.AddComponent<platform::Camera>();
    camera.SetFieldOfView(55.0f);
    camera.SetDepth(2.0f);
    auto& normals = main.AddComponent<Rillway::NormalsReplacementShader>();
    platform::ReadContext context("scene", nullptr);
    // The field is read in before the first frame, so the component already has its scale when it
    // sets up the second camera.
    platform::StructFields<Rillway::NormalsReplacementShader>::Of().ReadObject(
        platform::Json::parse(R"({"resolutionScale": 0.5})"), normals, context);
    runtime.RunFrame(1.0 / 60);

    platform::SceneObject* second = normals.NormalsCamera();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "Normals camera");
    EXPECT_EQ(second->GetTransform().Parent(), &main.GetTransform());
    auto* copy = second->GetComponent<platform::Camera>();
    EXPECT_FLOAT_EQ(copy->FieldOfView(), 55.0f);
    // One less than the main camera's 2, which places this camera earlier in the drawing order, so
    // its texture is ready for the main one.
    EXPECT_FLOAT_EQ(copy->Depth(), 1.0f);
    EXPECT_EQ(copy->ReplacementTag(), "RenderType");
    ASSERT_TRUE(copy->TargetTexture());
    EXPECT_EQ(copy->TargetTexture()->width, 540);
    EXPECT_EQ(copy->TargetTexture()->height, 960);
    EXPECT_EQ(copy->TargetTexture()->depthBits, 24);
    // The scale is kept as a field of its own: width and height above stay at the full 540 by 960.
    EXPECT_FLOAT_EQ(copy->TargetTexture()->resolutionScale, 0.5f) << "the scene may have it drawn at less";
    EXPECT_EQ(platform::ShaderGlobals::Texture("_CameraNormalsTexture"), copy->TargetTexture());
    EXPECT_FALSE(camera.TargetTexture()) << "the main camera still draws to the screen";
}

}  // namespace
