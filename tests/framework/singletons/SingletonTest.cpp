/*
 * Exercises singletons that live on scene objects, a singleton loaded from an asset, and the begin
 * and end calls of a behaviour asset, against a runtime over a temporary asset folder. For the
 * scene singletons Instance looks one up, while SafeInstance makes one when none is found. Tests
 * write the asset files they need, so whether a file is there before a lookup is part of what they
 * check.
 */
#include "framework/singletons/Singleton.h"
#include "framework/singletons/SingletonAsset.h"

#include "assets/AssetDatabase.h"
#include "assets/TypeRegistry.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

namespace {

class Referee : public Halcor::Singleton<Referee> {
    RW_TYPE_NAME("Halcor.Referee");
};

class Keeper : public Halcor::HardSingleton<Keeper> {
    RW_TYPE_NAME("Halcor.Keeper");
};

class Tuning : public Halcor::SingletonAsset<Tuning> {
    RW_TYPE_NAME("Test.Tuning2");

public:
    int value = 0;
    static void Describe(platform::StructFields<Tuning>& fields) { fields.Field("value", &Tuning::value); }
};

class Phases : public Halcor::BehaviourAsset {
    RW_TYPE_NAME("Test.Phases");

public:
    // Static, so the counts can still be read after the asset itself has been released.
    static inline int begun = 0;
    static inline int ended = 0;
    void OnBegin() override { ++begun; }
    void OnEnd() override { ++ended; }
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        platform::TypeRegistry::Global().Register<Keeper>();
        platform::TypeRegistry::Global().Register<Tuning>();
        platform::TypeRegistry::Global().Register<Phases>();
        assets.Write("Scenes/BuildList", R"({"scenes": ["Scenes/Empty"]})");
        assets.Write("Scenes/Empty", R"({"objects": []})");
    }
    // Must stand before runtime: members are built in order of declaration, and the runtime's
    // initialiser reads assets.Root().
    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(SingletonTest, InstanceNeverCreatesAndSafeInstanceCreatesOneNamedObject) {
    EXPECT_EQ(Referee::Instance(), nullptr);
    EXPECT_EQ(runtime.ActiveScene().ObjectCount(), 0u);

    Referee* created = Referee::SafeInstance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Owner().Name(), "Halcor.Referee (Singleton)");
    EXPECT_EQ(Referee::SafeInstance(), created);
    EXPECT_EQ(Referee::Instance(), created);
    EXPECT_EQ(runtime.ActiveScene().ObjectCount(), 1u);
}

TEST_F(SingletonTest, FindsAnExistingActiveInstance) {
    auto& hidden = runtime.CreateObject("Hidden");
    // Hidden comes first and is switched off, so a search that ignored the active flag would be
    // able to return it instead of Shown.
    hidden.SetActive(false);
    hidden.AddComponent<Referee>();
    auto& shown = runtime.CreateObject("Shown").AddComponent<Referee>();
    EXPECT_EQ(Referee::Instance(), &shown);
}

TEST_F(SingletonTest, DestroyingASecondInstanceEmptiesTheRegistration) {
    auto& first = runtime.CreateObject("First").AddComponent<Referee>();
    auto& second = runtime.CreateObject("Second").AddComponent<Referee>();
    EXPECT_EQ(Referee::Instance(), &first) << "a second instance does not replace the first";
    runtime.DestroyImmediate(second.Owner());
    EXPECT_EQ(Referee::Instance(), &first) << "found again by searching the scenes";
    runtime.DestroyImmediate(first.Owner());
    EXPECT_EQ(Referee::Instance(), nullptr);
}

TEST_F(SingletonTest, HardSingletonSurvivesSceneLoads) {
    // The first load puts a scene in place before Keeper is made, so the second one has something
    // to replace.
    runtime.LoadSceneNow(0);
    Keeper* keeper = Keeper::SafeInstance();
    runtime.LoadSceneNow(0);
    EXPECT_EQ(Keeper::Instance(), keeper);
    EXPECT_EQ(&keeper->Owner().GetScene(), &runtime.PersistentScene());
}

TEST_F(SingletonTest, SingletonAssetLoadsByTypeNameAndLooksAgainWhenMissing) {
    // A miss is not remembered: the same call succeeds once the file named after the type exists.
    EXPECT_EQ(Tuning::Instance(), nullptr);
    assets.Write("SingletonAssets/Test.Tuning2", R"({"type": "Test.Tuning2", "value": 4})");
    Tuning* tuning = Tuning::Instance();
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->value, 4);
    EXPECT_EQ(Tuning::Instance(), tuning);
}

TEST_F(SingletonTest, BehaviourAssetBeginsWhenLoadedAndEndsWhenReleased) {
    assets.Write("Phases", R"({"type": "Test.Phases"})");
    // The counters are shared by the whole process, so a repeated run would otherwise start from
    // old totals.
    Phases::begun = Phases::ended = 0;
    ASSERT_NE(platform::AssetDatabase::Of(runtime).Load("Phases"), nullptr);
    EXPECT_EQ(Phases::begun, 1);
    platform::AssetDatabase::Of(runtime).Clear();
    EXPECT_EQ(Phases::ended, 1);
}

}  // namespace
