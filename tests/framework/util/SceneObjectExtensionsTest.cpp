/*
 * Checks the helpers that remove components, destroy or switch children, and clone objects with
 * different placements. The tests build a small scene in the fixture's runtime, call a helper, and
 * read back the transforms or the journal. Deferred destruction takes effect only when a frame has
 * run, so those tests look at the scene both before and after RunFrame. The journal is shared by
 * the Witness components and shows the order in which their callbacks came.
 */
#include "framework/util/SceneObjectExtensions.h"

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "support/TempAssets.h"
#include "ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using Halcor::SceneObjectExtensions;
using platform::SceneObject;
using platform::vec2;
using platform::vec3;

namespace {

// Compares each component within 0.001, since the values pass through rotations and scales and are
// not exact. The tolerance is built in the argument's own type, so the matcher serves vec2 and
// vec3 alike.
MATCHER_P(Near, expected, "") {
    return glm::all(glm::lessThanEqual(glm::abs(arg - expected), std::remove_cvref_t<arg_type>(1e-3f)));
}

// A function-local static, so the entries outlive the fixture and the components that wrote them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes its object's name to the journal when disabled and when destroyed.
class Witness : public platform::Component {
protected:
    void OnDisabled() override { Journal().push_back("disabled " + Name()); }
    void OnDestroyed() override { Journal().push_back("destroyed " + Name()); }
};

class SceneObjectExtensionsTest : public ::testing::Test {
protected:
    // The journal survives from test to test, so the entries of an earlier one must go first.
    SceneObjectExtensionsTest() { Journal().clear(); }

    SceneObject& WitnessedChild(const std::string& name) {
        SceneObject& object = runtime.CreateObject(name, &parent.GetTransform());
        object.AddComponent<Witness>();
        return object;
    }

    // The order of these members matters: the runtime is built from the asset root, and the parent
    // is created in the runtime. Destruction goes the other way, so the runtime is gone before the
    // temporary assets are.
    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
    SceneObject& parent = runtime.CreateObject("parent");
};

using Strings = std::vector<std::string>;

TEST_F(SceneObjectExtensionsTest, RemoveComponentDestroysTheFirstOneAtTheEndOfTheFrame) {
    auto& first = parent.AddComponent<Witness>();
    auto& second = parent.AddComponent<Witness>();
    SceneObjectExtensions::RemoveComponent<Witness>(parent);
    EXPECT_EQ(parent.GetComponent<Witness>(), &first) << "not before the end of the frame";
    runtime.RunFrame(0.02);
    // One call removes one component, so the second Witness stays.
    EXPECT_EQ(parent.GetComponents<Witness>(), std::vector<Witness*>{&second});

    SceneObjectExtensions::RemoveComponent<platform::RectTransform>(parent);  // none: nothing happens
    runtime.RunFrame(0.02);
    EXPECT_EQ(parent.Components().size(), 1u);
}

TEST_F(SceneObjectExtensionsTest, ChildrenAreDestroyedOrSwitchedFromTheLastToTheFirst) {
    WitnessedChild("a");
    WitnessedChild("b");
    WitnessedChild("c");

    SceneObjectExtensions::SetActiveChildren(parent, false);
    EXPECT_EQ(Journal(), (Strings{"disabled c", "disabled b", "disabled a"}));
    // The parent itself stays active, so ActiveSelf shows that each child's own flag was switched
    // and not just hidden by its parent.
    for (auto* child : parent.GetTransform().Children()) EXPECT_FALSE(child->Owner().ActiveSelf());
    SceneObjectExtensions::SetActiveChildren(parent, true);
    for (auto* child : parent.GetTransform().Children()) EXPECT_TRUE(child->Owner().ActiveInHierarchy());

    // Drops the entries made by the switching above, so that only the destruction is compared.
    Journal().clear();
    SceneObjectExtensions::DestroyChildren(parent);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 3) << "not before the end of the frame";
    runtime.RunFrame(0.02);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    // Each child is disabled and destroyed before the next one starts, so the pairs do not
    // interleave.
    EXPECT_EQ(Journal(), (Strings{"disabled c", "destroyed c", "disabled b", "destroyed b", "disabled a",
                                  "destroyed a"}));
}

TEST_F(SceneObjectExtensionsTest, DestroyChildrenImmediateDestroysAtOnceFromTheLast) {
    WitnessedChild("a");
    WitnessedChild("b");
    SceneObjectExtensions::DestroyChildrenImmediate(parent);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    // No frame has run here: the child count and the journal are already final when the call
    // returns.
    EXPECT_EQ(Journal(), (Strings{"disabled b", "destroyed b", "disabled a", "destroyed a"}));
}

// The template stands at (1, 2, 3), turned to (0, 30, 0), scaled by 3; the parent at (10, 0, 0), turned
// to (0, 45, 0), scaled by 2.
class CreateTest : public SceneObjectExtensionsTest {
protected:
    // The base fixture and the members below are set up before this body runs, so both transforms
    // exist and can be placed here.
    CreateTest() {
        templ.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        templ.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        templ.GetTransform().SetLocalScale(vec3(3.0f));
        parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        parent.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
        parent.GetTransform().SetLocalScale(vec3(2.0f));
    }
    SceneObject& templ = runtime.CreateObject("template");
    platform::Transform& parentTransform = parent.GetTransform();
};

TEST_F(CreateTest, CreateUnderAParentKeepsWorldOrLocalPlacement) {
    // World placement is kept by default. Under a parent scaled by 2, a world scale of 3 takes a
    // local scale of 1.5.
    SceneObject& kept = SceneObjectExtensions::Create(templ, &parentTransform);
    EXPECT_EQ(kept.GetTransform().Parent(), &parentTransform);
    EXPECT_THAT(kept.GetTransform().Position(), Near(vec3(1, 2, 3)));
    EXPECT_THAT(kept.GetTransform().EulerAngles(), Near(vec3(0, 30, 0)));
    EXPECT_THAT(kept.GetTransform().LossyScale(), Near(vec3(3)));

    // With false the template's numbers are taken as local ones, so the parent's position, turn
    // and scale act on the clone.
    SceneObject& local = SceneObjectExtensions::Create(templ, &parentTransform, false);
    EXPECT_EQ(local.GetTransform().Parent(), &parentTransform);
    EXPECT_THAT(local.GetTransform().LocalPosition(), Near(vec3(1, 2, 3)));
    EXPECT_THAT(local.GetTransform().LocalEulerAngles(), Near(vec3(0, 30, 0)));
    EXPECT_THAT(local.GetTransform().LocalScale(), Near(vec3(3)));

    SceneObject& top = SceneObjectExtensions::Create(templ);
    EXPECT_EQ(top.GetTransform().Parent(), nullptr);
    EXPECT_THAT(top.GetTransform().Position(), Near(vec3(1, 2, 3)));
}

TEST_F(CreateTest, CreateAtAPositionHasNoRotation) {
    // Only the given position counts; the template's turn of 30 degrees is dropped.
    SceneObject& clone = SceneObjectExtensions::Create(templ, vec3(4, 5, 6));
    EXPECT_EQ(clone.GetTransform().Parent(), nullptr);
    EXPECT_THAT(clone.GetTransform().Position(), Near(vec3(4, 5, 6)));
    EXPECT_THAT(clone.GetTransform().EulerAngles(), Near(vec3(0)));
}

TEST_F(CreateTest, CreateRelativeAddsThePlacementWithoutParenting) {
    // Positions and angles are simply added: (1, 2, 3) + (10, 0, 0) = (11, 2, 3) and 30 + 45 = 75
    // degrees. The parent's turn and scale do not act on the template's position.
    SceneObject& toParent = SceneObjectExtensions::CreateRelative(templ, &parentTransform);
    EXPECT_EQ(toParent.GetTransform().Parent(), nullptr);
    EXPECT_THAT(toParent.GetTransform().Position(), Near(vec3(11, 2, 3)));
    EXPECT_THAT(toParent.GetTransform().EulerAngles(), Near(vec3(0, 75, 0)));

    // A null parent is allowed and adds nothing, which leaves the template's own placement.
    SceneObject& alone = SceneObjectExtensions::CreateRelative(templ, nullptr);
    EXPECT_THAT(alone.GetTransform().Position(), Near(vec3(1, 2, 3)));
    EXPECT_THAT(alone.GetTransform().EulerAngles(), Near(vec3(0, 30, 0)));

    // A bare offset moves the clone, 2 + 10 = 12 on y, and leaves the template's rotation as it
    // was.
    SceneObject& offset = SceneObjectExtensions::CreateRelative(templ, vec3(0, 10, 0));
    EXPECT_EQ(offset.GetTransform().Parent(), nullptr);
    EXPECT_THAT(offset.GetTransform().Position(), Near(vec3(1, 12, 3)));
    EXPECT_THAT(offset.GetTransform().EulerAngles(), Near(vec3(0, 30, 0)));
}

TEST_F(CreateTest, CreateRelativeLocalPutsTheTemplatesWorldPositionInTheParentsSpace) {
    // The numbers (1, 2, 3) are reused as a local position without conversion, so the clone does
    // not stand where the template does in the world.
    SceneObject& clone = SceneObjectExtensions::CreateRelativeLocal(templ, parentTransform);
    EXPECT_EQ(clone.GetTransform().Parent(), &parentTransform);
    EXPECT_THAT(clone.GetTransform().LocalPosition(), Near(vec3(1, 2, 3)));
    EXPECT_THAT(clone.GetTransform().LocalScale(), Near(vec3(3)));
}

TEST_F(SceneObjectExtensionsTest, CreateFitUIFillsTheParentRectangle) {
    // The template names its component type by string, so the type is registered before the
    // template is loaded.
    platform::TypeRegistry::Global().Register<platform::RectTransform>();
    assets.Write("Templates/Panel", R"({
      "root": {"name": "Panel", "position": [7, 7, 7], "scale": [2, 2, 1],
               "components": [{"type": "platform.RectTransform", "pivot": [0, 1], "sizeDelta": [30, 40],
                               "anchoredPosition": [3, 4]}]}
    })");
    platform::Template* panel = platform::AssetDatabase::Of(runtime).LoadTemplate("Templates/Panel");
    ASSERT_NE(panel, nullptr);

    auto& frame = parent.AddComponent<platform::RectTransform>();
    // Pivot, size and anchored position all differ from the template's, so a clone that kept its
    // own rectangle would not match below.
    frame.SetPivot({0.25f, 0.5f});
    frame.SetSizeDelta({200.0f, 100.0f});
    frame.SetAnchoredPosition({10.0f, 20.0f});
    parent.GetTransform().SetPosition({5.0f, 6.0f, 0.0f});

    SceneObject& clone = SceneObjectExtensions::CreateFitUI(panel->Root(), frame);
    auto* rect = clone.GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(clone.GetTransform().Parent(), &parent.GetTransform());
    // The clone takes over the offsets of the frame, not those that follow from its own size of 30
    // by 40.
    EXPECT_THAT(rect->OffsetMin(), Near(frame.OffsetMin()));
    EXPECT_THAT(rect->OffsetMax(), Near(frame.OffsetMax()));
    EXPECT_THAT(rect->Pivot(), Near(vec2(0, 1))) << "the clone keeps its own pivot";
    EXPECT_THAT(clone.GetTransform().LocalScale(), Near(vec3(2, 2, 1)));
    // The template's position (7, 7, 7) is gone; the clone stands at the parent's.
    EXPECT_THAT(clone.GetTransform().Position(), Near(vec3(5, 6, 0)));
}

TEST_F(SceneObjectExtensionsTest, CreateFitUIOfATemplateWithoutARectangleThrowsBeforeCloning) {
    auto& frame = parent.AddComponent<platform::RectTransform>();
    SceneObject& plain = runtime.CreateObject("plain");
    // Counted once the plain object exists, so a difference afterwards could only be a clone left
    // behind by the failed call.
    const std::size_t objects = runtime.ActiveScene().ObjectCount();
    EXPECT_THROW(SceneObjectExtensions::CreateFitUI(plain, frame), std::invalid_argument);
    EXPECT_EQ(runtime.ActiveScene().ObjectCount(), objects);
}

}  // namespace
