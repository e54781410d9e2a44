/*
 * Opens popups from templates, moves time forward with Seconds and checks what their transitions
 * do to the scene. The first three tests follow the background object: its place among the popup's
 * siblings, its fade, its size and what a click on it does. The last one samples scale, alpha and
 * panel position through an opening and the closing that plays it backwards. Calls are judged by
 * the journal that Take hands over, so entries from opening must be taken before a closing is
 * compared.
 */
#include "PopupFixture.h"

namespace popup_test {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::vec2;
using platform::vec3;

class PopupTransitionTest : public PopupFixture {};

TEST_F(PopupTransitionTest, TheBackgroundCoversTheScreenBelowThePopupBlocksAndClosesOnClick) {
    struct Case {
        const char* label;
        const char* path;
        float shownAlpha;
    };
    const Case cases[] = {
        {"fading in", "Templates/Confirm", 0.6f},
        {"without a fade it stays clear", "Templates/ClearBackground", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Ref tests false once its object is destroyed, so it can still be asked after the close
        // below, where a plain pointer would dangle.
        Ref<JournalConfirm> popup(&Open("P", c.path));
        auto* transition = popup->GetComponent<Halcor::PopupTransitionBackground>();
        Ref<SceneObject> background(transition->Background());
        ASSERT_TRUE(background);
        EXPECT_EQ(background->Name(), "BG");
        EXPECT_EQ(background->GetTransform().Parent(), &PopupRoot().GetTransform());
        EXPECT_EQ(background->GetTransform().SiblingIndex() + 1, popup->GetTransform().SiblingIndex())
            << "directly below the popup";
        auto* image = background->GetComponent<platform::Image>();
        EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);

        Seconds(0.5);
        EXPECT_NEAR(image->GetColor().a, c.shownAlpha, 1e-5f);
        const platform::ScreenRect& rect = background->GetComponent<platform::RectTransform>()->ScreenRectangle();
        EXPECT_EQ(rect, (platform::ScreenRect{{0, 0}, {1080, 1920}}));
        // Drops what the opening journalled; otherwise those entries would stand ahead of
        // P.HandleClose in the comparison below.
        Take();

        Tap(kOutside);
        Seconds(0.5);
        EXPECT_EQ(Take(), (Journal{"P.HandleClose", "P.OnConfirm(false)", "P.OnClose", "P.HandleClosed", "P.OnClosed"}))
            << "the click closes the popup and never reaches the game behind";
        EXPECT_FALSE(popup);
        EXPECT_FALSE(background) << "it goes with its popup";
    }
}

TEST_F(PopupTransitionTest, TheBackgroundClosesNothingWhenThePopupMayNotClose) {
    JournalConfirm& popup = OpenShown("P");
    popup.SetAllowClose(false);
    Tap(kOutside);
    // Not even P.HandleClose is journalled, so the click is refused before the popup is asked to
    // close.
    EXPECT_TRUE(Take().empty()) << "nor does the click pass to the game";
}

TEST_F(PopupTransitionTest, TheBackgroundCoversTheScreenOnACanvasScaledDown) {
    platform::Screen::SetSize(540, 960);  // half the canvas's reference size
    Ref<JournalConfirm> popup(&OpenShown("P"));
    // Lays the canvas out for the new screen size before the rectangle is read.
    Ui().UpdateLayout();
    SceneObject* background = popup->GetComponent<Halcor::PopupTransitionBackground>()->Background();
    EXPECT_EQ(background->GetComponent<platform::RectTransform>()->ScreenRectangle(),
              (platform::ScreenRect{{0, 0}, {540, 960}}));
}

TEST_F(PopupTransitionTest, ScaleFadeAndMoveStartAtCreationEndOpenAndPlayBackToClose) {
    Ref<JournalConfirm> popup(&Open("P", "Templates/Moving"));
    platform::Transform& root = popup->GetTransform();
    auto* group = popup->GetComponent<platform::UiGroup>();
    auto* panel = root.Find("Panel")->Owner().GetComponent<platform::RectTransform>();
    struct State {
        vec3 scale;
        float alpha;
        vec2 panel;
    };
    auto expect = [&](const char* when, const State& state) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(glm::distance(root.LocalScale(), state.scale), 0.0f, 1e-4f);
        EXPECT_NEAR(group->Alpha(), state.alpha, 1e-4f);
        EXPECT_NEAR(glm::distance(panel->AnchoredPosition(), state.panel), 0.0f, 1e-3f);
    };
    // The scale without a target is the popup's own, and leaves its z as the template has it.
    expect("at creation", {{0.2f, 0.2f, 2.0f}, 0.0f, {0, -800}});
    Seconds(0.1);
    EXPECT_GT(root.LocalScale().x, 0.2f);
    EXPECT_GT(panel->AnchoredPosition().y, -800.0f);
    EXPECT_LT(panel->AnchoredPosition().y, 0.0f);
    Seconds(0.4);
    expect("open", {vec3(1.5f), 1.0f, {0, 0}});

    // Filled in by OnClosed, because the popup is gone by the time the values are compared. Left
    // at zero, the scale would be about 2 away from the expected one, so the check also shows that
    // the callback ran.
    State closed{};
    popup->OnClosed += Callback<>::From(this, [&] { closed = {root.LocalScale(), group->Alpha(), panel->AnchoredPosition()}; });
    popup->Close();
    Seconds(0.05);  // a quarter of the closing plays back the last quarter of the opening
    // With an even run from 0.2 to 1.5 the span is 1.3; a quarter of the way back gives 1.5 -
    // 0.325 = 1.175.
    EXPECT_NEAR(root.LocalScale().x, 1.5f - 1.3f * 0.25f, 0.05f);
    EXPECT_NEAR(panel->AnchoredPosition().y, 0.0f, 1e-3f) << "the move ended halfway through the opening";
    EXPECT_GT(group->Alpha(), 0.5f);
    // 0.25 s since Close, past the 0.2 s that the closing takes.
    Seconds(0.2);
    ASSERT_FALSE(popup);
    EXPECT_NEAR(glm::distance(closed.scale, vec3(0.2f, 0.2f, 2.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(closed.alpha, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(closed.panel, vec2(0, -800)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace popup_test
