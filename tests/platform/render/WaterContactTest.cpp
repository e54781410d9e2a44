#include "render/WaterContact.h"

#include "render/Camera.h"
#include "render/FrameView.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace platform {
namespace {

glm::mat4 At(const vec3& position) { return glm::translate(glm::mat4(1.0f), position); }

TEST(WaterContactTest, BoxesMoveBetweenSpacesAndGrowByTheMargin) {
    vec3 low, high;
    const glm::mat4 turned = glm::rotate(At({10, 0, 0}), glm::radians(90.0f), vec3(0, 1, 0));
    TransformBox(turned, {-2, 0, -1}, {2, 1, 1}, 0.5f, glm::mat4(1.0f), low, high);
    EXPECT_NEAR(low.x, 8.5f, 1e-4f);  // the long side now runs along z
    EXPECT_NEAR(high.x, 11.5f, 1e-4f);
    EXPECT_NEAR(low.z, -2.5f, 1e-4f);
    EXPECT_NEAR(high.y, 1.5f, 1e-4f);
    // Into the space of a mesh placed at (10, 0, 0): back around the origin.
    TransformBox(At({10, 0, 0}), {-1, -1, -1}, {1, 1, 1}, 0.0f, glm::inverse(At({10, 0, 0})), low, high);
    EXPECT_NEAR(low.x, -1.0f, 1e-4f);
    EXPECT_NEAR(high.x, 1.0f, 1e-4f);
    EXPECT_TRUE(BoxesOverlap({0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {2, 2, 2})) << "touching counts";
    EXPECT_FALSE(BoxesOverlap({0, 0, 0}, {1, 1, 1}, {0, 1.1f, 0}, {1, 2, 1}));
}

TEST(WaterContactTest, ABoxProjectsToThePixelsItCovers) {
    Camera camera;
    camera.SetFieldOfView(90.0f);
    FrameView view = FrameView::Of(camera, vec3(0.0f), IdentityRotation(), 1.0f);
    // A box straight ahead, half as wide as the view at its distance.
    PixelRect middle = ProjectBox(view.viewProjection, {-2.5f, -2.5f, 10}, {2.5f, 2.5f, 10}, 200, 200);
    EXPECT_EQ(middle, (PixelRect{75, 75, 125, 125}));
    PixelRect behind = ProjectBox(view.viewProjection, {-1, -1, -5}, {1, 1, 5}, 200, 200);
    EXPECT_EQ(behind, (PixelRect{0, 0, 200, 200})) << "reaching behind the camera: everywhere";
    EXPECT_TRUE(ProjectBox(view.viewProjection, {50, 0, 10}, {60, 1, 11}, 200, 200).Empty()) << "off screen";
    PixelRect edge = ProjectBox(view.viewProjection, {5, -1, 10}, {30, 1, 10}, 200, 200);
    EXPECT_EQ(edge.x1, 200) << "clipped to the screen";
}

TEST(WaterContactTest, MergingJoinsOverlapsThenTheCheapestPairs) {
    std::vector<PixelRect> rects{{0, 0, 10, 10}, {5, 5, 15, 15}, {100, 100, 110, 110}, {120, 100, 130, 110}, {}};
    std::vector<std::size_t> where = MergeRects(rects, 2);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[where[0]], (PixelRect{0, 0, 15, 15}));
    EXPECT_EQ(where[0], where[1]);
    EXPECT_EQ(where[2], where[3]) << "the nearer pair merges first";
    EXPECT_EQ(rects[where[2]], (PixelRect{100, 100, 130, 110}));
    EXPECT_EQ(where[4], rects.size()) << "an empty rectangle goes nowhere";

    std::vector<PixelRect> apart{{0, 0, 1, 1}, {10, 0, 11, 1}, {20, 0, 21, 1}};
    MergeRects(apart, 3);
    EXPECT_EQ(apart.size(), 3u) << "nothing to join";
    MergeRects(apart, 1);
    EXPECT_EQ(apart, (std::vector<PixelRect>{{0, 0, 21, 1}}));
}

// A sea of 20 by 20 (rows of triangles along x, 10 rows) seen from above, with things placed on it.
struct Sea {
    Mesh mesh = primitives::Plane({20, 20}, 10);
    std::vector<MeshChunk> chunks = SplitIntoChunks(mesh, 20);  // one row each
    FrameView view;
    Sea() {
        Camera camera;
        camera.SetFieldOfView(90.0f);
        view = FrameView::Of(camera, {0, 15, 0}, LookRotation({0, -1, 0}, kVecForward), 1.0f);
    }
    ContactItem Water() const {
        ContactItem item;
        auto [low, high] = mesh.BoundsMinMax();
        item.low = low;
        item.high = high;
        item.mesh = &mesh;
        item.chunks = &chunks;
        item.reach = 0.5f;
        return item;
    }
    static ContactItem Thing(const vec3& at, bool opaque = true) {
        ContactItem item;
        item.model = At(at);
        item.low = vec3(-0.5f);
        item.high = vec3(0.5f);
        item.opaque = opaque;
        return item;
    }
};

TEST(WaterContactTest, OnlyWhatComesWithinReachOfTheWaterGetsFoamAndOnlyOverTheRowsBelowIt) {
    Sea sea;
    std::vector<ContactItem> items{sea.Water(), Sea::Thing({0, 0.2f, 0.5f}), Sea::Thing({6, 2.0f, 0}),
                                   Sea::Thing({-6, 0.0f, 0}, false)};
    ContactPlan plan = PlanContacts(items, sea.view.viewProjection, 300, 300, 4, 3);
    ASSERT_EQ(plan.rects.size(), 1u) << "high above the water and not opaque: no contact";
    ASSERT_EQ(plan.runs[0].size(), 1u);
    const ContactRun& run = plan.runs[0][0];
    EXPECT_EQ(run.water, 0u);
    // The box spans z from -0.5 to 1.5 with its reach: rows 4 and 5 (z from -2 to 2), joined.
    EXPECT_EQ(run.firstIndex, sea.chunks[4].firstIndex);
    EXPECT_EQ(run.indexCount, sea.chunks[4].indexCount + sea.chunks[5].indexCount);
    EXPECT_GT(plan.rects[0].Area(), 0);
    EXPECT_LT(plan.rects[0].Area(), 300 * 300 / 10) << "the rectangle stays around the box";
}

TEST(WaterContactTest, ATallThingGetsFoamOnlyAroundItsWaterline) {
    Sea sea;
    ContactItem pole = Sea::Thing({0, 0, 0});
    pole.low = vec3(-0.5f, -1.0f, -0.5f);
    pole.high = vec3(0.5f, 12.0f, 0.5f);  // up to 3 below the camera: it fills much of the view
    std::vector<ContactItem> items{sea.Water(), pole};
    ContactPlan plan = PlanContacts(items, sea.view.viewProjection, 300, 300, 4, 3);
    ASSERT_EQ(plan.rects.size(), 1u);
    // At the water, 15 below the camera, the pole and its reach span 2 of the 30 units in view.
    EXPECT_LE(plan.rects[0].Width(), 22);
    EXPECT_LE(plan.rects[0].Height(), 22);
}

TEST(WaterContactTest, FoamOfAFarReachStaysOnTheThingItself) {
    Sea sea;
    ContactItem water = sea.Water();
    water.reach = 3.0f;  // the stretch of water within reach spans 7 units, 70 pixels
    std::vector<ContactItem> items{water, Sea::Thing({0, 0, 0})};
    ContactPlan plan = PlanContacts(items, sea.view.viewProjection, 300, 300, 4, 3);
    ASSERT_EQ(plan.rects.size(), 1u);
    // The box is 1 unit (10 pixels) across at the water, 10.3 at its top: 12 whole pixels, and the margin
    // on each side.
    EXPECT_GE(plan.rects[0].Width(), 10);
    EXPECT_LE(plan.rects[0].Width(), 12 + 2 * 3);
    EXPECT_LE(plan.rects[0].Height(), 12 + 2 * 3);
    ASSERT_FALSE(plan.runs[0].empty()) << "the runs still cover all the water within reach";
    EXPECT_EQ(plan.runs[0][0].firstIndex, sea.chunks[3].firstIndex);
}

TEST(WaterContactTest, ThingsOnTheWaterShareFewRectangles) {
    Sea sea;
    std::vector<ContactItem> items{sea.Water()};
    for (float x : {-8.0f, -4.0f, 0.0f, 4.0f, 8.0f}) items.push_back(Sea::Thing({x, 0.0f, -8.0f + 4.0f * (x / 4.0f + 2.0f)}));
    ContactPlan plan = PlanContacts(items, sea.view.viewProjection, 300, 300, 2, 3);
    EXPECT_EQ(plan.rects.size(), 2u);
    std::size_t runs = 0;
    for (const auto& list : plan.runs) {
        for (std::size_t i = 1; i < list.size(); ++i) {
            EXPECT_GT(list[i].firstIndex, list[i - 1].firstIndex + list[i - 1].indexCount - 1) << "in order, apart";
        }
        runs += list.size();
    }
    EXPECT_GE(runs, 2u);
    EXPECT_TRUE(PlanContacts(std::vector<ContactItem>{sea.Water()}, sea.view.viewProjection, 300, 300, 2, 3).rects.empty());
}

}  // namespace
}  // namespace platform
