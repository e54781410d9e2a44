#include "game/track/CameraSimpleCulling.h"

#include "scene/Runtime.h"

#include <gtest/gtest.h>

using Rillway::CameraSimpleCulling;

namespace {

class CullingTest : public ::testing::Test {
protected:
    CullingTest() : culling(runtime.CreateObject("Rig").AddComponent<CameraSimpleCulling>()) {
        culling.SetVisibleRange({-10.0f, 60.0f});
    }
    platform::SceneObject& Registered(float z, platform::vec2 bounds = {1.0f, 1.0f}) {
        auto& object = runtime.CreateObject("Object");
        object.GetTransform().SetPosition({0.0f, 0.0f, z});
        culling.Add(object.GetTransform(), bounds);
        return object;
    }
    void CullAt(float z) {
        culling.GetTransform().SetPosition({0.0f, 0.0f, z});
        culling.Cull();
    }
    platform::Runtime runtime;
    CameraSimpleCulling& culling;
};

TEST_F(CullingTest, ObjectIsHiddenAheadShownInTheBandAndDestroyedBehind) {
    platform::Ref<platform::SceneObject> coin(&Registered(100.0f));
    struct Step {
        float rigZ;
        bool active;
    };
    for (Step step : {Step{0, false}, Step{38.9f, false}, Step{39, true}, Step{80, true}, Step{111, true}}) {
        CullAt(step.rigZ);
        EXPECT_EQ(coin->ActiveSelf(), step.active) << "rig at z " << step.rigZ;
    }
    CullAt(111.5f);
    EXPECT_TRUE(culling.ObjectCullings().empty());
    runtime.RunFrame(1.0 / 60);
    EXPECT_FALSE(coin) << "destroyed once the band has passed it";
}

TEST_F(CullingTest, LongExtentKeepsTheLandingGroundForTheWholeGame) {
    platform::Ref<platform::SceneObject> ground(&Registered(2000.0f, {0.0f, 1000.0f}));
    CullAt(2900.0f);
    EXPECT_TRUE(ground->ActiveSelf());
    EXPECT_EQ(culling.ObjectCullings().size(), 1u);
}

TEST_F(CullingTest, EntryDestroyedElsewhereIsDroppedWithoutSkippingTheNext) {
    auto& first = Registered(10.0f);
    auto& gone = Registered(20.0f);
    auto& hidden = Registered(500.0f);
    runtime.DestroyImmediate(gone);
    CullAt(0.0f);
    EXPECT_EQ(culling.ObjectCullings().size(), 2u);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_FALSE(hidden.ActiveSelf()) << "the entry after the dropped one was still culled";
}

}  // namespace
