/*
 * Clones objects from a template, from live objects and through a scene file, and checks what the
 * copies hold and when their hooks run. A clone is built in two passes: all objects and fields of
 * the tree first, references included, then creation and enabling from the root down. Recorder
 * components note their hooks in a shared journal and remember the values they saw while being
 * created, which is how the tests tell the passes apart.
 */
#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "platform/scene/Recorder.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

using platform::Runtime;
using testing_support::Recorder;
using testing_support::TakeJournal;
using Strings = std::vector<std::string>;

namespace {

class CloneTest : public ::testing::Test {
protected:
    // The type has to be registered before a template or scene is loaded, since the files name it
    // only by its string.
    CloneTest() {
        platform::TypeRegistry::Global().Register<Recorder>();
        // The two recorders refer to each other: the root finds the child by name, and the child
        // finds the root by ".". No order of creation could serve both if fields were set one
        // object at a time.
        assets.Write("Templates/Pair", R"({
          "root": {
            "name": "Pair", "position": [1, 2, 3],
            "components": [{"type": "Test.Recorder", "label": "root", "value": 7,
                            "other": {"object": "Child"}, "partner": {"object": "Child"}}],
            "children": [{
              "name": "Child", "position": [0, 1, 0],
              "components": [{"type": "Test.Recorder", "label": "child", "value": 11,
                              "partner": {"object": "."}}]
            }]
          }
        })");
        // The journal outlives a single test, so whatever an earlier one left is dropped here.
        TakeJournal();
    }

    // Must stay above the runtime, which opens its asset database on this folder while it is
    // constructed and is destroyed before it.
    testing_support::TempAssets assets;
    Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(CloneTest, CloneCreatesItsComponentsOnlyOnceAllFieldsAreSet) {
    platform::Template* pair = platform::AssetDatabase::Of(runtime).LoadTemplate("Templates/Pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(TakeJournal().empty()) << "template contents never take part in the frame";

    platform::SceneObject& clone = runtime.Instantiate(pair->Root());
    EXPECT_EQ(TakeJournal(), (Strings{"root.create", "root.enable", "child.create", "child.enable"}));
    auto* root = clone.GetComponent<Recorder>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->valueSeenAtCreation, 7);
    EXPECT_EQ(root->partnerValueSeenAtCreation, 11) << "the child's fields were set before the root was created";
}

TEST_F(CloneTest, ReferencesInsideTheCloneLeadToTheClonesOwnObjects) {
    platform::Template* pair = platform::AssetDatabase::Of(runtime).LoadTemplate("Templates/Pair");
    auto& outsider = runtime.CreateObject("Outsider");
    auto& first = runtime.Instantiate(pair->Root());
    // Replaces the reference to the child that came from the template, so the next clone has one
    // reference leading out of its tree beside those inside it.
    first.GetComponent<Recorder>()->other = &outsider;

    // This time the original is a live object, not the contents of a template.
    auto& second = runtime.Instantiate(first);
    auto* root = second.GetComponent<Recorder>();
    auto* child = second.GetTransform().Find("Child")->Owner().GetComponent<Recorder>();
    EXPECT_EQ(root->partner.Get(), child);
    EXPECT_EQ(child->partner.Get(), root);
    EXPECT_EQ(root->other.Get(), &outsider) << "a reference outside the cloned tree is kept";
    EXPECT_NE(root, first.GetComponent<Recorder>());
}

TEST_F(CloneTest, ClonePlacement) {
    platform::Template* pair = platform::AssetDatabase::Of(runtime).LoadTemplate("Templates/Pair");
    auto& parent = runtime.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});

    // With true the world position of the original is kept: under a parent at x = 10, the local x
    // becomes 1 - 10 = -9.
    auto& kept = runtime.Instantiate(pair->Root(), &parent.GetTransform(), true);
    EXPECT_EQ(kept.GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(kept.GetTransform().LocalPosition(), glm::vec3(-9, 2, 3));

    // With false the local position is kept and the parent moves it: x is 10 + 1 = 11. The child's
    // y is 2 + 1 = 3.
    auto& local = runtime.Instantiate(pair->Root(), &parent.GetTransform(), false);
    EXPECT_EQ(local.GetTransform().Position(), glm::vec3(11, 2, 3));
    EXPECT_EQ(local.GetTransform().Find("Child")->Position(), glm::vec3(11, 3, 3));

    // A given position replaces the template's (1, 2, 3) instead of adding to it.
    auto& placed = runtime.Instantiate(pair->Root(), glm::vec3(0, 0, 5), platform::IdentityRotation());
    EXPECT_EQ(placed.GetTransform().Position(), glm::vec3(0, 0, 5));
}

TEST_F(CloneTest, InactiveOriginalGivesAnInactiveCloneThatWakesWhenActivated) {
    auto& original = runtime.CreateObject("Original");
    original.AddComponent<Recorder>().label = "o";
    original.SetActive(false);
    // Drops the create, enable and disable of the original, so that only hooks of the clone can
    // show up below.
    TakeJournal();
    auto& clone = runtime.Instantiate(original);
    EXPECT_FALSE(clone.ActiveSelf());
    EXPECT_TRUE(TakeJournal().empty());
    clone.SetActive(true);
    EXPECT_EQ(TakeJournal(), (Strings{"o.create", "o.enable"}));
}

TEST_F(CloneTest, UnregisteredComponentCannotBeCloned) {
    struct Unregistered : platform::Behaviour {};
    auto& original = runtime.CreateObject("Original");
    original.AddComponent<Unregistered>();
    EXPECT_THROW(runtime.Instantiate(original), std::logic_error);
}

}  // namespace

namespace {

TEST_F(CloneTest, SceneInstanceOverridesFieldsOfTheTemplatesComponents) {
    assets.Write("Scenes/BuildList", R"({"scenes": ["Scenes/One"]})");
    assets.Write("Scenes/One", R"({"objects": [
        {"name": "Outsider"},
        {"template": "Templates/Pair", "name": "Placed", "overrides": [
            {"object": "Child", "type": "Test.Recorder", "value": 99, "other": {"object": "Outsider"}}]}]})");
    runtime.LoadSceneNow(0);
    // Root objects keep the order of the file: index 0 is the outsider, 1 the placed template.
    auto* child = runtime.ActiveScene().RootObjects()[1]->GetTransform().Find("Child")->Owner().GetComponent<Recorder>();
    EXPECT_EQ(child->valueSeenAtCreation, 99) << "overrides are read before creation";
    EXPECT_EQ(child->other->Name(), "Outsider");
    // A field the override does not name keeps its value from the template.
    EXPECT_EQ(child->label, "child");

    assets.Write("Scenes/One", R"({"objects": [{"template": "Templates/Pair", "overrides": [
        {"object": "Nope", "type": "Test.Recorder", "value": 1}]}]})");
    // The second load reads the changed file, and an override for an object the template does not
    // have fails the load instead of being skipped.
    EXPECT_THROW(runtime.LoadSceneNow(0), platform::AssetError);
}

}  // namespace
