/*
 * Checks how a culling pass switches registered objects on and off and destroys them as a rig
 * moves along z. A pass compares the stretch an object covers, its z widened by its bounds, with a
 * band around the rig: ahead of the band the object is off, touching it the object is on, and
 * wholly behind it the object is destroyed. The tests register objects, place the rig through
 * CullAt and look at the objects and the remaining entries. An entry is gone right after the pass,
 * while the object itself is checked after one more frame.
 */
#include "game/track/CameraSimpleCulling.h"

#include "scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Rillway::CameraSimpleCulling;

namespace {

class CullingTest : public ::testing::Test {
protected:
    CullingTest() : culling(runtime.CreateObject("Rig").AddComponent<CameraSimpleCulling>()) {
        culling.SetVisibleRange({-10.0f, 60.0f});
    }
    // The first bound reaches back along z and the second ahead, so {0, 1000} at z 2000 covers
    // 2000 to 3000.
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
    // Bound in the constructor to a component made by the runtime, so it has to be declared after
    // it.
    CameraSimpleCulling& culling;
};

TEST_F(CullingTest, ObjectIsHiddenAheadShownInTheBandAndDestroyedBehind) {
    platform::Ref<platform::SceneObject> coin(&Registered(100.0f));
    struct Step {
        float rigZ;
        bool active;
    };
    // The coin covers 99 to 101. With the rig at 38.9 the band ends at 98.9, just short of it; at
    // 39 the edges touch, and at 111 the band starts at 101 and still touches.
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
    // The band runs from 2890 to 2960, far past the ground's position but within its extent.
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


// Objects ahead of the band are left alone by a pass until the band reaches them, unless something
// switched an object on or moved one while off: each case is culled as a fresh look at it would cull it.
TEST_F(CullingTest, ObjectsLeftAheadAreLookedAtAgainWhenSwitchedOnOrMoved) {
    auto& movedIn = Registered(500.0f);
    auto& switchedOn = Registered(600.0f);
    auto& movedAhead = Registered(700.0f);
    auto& movedBehind = Registered(800.0f);
    auto& gone = Registered(900.0f);
    CullAt(0.0f);
    CullAt(1.0f);
    for (auto* object : {&movedIn, &switchedOn, &movedAhead, &movedBehind}) ASSERT_FALSE(object->ActiveSelf());

    movedIn.GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
    CullAt(1.0f);
    EXPECT_TRUE(movedIn.ActiveSelf()) << "moved into the band while off";

    switchedOn.SetActive(true);
    CullAt(1.0f);
    EXPECT_FALSE(switchedOn.ActiveSelf()) << "switched on ahead of the band";

    movedAhead.GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
    CullAt(1.0f);
    EXPECT_FALSE(movedAhead.ActiveSelf());
    CullAt(40.0f);
    EXPECT_TRUE(movedAhead.ActiveSelf()) << "shown where it stands now, not where it stood";

    // Taken while the object is alive: the plain reference must not be used once the frame has
    // destroyed it.
    platform::Ref<platform::SceneObject> behind(&movedBehind);
    movedBehind.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    runtime.DestroyImmediate(gone);
    // The band is now 30 to 100. The object at 10 reaches only to 11 and is behind it, while the
    // one at 30 reaches to 31 and stays.
    CullAt(40.0f);
    runtime.RunFrame(1.0 / 60);
    EXPECT_FALSE(behind) << "moved behind the band while off";
    EXPECT_EQ(culling.ObjectCullings().size(), 3u) << "the one moved behind destroyed, the gone one dropped";
}

// Objects that the band reaches in one pass are switched on in the order they were registered, however
// far ahead each lay.
TEST_F(CullingTest, ObjectsReachedTogetherAreSwitchedInTheirOrder) {
    // The long reach back keeps the pass from destroying any of the objects once the rig stands at
    // 250.
    culling.SetVisibleRange({-1000.0f, 60.0f});
    std::vector<platform::SceneObject*> objects;
    for (float z : {300.0f, 120.0f, 200.0f, 150.0f}) objects.push_back(&Registered(z));
    CullAt(0.0f);
    for (auto* object : objects) ASSERT_FALSE(object->ActiveSelf());
    // The counter is shared by all objects, so only its growth from here on is compared.
    const auto before = platform::SceneObject::ActivationCount();
    std::vector<std::string> order;
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->SetName("Object" + std::to_string(i));
    struct Recorder : platform::ObjectWatcher {
        std::vector<std::string>* order;
        void ObjectChanged(platform::SceneObject& object, Change) override { order->push_back(object.Name()); }
    } recorder;
    recorder.order = &order;
    for (auto* object : objects) object->SetWatcher(&recorder);
    CullAt(250.0f);
    // The recorder is a local of this test and the objects outlive it, so they must let go of it
    // first.
    for (auto* object : objects) object->SetWatcher(nullptr);
    EXPECT_EQ(platform::SceneObject::ActivationCount(), before + 4);
    // Switching the nearest first would have given Object1, Object3, Object2, Object0.
    EXPECT_EQ(order, (std::vector<std::string>{"Object0", "Object1", "Object2", "Object3"}));
}

}  // namespace
