/*
 * Checks a spline path against curves whose shape is known: straight lines, a quarter circle and a
 * winding path that DenseCurve walks in small steps. Queries run both ways, from a percent to a
 * position or sample, and from a world point to the nearest sample, so several tests feed the
 * result of one into the other. Percent means the share of arc length covered, not the curve
 * parameter, and distances are in world units. Paths are components in a runtime, usually made by
 * MakePath; the document test sets up a runtime of its own, with its own asset folder.
 */
#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "platform/spline/DenseCurve.h"
#include "scene/Runtime.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

using platform::ControlPoint;
using platform::Space;
using platform::SplineDirection;
using platform::SplinePath;
using platform::vec3;
using spline_testing::DenseCurve;
using spline_testing::Point;

namespace {

// Tolerance in world units for positions that pass through the sample table or through a
// transform. Exact cases pass 0 instead.
constexpr float kNear = 1e-3f;

// Compares by the distance between two vectors, so a tolerance of 0 demands equal components and a
// NaN fails. The arguments are pasted in several times and evaluated again for the failure text,
// so they must have no side effects. The macro ends in a stream expression, which lets callers
// append their own message.
#define EXPECT_VEC_NEAR(actual, expected, tolerance)                                   \
    EXPECT_LE(glm::length((actual) - (expected)), tolerance)                           \
        << "actual (" << (actual).x << ", " << (actual).y << ", " << (actual).z << ")" \
        << " expected (" << (expected).x << ", " << (expected).y << ", " << (expected).z << ")"

class SplinePathTest : public ::testing::Test {
protected:
    // Adds a path to a new object, under parent if one is given. The object belongs to the
    // runtime, so the returned reference holds until the object is destroyed or the test's runtime
    // goes away.
    SplinePath& MakePath(std::vector<ControlPoint> points, platform::Transform* parent = nullptr) {
        auto& path = runtime.CreateObject("Path", parent).AddComponent<SplinePath>();
        path.SetPoints(std::move(points));
        return path;
    }

    platform::Runtime runtime;
};

TEST_F(SplinePathTest, LengthOfLinesAndArcs) {
    struct Case {
        const char* name;
        std::vector<ControlPoint> points;
        float length;
        bool straight;  // along +z from the origin: percent p lies at z = p * length
    };
    const Case cases[] = {
        {"line, handles at thirds",
         {Point({0, 0, 0}, {}, {0, 0, 4}), Point({0, 0, 12}, {0, 0, 8}, {})},
         12,
         true},
        // Handles on the points: the curve starts and stops at rest, yet percents stay even in distance.
        {"line, handles on the points",
         {Point({0, 0, 0}, {}, {}), Point({0, 0, 12}, {0, 0, 12}, {0, 0, 12})},
         12,
         true},
        {"line through three points",
         {Point({0, 0, 0}, {}, {0, 0, 1}), Point({0, 0, 3}, {0, 0, 2}, {0, 0, 3}),
          Point({0, 0, 9}, {0, 0, 9}, {})},
         9,
         true},
        {"quarter circle", spline_testing::QuarterCircle(10), 5.0f * std::numbers::pi_v<float>, false},
        {"two points on one spot",
         {Point({1, 2, 3}, {1, 2, 3}, {1, 2, 3}), Point({1, 2, 3}, {1, 2, 3}, {1, 2, 3})},
         0,
         false},
    };
    // The tolerance grows with the length, 0.024 for the lines of 12, but never falls below 0.002,
    // so that the path of length 0 still has some room. On straight paths the percent must be even
    // in distance whatever the handles do: 0.25 of 12 lies at z = 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SplinePath& path = MakePath(c.points);
        EXPECT_NEAR(path.CalculateLength(), c.length, 2e-3f * std::max(1.0f, c.length));
        if (!c.straight) continue;
        for (double p : {0.1, 0.25, 0.5, 0.9}) {
            EXPECT_VEC_NEAR(path.EvaluatePosition(p), vec3(0, 0, p * c.length), kNear) << "percent " << p;
        }
    }
}

TEST_F(SplinePathTest, PercentIsDistanceAlongTheCurve) {
    auto points = spline_testing::Winding();
    DenseCurve reference(points);
    SplinePath& path = MakePath(points);
    // Checked first and fatal on failure, because the positions below are looked up at p times the
    // reference length and would all be off if the lengths disagreed.
    ASSERT_NEAR(path.CalculateLength(), reference.Length(), 1e-4 * reference.Length());
    for (int i = 0; i <= 40; ++i) {
        double p = i / 40.0;
        EXPECT_VEC_NEAR(path.EvaluatePosition(p), reference.PointAtDistance(p * reference.Length()), kNear)
            << "percent " << p;
    }
}

TEST_F(SplinePathTest, RebuildingFollowsTheSampleRateAndKeepsAnUnchangedTable) {
    auto points = spline_testing::Winding();
    SplinePath& path = MakePath(points);
    const int samples = path.SampleCount();
    const float length = path.CalculateLength();
    path.Rebuild();  // nothing changed: the same table
    path.SetPoints(points);
    EXPECT_EQ(path.SampleCount(), samples);
    // Compared exactly, not within a tolerance: building again from equal points must not shift
    // the length by even a rounding step.
    EXPECT_EQ(path.CalculateLength(), length);

    path.SetSampleRate(path.SampleRate() * 4.0f);
    EXPECT_EQ(path.SampleCount(), samples) << "a new rate waits for the next rebuild";
    path.Rebuild();
    EXPECT_GT(path.SampleCount(), samples);

    // Moving one point by a unit must show in the length. This guards the other side of the reuse
    // above: a table kept although its points changed would still give the old length.
    points[1].position.x += 1.0f;
    path.SetPoints(points);
    path.Rebuild();
    EXPECT_NE(path.CalculateLength(), length);
}

// What callers keep from a path's points they keep by its points version: no two paths share one, and it
// moves on whenever the points are replaced, even by the same ones.
TEST_F(SplinePathTest, PointsVersionTellsPathsAndTheirPointsApart) {
    const auto points = spline_testing::Winding();
    SplinePath& first = MakePath(points);
    SplinePath& second = MakePath(points);
    EXPECT_NE(first.PointsVersion(), second.PointsVersion());
    const auto before = first.PointsVersion();
    first.Rebuild();
    EXPECT_EQ(first.PointsVersion(), before) << "a rebuild keeps the points";
    first.SetPoints(points);
    EXPECT_NE(first.PointsVersion(), before);
    // Versions must be unique across paths, not just within one. With a counter in each path,
    // starting at 1 and 2, replacing the first path's points would give 2 and 2, and data kept for
    // one path would pass for the other's.
    EXPECT_NE(first.PointsVersion(), second.PointsVersion());
}

TEST_F(SplinePathTest, ControlPointPercentsLieOnThePoints) {
    auto points = spline_testing::Winding();
    DenseCurve reference(points);
    SplinePath& path = MakePath(points);
    // The ends must be exactly 0 and 1, so that code can compare with them directly; the points in
    // between are allowed the error of measuring.
    EXPECT_EQ(path.GetPointPercent(0), 0.0);
    EXPECT_EQ(path.GetPointPercent(path.PointCount() - 1), 1.0);
    for (int i = 0; i < path.PointCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(path.GetPointPercent(i), reference.DistanceOfPoint(i) / reference.Length(), 1e-5);
        EXPECT_VEC_NEAR(path.EvaluatePosition(path.GetPointPercent(i)), points[i].position, 1e-4f);
    }
    // The index one past the last point must throw instead of giving some percent.
    EXPECT_THROW(path.GetPointPercent(path.PointCount()), std::out_of_range);
}

// Evaluating a percent and projecting the result must lead back to the same percent. On the
// quarter circle, 15.7 long, the allowed 1e-6 is about 0.000016 units of travel.
TEST_F(SplinePathTest, ProjectingAPointOfThePathGivesBackItsPercent) {
    for (const auto& points : {spline_testing::Winding(), spline_testing::QuarterCircle(10)}) {
        SplinePath& path = MakePath(points);
        for (int i = 0; i <= 200; ++i) {
            double p = i / 200.0;
            platform::SplineSample projected = path.Project(path.EvaluatePosition(p));
            EXPECT_NEAR(projected.percent, p, 1e-6) << "percent " << p;
            EXPECT_VEC_NEAR(projected.position, path.EvaluatePosition(p), 1e-4f);
        }
    }
}

TEST_F(SplinePathTest, ProjectionFindsTheNearestPointOfTheWholePath) {
    auto points = spline_testing::Winding();
    DenseCurve reference(points);
    SplinePath& path = MakePath(points);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> near(-2.0f, 2.0f);
    std::uniform_real_distribution<float> far(-60.0f, 60.0f);
    // The remainder of i by 3 picks the kind of target. For joints, 1 + i % 4 gives points 1 to 4,
    // the inner ones of this path of six, so each has a segment on both sides.
    for (int i = 0; i < 300; ++i) {
        // Targets beside the path, around its joints (where two segments compete), and far off it.
        vec3 target = i % 3 == 0   ? path.EvaluatePosition(i / 300.0)
                      : i % 3 == 1 ? points[1 + i % 4].position
                                   : vec3(far(random), far(random), far(random));
        // Targets taken from the path or a joint are pushed off it by up to 2 units on each axis;
        // the far ones are already spread out and stay as drawn.
        if (i % 3 != 2) target += vec3(near(random), near(random), near(random));
        platform::SplineSample projected = path.Project(target);
        // Compares distances rather than positions or percents, since two places on the path can
        // be equally near to a target and either one is a right answer.
        EXPECT_NEAR(glm::length(projected.position - target), reference.NearestDistance(target), 2e-5f)
            << "target (" << target.x << ", " << target.y << ", " << target.z << ")";
        // The percent and the position of the result must describe the same place, which the
        // distance check alone would not show.
        EXPECT_VEC_NEAR(path.EvaluatePosition(projected.percent), projected.position, 1e-4f);
    }
}

// The result of a projection must not depend on earlier queries, whatever the path may keep
// between them. The same target goes to three paths with equal points but different histories, and
// the answers must agree to the last bit.
TEST_F(SplinePathTest, ProjectionGivesTheSameWhateverWasAskedBefore) {
    // A long slide, so that the search has many boxes to walk and skip.
    std::vector<ControlPoint> points;
    for (int i = 0; i < 40; ++i) {
        // Points stand 12 apart in z and their handles reach 4 each way, a third of the gap. The
        // sines sway the path sideways and up and down, and 40 points give 39 segments.
        const vec3 at(8.0f * std::sin(0.7f * i), 3.0f * std::sin(0.3f * i), 12.0f * i);
        points.push_back(Point(at, at - vec3(0, 0, 4), at + vec3(0, 0, 4)));
    }
    SplinePath& asked = MakePath(points);
    SplinePath& fresh = MakePath(points);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> near(-3.0f, 3.0f);
    std::uniform_real_distribution<double> along(0.0, 1.0);
    vec3 rider = asked.EvaluatePosition(0.0);
    for (int i = 0; i < 400; ++i) {
        // A rider riding on and above the slide, jumping now and then to anywhere along it: asked about
        // on one path each time after a point elsewhere, on another in turn, and on a new one alone.
        rider = i % 50 == 0 ? asked.EvaluatePosition(along(random)) : rider + vec3(0, 0, 0.3f);
        const vec3 target = rider + vec3(near(random), std::fabs(near(random)), near(random));
        // Asks about a place 20 units up, near the z of point i % 40, to leave the path in a state
        // that has nothing to do with the target asked about next.
        asked.Project(vec3(0, 0, 12.0f * static_cast<float>(i % 40)) + vec3(near(random), 20, 0));
        const platform::SplineSample before = asked.Project(target);
        const vec3 position = asked.ProjectPosition(target);
        SplinePath& once = MakePath(points);
        const platform::SplineSample alone = once.Project(target);
        // Each round makes one more path, so it is destroyed at once instead of leaving 400 in the
        // runtime. The reference once is dead from here on, but alone is a sample held by value
        // and stays usable.
        runtime.DestroyImmediate(once.Owner());
        // Compares bytes, which is stricter than comparing floats: 0 and -0 would count as
        // different.
        EXPECT_EQ(std::memcmp(&before.position, &alone.position, sizeof(vec3)), 0) << "query " << i;
        EXPECT_EQ(before.percent, alone.percent) << "query " << i;
        EXPECT_EQ(std::memcmp(&position, &alone.position, sizeof(vec3)), 0) << "query " << i;
        const vec3 inTurn = fresh.ProjectPosition(target);
        EXPECT_EQ(std::memcmp(&inTurn, &alone.position, sizeof(vec3)), 0) << "query " << i;
    }
}

TEST_F(SplinePathTest, SamplesFaceAlongThePathWithUpFromTheNormals) {
    SplinePath& curve = MakePath(spline_testing::Winding());
    for (int i = 0; i <= 50; ++i) {
        // Kept 1e-4 away from both ends so that the chord below has its two points within 0 to 1.
        // For i = 0 it runs from 0 to 2e-4.
        double p = std::clamp(i / 50.0, 1e-4, 1.0 - 1e-4);
        platform::SplineSample sample = curve.Evaluate(p);
        vec3 chord = curve.EvaluatePosition(p + 1e-4) - curve.EvaluatePosition(p - 1e-4);
        // A short chord only approximates the direction of the curve, most roughly where the path
        // turns sharply, hence the wide tolerance.
        EXPECT_VEC_NEAR(sample.forward, glm::normalize(chord), 2e-2f) << "percent " << p;
        EXPECT_NEAR(glm::length(sample.up), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(sample.up, sample.forward), 0.0f, 1e-5f);
        EXPECT_GT(sample.up.y, 0.5f) << "the normals all point up";
    }

    // A straight run that banks from up to right, grows and brightens.
    ControlPoint start = Point({0, 0, 0}, {}, {0, 0, 2});
    ControlPoint end = Point({0, 0, 6}, {0, 0, 4}, {});
    start.size = 1;
    end.size = 3;
    start.color = platform::Color::Black();
    end.normal = {1, 0, 0};
    SplinePath& banked = MakePath({start, end});
    platform::SplineSample middle = banked.Evaluate(0.5);
    // Halfway between the normals (0, 1, 0) and (1, 0, 0) the up direction is their normalized
    // sum, about (0.71, 0.71, 0). Size goes from 1 to 3 and so reaches 2, and green climbs from 0
    // to 0.5.
    EXPECT_VEC_NEAR(middle.up, glm::normalize(vec3(1, 1, 0)), 1e-5f);
    EXPECT_FLOAT_EQ(middle.size, 2.0f);
    EXPECT_FLOAT_EQ(middle.color.g, 0.5f);
    EXPECT_VEC_NEAR(banked.Evaluate(1).up, vec3(1, 0, 0), 1e-5f);
    EXPECT_VEC_NEAR(banked.Evaluate(0).forward, vec3(0, 0, 1), 1e-5f);
}

TEST_F(SplinePathTest, PointsLiveInTheObjectsSpaceAndQueriesInTheWorld) {
    auto& rig = runtime.CreateObject("Rig");
    rig.GetTransform().SetPosition({5, 1, -3});
    rig.GetTransform().SetEulerAngles({0, 90, 20});
    rig.GetTransform().SetLocalScale(vec3(2));
    auto world = spline_testing::Winding();
    SplinePath& moved = MakePath(world, &rig.GetTransform());
    moved.GetTransform().SetLocalPosition({0, 3, 0});
    // Set again once the object has its final place: world points are converted to the object's
    // space when they are set, so moving the object afterwards would carry them away from where
    // the test expects them.
    moved.SetPoints(world, Space::World);
    // This path has no parent and an untouched transform, so it serves as the reference for the
    // moved one.
    SplinePath& plain = MakePath(world);

    platform::Transform& frame = moved.GetTransform();
    for (int i = 0; i < moved.PointCount(); ++i) {
        SCOPED_TRACE(i);
        ControlPoint inWorld = moved.GetPoint(i);
        ControlPoint inLocal = moved.GetPoint(i, Space::Self);
        EXPECT_VEC_NEAR(inWorld.position, world[i].position, kNear);
        EXPECT_VEC_NEAR(inWorld.tangent, world[i].tangent, kNear);
        EXPECT_VEC_NEAR(inWorld.tangent2, world[i].tangent2, kNear);
        EXPECT_VEC_NEAR(inWorld.normal, world[i].normal, 1e-5f);
        EXPECT_VEC_NEAR(frame.TransformPoint(inLocal.position), world[i].position, kNear);
    }
    // The object is scaled by 2, so in its own space the path is half as long. Length must be
    // measured in the world to match the plain path.
    EXPECT_NEAR(moved.CalculateLength(), plain.CalculateLength(), 1e-4f * plain.CalculateLength());
    for (double p : {0.0, 0.3, 0.77, 1.0}) {
        platform::SplineSample a = moved.Evaluate(p), b = plain.Evaluate(p);
        EXPECT_VEC_NEAR(a.position, b.position, kNear);
        EXPECT_VEC_NEAR(a.forward, b.forward, 1e-4f);
        EXPECT_VEC_NEAR(a.up, b.up, 1e-4f);
        EXPECT_NEAR(moved.Project(b.position + vec3(0.1f, 0.2f, 0)).percent,
                    plain.Project(b.position + vec3(0.1f, 0.2f, 0)).percent, 1e-5);
    }

    // The points stay put in the object: moving it carries the path along.
    rig.GetTransform().Translate({0, 0, 10}, Space::World);
    EXPECT_VEC_NEAR(moved.EvaluatePosition(0.5), plain.EvaluatePosition(0.5) + vec3(0, 0, 10), kNear);
    EXPECT_VEC_NEAR(moved.GetPoint(2).position, world[2].position + vec3(0, 0, 10), kNear);
}

TEST_F(SplinePathTest, EmptyAndOnePointPathsAndClampedPercents) {
    auto& holder = runtime.CreateObject("Empty");
    holder.GetTransform().SetPosition({1, 2, 3});
    SplinePath& empty = holder.AddComponent<SplinePath>();
    EXPECT_EQ(empty.CalculateLength(), 0.0f);
    // A path without points answers with the position of its object, and a path of one point with
    // that point, whatever percent or target is given.
    EXPECT_VEC_NEAR(empty.EvaluatePosition(0.5), vec3(1, 2, 3), 0.0f);
    EXPECT_VEC_NEAR(empty.Project({9, 9, 9}).position, vec3(1, 2, 3), 0.0f);

    SplinePath& single = MakePath({Point({4, 0, 4}, {4, 0, 3}, {4, 0, 5})});
    EXPECT_EQ(single.CalculateLength(), 0.0f);
    EXPECT_EQ(single.GetPointPercent(0), 0.0);
    EXPECT_VEC_NEAR(single.EvaluatePosition(0.7), vec3(4, 0, 4), 0.0f);
    EXPECT_VEC_NEAR(single.Project({0, 0, 0}).position, vec3(4, 0, 4), 0.0f);

    SplinePath& arc = MakePath(spline_testing::QuarterCircle(10));
    EXPECT_VEC_NEAR(arc.EvaluatePosition(-0.5), vec3(0, 0, 0), 0.0f);
    EXPECT_VEC_NEAR(arc.EvaluatePosition(1.5), vec3(10, 0, 10), kNear);
    EXPECT_EQ(arc.Evaluate(1.5).percent, 1.0);
    // The arc leaves the origin along +z and arrives at (10, 0, 10) along +x. These targets lie
    // behind the start and 10 units straight past the end, so the nearest place is the end point
    // itself.
    EXPECT_EQ(arc.Project({-5, 0, -5}).percent, 0.0);
    EXPECT_EQ(arc.Project({20, 0, 10}).percent, 1.0);
}

TEST_F(SplinePathTest, TravelMovesByWorldDistanceAndStopsAtTheEnds) {
    SplinePath& line = MakePath({Point({0, 0, 0}, {}, {0, 0, 1}), Point({0, 0, 20}, {0, 0, 19}, {})});
    line.GetTransform().SetLocalScale(vec3(0.5f));  // a 10-unit path in the world
    struct Case {
        double from;
        float distance;
        SplineDirection direction;
        double expected;
    };
    // On 10 world units, a distance of 2.5 is 0.25 in percent. Going 5 on from 0.9 would give 1.4
    // and stops at 1. A start of -1 is first brought to 0, so 1 unit leads to 0.1.
    const Case cases[] = {
        {0.0, 2.5f, SplineDirection::Forward, 0.25}, {0.5, 2.5f, SplineDirection::Backward, 0.25},
        {0.9, 5.0f, SplineDirection::Forward, 1.0},  {0.1, 5.0f, SplineDirection::Backward, 0.0},
        {-1.0, 1.0f, SplineDirection::Forward, 0.1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(line.Travel(c.from, c.distance, c.direction), c.expected, 1e-6)
            << c.from << " by " << c.distance;
    }
    // The order of the two percents does not matter and the length stays positive: half of 10 is
    // 5. Below, 3.0 counts as 1, which leaves 0.5 to 1, again 5.
    EXPECT_NEAR(line.CalculateLength(0.8, 0.3), 5.0f, 1e-4f);
    EXPECT_NEAR(line.CalculateLength(0.5, 3.0), 5.0f, 1e-4f);
}

TEST_F(SplinePathTest, HandleKindsDecideHowTheOtherHandleFollows) {
    struct Case {
        ControlPoint::Kind kind;
        vec3 expectedTangent;
    };
    // The second handle is set to (0, 0, 4) while the first is 1 long. Mirrored turns the first
    // opposite and gives it the same length, 4; free turns it opposite but keeps its length of 1;
    // broken leaves it alone.
    const Case cases[] = {
        {ControlPoint::Kind::SmoothMirrored, {0, 0, -4}},
        {ControlPoint::Kind::SmoothFree, {0, 0, -1}},
        {ControlPoint::Kind::Broken, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        ControlPoint point = Point({0, 0, 0}, {1, 0, 0}, {0, 2, 0}, c.kind);
        point.SetTangent2({0, 0, 4});
        EXPECT_VEC_NEAR(point.tangent, c.expectedTangent, 1e-6f) << static_cast<int>(c.kind);
        EXPECT_VEC_NEAR(point.tangent2, vec3(0, 0, 4), 0.0f);
    }
}

TEST_F(SplinePathTest, ReadsPathAndFollowerFromADocument) {
    platform::TypeRegistry::Global().Register<SplinePath>();
    platform::TypeRegistry::Global().Register<platform::SplineFollower>();
    testing_support::TempAssets assets;
    // Uses its own runtime, whose asset database reads from the temporary folder. Being declared
    // after assets, it is destroyed before the folder object.
    platform::Runtime local{platform::AssetDatabase::At(assets.Root())};
    assets.Write("Templates/Slide", R"({"root": {"name": "Slide", "children": [
        {"name": "Path", "components": [{"type": "platform.SplinePath", "sampleRate": 4, "points": [
            {"position": [0, 0, 0], "tangent": [0, 0, -3], "tangent2": [0, 0, 3], "type": "SmoothMirrored"},
            {"position": [0, 0, 9], "tangent": [0, 0, 6], "tangent2": [0, 0, 12], "normal": [1, 0, 0],
             "size": 2, "color": "#ff0000", "type": "Broken"}]}]},
        {"name": "Rider", "components": [{"type": "platform.SplineFollower", "path": {"object": "Path"},
            "follow": false, "followSpeed": 12.5, "startPercent": 0.5}]}]}})");
    platform::Template* slide = platform::AssetDatabase::Of(local).LoadTemplate("Templates/Slide");
    ASSERT_NE(slide, nullptr);
    platform::SceneObject& clone = local.Instantiate(slide->Root());

    // Looks the components up in the clone, not in the template, so that the check of the
    // follower's reference below can tell the two apart.
    auto* path = clone.GetTransform().Find("Path")->Owner().GetComponent<SplinePath>();
    auto* rider = clone.GetTransform().Find("Rider")->Owner().GetComponent<platform::SplineFollower>();
    ASSERT_NE(path, nullptr);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(path->SampleRate(), 4.0f);
    ASSERT_EQ(path->PointCount(), 2);
    ControlPoint end = path->GetPoint(1);
    EXPECT_EQ(end.type, ControlPoint::Kind::Broken);
    EXPECT_EQ(end.size, 2.0f);
    EXPECT_EQ(end.color, (platform::Color{1, 0, 0, 1}));
    EXPECT_VEC_NEAR(end.normal, vec3(1, 0, 0), 0.0f);
    EXPECT_NEAR(path->CalculateLength(), 9.0f, 1e-4f);
    EXPECT_EQ(rider->Path(), path) << "the reference leads to the clone's own path";
    EXPECT_FALSE(rider->Follow());
    EXPECT_EQ(rider->FollowSpeed(), 12.5f);
    EXPECT_EQ(rider->StartPercent(), 0.5);

    assets.Write("Templates/Bad", R"({"root": {"components": [{"type": "platform.SplinePath",
        "points": [{"type": "Smooth"}]}]}})");
    try {
        // Loading must throw. The line after it is reached only if it does not, and the message
        // must name the point, the field and the value that was refused.
        platform::AssetDatabase::Of(local).LoadTemplate("Templates/Bad");
        ADD_FAILURE() << "an unknown kind was accepted";
    } catch (const platform::AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("points[0].type: unknown value \"Smooth\""),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
