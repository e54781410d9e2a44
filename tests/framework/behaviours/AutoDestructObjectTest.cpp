/*
 * Runs a component that, once its delay has passed, either destroys its object or, with
 * deactiveOnly set, just deactivates it. The fixture stores one template of each kind with a delay
 * of 2, and the tests spawn them and step the runtime in frames of 0.1 s to either side of that
 * delay. Each enabling starts a delay of its own, so the later tests switch objects off and on to
 * stack several, then remove the object or the component while they are pending.
 */
#include "framework/behaviours/AutoDestructObject.h"

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

namespace {

class AutoDestructTest : public ::testing::Test {
protected:
    AutoDestructTest() {
        platform::TypeRegistry::Global().Register<Halcor::AutoDestructObject>();
        assets.Write("Templates/Spark", R"({"root": {"name": "Spark", "components": [
            {"type": "Halcor.AutoDestructObject", "delay": 2}]}})");
        assets.Write("Templates/Blink", R"({"root": {"name": "Blink", "components": [
            {"type": "Halcor.AutoDestructObject", "delay": 2, "deactiveOnly": true}]}})");
    }
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 1.8 s gives 18 frames even if the product falls
        // slightly below 18.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) runtime.RunFrame(0.1);
    }
    platform::SceneObject& Spawn(const char* path) {
        return runtime.Instantiate(platform::AssetDatabase::Of(runtime).LoadTemplate(path)->Root());
    }
    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(AutoDestructTest, DestroysAfterItsDelayInRealTimeEvenWhilePaused) {
    // The Ref turns false once its object is destroyed, so it can be tested afterwards where a
    // plain reference could not.
    platform::Ref<platform::SceneObject> spark(&Spawn("Templates/Spark"));
    platform::Time::SetTimeScale(0.0f);
    Seconds(1.8);
    EXPECT_TRUE(spark);
    Seconds(0.4);
    EXPECT_FALSE(spark);
}

TEST_F(AutoDestructTest, DeactivatesAfterEachEnabling) {
    platform::SceneObject& blink = Spawn("Templates/Blink");
    Seconds(2.2);
    EXPECT_FALSE(blink.ActiveSelf());
    blink.SetActive(true);
    // Counted from the second enabling: still active at 1.0 s, inactive by 2.2 s.
    Seconds(1.0);
    EXPECT_TRUE(blink.ActiveSelf());
    Seconds(1.2);
    EXPECT_FALSE(blink.ActiveSelf());
}

TEST_F(AutoDestructTest, AnEarlierDelayOutlivingItsObjectDoesNothing) {
    platform::SceneObject& spark = Spawn("Templates/Spark");
    spark.SetActive(false);
    spark.SetActive(true);  // a second delay beside the first
    runtime.DestroyImmediate(spark);
    EXPECT_NO_THROW(Seconds(3.0));
}

// Taken off a live object, the component leaves none of its delays behind: every enabling started one,
// and each would call the freed component when it runs out.
TEST_F(AutoDestructTest, TakenOffALiveObjectItCancelsTheDelayOfEveryEnabling) {
    for (int enablings : {2, 3}) {
        SCOPED_TRACE(enablings);
        platform::Ref<platform::SceneObject> spark(&Spawn("Templates/Spark"));
        // Spawning is the first enabling, hence the start at 1. With three enablings the delays
        // begin at 0, 0.5 and 1.0 s, and the 3 s waited below outlast them all.
        for (int i = 1; i < enablings; ++i) {
            Seconds(0.5);
            spark->SetActive(false);
            spark->SetActive(true);
        }
        runtime.DestroyImmediate(*spark->GetComponent<Halcor::AutoDestructObject>());
        Seconds(3.0);
        ASSERT_TRUE(spark) << "no delay outlived the component";
        EXPECT_TRUE(spark->ActiveSelf());
    }
}

}  // namespace
