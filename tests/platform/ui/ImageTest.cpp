/*
 * Checks the triangles an image builds for itself, the order and colour in which whole canvases
 * are drawn, and the pixels of the generated shapes. The fill tests need no scene: they set up an
 * Image, let it append triangles to a vector and measure that list by area and by probe points.
 * The scene tests build canvases through the shared fixture and read the result after a layout or
 * a draw. The shape test sums alpha bytes and compares them with areas worked out by geometry.
 */
#include "UiTestScene.h"

#include "ui/Image.h"
#include "ui/UiGroup.h"
#include "ui/UiShapes.h"

#include <cmath>
#include <numbers>

namespace {

using namespace ui_testing;

// Twice the signed area of the triangle a, b, c: positive when c lies to the left of the line from
// a to b, zero when the three are in line.
float Cross(vec2 a, vec2 b, vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Takes the vertices three at a time as separate triangles. The absolute value makes the winding
// irrelevant, and overlapping triangles count twice, so a mesh that overlaps itself fails the area
// check.
float Area(const std::vector<OverlayVertex>& vertices) {
    float area = 0.0f;
    // Adding 2 to i rather than taking 2 from the unsigned size keeps an empty list from wrapping
    // round.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        area += std::abs(Cross(vertices[i].position, vertices[i + 1].position, vertices[i + 2].position)) * 0.5f;
    }
    return area;
}

// A point is inside a triangle when it lies on the same side of all three edges, whichever way
// they wind. Points on an edge count as covered, so the probe points keep clear of the fill's
// borders.
bool Covers(const std::vector<OverlayVertex>& vertices, vec2 p) {
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const float d1 = Cross(vertices[i].position, vertices[i + 1].position, p);
        const float d2 = Cross(vertices[i + 1].position, vertices[i + 2].position, p);
        const float d3 = Cross(vertices[i + 2].position, vertices[i].position, p);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

struct FillCase {
    const char* label;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    // A share of the area, not of the turn: the radial eighth has an amount of 0.125 but covers
    // only 0.0625.
    float coveredFraction;
    // A negative x means there is no such point, as for the empty fill.
    vec2 inside;   // a point the fill covers, relative to the rectangle (0..1)
    vec2 outside;  // one it leaves out
};

TEST(ImageFill, CoversTheRightPartOfTheRectangle) {
    // 200 × 100 pixels, so that the radial fill's corners do not sit at the eighths of a turn.
    const ScreenRect rect{{100, 50}, {300, 150}};
    const FillCase cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, FillOrigin::Left, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.4f, 0.5f}},
        {"horizontal from the right", FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {"radial half, clockwise", FillMethod::Radial360, FillOrigin::Left, true, 0.5f, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {"radial half, counter-clockwise", FillMethod::Radial360, FillOrigin::Left, false, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"radial quarter", FillMethod::Radial360, FillOrigin::Left, true, 0.25f, 0.25f, {0.75f, 0.75f}, {0.75f, 0.25f}},
        // An eighth of a turn reaches the top edge halfway to the corner: a triangle of 50 × 50 / 2.
        {"radial eighth", FillMethod::Radial360, FillOrigin::Left, true, 0.125f, 1250.0f / 20000.0f, {0.55f, 0.9f}, {0.8f, 0.9f}},
        {"radial three quarters", FillMethod::Radial360, FillOrigin::Left, true, 0.75f, 0.75f, {0.25f, 0.25f}, {0.25f, 0.75f}},
        {"radial full", FillMethod::Radial360, FillOrigin::Left, true, 1.0f, 1.0f, {0.1f, 0.9f}, {2.0f, 2.0f}},
        {"empty", FillMethod::Radial360, FillOrigin::Left, true, 0.0f, 0.0f, {-1.0f, -1.0f}, {0.5f, 0.5f}},
    };
    for (const FillCase& c : cases) {
        Image image;
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        std::vector<OverlayVertex> vertices;
        image.BuildMesh(rect, Color::White(), vertices);
        EXPECT_NEAR(Area(vertices) / rect.Area(), c.coveredFraction, 1e-4f) << c.label;
        // Turns a fraction of the rectangle into pixels: (0.75, 0.5) becomes (100 + 150, 50 + 50)
        // = (250, 100).
        auto at = [&](vec2 f) { return rect.min + rect.Size() * f; };
        if (c.inside.x >= 0.0f) {
            EXPECT_TRUE(Covers(vertices, at(c.inside))) << c.label;
        }
        EXPECT_FALSE(Covers(vertices, at(c.outside))) << c.label;
    }
}

// Only the amount is set, so this also relies on the default fill being horizontal from the left.
// The sprite spans u from 0.5 to 1, and half of that ends at 0.75.
TEST(ImageFill, TextureCoordinatesFollowTheSpritesPartOfItsImage) {
    auto sprite = UiShapes::MakeSprite(UiShapes::Disc(100));
    sprite->SetRect({50, 0, 50, 100});  // the right half
    Image image;
    image.SetSprite(sprite.get());
    image.SetFillAmount(0.5f);  // from the left: the left half of the sprite, a quarter of the image
    std::vector<OverlayVertex> vertices;
    image.BuildMesh({{0, 0}, {10, 10}}, Color::White(), vertices);
    // Both start at the wrong end, so a mesh without vertices fails the checks below.
    float minU = 1.0f;
    float maxU = 0.0f;
    for (const OverlayVertex& v : vertices) {
        minU = std::min(minU, v.uv.x);
        maxU = std::max(maxU, v.uv.x);
        const float expectedV = v.position.y > 5.0f ? 0.0f : 1.0f;  // image rows run down
        EXPECT_NEAR(v.uv.y, expectedV, 1e-5f);
    }
    EXPECT_NEAR(minU, 0.5f, 1e-5f);
    EXPECT_NEAR(maxU, 0.75f, 1e-5f);
}

class ImageTest : public UiScene {};

// With the anchors apart the size delta would be added to the span between them: 0.6 × 1080 + 64 =
// 712 wide instead of 64. The upper anchor therefore has to move onto the lower one.
TEST_F(ImageTest, NativeSizeIsTheSpritesRectangle) {
    auto sprite = UiShapes::MakeSprite(UiShapes::RoundedRect(64, 32, 8));
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& object = runtime.CreateObject("Icon", &canvas.GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.2f, 0.3f});
    rect.SetAnchorMax({0.8f, 0.9f});
    auto& image = object.AddComponent<Image>();
    image.SetSprite(sprite.get());
    image.SetNativeSize();
    EXPECT_EQ(rect.SizeDelta(), vec2(64, 32));
    EXPECT_EQ(rect.AnchorMax(), vec2(0.2f, 0.3f));
    Ui().UpdateLayout();
    EXPECT_NEAR(rect.ScreenRectangle().Width(), 64.0f, 1e-4f);
}

TEST_F(ImageTest, DrawsCanvasesBottomFirstParentsBeforeChildrenWithGroupAlpha) {
    SceneObject& top = AddCanvas("Top", 5);
    SceneObject& bottom = AddCanvas("Bottom", -1);  // made later, drawn first
    // The red value serves as a name tag by which each image is found again in the vertex list.
    auto colour = [](float r) { return Color{r, 0.0f, 0.0f, 1.0f}; };
    SceneObject& panel = AddRect("Panel", top, {0, 0}, {100, 100});
    panel.AddComponent<Image>().SetColor(colour(0.1f));
    panel.AddComponent<UiGroup>().SetAlpha(0.5f);
    SceneObject& first = AddRect("First", panel, {0, 0}, {10, 10});
    first.AddComponent<Image>().SetColor(colour(0.2f));
    AddRect("Second", panel, {20, 0}, {10, 10}).AddComponent<Image>().SetColor(colour(0.3f));
    AddRect("Below", bottom, {0, 0}, {10, 10}).AddComponent<Image>().SetColor(colour(0.4f));
    auto& hidden = AddRect("Hidden", first, {0, 0}, {5, 5});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);

    OverlayList list;
    Ui().Draw(list);
    ASSERT_EQ(list.BatchCount(), 1u);  // plain colours share one batch
    const auto& vertices = list.Batches()[0].vertices;
    // Six vertices for each of the four visible images; the inactive one would make it 30.
    ASSERT_EQ(vertices.size(), 4u * 6u);
    const float expectedRed[] = {0.4f, 0.1f, 0.2f, 0.3f};
    const float expectedAlpha[] = {1.0f, 0.5f, 0.5f, 0.5f};
    for (std::size_t i = 0; i < 4; ++i) {
        // The first vertex of each image stands for the whole: index 12 belongs to "First", with
        // red 0.2.
        EXPECT_FLOAT_EQ(vertices[i * 6].color.r, expectedRed[i]) << i;
        EXPECT_FLOAT_EQ(vertices[i * 6].color.a, expectedAlpha[i]) << i;
    }
}

TEST(UiShapesTest, ShapesCoverTheirExpectedShare) {
    struct Case {
        const char* label;
        std::shared_ptr<OverlayImage> image;
        float coverage;  // of the image's area
        bool centreFilled;
        bool cornerFilled;
    };
    const float pi = std::numbers::pi_v<float>;
    const Case cases[] = {
        {"disc", UiShapes::Disc(64), pi / 4.0f, true, false},
        {"ring", UiShapes::Ring(64, 8), pi / 4.0f * (1.0f - 0.75f * 0.75f), false, false},
        {"rounded rectangle", UiShapes::RoundedRect(64, 32, 16), (64.0f * 32.0f - (4.0f - pi) * 16.0f * 16.0f) / (64.0f * 32.0f), true, false},
        {"square corners", UiShapes::RoundedRect(16, 16, 0), 1.0f, true, true},
        // Five tips at radius 32 and inner corners at 0.45 × 32: ten triangles from the centre.
        {"star", UiShapes::Star(64, 5, 0.45f), 10.0f * 0.5f * 32.0f * 14.4f * std::sin(pi / 5.0f) / (64.0f * 64.0f), true, false},
    };
    for (const Case& c : cases) {
        const OverlayImage& image = *c.image;
        float sum = 0.0f;
        // Alpha is the fourth byte of each pixel. Partly covered edge pixels add their fraction,
        // which brings the sum close to the true area.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) sum += image.rgba[i] / 255.0f;
        EXPECT_NEAR(sum / static_cast<float>(image.width * image.height), c.coverage, 0.01f) << c.label;
        auto alpha = [&](int x, int y) { return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3]; };
        EXPECT_EQ(alpha(image.width / 2, image.height / 2) > 128, c.centreFilled) << c.label;
        EXPECT_EQ(alpha(0, 0) > 128, c.cornerFilled) << c.label;
    }
}

}  // namespace
