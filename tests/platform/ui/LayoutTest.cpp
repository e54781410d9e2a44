/*
 * Checks where rectangles end up on the screen and how much work it takes to keep them there. The
 * first fixture's tests set anchors, pivots, offsets, canvas scales or the screen's safe area, ask
 * for a layout and compare edges in pixels. Screen settings are reached through static calls
 * rather than the fixture, so a test that changes them affects whatever reads them afterwards. The
 * second fixture compares the layout counters before and after each change, to tell a full tree
 * layout from the placing of a single rectangle.
 */
#include "UiTestScene.h"

#include "ui/Image.h"
#include "ui/UiGroup.h"

#include <cmath>

namespace {

using namespace ui_testing;

// Compares edge by edge, so a failure shows which side is off; the label tells which case it was.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected, const std::string& label) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << label;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << label;
}

// Anchors are fractions of the parent and the pivot is a fraction of the rectangle itself. The
// size is added to the span between the anchors, so it is the full size only where they coincide,
// and may be negative where they are apart.
struct RectCase {
    const char* label;
    vec2 anchorMin, anchorMax, pivot, position, size;
    ScreenRect expected;  // on a 1080 × 1920 canvas at scale 1
};

class LayoutTest : public UiScene {};

// The top bar, for example: the anchors span 1080, less 40 gives a width of 1040, centred on 540,
// so x runs from 20 to 1060. Its pivot is the top edge at 1920 - 10 = 1910, and a height of 100
// puts the bottom at 1810.
TEST_F(LayoutTest, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{490, 935}, {590, 985}}},
        {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
        {"upper right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{970, 1850}, {1070, 1900}}},
        {"pivot at upper left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {{540, 910}, {640, 960}}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 100}, {{20, 1810}, {1060, 1910}}},
        {"stretched both ways, size delta shrinks", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-100, -200},
         {{55, 100}, {1035, 1820}}},
    };
    SceneObject& canvas = AddCanvas("Canvas");
    for (const RectCase& c : cases) {
        // Every case adds another sibling to the same canvas; the earlier ones stay and must not
        // influence it.
        SceneObject& object = runtime.CreateObject(c.label, &canvas.GetTransform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.size);
        Ui().UpdateLayout();
        ExpectRect(rect.ScreenRectangle(), c.expected, c.label);
    }
}

// Offsets are measured from the anchors, here the parent's corners, and an upper offset points
// inwards when negative: 1080 - 30 = 1050 and 1920 - 40 = 1880. The lopsided pivot would expose an
// offset setter that assumes a centred one.
TEST_F(LayoutTest, StretchedOffsetsKeepTheirDistanceFromTheParentEdges) {
    SceneObject& canvas = AddCanvas("Canvas");
    auto& rect = runtime.CreateObject("Panel", &canvas.GetTransform()).AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.2f, 0.7f});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    Ui().UpdateLayout();
    ExpectRect(rect.ScreenRectangle(), {{10, 20}, {1050, 1880}}, "pivot off centre");

    // Moving the pivot moves nothing when the anchored position follows it.
    const ScreenRect before = rect.ScreenRectangle();
    rect.SetPivot({0.9f, 0.1f});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    Ui().UpdateLayout();
    ExpectRect(rect.ScreenRectangle(), before, "after the pivot moved");
    // The lower left corner itself belongs to the rectangle; one pixel further left does not.
    EXPECT_TRUE(rect.Contains({10, 20}));
    EXPECT_FALSE(rect.Contains({9, 20}));
    EXPECT_EQ(rect.WorldCorners()[1], vec2(10, 1880));  // upper left
}

TEST_F(LayoutTest, ChildrenAreLaidOutInTheirParentsRectangleScaledByCanvasAndTransform) {
    Screen::SetSize(540, 960);  // half the reference resolution: half a pixel per canvas unit
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& parent = runtime.CreateObject("Parent", &canvas.GetTransform());
    auto& parentRect = parent.AddComponent<RectTransform>();
    parentRect.SetAnchoredPosition({100, 0});
    parentRect.SetSizeDelta({200, 200});
    auto& child = *AddRect("Child", parent, {10, 10}, {20, 20}).GetComponent<RectTransform>();

    Ui().UpdateLayout();
    // The parent's pivot is its centre, at 270 + 100 × 0.5 = 320 across and 480 up. Its 200 units
    // are 100 pixels, hence 270 to 370.
    ExpectRect(parentRect.ScreenRectangle(), {{270, 430}, {370, 530}}, "parent");
    ExpectRect(child.ScreenRectangle(), {{275, 435}, {285, 445}}, "child");
    // The size stays in canvas units, whatever the canvas scale.
    EXPECT_NEAR(child.RectSize().x, 20.0f, 1e-4f);

    parent.GetTransform().SetLocalScale({2, 2, 1});  // grows about its pivot, children with it
    Ui().UpdateLayout();
    ExpectRect(parentRect.ScreenRectangle(), {{220, 380}, {420, 580}}, "scaled parent");
    // The child starts 10 units in, which is now 10 × 0.5 × 2 = 10 pixels from the parent's new
    // corner at (220, 380).
    ExpectRect(child.ScreenRectangle(), {{230, 390}, {250, 410}}, "child of the scaled parent");
}

// A match of 0 takes the width ratio, 1 the height ratio. A value between blends them by powers,
// not linearly: ratios 2 and 1 at 0.5 give the square root of 2, not 1.5.
TEST_F(LayoutTest, CanvasScaleMatchesWidthHeightABlendOrTheWholeReference) {
    struct Case {
        vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, 0.0f, 0.5f},    {{1080, 2400}, 0.0f, 1.0f},          {{1080, 2400}, 1.0f, 1.25f},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)}, {{720, 1920}, 1.0f, 1.0f},
    };
    Canvas canvas;
    canvas.SetReferenceResolution({1080, 1920});
    for (const Case& c : cases) {
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactorFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // Expand keeps the whole reference resolution on screen, Shrink fills the screen with it.
    struct Shape {
        vec2 screen;
        float expand;
        float shrink;
    };
    const Shape shapes[] = {
        {{900, 500}, 500.0f / 1920.0f, 900.0f / 1080.0f}, {{540, 960}, 0.5f, 0.5f},
        {{1920, 1080}, 1080.0f / 1920.0f, 1920.0f / 1080.0f}, {{400, 400}, 400.0f / 1920.0f, 400.0f / 1080.0f},
        {{1080, 2400}, 1.0f, 1.25f},
    };
    // The match is still 1 from the loop above, and neither mode may take notice of it.
    for (const Shape& c : shapes) {
        canvas.SetScreenMatch(platform::CanvasScreenMatch::Expand);
        EXPECT_NEAR(canvas.ScaleFactorFor(c.screen), c.expand, 1e-5f) << c.screen.x << "x" << c.screen.y << " expand";
        canvas.SetScreenMatch(platform::CanvasScreenMatch::Shrink);
        EXPECT_NEAR(canvas.ScaleFactorFor(c.screen), c.shrink, 1e-5f) << c.screen.x << "x" << c.screen.y << " shrink";
    }
    canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas.SetConstantScale(3.0f);
    EXPECT_EQ(canvas.ScaleFactorFor({100, 100}), 3.0f);
}

// The same rectangle is fitted again for each case, so every fit must replace all that the one
// before it set.
TEST_F(LayoutTest, SafeAreaFitCoversExactlyTheSafeArea) {
    struct Case {
        const char* label;
        ScreenRect set;
        ScreenRect expected;
    };
    const Case cases[] = {
        {"notch at the top, bar at the bottom", {{0, 60}, {1080, 1820}}, {{0, 60}, {1080, 1820}}},
        {"rounded sides", {{40, 0}, {1040, 1920}}, {{40, 0}, {1040, 1920}}},
        {"beyond the screen is clamped", {{-20, -20}, {2000, 1900}}, {{0, 0}, {1080, 1900}}},
    };
    Screen::SetSize(1080, 1920);
    SceneObject& canvas = AddCanvas("Canvas");
    // With a scale other than 1, a mix-up of pixels and canvas units shows: a 40 pixel inset is 20
    // units here.
    canvas.GetComponent<Canvas>()->SetReferenceResolution({540, 960});  // two pixels per unit
    auto& safe = runtime.CreateObject("Safe", &canvas.GetTransform()).AddComponent<RectTransform>();
    for (const Case& c : cases) {
        Screen::SetSafeArea(c.set);
        ExpectRect(Screen::SafeArea(), c.expected, c.label);
        Screen::FitToSafeArea(safe);
        Ui().UpdateLayout();
        ExpectRect(safe.ScreenRectangle(), c.expected, c.label);
    }
    Screen::ResetSafeArea();
    ExpectRect(Screen::SafeArea(), {{0, 0}, {1080, 1920}}, "reset");
}

// A square screen counts as portrait. After the reset the size is still 1920 × 1080, so the
// orientation falls back to landscape.
TEST_F(LayoutTest, OrientationFollowsTheSizeUntilSet) {
    const std::pair<vec2, ScreenOrientation> sizes[] = {{{1080, 1920}, ScreenOrientation::Portrait},
                                                        {{1000, 1000}, ScreenOrientation::Portrait},
                                                        {{1920, 1080}, ScreenOrientation::LandscapeLeft}};
    for (auto [size, expected] : sizes) {
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        EXPECT_EQ(Screen::Orientation(), expected) << size.x << "x" << size.y;
    }
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::PortraitUpsideDown) << "a set orientation wins over the size";
    Screen::ResetOrientation();
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    Screen::SetSize(1080, 1920);
}

}  // namespace

namespace {

// The counts of tree and rectangle layouts since the last call.
struct Layouts {
    int tree;
    int rects;
    bool operator==(const Layouts&) const = default;
};

class IncrementalLayoutTest : public UiScene {
protected:
    // Reading moves the baseline, so each check sees only the work since the previous one and a
    // second call in a row gives zeros.
    Layouts Since() {
        const Layouts now{Ui().TreeLayoutCount() - _tree, Ui().RectLayoutCount() - _rects};
        _tree = Ui().TreeLayoutCount();
        _rects = Ui().RectLayoutCount();
        return now;
    }
    // Gives the alpha of the first vertex drawn, or -1 when nothing is drawn. Drawing also carries
    // out any pending layout, so a call here can raise the counts.
    float DrawnAlpha() {
        OverlayList list;
        Ui().Draw(list);
        return list.BatchCount() == 0 || list.Batches()[0].vertices.empty() ? -1.0f : list.Batches()[0].vertices[0].color.a;
    }

private:
    int _tree = 0;
    int _rects = 0;
};

// The icon is the only image in the scene, so the drawn alpha is always that of the icon under its
// group. The steps build on each other: positions and scales set early still enter the numbers at
// the end.
TEST_F(IncrementalLayoutTest, OnlyWhatChangedIsLaidOutAgain) {
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& panel = AddRect("Panel", canvas, {100, 100}, {200, 200});
    auto& panelRect = *panel.GetComponent<RectTransform>();
    auto& group = panel.AddComponent<UiGroup>();
    SceneObject& icon = AddRect("Icon", panel, {10, 10}, {20, 20});
    auto& iconRect = *icon.GetComponent<RectTransform>();
    icon.AddComponent<Image>();
    Ui().UpdateLayout();
    // A tree layout places all rectangles itself and adds nothing to the rectangle count.
    EXPECT_EQ(Since(), (Layouts{1, 0}));
    ExpectRect(iconRect.ScreenRectangle(), {{110, 110}, {130, 130}}, "first layout");

    // Nothing changed: nothing is laid out, however often asked, drawing included.
    Ui().UpdateLayout();
    Ui().UpdateLayout();
    EXPECT_FLOAT_EQ(DrawnAlpha(), 1.0f);
    EXPECT_EQ(Since(), (Layouts{0, 0}));

    // A rectangle that moves is placed again, with what lies below it, and the tree is kept.
    panelRect.SetAnchoredPosition({300, 100});
    Ui().UpdateLayout();
    // One, although panel and icon both moved: the count goes by the rectangle that changed, not
    // by those it carries along.
    EXPECT_EQ(Since(), (Layouts{0, 1}));
    ExpectRect(iconRect.ScreenRectangle(), {{310, 110}, {330, 130}}, "moved with its parent");
    // Setting the same value again is no change.
    panelRect.SetAnchoredPosition({300, 100});
    Ui().UpdateLayout();
    EXPECT_EQ(Since(), (Layouts{0, 0}));

    // A scale change comes from the object itself.
    icon.GetTransform().SetLocalScale({2, 2, 1});
    Ui().UpdateLayout();
    EXPECT_EQ(Since(), (Layouts{0, 1}));
    ExpectRect(iconRect.ScreenRectangle(), {{310, 110}, {350, 150}}, "scaled about its pivot at the lower left");

    // A group's alpha is read when drawing: a fade lays out nothing.
    group.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(DrawnAlpha(), 0.25f);
    EXPECT_EQ(Since(), (Layouts{0, 0}));

    // Tree changes: activity, components, new children, order, the screen's size.
    icon.SetActive(false);
    EXPECT_FLOAT_EQ(DrawnAlpha(), -1.0f);
    icon.SetActive(true);
    EXPECT_FLOAT_EQ(DrawnAlpha(), 0.25f);
    // Both toggles were followed by a draw, and each draw had to lay out the tree.
    EXPECT_EQ(Since(), (Layouts{2, 0}));
    group.SetEnabled(false);
    EXPECT_FLOAT_EQ(DrawnAlpha(), 1.0f);
    EXPECT_EQ(Since(), (Layouts{1, 0}));
    // The badge has no image, so it changes the tree without being drawn.
    SceneObject& badge = AddRect("Badge", panel, {0, 0}, {5, 5});
    Ui().UpdateLayout();
    EXPECT_EQ(Since(), (Layouts{1, 0}));
    badge.GetTransform().SetAsFirstSibling();
    Ui().UpdateLayout();
    EXPECT_EQ(Since(), (Layouts{1, 0}));
    Screen::SetSize(540, 960);
    Ui().UpdateLayout();
    EXPECT_EQ(Since(), (Layouts{1, 0}));
    // The panel's (300, 100) becomes (150, 50), and the icon's offset of 10 adds 5. Its 20 units,
    // doubled by its own scale and halved by the canvas, stay 20 pixels.
    ExpectRect(iconRect.ScreenRectangle(), {{155, 55}, {175, 75}}, "on a screen half the size");
    runtime.DestroyImmediate(badge);
    Ui().UpdateLayout();
    EXPECT_EQ(Since(), (Layouts{1, 0}));
}

}  // namespace
