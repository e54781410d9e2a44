/*
 * Checks how masks cut off what lies below them and how turned elements are drawn. Each test
 * builds a small tree of images, draws it into an overlay list and reads the batches, which split
 * wherever the clip changes. Vertex counts tell which images were drawn, at six vertices an image,
 * and their order within a batch is the drawing order. The last test draws a first time before it
 * changes anything, so that the changes meet a scene already laid out.
 */
#include "UiTestScene.h"

#include "ui/Image.h"
#include "ui/RectMask.h"

#include <glm/gtc/constants.hpp>

#include <tuple>
#include <utility>

namespace {

using namespace ui_testing;

class RectMaskTest : public UiScene {
protected:
    SceneObject& AddImage(const std::string& name, SceneObject& parent, vec2 min, vec2 size) {
        SceneObject& object = AddRect(name, parent, min, size);
        object.AddComponent<Image>();
        return object;
    }
    // What the UI draws this frame.
    OverlayList Draw() {
        OverlayList list;
        Ui().Draw(list);
        return list;
    }
};

// The view covers x 100 to 300 and y 100 to 400. "Half In" spans x 250 to 350, so half of it
// shows; "Out" starts at y 500. "Inner" covers x 50 to 150 and y 300 to 500, which leaves it x 100
// to 150 and y 300 to 400 in common with the view.
TEST_F(RectMaskTest, WhatLiesBelowAMaskIsClippedToItAndWhatLiesWhollyOutsideIsLeftOut) {
    SceneObject& canvas = AddCanvas("Canvas");
    AddImage("Before", canvas, {0, 0}, {50, 50});
    SceneObject& view = AddImage("View", canvas, {100, 100}, {200, 300});
    view.AddComponent<RectMask>();
    AddImage("Half In", view, {150, 0}, {100, 100});   // pokes out to the right
    AddImage("Out", view, {0, 400}, {100, 100});       // wholly above the view
    SceneObject& inner = AddImage("Inner", view, {-50, 200}, {100, 200});
    inner.AddComponent<RectMask>();
    AddImage("In Both", inner, {0, 0}, {100, 100});
    AddImage("After", canvas, {900, 0}, {50, 50});

    const OverlayList list = Draw();
    ASSERT_EQ(list.BatchCount(), 4u) << "unclipped, clipped to the view, clipped to both, then unclipped";
    const auto& batches = list.Batches();
    EXPECT_FALSE(batches[0].clipped);
    EXPECT_EQ(batches[0].vertices.size(), 12u) << "the image before, and the view's own image: a mask clips only below it";
    EXPECT_TRUE(batches[1].clipped);
    // A clip is given as its lower left corner and its size, not as two corners.
    EXPECT_EQ(batches[1].clip, (OverlayClip{100, 100, 200, 300}));
    EXPECT_EQ(batches[1].vertices.size(), 12u) << "half in and inner; the row wholly outside is not drawn";
    EXPECT_TRUE(batches[2].clipped);
    EXPECT_EQ(batches[2].clip, (OverlayClip{100, 300, 50, 100})) << "the share of both masks";
    EXPECT_EQ(batches[2].vertices.size(), 6u);
    EXPECT_FALSE(batches[3].clipped) << "the last mask's clip ends with its subtree";
    EXPECT_EQ(batches[3].vertices.size(), 6u);

    // Hits follow the clip: the part of "Half In" outside the view is not there for the pointer.
    Ui().UpdateLayout();
    EXPECT_EQ(Ui().Raycast({280, 150})->Name(), "Half In");
    // The point lies on "Half In" but beyond the view's right edge at 300, and nothing is behind
    // it to take the hit.
    EXPECT_EQ(Ui().Raycast({320, 150}), nullptr);
    EXPECT_EQ(Ui().Raycast({60, 350}), nullptr) << "inner pokes out to the left of the view";
    EXPECT_EQ(Ui().Raycast({120, 350})->Name(), "In Both");
}

// A quarter turn about (100, 100) sends (x, y) to (200 - y, x). The disc's upper right corner
// (300, 200) thus goes to (0, 300), and the label's (300, 150) to (50, 300).
TEST_F(RectMaskTest, ATurnedElementIsDrawnTurnedAboutItsPivotWithWhatLiesBelowIt) {
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& disc = AddImage("Disc", canvas, {100, 100}, {200, 100});  // pivot at its lower left
    AddImage("Label", disc, {150, 0}, {50, 50});
    disc.GetTransform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn, counter-clockwise

    const OverlayList list = Draw();
    // Neither the turn nor the child starts a batch of its own.
    ASSERT_EQ(list.BatchCount(), 1u);
    const auto& vertices = list.Batches()[0].vertices;
    ASSERT_EQ(vertices.size(), 12u);
    // The bounds start inside out, so the first vertex replaces both ends.
    vec2 discMin{1e9f};
    vec2 discMax{-1e9f};
    vec2 labelMin{1e9f};
    vec2 labelMax{-1e9f};
    for (std::size_t i = 0; i < 6; ++i) {
        discMin = glm::min(discMin, vertices[i].position);
        discMax = glm::max(discMax, vertices[i].position);
        // The parent is drawn first: the disc has the first six vertices and the label the next
        // six.
        labelMin = glm::min(labelMin, vertices[i + 6].position);
        labelMax = glm::max(labelMax, vertices[i + 6].position);
    }
    // (100..300, 100..200) turned about (100, 100): (0..100, 100..300).
    EXPECT_NEAR(discMin.x, 0.0f, 1e-3f);
    EXPECT_NEAR(discMax.x, 100.0f, 1e-3f);
    EXPECT_NEAR(discMin.y, 100.0f, 1e-3f);
    EXPECT_NEAR(discMax.y, 300.0f, 1e-3f);
    // The label at (250..300, 100..150) goes round the disc's pivot with it: (50..100, 250..300).
    EXPECT_NEAR(labelMin.x, 50.0f, 1e-3f);
    EXPECT_NEAR(labelMax.x, 100.0f, 1e-3f);
    EXPECT_NEAR(labelMin.y, 250.0f, 1e-3f);
    EXPECT_NEAR(labelMax.y, 300.0f, 1e-3f);
}

// Once laid out, a mask moved or an element turned takes what lies below it along at the next drawing,
// and what lies beside it stays where it was.
TEST_F(RectMaskTest, WhatLiesBelowFollowsAMovedMaskOrATurnedElement) {
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& view = AddImage("View", canvas, {100, 100}, {200, 300});
    view.AddComponent<RectMask>();
    AddImage("Half In", view, {150, 0}, {100, 100});
    SceneObject& disc = AddImage("Disc", canvas, {400, 100}, {200, 100});  // pivot at its lower left
    AddImage("Label", disc, {150, 0}, {50, 50});
    // The result is dropped; this call is here to lay everything out before the changes.
    Draw();
    // Bounds of one image: the six vertices from `first` on, which the batch must hold.
    auto bounds = [](const OverlayList& list, std::size_t batch, std::size_t first) {
        vec2 min{1e9f};
        vec2 max{-1e9f};
        for (std::size_t i = first; i < first + 6; ++i) {
            min = glm::min(min, list.Batches()[batch].vertices[i].position);
            max = glm::max(max, list.Batches()[batch].vertices[i].position);
        }
        return std::pair{min, max};
    };

    auto& rect = *view.GetComponent<RectTransform>();
    rect.SetAnchoredPosition(rect.AnchoredPosition() + vec2(10, 20));
    OverlayList list = Draw();
    // The view's own image unclipped, "Half In" clipped, then disc and label unclipped. The label
    // is therefore found in batch 2 from vertex 6.
    ASSERT_EQ(list.BatchCount(), 3u);
    EXPECT_EQ(list.Batches()[1].clip, (OverlayClip{110, 120, 200, 300})) << "the moved mask's clip";
    auto [labelMin, labelMax] = bounds(list, 2, 6);
    EXPECT_NEAR(labelMin.x, 550.0f, 1e-3f) << "beside the mask, as it was";

    disc.GetTransform().SetLocalEulerAngles({0, 0, 90});
    list = Draw();
    ASSERT_EQ(list.BatchCount(), 3u);
    // Writes into the two names bound above, so the checks below see the turned label.
    std::tie(labelMin, labelMax) = bounds(list, 2, 6);
    // The label at (550..600, 100..150) goes round the disc's pivot (400, 100): (350..400, 250..300).
    EXPECT_NEAR(labelMin.x, 350.0f, 1e-3f);
    EXPECT_NEAR(labelMax.x, 400.0f, 1e-3f);
    EXPECT_NEAR(labelMin.y, 250.0f, 1e-3f);
    EXPECT_NEAR(labelMax.y, 300.0f, 1e-3f);
    // Turning the disc leaves the mask beside it where the move had put it.
    EXPECT_EQ(list.Batches()[1].clip, (OverlayClip{110, 120, 200, 300}));
}

}  // namespace
