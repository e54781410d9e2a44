/*
 * Checks the rotation helpers and the transform hierarchy against placements worked out by hand.
 * The axes have x to the right, y up and z forward, with angles in degrees. Transforms are made
 * through a Runtime, which owns the objects, and the tests change local or world values and read
 * the other side back through the parent chain. One test follows the placement version, a number
 * that changes when the world placement may have changed.
 */
#include "scene/Runtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

using platform::Runtime;
using glm::vec3;

namespace {

void ExpectNear(const vec3& actual, const vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EulerAnglesTest, RoundTripInDegrees) {
    // Angles come back in the range they went in: 350 has to return as 350, not as the equal turn
    // of -10.
    const vec3 cases[] = {{0, 0, 0}, {10, 20, 40}, {30, 0, 0}, {0, 90, 0}, {45, 135, 300}, {350, 10, 5}};
    for (const vec3& angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
        ExpectNear(platform::RotationToEuler(platform::EulerToRotation(angles)), angles);
    }
}

TEST(EulerAnglesTest, YawTurnsForwardTowardsRightAndPitchTurnsItDown) {
    // A yaw of 90 takes forward (0, 0, 1) to right (1, 0, 0); a pitch of 90 takes it to (0, -1,
    // 0), so positive pitch looks down.
    ExpectNear(platform::EulerToRotation({0, 90, 0}) * platform::kVecForward, {1, 0, 0});
    ExpectNear(platform::EulerToRotation({90, 0, 0}) * platform::kVecForward, {0, -1, 0});
    ExpectNear(platform::LookRotation({1, 0, 0}) * platform::kVecForward, {1, 0, 0});
    ExpectNear(platform::LookRotation({0, 0, 1}, {0, 1, 0}) * platform::kVecUp, {0, 1, 0});
}

TEST(EulerAnglesTest, RotateTowardsStopsAtTheLimit) {
    auto from = platform::IdentityRotation();
    auto to = platform::EulerToRotation({0, 90, 0});
    // The rotations are 90 degrees apart. A limit of 30 goes 30 of them; a limit of 120 is more
    // than the gap and must land on the target, not 30 degrees beyond it.
    EXPECT_NEAR(platform::AngleBetween(from, platform::RotateTowards(from, to, 30.0f)), 30.0f, 1e-2f);
    EXPECT_NEAR(platform::AngleBetween(to, platform::RotateTowards(from, to, 120.0f)), 0.0f, 1e-2f);
}

class TransformTest : public ::testing::Test {
protected:
    Runtime runtime;
    platform::Transform& Make(const char* name, platform::Transform* parent = nullptr) {
        return runtime.CreateObject(name, parent).GetTransform();
    }
};

TEST_F(TransformTest, WorldPlacementFollowsTheParentChain) {
    auto& parent = Make("P");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& child = Make("C", &parent);
    child.SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved
    // by the parent's position to (12, 0, 0).
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});

    // The way back: (10, 4, 0) less the parent's position is (0, 4, 0), the yaw leaves that as it
    // is, and dividing by the scale of 2 gives (0, 2, 0).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    parent.SetLocalPosition({0, 0, 0});
    ExpectNear(child.Position(), {0, 4, 0});  // moving the parent moves the child
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPlacement) {
    auto& a = Make("A");
    a.SetPosition({5, 0, 0});
    auto& b = Make("B");
    b.SetPosition({1, 1, 1});
    // With true the world position is kept and the local one is recomputed, 1 - 5 = -4 in x. With
    // false the local values are kept, so after detaching, (-4, 1, 1) becomes the world position.
    b.SetParent(&a, true);
    ExpectNear(b.Position(), {1, 1, 1});
    ExpectNear(b.LocalPosition(), {-4, 1, 1});
    b.SetParent(nullptr, false);
    ExpectNear(b.Position(), {-4, 1, 1});
    // Putting a transform under its own child would close a loop in the parent chain, so it is
    // refused.
    EXPECT_THROW(a.SetParent(&Make("C", &a)), std::invalid_argument);
}

TEST_F(TransformTest, PlacementVersionMovesWithEveryChangeToTheWorldPlacement) {
    auto& root = Make("R");
    auto& parent = Make("P", &root);
    auto& child = Make("C", &parent);
    auto& sibling = Make("S", &root);
    auto& elsewhere = Make("E");
    using Change = std::function<void()>;
    // The changes run in this order on one tree and build on each other. After "new parent" the
    // child hangs under elsewhere, so a case that moves parent or root has to come before it.
    const std::pair<const char*, Change> changes[] = {
        {"own position", [&] { child.SetLocalPosition({1, 2, 3}); }},
        {"own rotation", [&] { child.SetLocalEulerAngles({0, 30, 0}); }},
        {"own scale", [&] { child.SetLocalScale({2, 2, 2}); }},
        {"parent's position", [&] { parent.SetLocalPosition({0, 5, 0}); }},
        {"grandparent's rotation", [&] { root.SetLocalEulerAngles({10, 0, 0}); }},
        {"grandparent's scale", [&] { root.SetLocalScale({3, 1, 1}); }},
        // The second change comes while the first one has not been read yet.
        {"two changes in a row", [&] {
             parent.SetLocalPosition({0, 6, 0});
             root.SetLocalPosition({1, 0, 0});
         }},
        {"new parent", [&] { child.SetParent(&elsewhere, false); }},
        {"world position", [&] { child.SetPosition({4, 4, 4}); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Read before each change, so that the comparison concerns this change and not the one
        // before it.
        const std::uint32_t before = child.PlacementVersion();
        change();
        const std::uint32_t after = child.PlacementVersion();
        EXPECT_NE(after, before);
        EXPECT_EQ(child.PlacementVersion(), after) << "reading again changes nothing";
    }
    const std::uint32_t settled = child.PlacementVersion();
    sibling.SetLocalPosition({9, 9, 9});
    // Reading the placement must not count as a change, or whoever compares versions would see a
    // move where there was none.
    child.Position();
    child.Rotation();
    EXPECT_EQ(child.PlacementVersion(), settled) << "a sibling's move and reading the placement leave it";
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
    auto& root = Make("Root");
    auto& first = Make("First", &root);
    auto& second = Make("Second", &root);
    Make("Leaf", &second);
    EXPECT_EQ(second.SiblingIndex(), 1);
    // Moving the second child to the front pushes the first one from index 0 to 1.
    second.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &second);
    EXPECT_EQ(first.SiblingIndex(), 1);
    // The path starts at the children of the transform it is called on, so "Root" is not part of
    // it. A missing step gives null instead of an exception.
    EXPECT_EQ(root.Find("Second/Leaf")->Owner().Name(), "Leaf");
    EXPECT_EQ(root.Find("Second/Nothing"), nullptr);
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    auto& t = Make("T");
    t.LookAt({0, 0, -10});
    ExpectNear(t.Forward(), {0, 0, -1});
    t.SetPosition({1, 0, 0});
    // A quarter turn about y takes forward to right and therefore right to back, so (1, 0, 0) ends
    // at (0, 0, -1).
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.Position(), {0, 0, -1});
}

}  // namespace
