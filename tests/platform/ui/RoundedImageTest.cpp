/*
 * Checks the rounded rectangle at two levels. The shape test builds a mesh directly, then samples
 * the corner image through its texture coordinates, so geometry, coordinates and pixels are judged
 * together. The scene test draws a panel through the UI and looks at the batch that comes out:
 * which corner image it took, how big that image is and what colour its vertices carry.
 */
#include "UiTestScene.h"

#include "ui/RoundedImage.h"
#include "ui/UiGroup.h"

#include <cmath>

namespace {

using namespace ui_testing;

// Twice the signed area of triangle abc, positive when it winds counter-clockwise with y up:
// (0,0), (1,0), (0,1) gives 1.
float Cross(vec2 a, vec2 b, vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// The alpha the mesh shows at `p`: the texel under the interpolated texture coordinate, or -1 where
// no triangle lies.
int AlphaAt(const std::vector<OverlayVertex>& vertices, const OverlayImage& image, vec2 p) {
    // The mesh is a plain triangle list without indices, three vertices to a triangle.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const OverlayVertex& a = vertices[i];
        const OverlayVertex& b = vertices[i + 1];
        const OverlayVertex& c = vertices[i + 2];
        const float area = Cross(a.position, b.position, c.position);
        // Each weight is the area of the triangle opposite that vertex over the whole area.
        // Dividing by the signed area keeps weights positive inside for either winding.
        const float wa = Cross(b.position, c.position, p) / area;
        const float wb = Cross(c.position, a.position, p) / area;
        const float wc = 1.0f - wa - wb;
        // A point on a shared edge has a weight of zero and counts as inside, so the first
        // triangle that touches it answers.
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
        const vec2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
        // A coordinate of exactly 1 would give x = width, one past the last texel, hence the
        // clamp.
        const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(image.width)), 0, image.width - 1);
        const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(image.height)), 0, image.height - 1);
        return image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4 + 3];
    }
    return -1;
}

TEST(RoundedImageShape, FillsTheRectangleWithRoundCornersOfTheGivenRadius) {
    struct Case {
        const char* label;
        ScreenRect rect;
        float radius;
        vec2 opaque[3];      // points well inside the shape
        vec2 transparent[2]; // points in the cut-off corners
    };
    // In the pill the radius of 500 has to shrink to half the height, 30. Point (4, 56) is then
    // about 36.8 from the corner centre (30, 30) and clear, while (2, 30) is 28 away and opaque.
    const Case cases[] = {
        {"a panel", {{100, 100}, {500, 300}}, 40.0f,
         {{300, 200}, {101, 200}, {300, 299}}, {{101, 299}, {499, 101}}},
        {"a radius past half the height makes a pill", {{0, 0}, {200, 60}}, 500.0f,
         {{2, 30}, {100, 59}, {198, 30}}, {{4, 56}, {196, 4}}},
        {"a small radius keeps the corners nearly square", {{0, 0}, {100, 100}}, 3.0f,
         {{2, 98}, {98, 2}, {50, 50}}, {{0.2f, 99.8f}, {99.8f, 0.2f}}},
    };
    for (const Case& c : cases) {
        std::vector<OverlayVertex> vertices;
        const OverlayImage& image = *RoundedImage::BuildMesh(c.rect, c.radius, Color::White(), vertices);
        float area = 0.0f;
        for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
            const float cross = Cross(vertices[i].position, vertices[i + 1].position, vertices[i + 2].position);
            EXPECT_GT(cross, 0.0f) << c.label << ": triangles wind counter-clockwise";
            area += cross * 0.5f;
        }
        // The triangles cover the whole rectangle, cut-off corners included, as the rounding comes
        // from the image's alpha. That is why a corner must read 0 and not -1.
        EXPECT_NEAR(area, c.rect.Area(), 1e-2f) << c.label;
        for (vec2 p : c.opaque) EXPECT_EQ(AlphaAt(vertices, image, p), 255) << c.label << " at " << p.x << ", " << p.y;
        for (vec2 p : c.transparent) EXPECT_EQ(AlphaAt(vertices, image, p), 0) << c.label << " at " << p.x << ", " << p.y;
    }
}

class RoundedImageTest : public UiScene {};

TEST_F(RoundedImageTest, DrawsWithTheCornerImageOfItsScaledRadiusAndTheGroupsAlpha) {
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& panel = AddRect("Panel", canvas, {0, 0}, {400, 200});
    auto& image = panel.AddComponent<RoundedImage>();
    image.SetRadius(24.0f);
    image.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    panel.AddComponent<UiGroup>().SetAlpha(0.5f);

    OverlayList list;
    Ui().Draw(list);
    ASSERT_EQ(list.BatchCount(), 1u);
    EXPECT_EQ(list.Batches()[0].image, RoundedImage::CornerImage(24.0f));
    EXPECT_EQ(list.Batches()[0].image->width, 2 * 32 + 2) << "corners of 24 pixels come from a 32-pixel image";
    EXPECT_FLOAT_EQ(list.Batches()[0].vertices[0].color.a, 0.5f);
    // Green stays at 0.5: the group's alpha scales the alpha channel and leaves the colour alone,
    // where premultiplying would give 0.25.
    EXPECT_FLOAT_EQ(list.Batches()[0].vertices[0].color.g, 0.5f);

    panel.GetTransform().SetLocalScale(vec3(0.25f));  // 6-pixel corners while it scales in
    // Without this the batch count below would not speak for the second draw alone.
    list.Clear();
    Ui().Draw(list);
    ASSERT_EQ(list.BatchCount(), 1u);
    // 24 * 0.25 = 6 pixels on screen, served by the 8-pixel corner image, which is 18 pixels wide.
    EXPECT_EQ(list.Batches()[0].image->width, 2 * 8 + 2);
    EXPECT_TRUE(panel.GetComponent<RoundedImage>()->RaycastTarget()) << "a panel catches the pointer";
}

}  // namespace
