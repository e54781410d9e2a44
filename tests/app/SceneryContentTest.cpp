// The shipped effects and scenery helpers at work in the game scene: every effect starts its emitters
// together and removes itself, and the coins' glows face the way the camera faces.
#include "Registration.h"

#include "game/presentation/CameraManager.h"
#include "game/slider/CoinScript.h"
#include "game/track/Catalogues.h"

#include "assets/AssetDatabase.h"
#include "framework/events/Messenger.h"
#include "framework/popups/PopupBehaviour.h"
#include "render/Camera.h"
#include "render/ParticleSystem.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"
#include "ui/Screen.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Loads the game scene by its build index, without passing through the menu, and steps it by hand
// at 60 frames a second. Seconds is the only thing that moves time, so each check falls on a known
// frame. One test spawns the effect templates itself and follows them from first frame to removal;
// the other uses the coins the scene has laid out and turns the camera under them.
class SceneryContentTest : public ::testing::Test {
protected:
    // The runtime member is built before this body runs, but the types are registered before the
    // scene loads. Popups on the stack after 36 frames are closed by force, and 30 more frames
    // pass before a test begins.
    SceneryContentTest() {
        RegisterTypes();
        platform::Screen::SetSize(540, 960);
        platform::Screen::ResetSafeArea();
        Halcor::Messenger::Cleanup();
        runtime.LoadSceneNow(1);
        Seconds(0.6);
        for (Halcor::PopupBehaviour* popup : Halcor::PopupBehaviour::PopupStack()) popup->ForceClose();
        Seconds(0.5);
    }
    // The added half rounds to the nearest frame: 1.0 / 60.0 gives 1.5, cut to one frame, where a
    // product just under 1 would otherwise run none.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.RunFrame(1.0 / 60.0);
    }
    platform::Transform& MainCamera() {
        for (platform::SceneObject* root : runtime.ActiveScene().RootObjects()) {
            if (root->Name() == "Camera Rig") return *root->GetTransform().Find("Main Camera");
        }
        // A function returning a reference cannot use ASSERT, so the failure is recorded and the
        // first root's transform stands in.
        ADD_FAILURE() << "no camera rig";
        return runtime.ActiveScene().RootObjects().front()->GetTransform();
    }

    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
};

TEST_F(SceneryContentTest, EveryEffectStartsAllItsEmittersTogetherAndGoes) {
    const platform::SceneObject* effects[] = {Rillway::EffectFactory::Hit(), Rillway::EffectFactory::CollectCoin(),
                                              Rillway::EffectFactory::Die(), Rillway::EffectFactory::WaterImpact()};
    for (const platform::SceneObject* effect : effects) {
        ASSERT_NE(effect, nullptr);
        SCOPED_TRACE(effect->Name());
        // Held by Ref because the effect destroys itself during the test; the last check reads the
        // Ref as empty, where a plain pointer would dangle.
        platform::Ref<platform::SceneObject> spawned(&runtime.Instantiate(*effect, {0, 0, 0}, platform::IdentityRotation()));
        auto* player = spawned->GetComponent<Rillway::ParticlePlayer>();
        ASSERT_NE(player, nullptr);
        std::vector<platform::ParticleSystem*> emitters;
        // Only emitters on direct children are gathered, and the player's own list must match
        // their number one frame later.
        for (platform::Transform* child : spawned->GetTransform().Children()) {
            for (auto* emitter : child->Owner().GetComponents<platform::ParticleSystem>()) emitters.push_back(emitter);
        }
        ASSERT_GE(emitters.size(), 2u) << "an effect of several emitters";
        for (auto* emitter : emitters) EXPECT_FALSE(emitter->IsPlaying()) << "each waits for its group";

        Seconds(1.0 / 60.0);
        EXPECT_EQ(player->Particles().size(), emitters.size());
        for (auto* emitter : emitters) EXPECT_TRUE(emitter->IsPlaying()) << "started together";
        Seconds(2.0);
        EXPECT_FALSE(spawned) << "removed by its template";
    }
}

TEST_F(SceneryContentTest, ACoinsGlowFacesTheWayTheCameraFaces) {
    Seconds(1.0);
    std::vector<platform::Transform*> glows;
    for (platform::SceneObject* root : runtime.ActiveScene().RootObjects()) {
        // Coins are looked for among the scene's roots only, and inactive ones are skipped.
        if (!root->GetComponent<Rillway::CoinScript>() || !root->ActiveInHierarchy()) continue;
        platform::Transform* glow = root->GetTransform().Find("Glow");
        ASSERT_NE(glow, nullptr) << "a coin has a glow";
        ASSERT_NE(glow->Owner().GetComponent<Rillway::ObjLookAtCamera>(), nullptr);
        glows.push_back(glow);
    }
    ASSERT_FALSE(glows.empty()) << "coins are in sight";
    // The first pass checks the scene's own camera direction, the second the direction set at the
    // end of the first.
    for (int turn = 0; turn < 2; ++turn) {
        const platform::vec3 facing = MainCamera().Forward();
        for (platform::Transform* glow : glows) {
            // For unit vectors, 0.999 allows about 2.6 degrees between the two directions.
            EXPECT_GT(glm::dot(glow->Forward(), facing), 0.999f) << "within the rig's turn of one frame";
        }
        // The camera looks another way: the glows follow within the frame.
        MainCamera().SetLocalRotation(platform::EulerToRotation({-20.0f, 25.0f, 0.0f}));
        Seconds(1.0 / 60.0);
    }
}

}  // namespace
