/*
 * Checks the helpers that read and move a rectangle by a point given as a fraction of its size, 0
 * at the left or bottom edge and 1 at the right or top. The fixture's pivot is off-centre on both
 * axes, so a helper that ignored it would give different numbers. The getters are compared with
 * worked values first and then serve to verify the setters that place by a point; the last two
 * tests cover the enlarged child rectangle.
 */
#include "framework/util/UiRectExtensions.h"

#include "scene/Runtime.h"

#include <gtest/gtest.h>

#include <functional>

using platform::RectTransform;
using platform::vec2;
using Ui = Halcor::UiRectExtensions;

namespace {

class UiRectExtensionsTest : public ::testing::Test {
protected:
    UiRectExtensionsTest() {
        rect.SetPivot({0.25f, 0.75f});
        rect.SetSizeDelta({200.0f, 100.0f});
        rect.SetAnchoredPosition3D({10.0f, 20.0f, 5.0f});
    }
    // Members are initialised in declaration order before the constructor body runs: button needs
    // runtime and rect needs button, so this order must stay.
    platform::Runtime runtime;
    platform::SceneObject& button = runtime.CreateObject("button");
    RectTransform& rect = button.AddComponent<RectTransform>();
};

TEST_F(UiRectExtensionsTest, PointsAtFractionsAcrossTheRectangle) {
    struct Case {
        const char* name;
        std::function<float(const RectTransform&)> get;
        float expected;
    };
    // Each value is position + (fraction - pivot) * size: left is 10 - 0.25 * 200 = -40, bottom is
    // 20 - 0.75 * 100 = -55, and x at 0.1 is 10 + (0.1 - 0.25) * 200 = -20.
    const Case cases[] = {
        {"GetLeft", Ui::GetLeft, -40.0f},
        {"GetCenter", Ui::GetCenter, 60.0f},
        {"GetRight", Ui::GetRight, 160.0f},
        {"GetBottom", Ui::GetBottom, -55.0f},
        {"GetMiddle", Ui::GetMiddle, -5.0f},
        {"GetTop", Ui::GetTop, 45.0f},
        {"GetPositionX(0.1)", [](const RectTransform& r) { return Ui::GetPositionX(r, 0.1f); }, -20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.get(rect), c.expected);
    }
}

TEST_F(UiRectExtensionsTest, PlacingByAPointPutsThatPointThere) {
    struct Case {
        const char* name;
        std::function<void(RectTransform&)> place;
        vec2 anchor;
    };
    const Case cases[] = {
        {"SetPosition", [](RectTransform& r) { Ui::SetPosition(r, 3, 4, 0.1f, 0.9f); }, {0.1f, 0.9f}},
        {"SetCenter", [](RectTransform& r) { Ui::SetCenter(r, 3, 4); }, {0.5f, 0.5f}},
        {"SetBottomLeft", [](RectTransform& r) { Ui::SetBottomLeft(r, 3, 4); }, {0.0f, 0.0f}},
        {"SetBottomRight", [](RectTransform& r) { Ui::SetBottomRight(r, 3, 4); }, {1.0f, 0.0f}},
        {"SetBottom", [](RectTransform& r) { Ui::SetBottom(r, 3, 4); }, {0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Placing sets z to 0, so z goes back to 5 before every case; otherwise the z check could
        // pass on what the previous case left.
        rect.SetAnchoredPosition3D({10.0f, 20.0f, 5.0f});
        c.place(rect);
        EXPECT_NEAR(Ui::GetPositionX(rect, c.anchor.x), 3.0f, 1e-4f);
        EXPECT_NEAR(Ui::GetPositionY(rect, c.anchor.y), 4.0f, 1e-4f);
        EXPECT_EQ(rect.AnchoredPosition3D().z, 0.0f);
    }
}

TEST_F(UiRectExtensionsTest, SizeAndAnchoredPositionByComponent) {
    Ui::SetWidth(rect, 50.0f);
    Ui::SetHeight(rect, 60.0f);
    EXPECT_EQ(rect.SizeDelta(), vec2(50.0f, 60.0f));

    Ui::SetAnchoredPositionX(rect, 1.0f);
    Ui::SetAnchoredPositionY(rect, 2.0f);
    EXPECT_EQ(rect.AnchoredPosition(), vec2(1.0f, 2.0f));
    Ui::TranslateX(rect, 10.0f);
    Ui::TranslateY(rect, 20.0f);
    Ui::TranslateXY(rect, 100.0f, 200.0f);
    EXPECT_EQ(rect.AnchoredPosition(), vec2(111.0f, 222.0f));
    EXPECT_EQ(rect.AnchoredPosition3D().z, 5.0f) << "moving in the plane keeps z";
}

TEST_F(UiRectExtensionsTest, SetTouchSizesAndPlacesTheFirstChild) {
    rect.SetSizeDelta({100.0f, 50.0f});
    auto& touch = runtime.CreateObject("touch", &button.GetTransform()).AddComponent<RectTransform>();
    runtime.CreateObject("label", &button.GetTransform()).AddComponent<RectTransform>();

    Ui::SetTouch(rect, 10.0f, 20.0f, 30.0f, 40.0f);  // left, top, right, bottom
    // Margins add to the button's own size: 100 + 10 + 30 wide and 50 + 20 + 40 high.
    EXPECT_EQ(touch.SizeDelta(), vec2(140.0f, 110.0f));
    // Its lower-left corner lands at (-w/2 - left, -h/2 - bottom) around the button's centre.
    EXPECT_FLOAT_EQ(Ui::GetLeft(touch), -60.0f);
    EXPECT_FLOAT_EQ(Ui::GetBottom(touch), -65.0f);
}

TEST_F(UiRectExtensionsTest, SetTouchWithoutAChildRectangleThrows) {
    EXPECT_THROW(Ui::SetTouch(rect, 1, 1, 1, 1), std::invalid_argument);
    // A child now exists but has no RectTransform, which is refused just as having no child is.
    runtime.CreateObject("plain", &button.GetTransform());
    EXPECT_THROW(Ui::SetTouch(rect, 1, 1, 1, 1), std::invalid_argument);
}

}  // namespace
