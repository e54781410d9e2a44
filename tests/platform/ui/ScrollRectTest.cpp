#include "UiTestScene.h"

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectMask.h"
#include "ui/ScrollRect.h"
#include "ui/VerticalLayout.h"

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "support/TempAssets.h"

#include <fmt/format.h>

#include <cmath>

namespace {

using namespace ui_testing;

// A list of ten 100-unit rows in a 400 x 600 view at the canvas's lower left: the content is 1000
// units tall, so 400 units of it lie hidden below the view at the start.
class ScrollRectTest : public UiScene {
protected:
    explicit ScrollRectTest(int screenWidth = 1080, int screenHeight = 1920) {
        Screen::SetSize(screenWidth, screenHeight);
        SceneObject& canvas = AddCanvas("Canvas");
        view = &AddRect("View", canvas, {0, 0}, {400, 600});
        view->AddComponent<Image>();  // catches drags between the rows
        view->AddComponent<RectMask>();
        SceneObject& contentObject = runtime.CreateObject("Content", &view->GetTransform());
        content = &contentObject.AddComponent<RectTransform>();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({0, 0});
        contentObject.AddComponent<VerticalLayout>();
        for (int i = 0; i < 10; ++i) {
            SceneObject& row = AddRect(fmt::format("Row {}", i), contentObject, {0, 0}, {400, 100});
            row.AddComponent<Image>();
            row.AddComponent<Button>().onClick.Subscribe([this, i] { clicks.push_back(i); });
            rows.push_back(row.GetComponent<RectTransform>());
        }
        scroll = &view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        Frame();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }
    // A finger from `from` to `to` in `steps` frames of movement, then lifted, in screen pixels.
    void Swipe(vec2 from, vec2 to, int steps, bool lift = true) {
        Ui().InjectPointer(0, from, PointerAction::Down);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Ui().InjectPointer(0, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)), PointerAction::Move);
            Frame();
        }
        if (lift) {
            Ui().InjectPointer(0, to, PointerAction::Up);
            Frame();
        }
    }
    float Y() const { return content->AnchoredPosition().y; }

    SceneObject* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<RectTransform*> rows;
    std::vector<int> clicks;
};

// The same list on a half-size screen: a canvas unit is half a pixel.
class HalfScaleScrollRectTest : public ScrollRectTest {
protected:
    HalfScaleScrollRectTest() : ScrollRectTest(540, 960) {}
};

TEST_F(ScrollRectTest, TheListStacksItsRowsFromTheTopAndStartsThere) {
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 1000.0f);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    Ui().UpdateLayout();
    EXPECT_FLOAT_EQ(rows[0]->ScreenRectangle().max.y, 600.0f) << "the first row at the view's top";
    EXPECT_FLOAT_EQ(rows[5]->ScreenRectangle().max.y, 100.0f);
    EXPECT_FLOAT_EQ(rows[9]->ScreenRectangle().min.y, -400.0f);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.0f);
}

TEST_F(HalfScaleScrollRectTest, ADragMovesTheContentWithTheFingerAndItCoastsOnSlowingDown) {
    // 100 screen pixels up in steps of 20 are 200 canvas units; the drag begins at the first step, past
    // the threshold, and the content follows the finger from there: 80 pixels, 160 units.
    Swipe({100, 150}, {100, 250}, 5, false);
    const float dragged = Y();
    EXPECT_NEAR(dragged, 160.0f, 0.01f);
    Ui().InjectPointer(0, {100, 250}, PointerAction::Up);
    Frame();
    const float released = scroll->Velocity().y;
    ASSERT_GT(released, 1000.0f) << "it was moving fast when let go";
    Frame(10);
    const float coasted = Y();
    EXPECT_GT(coasted, dragged + 20.0f);
    EXPECT_LT(scroll->Velocity().y, released * 0.8f) << "slowing down";
    Frame(240);
    EXPECT_EQ(scroll->Velocity().y, 0.0f) << "it comes to rest";
    EXPECT_GE(Y(), coasted);
    EXPECT_LE(Y(), 400.0f + 0.01f) << "it never rests beyond the last row";
}

TEST_F(ScrollRectTest, PastAnEndTheContentLagsTheFingerAndSpringsBack) {
    // Pulled down 300 pixels at the top: the list follows less and less.
    Swipe({200, 500}, {200, 200}, 10, false);
    const float pulled = -Y();
    EXPECT_GT(pulled, 20.0f);
    EXPECT_LT(pulled, 200.0f) << "a rubber band, not the finger's 270";
    EXPECT_GT(scroll->Overshoot().y, 0.0f);
    Ui().InjectPointer(0, {200, 200}, PointerAction::Up);
    Frame(60);
    EXPECT_NEAR(Y(), 0.0f, 0.01f) << "back at the top within a second";
    EXPECT_EQ(scroll->Overshoot(), vec2(0.0f));
    EXPECT_EQ(scroll->Velocity(), vec2(0.0f));

    // A fling into the bottom end comes back to it too.
    Swipe({200, 20}, {200, 590}, 3);
    Frame(120);
    EXPECT_NEAR(Y(), 400.0f, 0.01f);
    EXPECT_EQ(scroll->Velocity(), vec2(0.0f));
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
    scroll->SetMovementType(ScrollMovement::Clamped);
    Swipe({200, 100}, {200, 580}, 10, false);
    EXPECT_FLOAT_EQ(Y(), 400.0f) << "the last row at the view's bottom, however far the finger goes";
    Ui().InjectPointer(0, {200, 580}, PointerAction::Up);
    Frame(30);
    EXPECT_FLOAT_EQ(Y(), 400.0f);
    Swipe({200, 100}, {200, 590}, 2);  // a fling into the end
    Frame(30);
    EXPECT_FLOAT_EQ(Y(), 400.0f);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, APressThatBecomesADragDoesNotClickTheRowItBeganOn) {
    // A tap on row 2 clicks it.
    Ui().InjectPointer(0, {200, 350}, PointerAction::Down);
    Frame();
    Ui().InjectPointer(0, {203, 352}, PointerAction::Up);
    Frame();
    EXPECT_EQ(clicks, std::vector<int>{2});
    EXPECT_FLOAT_EQ(Y(), 0.0f) << "a tap within the threshold moves nothing";

    // A press on row 2 that moves on scrolls and clicks nothing, even released on the same row.
    clicks.clear();
    Ui().InjectPointer(0, {200, 350}, PointerAction::Down);
    Frame();
    EXPECT_TRUE(rows[2]->Owner().GetComponent<Button>()->IsPressed());
    Ui().InjectPointer(0, {200, 400}, PointerAction::Move);
    Frame();
    EXPECT_FALSE(rows[2]->Owner().GetComponent<Button>()->IsPressed()) << "the drag took the press";
    Ui().InjectPointer(0, {200, 350}, PointerAction::Move);
    Frame();
    Ui().InjectPointer(0, {200, 350}, PointerAction::Up);
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollRectTest, ATouchStopsCoastingContent) {
    Swipe({200, 100}, {200, 300}, 2);
    ASSERT_GT(scroll->Velocity().y, 0.0f);
    Ui().InjectPointer(0, {200, 300}, PointerAction::Down);
    Frame();
    const float held = Y();
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    Frame(30);
    EXPECT_FLOAT_EQ(Y(), held);
}

TEST_F(ScrollRectTest, TheWheelScrollsByStepsAndStopsAtTheEnds) {
    Ui().InjectPointer(kMousePointerId, {200, 300}, PointerAction::Move);
    Ui().InjectScroll({0, -1});  // towards the player: further down the list
    Frame();
    EXPECT_FLOAT_EQ(Y(), 120.0f);
    Ui().InjectScroll({0, -2.5f});
    Frame();
    EXPECT_FLOAT_EQ(Y(), 400.0f) << "not past the last row";
    Frame(30);
    EXPECT_FLOAT_EQ(Y(), 400.0f);
    Ui().InjectScroll({0, 1});
    Frame();
    EXPECT_FLOAT_EQ(Y(), 280.0f);

    // Over something outside the view the wheel scrolls nothing.
    Ui().InjectPointer(kMousePointerId, {700, 300}, PointerAction::Move);
    Ui().InjectScroll({0, 1});
    Frame();
    EXPECT_FLOAT_EQ(Y(), 280.0f);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysAtTheTop) {
    for (std::size_t i = 3; i < rows.size(); ++i) rows[i]->Owner().SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 300.0f);
    Swipe({200, 500}, {200, 300}, 5, false);
    EXPECT_LT(Y(), 0.0f);
    Ui().InjectPointer(0, {200, 300}, PointerAction::Up);
    Frame(60);
    EXPECT_NEAR(Y(), 0.0f, 0.01f);
    Swipe({200, 100}, {200, 500}, 5);
    EXPECT_GT(Y(), 0.0f);
    Frame(60);
    EXPECT_NEAR(Y(), 0.0f, 0.01f) << "pushed up, it comes back down to the top";
}

TEST_F(ScrollRectTest, RowsOutsideTheViewAreNotHitAndOnlyTheOtherFingerDragsNothing) {
    // Row 7 lies below the view at the start; the screen point where it lies reaches nothing of it.
    Ui().UpdateLayout();
    const vec2 belowView{200, -150};
    EXPECT_TRUE(rows[7]->ScreenRectangle().Contains(belowView));
    EXPECT_EQ(Ui().Raycast(belowView), nullptr) << "clipped away by the view's mask";
    EXPECT_EQ(Ui().Raycast({200, 550}), &rows[0]->Owner());

    // While one finger drags, a second one moves nothing.
    Ui().InjectPointer(0, {200, 200}, PointerAction::Down);
    Frame();
    Ui().InjectPointer(0, {200, 300}, PointerAction::Move);
    Frame();
    const float y = Y();
    Ui().InjectPointer(1, {300, 300}, PointerAction::Down);
    Frame();
    Ui().InjectPointer(1, {300, 500}, PointerAction::Move);
    Frame();
    EXPECT_FLOAT_EQ(Y(), y);
}

TEST_F(ScrollRectTest, ScrollIntoViewBringsARowInAsLittleAsNeeded) {
    scroll->ScrollIntoView(*rows[7]);
    EXPECT_FLOAT_EQ(Y(), 200.0f) << "row 7's bottom at the view's bottom";
    scroll->ScrollIntoView(*rows[5]);
    EXPECT_FLOAT_EQ(Y(), 200.0f) << "row 5 is in view already";
    scroll->ScrollIntoView(*rows[1]);
    EXPECT_FLOAT_EQ(Y(), 100.0f) << "row 1's top at the view's top";
    scroll->ScrollIntoView(*rows[9]);
    EXPECT_FLOAT_EQ(Y(), 400.0f);
    Frame(30);
    EXPECT_FLOAT_EQ(Y(), 400.0f);
    EXPECT_THROW(scroll->ScrollIntoView(*view->GetComponent<RectTransform>()), std::invalid_argument);
}

// Bad settings in a document fail when the scroll view is made, naming the field.
TEST(ScrollRectContentTest, SettingsOutOfRangeFailNamingTheField) {
    TypeRegistry::Global().Register<RectTransform>();
    TypeRegistry::Global().Register<ScrollRect>();
    TypeRegistry::Global().Register<VerticalLayout>();
    struct Case {
        const char* scroll;   // the scroll view's extra fields
        const char* content;  // the content's components
        const char* expected;
    };
    const Case cases[] = {
        {R"("elasticity": -0.5)", "", "elasticity: must be from 0 to 10, got -0.5"},
        {R"("decelerationRate": 1)", "", "decelerationRate: must be from 0 up to (not including) 1, got 1"},
        {R"("wheelStep": 0)", "", "wheelStep: must be above 0, got 0"},
        {R"("content": {"object": "Other/Inner"})", "", R"(View(platform.ScrollRect).content: "Inner" must be a rectangle directly inside)"},
        {"", R"(, {"type": "platform.VerticalLayout", "spacing": -4})", "spacing: must be from 0 to 100000, got -4"},
        {"", R"(, {"type": "platform.VerticalLayout"})", "Content(platform.VerticalLayout).fitHeight: \"Content\" is stretched"},
    };
    for (const Case& c : cases) {
        testing_support::TempAssets assets;
        const std::string scrollFields = *c.scroll ? std::string(", ") + c.scroll : std::string(R"(, "content": {"object": "View/Content"})");
        assets.Write("Templates/List", fmt::format(R"({{"root": {{"name": "Root", "components": [{{"type": "platform.RectTransform"}}],
            "children": [
              {{"name": "View", "components": [{{"type": "platform.RectTransform"}}, {{"type": "platform.ScrollRect"{}}}],
                "children": [{{"name": "Content", "components": [{{"type": "platform.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}}{}]}}]}},
              {{"name": "Other", "components": [{{"type": "platform.RectTransform"}}],
                "children": [{{"name": "Inner", "components": [{{"type": "platform.RectTransform"}}]}}]}}]}}}})",
                                                   scrollFields, c.content));
        Runtime runtime{AssetDatabase::At(assets.Root())};
        // A bad value fails as the template loads; a bad structure as it is cloned.
        try {
            const Template* list = AssetDatabase::Of(runtime).LoadTemplate("Templates/List");
            ASSERT_NE(list, nullptr);
            runtime.Instantiate(list->Root());
            ADD_FAILURE() << "no error for " << c.expected;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

}  // namespace
