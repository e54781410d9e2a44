// The packaged popup content: the config and the templates load through the types the game registers,
// dim the screen, scale in, and answer their buttons, each of which grows while pressed.
#include "Registration.h"

#include "framework/popups/PopupConfirm.h"
#include "framework/popups/PopupHelper.h"
#include "framework/popups/PopupMessage.h"
#include "framework/popups/PopupRootSetter.h"
#include "framework/popups/PopupTransitionBackground.h"
#include "game/presentation/ButtonScale.h"

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "scene/Runtime.h"
#include "scene/Time.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"
#include "ui/UiText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Gives popups the least they need, a canvas with a stretched root under it, instead of booting
// the game's scene. The configuration and templates still come from the shipped assets.
class PopupContentTest : public ::testing::Test {
protected:
    PopupContentTest() {
        RegisterTypes();
        platform::Screen::SetSize(540, 960);  // the window's default: half the canvas's reference size
        platform::Screen::ResetSafeArea();
        platform::SceneObject& canvas = runtime.CreateObject("UI");
        canvas.AddComponent<platform::RectTransform>();
        canvas.AddComponent<platform::Canvas>();
        platform::SceneObject& root = runtime.CreateObject("Popups", &canvas.GetTransform());
        auto& rect = root.AddComponent<platform::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the root over the whole canvas,
        // so a popup's backdrop can cover the screen at any size.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        root.AddComponent<Halcor::PopupRootSetter>();
        // The result is dropped; the call is made for its effect on the runtime.
        Ui();
    }

    platform::UiSystem& Ui() { return runtime.Extension<platform::UiSystem>(); }
    void Seconds(double seconds) {
        // Rounded to whole frames: 0.5 seconds runs 30 and 0.2 runs 12.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.RunFrame(1.0 / 60.0);
    }
    // Taps the middle of the popup's part at `path`.
    void Tap(Halcor::PopupBehaviour& popup, const char* path) {
        platform::Transform* part = popup.GetTransform().Find(path);
        // A wrong path ends this helper before the pointer is touched; the test itself goes on to
        // its next line.
        ASSERT_NE(part, nullptr) << path;
        Ui().UpdateLayout();
        const platform::vec2 at = part->Owner().GetComponent<platform::RectTransform>()->ScreenRectangle().Center();
        Ui().InjectPointer(0, at, platform::PointerAction::Down);
        Ui().InjectPointer(0, at, platform::PointerAction::Up);
        Seconds(1.0 / 60.0);
    }
    std::string Text(Halcor::PopupBehaviour& popup, const char* path) {
        // Expects the path to exist and to carry a text; there is no check as in Tap.
        return popup.GetTransform().Find(path)->Owner().GetComponent<platform::UiText>()->Text();
    }
    // Shown: fully scaled in, over a dimmed screen.
    void ExpectShown(Halcor::PopupBehaviour& popup) {
        // Holds only after the opening animation has ended, so callers run half a second of frames
        // first.
        EXPECT_FLOAT_EQ(popup.GetTransform().LocalScale().x, 1.0f);
        auto* background = popup.GetComponent<Halcor::PopupTransitionBackground>();
        ASSERT_NE(background, nullptr);
        EXPECT_GT(background->Background()->GetComponent<platform::Image>()->GetColor().a, 0.3f);
    }

    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
};

TEST_F(PopupContentTest, TheConfirmationAsksAndAnswersYes) {
    std::vector<bool> answers;
    // The popup is held through a Ref, which reads as false once the popup has been destroyed.
    // That is how the end of the test can ask whether it is gone.
    platform::Ref<Halcor::PopupConfirm> popup(&Halcor::PopupHelper::CreateConfirm(
        "Leave this song?", Callback<bool>::From(this, [&answers](bool yes) { answers.push_back(yes); })));
    // The question is in place as soon as the popup is created, before a frame has run.
    EXPECT_EQ(Text(*popup, "Panel/Message"), "Leave this song?");
    Seconds(0.5);
    ExpectShown(*popup);
    Tap(*popup, "Panel/Yes");
    Seconds(0.5);
    // Comparing the whole list proves both the answer and that it came once; a second call would
    // make the list longer.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(popup);
}

TEST_F(PopupContentTest, TheMessageShowsItsTextAndClosesOnOk) {
    platform::Ref<Halcor::PopupMessage> popup(&Halcor::PopupHelper::CreateMessage("No connection."));
    EXPECT_EQ(Text(*popup, "Panel/Message"), "No connection.");
    // The caller passes a message and no caption, so the label has to come with the popup.
    EXPECT_EQ(Text(*popup, "Panel/OK/Label"), "OK");
    Seconds(0.5);
    ExpectShown(*popup);
    Tap(*popup, "Panel/OK");
    Seconds(0.5);
    EXPECT_FALSE(popup);
}

// Every button of every popup answers a press: it grows while held, on real time (the pause popup
// opens over a frozen ride), and returns to rest when the finger slides off and lets go.
TEST_F(PopupContentTest, EveryPopupButtonGrowsWhilePressed) {
    // With time stopped, whatever moves in this test has to run on real time, both the popups'
    // opening and the buttons' growth.
    platform::Time::SetTimeScale(0.0f);
    // Functions rather than popups, so each popup is created when its turn comes and the previous
    // one has been closed.
    const std::function<Halcor::PopupBehaviour&()> opens[] = {
        []() -> Halcor::PopupBehaviour& { return Halcor::PopupHelper::CreateConfirm("Leave this song?", Callback<bool>()); },
        []() -> Halcor::PopupBehaviour& { return Halcor::PopupHelper::CreateMessage("No connection."); },
        [this]() -> Halcor::PopupBehaviour& {
            platform::AssetDatabase& database = platform::AssetDatabase::Of(runtime);
            // Made straight from its template, without a ride or a pause button, as this test
            // needs only its buttons.
            return Halcor::PopupHelper::Create(&database.LoadTemplate("Templates/Popups/PopupPause")->Root());
        }};
    int buttons = 0;
    for (const auto& open : opens) {
        platform::Ref<Halcor::PopupBehaviour> popup(&open());
        Seconds(0.5);
        // Walks the popup's whole tree with a list of parts still to visit, so buttons at any
        // depth are found.
        std::vector<platform::Transform*> stack{&popup->GetTransform()};
        while (!stack.empty()) {
            platform::Transform& part = *stack.back();
            stack.pop_back();
            // Children are queued before the button check, because a part without a button is
            // skipped below but may still contain one.
            for (platform::Transform* child : part.Children()) stack.push_back(child);
            if (!part.Owner().GetComponent<platform::Button>()) continue;
            SCOPED_TRACE(popup->Name() + "/" + part.Owner().Name());
            ++buttons;
            auto* feedback = part.Owner().GetComponent<Rillway::ButtonScale>();
            ASSERT_NE(feedback, nullptr) << "press feedback";
            // A switch's row grows its switch, the part that changes.
            platform::Transform& grows = feedback->Target();
            Ui().UpdateLayout();
            const platform::vec2 at = part.Owner().GetComponent<platform::RectTransform>()->ScreenRectangle().Center();
            EXPECT_FLOAT_EQ(grows.LocalScale().x, 1.0f);
            Ui().InjectPointer(0, at, platform::PointerAction::Down);
            Seconds(0.2);
            EXPECT_GT(grows.LocalScale().x, 1.05f) << "grows while held";
            // The finger leaves for the window's corner before it lifts. Released over the button
            // it would click, and a popup closed that way would leave the walk holding pointers to
            // destroyed parts.
            Ui().InjectPointer(0, {1.0f, 1.0f}, platform::PointerAction::Move);
            Ui().InjectPointer(0, {1.0f, 1.0f}, platform::PointerAction::Up);
            Seconds(0.2);
            EXPECT_FLOAT_EQ(grows.LocalScale().x, 1.0f) << "back at rest";
        }
        ASSERT_TRUE(popup) << "a press that slid off clicks nothing";
        // Closed and given half a second to go, so it does not cover the next popup's buttons.
        popup->ForceClose();
        Seconds(0.5);
    }
    // Two for the confirmation, one for the message and four for the pause popup. Without the
    // count, a walk that found no buttons would pass.
    EXPECT_EQ(buttons, 7) << "Yes, No, OK, and the pause popup's three switches and Resume";
    platform::Time::SetTimeScale(1.0f);
}

}  // namespace
