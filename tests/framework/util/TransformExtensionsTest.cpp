/*
 * Checks the transform helpers on a child under a moved and turned parent, so that a helper
 * working in the wrong space gives a different answer. The setters, multipliers and flips run from
 * tables: each row puts the child back to a known start, applies one helper and compares the whole
 * vector, so a change to an axis that should stay also fails. The remaining tests cover turning
 * about the own axes, the two resets, sorting of children and the recursive walk. The scene
 * belongs to the fixture's runtime, and the tests hold plain references into it.
 */
#include "framework/util/TransformExtensions.h"

#include "scene/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using Halcor::TransformExtensions;
using platform::Transform;
using platform::vec3;
using Ext = Halcor::TransformExtensions;

namespace {

// Compares each component within 0.001, because world values are worked out through the parent's
// rotation and come back slightly rounded.
MATCHER_P(Near, expected, "") {
    return glm::all(glm::lessThanEqual(glm::abs(arg - expected), vec3(1e-3f)));
}

// One table row, shared by the position, scale and rotation tests. The helper is wrapped in a
// lambda, which picks the right overload and supplies the arguments, so that rows with one, two or
// three numbers fit the same signature.
struct Case {
    const char* name;
    std::function<void(Transform&)> apply;
    vec3 expected;
};

// A child at world (1, 2, 3) and local (1, 2, 3) - (10, 20, 30), under a moved and turned parent, so
// that world and local values differ.
class TransformExtensionsTest : public ::testing::Test {
protected:
    TransformExtensionsTest() {
        parent.SetPosition({10.0f, 20.0f, 30.0f});
        parent.SetEulerAngles({0.0f, 90.0f, 0.0f});
        // The parent is placed first and the child attached before its own position is set, so the
        // world position given next holds whatever attaching does to the child.
        child.SetParent(&parent);
        child.SetPosition({1.0f, 2.0f, 3.0f});
        child.SetLocalScale({1.0f, 3.0f, -2.0f});
    }

    // Hangs the new object under the child, not under the parent, because the child is the
    // transform that the sorting and walking tests work on.
    Transform& NewChild(const std::string& name) { return runtime.CreateObject(name, &child).GetTransform(); }

    // Declared first, since the two references below are created in it and refer to objects that
    // it owns.
    platform::Runtime runtime;
    Transform& parent = runtime.CreateObject("parent").GetTransform();
    Transform& child = runtime.CreateObject("child").GetTransform();
};

TEST_F(TransformExtensionsTest, PositionSettersAndTranslationsWorkInWorldSpace) {
    const Case cases[] = {
        {"SetX", [](Transform& t) { Ext::SetX(t, 7); }, {7, 2, 3}},
        {"SetY", [](Transform& t) { Ext::SetY(t, 7); }, {1, 7, 3}},
        {"SetZ", [](Transform& t) { Ext::SetZ(t, 7); }, {1, 2, 7}},
        {"SetXY", [](Transform& t) { Ext::SetXY(t, 7, 8); }, {7, 8, 3}},
        {"SetXZ", [](Transform& t) { Ext::SetXZ(t, 7, 8); }, {7, 2, 8}},
        {"SetYZ", [](Transform& t) { Ext::SetYZ(t, 7, 8); }, {1, 7, 8}},
        {"SetXYZ", [](Transform& t) { Ext::SetXYZ(t, 7, 8, 9); }, {7, 8, 9}},
        {"TranslateX", [](Transform& t) { Ext::TranslateX(t, 1); }, {2, 2, 3}},
        {"TranslateY", [](Transform& t) { Ext::TranslateY(t, 1); }, {1, 3, 3}},
        {"TranslateZ", [](Transform& t) { Ext::TranslateZ(t, 1); }, {1, 2, 4}},
        {"TranslateXY", [](Transform& t) { Ext::TranslateXY(t, 1, 2); }, {2, 4, 3}},
        {"TranslateXZ", [](Transform& t) { Ext::TranslateXZ(t, 1, 2); }, {2, 2, 5}},
        {"TranslateYZ", [](Transform& t) { Ext::TranslateYZ(t, 1, 2); }, {1, 3, 5}},
        {"TranslateXYZ", [](Transform& t) { Ext::TranslateXYZ(t, 1, 2, 3); }, {2, 4, 6}},
        {"ResetPosition", [](Transform& t) { Ext::ResetPosition(t); }, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows must not build on each other, so the world position is put back before each helper
        // runs.
        child.SetPosition({1.0f, 2.0f, 3.0f});
        c.apply(child);
        EXPECT_THAT(child.Position(), Near(c.expected));
    }
}

// The parent is turned by 90 degrees, so the world and local x axes point different ways; a setter
// that wrote the world x would not give the local values expected here.
TEST_F(TransformExtensionsTest, LocalPositionSettersWorkRelativeToTheParent) {
    const Case cases[] = {
        {"SetLocalX", [](Transform& t) { Ext::SetLocalX(t, 7); }, {7, 2, 3}},
        {"SetLocalY", [](Transform& t) { Ext::SetLocalY(t, 7); }, {1, 7, 3}},
        {"SetLocalZ", [](Transform& t) { Ext::SetLocalZ(t, 7); }, {1, 2, 7}},
        {"SetLocalXY", [](Transform& t) { Ext::SetLocalXY(t, 7, 8); }, {7, 8, 3}},
        {"SetLocalXY(xy)", [](Transform& t) { Ext::SetLocalXY(t, 7); }, {7, 7, 3}},
        {"SetLocalXZ", [](Transform& t) { Ext::SetLocalXZ(t, 7, 8); }, {7, 2, 8}},
        {"SetLocalYZ", [](Transform& t) { Ext::SetLocalYZ(t, 7, 8); }, {1, 7, 8}},
        {"SetLocalXYZ", [](Transform& t) { Ext::SetLocalXYZ(t, 7, 8, 9); }, {7, 8, 9}},
        {"ResetLocalPosition", [](Transform& t) { Ext::ResetLocalPosition(t); }, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in local space this time, so that the untouched components can be read straight from
        // the row.
        child.SetLocalPosition({1.0f, 2.0f, 3.0f});
        c.apply(child);
        EXPECT_THAT(child.LocalPosition(), Near(c.expected));
    }
}

TEST_F(TransformExtensionsTest, ScaleSettersMultipliersAndFlips) {
    // Every case starts from the scale (1, 3, -2).
    const Case cases[] = {
        {"SetScaleX", [](Transform& t) { Ext::SetScaleX(t, 5); }, {5, 3, -2}},
        {"SetScaleY", [](Transform& t) { Ext::SetScaleY(t, 5); }, {1, 5, -2}},
        {"SetScaleZ", [](Transform& t) { Ext::SetScaleZ(t, 5); }, {1, 3, 5}},
        {"SetScaleXY", [](Transform& t) { Ext::SetScaleXY(t, 5, 6); }, {5, 6, -2}},
        {"SetScaleXY(xy)", [](Transform& t) { Ext::SetScaleXY(t, 5); }, {5, 5, -2}},
        {"SetScaleXZ", [](Transform& t) { Ext::SetScaleXZ(t, 5, 6); }, {5, 3, 6}},
        {"SetScaleYZ", [](Transform& t) { Ext::SetScaleYZ(t, 5, 6); }, {1, 5, 6}},
        {"SetScale(x, y, z)", [](Transform& t) { Ext::SetScale(t, 4, 5, 6); }, {4, 5, 6}},
        {"SetScale(s)", [](Transform& t) { Ext::SetScale(t, 4); }, {4, 4, 4}},
        {"ScaleByX", [](Transform& t) { Ext::ScaleByX(t, 2); }, {2, 3, -2}},
        {"ScaleByY", [](Transform& t) { Ext::ScaleByY(t, 2); }, {1, 6, -2}},
        {"ScaleByZ", [](Transform& t) { Ext::ScaleByZ(t, 2); }, {1, 3, -4}},
        {"ScaleByXY", [](Transform& t) { Ext::ScaleByXY(t, 2, 3); }, {2, 9, -2}},
        {"ScaleByXZ", [](Transform& t) { Ext::ScaleByXZ(t, 2, 3); }, {2, 3, -6}},
        {"ScaleByYZ", [](Transform& t) { Ext::ScaleByYZ(t, 2, 3); }, {1, 6, -6}},
        {"ScaleByXY(r)", [](Transform& t) { Ext::ScaleByXY(t, 2); }, {2, 6, -2}},
        {"ScaleByXZ(r)", [](Transform& t) { Ext::ScaleByXZ(t, 2); }, {2, 3, -4}},
        {"ScaleByYZ(r)", [](Transform& t) { Ext::ScaleByYZ(t, 2); }, {1, 6, -4}},
        {"ScaleByXYZ(x, y, z) sets", [](Transform& t) { Ext::ScaleByXYZ(t, 2, 2, 2); }, {2, 2, 2}},
        {"ScaleByXYZ(r) sets", [](Transform& t) { Ext::ScaleByXYZ(t, 2); }, {2, 2, 2}},
        {"ResetScale", [](Transform& t) { Ext::ResetScale(t); }, {1, 1, 1}},
        {"FlipX", [](Transform& t) { Ext::FlipX(t); }, {-1, 3, -2}},
        {"FlipY", [](Transform& t) { Ext::FlipY(t); }, {1, -3, -2}},
        {"FlipZ", [](Transform& t) { Ext::FlipZ(t); }, {1, 3, 2}},
        {"FlipXY", [](Transform& t) { Ext::FlipXY(t); }, {-1, -3, -2}},
        {"FlipXZ", [](Transform& t) { Ext::FlipXZ(t); }, {-1, 3, 2}},
        {"FlipYZ", [](Transform& t) { Ext::FlipYZ(t); }, {1, -3, 2}},
        {"FlipXYZ", [](Transform& t) { Ext::FlipXYZ(t); }, {-1, -3, 2}},
        {"FlipPostive", [](Transform& t) { Ext::FlipPostive(t); }, {1, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flips and multipliers depend on the current scale, so without this reset a row would
        // start from the result of the one before.
        child.SetLocalScale({1.0f, 3.0f, -2.0f});
        c.apply(child);
        EXPECT_THAT(child.LocalScale(), Near(c.expected));
    }
}

TEST_F(TransformExtensionsTest, RotationSettersZeroOrKeepTheOtherAngles) {
    // The start angles are (10, 20, 40). In world space the x and y setters zero the other two
    // angles, while SetRotationZ keeps them, so 30 gives (10, 20, 30).
    const Case world[] = {
        {"SetRotationX", [](Transform& t) { Ext::SetRotationX(t, 30); }, {30, 0, 0}},
        {"SetRotationY", [](Transform& t) { Ext::SetRotationY(t, 30); }, {0, 30, 0}},
        {"SetRotationZ", [](Transform& t) { Ext::SetRotationZ(t, 30); }, {10, 20, 30}},
        {"ResetRotation", [](Transform& t) { Ext::ResetRotation(t); }, {0, 0, 0}},
    };
    for (const Case& c : world) {
        SCOPED_TRACE(c.name);
        child.SetEulerAngles({10.0f, 20.0f, 40.0f});
        c.apply(child);
        EXPECT_THAT(child.EulerAngles(), Near(c.expected));
    }
    // In local space the z setter zeroes the other angles too, so 30 gives (0, 0, 30) from the
    // same start.
    const Case local[] = {
        {"SetLocalRotationX", [](Transform& t) { Ext::SetLocalRotationX(t, 30); }, {30, 0, 0}},
        {"SetLocalRotationY", [](Transform& t) { Ext::SetLocalRotationY(t, 30); }, {0, 30, 0}},
        {"SetLocalRotationZ", [](Transform& t) { Ext::SetLocalRotationZ(t, 30); }, {0, 0, 30}},
        {"ResetLocalRotation", [](Transform& t) { Ext::ResetLocalRotation(t); }, {0, 0, 0}},
    };
    for (const Case& c : local) {
        SCOPED_TRACE(c.name);
        child.SetLocalEulerAngles({10.0f, 20.0f, 40.0f});
        c.apply(child);
        EXPECT_THAT(child.LocalEulerAngles(), Near(c.expected));
    }
}

TEST_F(TransformExtensionsTest, RotateAroundTurnsAboutTheTransformsOwnAxes) {
    // Yawed by 90 degrees, forward is world +x and the own x axis world -z; turning -90 degrees about
    // that axis takes forward to world up.
    child.SetEulerAngles({0.0f, 90.0f, 0.0f});
    TransformExtensions::RotateAroundX(child, -90.0f);
    EXPECT_THAT(child.Forward(), Near(vec3(0, 1, 0)));

    child.SetEulerAngles({90.0f, 0.0f, 0.0f});  // forward is world -y
    TransformExtensions::RotateAroundY(child, 90.0f);
    EXPECT_THAT(child.Right(), Near(vec3(0, 1, 0))) << "own up is world +z; right turns to +y";

    child.SetEulerAngles({0.0f, 90.0f, 0.0f});
    // Forward is world +x and up is world +y here, so a quarter turn about forward takes up to +z.
    // Checking forward alone would pass even if nothing had turned.
    TransformExtensions::RotateAroundZ(child, 90.0f);
    EXPECT_THAT(child.Forward(), Near(vec3(1, 0, 0))) << "turning about forward keeps it";
    EXPECT_THAT(child.Up(), Near(vec3(0, 0, 1)));
}

TEST_F(TransformExtensionsTest, ResetClearsWorldValuesAndResetLocalClearsLocalOnes) {
    child.SetEulerAngles({10.0f, 20.0f, 40.0f});
    // The position and angles are cleared in world space although the parent is moved and turned,
    // so the child's local values are not zero afterwards.
    TransformExtensions::Reset(child);
    EXPECT_THAT(child.Position(), Near(vec3(0)));
    EXPECT_THAT(child.EulerAngles(), Near(vec3(0)));
    EXPECT_THAT(child.LocalScale(), Near(vec3(1)));

    // Only the scale needs changing first: after Reset the child sits at the world origin, away
    // from its parent, so its local position and angles still give ResetLocal something to clear.
    child.SetLocalScale({2.0f, 2.0f, 2.0f});
    TransformExtensions::ResetLocal(child);
    EXPECT_THAT(child.LocalPosition(), Near(vec3(0)));
    EXPECT_THAT(child.LocalEulerAngles(), Near(vec3(0)));
    EXPECT_THAT(child.LocalScale(), Near(vec3(1)));
    // With zero local values the child coincides with its parent, so its world position is the
    // parent's.
    EXPECT_THAT(child.Position(), Near(vec3(10, 20, 30)));
}

TEST_F(TransformExtensionsTest, SortOrdersChildrenStablyByTheirKey) {
    // Two children share the name "b", so that a sort which is not stable could show by swapping
    // them.
    Transform& b1 = NewChild("b");
    Transform& c = NewChild("c");
    Transform& a = NewChild("a");
    Transform& b2 = NewChild("b");
    EXPECT_EQ(TransformExtensions::GetChildren(child), (std::vector<Transform*>{&b1, &c, &a, &b2}));

    TransformExtensions::SortAlphabetically(child);
    EXPECT_EQ(TransformExtensions::GetChildren(child), (std::vector<Transform*>{&a, &b1, &b2, &c}));
    // The sibling index is read as well, to show that the order was written back to the children
    // themselves.
    EXPECT_EQ(b2.SiblingIndex(), 2);

    // Only two keys occur, 0 for the "b" pair and 1 for the others. Within a key the order left by
    // the alphabetical sort stays, so a, b1, b2, c becomes b1, b2, a, c.
    TransformExtensions::Sort(child, [](const Transform& t) { return t.Owner().Name() == "b" ? 0 : 1; });
    EXPECT_EQ(TransformExtensions::GetChildren(child), (std::vector<Transform*>{&b1, &b2, &a, &c}));
}

TEST_F(TransformExtensionsTest, RecursiveActionVisitsParentsBeforeChildrenDepthFirst) {
    Transform& a = NewChild("a");
    runtime.CreateObject("a1", &a);
    runtime.CreateObject("a2", &a);
    Transform& b = NewChild("b");
    runtime.CreateObject("b1", &b);

    std::vector<std::string> visited;
    TransformExtensions::RecursiveAction(child, [&](Transform& t) {
        visited.push_back(t.Owner().Name());
        // Destroys a later sibling branch while the walk is still inside "a". The walk must notice
        // this before it goes on, or it would step into a destroyed transform; neither "b" nor its
        // child may appear, while "a2" is still visited. The reference b must not be used after
        // this point.
        if (t.Owner().Name() == "a1") runtime.DestroyImmediate(b.Owner());
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"child", "a", "a1", "a2"}))
        << "a destroyed branch is skipped";
}

}  // namespace
