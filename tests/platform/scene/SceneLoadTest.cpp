/*
 * Follows scenes through loading, replacement and unloading, and checks the order of hooks and
 * notifications against the shared journal. Most tests use a fixture that writes two small scene
 * documents to a temporary asset folder and runs a Runtime on them; a load makes the objects,
 * calls their hooks and then raises sceneLoaded. Others give the Runtime a content source written
 * in code, or none, to show what it asks of that source and how a failed read ends. Entries pile
 * up in the journal until taken, so each comparison covers what happened since the last
 * TakeJournal.
 */
#include "assets/AssetDatabase.h"
#include "platform/scene/Recorder.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

using platform::Runtime;
using testing_support::Recorder;
using testing_support::TakeJournal;
using Strings = std::vector<std::string>;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SceneLoadTest : public ::testing::Test {
protected:
    SceneLoadTest() {
        // The documents name their component as "Test.Recorder", so the type has to be registered
        // before a scene is loaded.
        platform::TypeRegistry::Global().Register<Recorder>();
        assets.Write("Scenes/BuildList", R"({"scenes": ["Scenes/Zero", "Scenes/One"]})");
        assets.Write("Scenes/Zero", R"({"scene": "Zero", "objects": [
            {"name": "A", "components": [{"type": "Test.Recorder", "label": "a"}]}]})");
        assets.Write("Scenes/One", R"({"scene": "One", "objects": [
            {"name": "B", "components": [{"type": "Test.Recorder", "label": "b"}]}]})");
        // Puts the notification into the same journal as the hooks, which makes their relative
        // order visible.
        runtime.sceneLoaded.Subscribe([](platform::Scene& scene, platform::LoadSceneMode) {
            testing_support::Journal().push_back("loaded " + scene.Name());
        });
        // Drops what earlier tests in this process left behind.
        TakeJournal();
    }

    // Declared before runtime, whose initialiser reads assets.Root(); members are destroyed in
    // reverse, so the folder object also outlives the runtime.
    testing_support::TempAssets assets;
    Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(SceneLoadTest, LoadedNotificationComesAfterCreationAndBeforeTheFirstFrame) {
    runtime.LoadSceneNow(0);
    EXPECT_EQ(TakeJournal(), (Strings{"a.create", "a.enable", "loaded Zero"}));
    runtime.RunFrame(kFrame);
    EXPECT_EQ(TakeJournal(), (Strings{"a.first", "a.update", "a.late"}));
    EXPECT_EQ(runtime.ActiveScene().BuildIndex(), 0);
}

TEST_F(SceneLoadTest, LoadAtTheEndOfTheFrameReplacesTheOldSceneButNotSurvivors) {
    runtime.LoadSceneNow(0);
    auto& survivor = runtime.CreateObject("Survivor");
    survivor.AddComponent<Recorder>().label = "s";
    runtime.DontDestroyOnLoad(survivor);
    runtime.RunFrame(kFrame);
    // Discards the entries from set-up and from the first frame, so the next comparison starts
    // with the frame that carries out the load.
    TakeJournal();

    // This call just requests the load. The frame first finishes update and late update on the old
    // scene, then tears down "a" and creates "b", which gets no update in that frame. The survivor
    // "s" sees neither disable nor destroy.
    runtime.LoadScene(1);
    runtime.RunFrame(kFrame);
    EXPECT_EQ(TakeJournal(), (Strings{"a.update", "s.update", "a.late", "s.late", "a.disable", "a.destroy",
                                      "b.create", "b.enable", "loaded One"}));
    EXPECT_EQ(runtime.ActiveScene().Name(), "One");
    EXPECT_NE(runtime.FindObjectOfType<Recorder>(), nullptr);
    // The two are the survivor and the recorder of scene One.
    EXPECT_EQ(runtime.FindObjectsOfType<Recorder>().size(), 2u);
}

TEST_F(SceneLoadTest, AdditiveLoadKeepsTheOpenScene) {
    runtime.LoadSceneNow(0);
    runtime.LoadSceneNow(1, platform::LoadSceneMode::Additive);
    EXPECT_EQ(runtime.LoadedScenes().size(), 2u);
    EXPECT_EQ(runtime.FindObjectsOfType<Recorder>().size(), 2u);
}

TEST_F(SceneLoadTest, AsyncLoadWaitsForActivation) {
    runtime.LoadSceneNow(0);
    auto operation = runtime.LoadSceneAsync(1);
    // Holds the load before its last step: however many frames run, progress rests at 0.9 and the
    // old scene stays active until this is set to true.
    operation->allowSceneActivation = false;
    runtime.RunFrame(kFrame);
    runtime.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(runtime.ActiveScene().Name(), "Zero");

    bool completed = false;
    // Subscribing this late still works, since completion is raised in the frame that activates
    // the scene.
    operation->completed.Subscribe([&](platform::AsyncOperation&) { completed = true; });
    operation->allowSceneActivation = true;
    runtime.RunFrame(kFrame);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(runtime.ActiveScene().Name(), "One");
}

TEST_F(SceneLoadTest, StartupHooksRunAroundTheFirstScene) {
    // The hooks are added in the reverse of their stages, so the expected order can come from the
    // stage alone and not from the order of registration.
    runtime.AddStartupHook(platform::StartupStage::AfterFirstScene,
                           [] { testing_support::Journal().push_back("after"); });
    runtime.AddStartupHook(platform::StartupStage::BeforeFirstScene,
                           [] { testing_support::Journal().push_back("before"); });
    runtime.AddStartupHook(platform::StartupStage::AfterCodeLoaded,
                           [] { testing_support::Journal().push_back("code"); });
    runtime.Boot(0);
    EXPECT_EQ(TakeJournal(), (Strings{"code", "before", "a.create", "a.enable", "loaded Zero", "after"}));
}

TEST_F(SceneLoadTest, UnknownBuildIndexIsAnError) {
    // The build list holds indices 0 and 1, so 2 is the first one past its end. The asynchronous
    // load also throws at the call itself and returns no operation to wait on.
    EXPECT_THROW(runtime.LoadSceneNow(2), std::out_of_range);
    EXPECT_THROW(runtime.LoadSceneAsync(-1), std::out_of_range);
}

}  // namespace

namespace {

// Notes, when destroyed, whether another object is still there to be told.
class Teller : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> other;
    std::vector<std::string>* notes = nullptr;

protected:
    // A Ref tests false once its object is gone, which is what tells the two notes apart.
    void OnDestroyed() override { notes->push_back(other ? "told" : "gone already"); }
};

TEST_F(SceneLoadTest, AnUnloadRunsEveryDestroyStepBeforeFreeingAnything) {
    runtime.LoadSceneNow(0);
    std::vector<std::string> notes;
    auto& first = runtime.CreateObject("First");
    // The second object hangs under a parent while the first is a root, so the two sit at
    // different depths of the scene. As each refers to the other, freeing either one before the
    // other's destroy hook would produce a "gone already", whichever goes first.
    auto& second = runtime.CreateObject("Second", &runtime.CreateObject("Parent").GetTransform());
    for (auto [teller, other] : {std::pair{&first, &second}, std::pair{&second, &first}}) {
        auto& behaviour = teller->AddComponent<Teller>();
        behaviour.other = other;
        behaviour.notes = &notes;
    }
    // The unload has to happen inside the test body, because the behaviours write through a
    // pointer to the local notes.
    runtime.LoadSceneNow(1);
    EXPECT_EQ(notes, (std::vector<std::string>{"told", "told"}));
}

}  // namespace

namespace {

// Scenes made in code: the runtime asks its content for the build list, for each scene and each clone.
class CodeContent : public platform::SceneContent {
public:
    std::vector<std::string> ReadBuildList() override { return {"Good", "Unreadable"}; }
    // Fails while reading, before it returns anything to build a scene from. A readable path gives
    // the scene's name and a function that fills the scene later.
    platform::PreparedScene ReadScene(const std::string& path) override {
        if (path == "Unreadable") throw std::runtime_error("cannot read " + path);
        return {"Made " + path,
                [](platform::Scene& scene) { scene.NewObject("Made").AddComponent<Recorder>().label = "m"; }};
    }
    platform::SceneObject& Clone(const platform::SceneObject& original, platform::Scene& scene) override {
        ++clones;
        return scene.NewObject(original.Name() + " copy");
    }
    int clones = 0;
};

TEST(SceneContentTest, TheRuntimeReadsAndClonesThroughItsContent) {
    auto owned = std::make_unique<CodeContent>();
    // Taken before the move: handing over the unique_ptr leaves the object where it is, so the
    // reference stays valid for as long as the runtime owns the content.
    CodeContent& content = *owned;
    Runtime runtime{std::move(owned)};
    TakeJournal();
    runtime.LoadSceneNow(0);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Made Good");
    // There is no "loaded" entry, as nothing here subscribes to sceneLoaded.
    EXPECT_EQ(TakeJournal(), (Strings{"m.create", "m.enable"}));

    // A scene that cannot be read leaves the open one as it was.
    EXPECT_THROW(runtime.LoadSceneNow(1), std::runtime_error);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Made Good");
    EXPECT_EQ(TakeJournal(), Strings{});

    platform::SceneObject& copy = runtime.Instantiate(*runtime.ActiveScene().RootObjects().at(0));
    EXPECT_EQ(copy.Name(), "Made copy");
    EXPECT_EQ(content.clones, 1);
}

TEST(SceneContentTest, ARuntimeWithoutContentNeitherReadsNorClones) {
    Runtime runtime;
    EXPECT_TRUE(runtime.BuildList().empty());
    // With a list set, index 0 is in range, so the load fails for want of content and not with
    // out_of_range.
    runtime.SetBuildList({"Scenes/Zero"});
    EXPECT_THROW(runtime.LoadSceneNow(0), std::logic_error);
    EXPECT_THROW(runtime.Instantiate(runtime.CreateObject("Lone")), std::logic_error);
    EXPECT_THROW(platform::AssetDatabase::Of(runtime), std::logic_error);
}

}  // namespace

namespace {

TEST_F(SceneLoadTest, AChangedSceneDocumentIsReadAgainAndABrokenOneFailsEveryTime) {
    runtime.LoadSceneNow(0);
    runtime.LoadSceneNow(0);  // the kept document
    EXPECT_EQ(runtime.ActiveScene().Name(), "Zero");
    // The document has been read and kept by now; the new text must win over the kept one on the
    // next load.
    assets.Write("Scenes/Zero", R"({"scene": "Changed", "objects": []})");
    runtime.LoadSceneNow(0);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Changed");
    EXPECT_TRUE(runtime.ActiveScene().RootObjects().empty());

    // The text stops inside the objects array, so it does not parse.
    assets.Write("Scenes/One", R"({"scene": "One", "objects": [)");
    EXPECT_THROW(runtime.LoadSceneNow(1), platform::AssetError);
    EXPECT_THROW(runtime.LoadSceneNow(1), platform::AssetError) << "a failed read is not kept";
}

}  // namespace
