/*
 * Checks how PopupHelper turns a template into a popup: where the clone is placed, what happens
 * when the template, the component or the root is missing, and how the ready-made confirmation and
 * message are found through the PopupConfig asset. The fixture supplies the first popup root, and
 * tests that need another one add a PopupRootSetter or destroy the object that carries it. Popups
 * are then tapped at screen points to show that they really take input.
 */
#include "PopupFixture.h"

namespace popup_test {
namespace {

using Halcor::PopupHelper;
using platform::Ref;
using platform::SceneObject;

class PopupHelperTest : public PopupFixture {
public:
    PopupHelperTest() {
        // The confirmation points to the fixture's template, whose component derives from
        // PopupConfirm, so CreateConfirm can use it.
        assets.Write("SingletonAssets/Halcor.PopupConfig", R"({"type": "Halcor.PopupConfig",
            "popupConfirm": {"asset": "Templates/Confirm"}, "popupMessage": {"asset": "Templates/Message"}})");
        assets.Write("Templates/Message", R"({"root": {"name": "Message", "components": [
            {"type": "platform.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "platform.UiGroup"},
            {"type": "Halcor.PopupMessage", "txtMsg": {"object": "Text"}, "btnOK": {"object": "OK"}},
            {"type": "Halcor.PopupTransitionFade"}],
          "children": [
            {"name": "Text", "components": [{"type": "platform.RectTransform"}, {"type": "platform.UiText"}]},
            {"name": "OK", "position": [0, 0, 0], "components": [
              {"type": "platform.RectTransform", "anchoredPosition": [0, -120], "sizeDelta": [200, 100]},
              {"type": "platform.Image"}, {"type": "platform.Button"}]}]}})");
    }
};

TEST_F(PopupHelperTest, CreatesUnderTheRootOnTopWithTheTemplatesLocalPlacement) {
    // Already a child of the root when the popup is created, so the popup has to be placed after
    // it to lie on top.
    SceneObject& other = runtime.CreateObject("Later UI", &PopupRoot().GetTransform());
    JournalConfirm& popup = PopupHelper::Create<JournalConfirm>(Template("Templates/Moving"));
    platform::Transform& transform = popup.GetTransform();
    EXPECT_EQ(transform.Parent(), &PopupRoot().GetTransform());
    EXPECT_EQ(transform.SiblingIndex(), PopupRoot().GetTransform().ChildCount() - 1);
    EXPECT_LT(other.GetTransform().SiblingIndex(), transform.SiblingIndex());
    EXPECT_FLOAT_EQ(transform.LocalScale().z, 2.0f) << "the template's local scale";
    // A second popup becomes the last child in its turn, above the first.
    platform::Transform& next = PopupHelper::Create(Template("Templates/Bare")).GetTransform();
    EXPECT_EQ(&next, PopupRoot().GetTransform().GetChild(PopupRoot().GetTransform().ChildCount() - 1));
}

TEST_F(PopupHelperTest, FailsOnAMissingTemplateOrComponentWithoutLeavingAPopup) {
    EXPECT_THROW(PopupHelper::Create(nullptr), std::invalid_argument);
    // The template exists but carries a JournalConfirm and no PopupMessage, so the failure has to
    // clean up a clone that was already made.
    EXPECT_THROW(PopupHelper::Create<Halcor::PopupMessage>(Template("Templates/Confirm")), std::invalid_argument);
    // Gives the removal a frame to finish before the children are counted.
    Frames(1);
    EXPECT_EQ(PopupRoot().GetTransform().ChildCount(), 0) << "the clone and its background are gone";
    EXPECT_TRUE(Halcor::PopupBehaviour::PopupStack().empty());
}

TEST_F(PopupHelperTest, TheLastRootSetterWinsAndAMissingRootIsMade) {
    SceneObject& second = runtime.CreateObject("Second Root");
    second.AddComponent<Halcor::PopupRootSetter>();
    // The fixture's root was set first, and the setter added later replaces it.
    EXPECT_EQ(PopupHelper::PopupRoot(), &second.GetTransform());

    runtime.DestroyImmediate(second);
    // Destroying the current root does not bring the fixture's earlier one back, so the popup
    // opened next has to get a newly made root.
    EXPECT_EQ(PopupHelper::PopupRoot(), nullptr);
    JournalConfirm& popup = OpenShown("P");
    platform::Transform* root = popup.GetTransform().Parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(PopupHelper::PopupRoot(), root);
    EXPECT_NE(root->Owner().GetComponent<platform::Canvas>(), nullptr) << "a canvas of its own, so it shows";
    Tap(kYes);
    // A button answers without HandleClose, unlike the back key, so the journal holds just the
    // answer and OnClose.
    EXPECT_EQ(Take(), (Journal{"P.OnConfirm(true)", "P.OnClose"})) << "and it takes input";
}

TEST_F(PopupHelperTest, TheReadyMadePopupsComeFromTheConfig) {
    Journal answers;
    Halcor::PopupConfirm& confirm = PopupHelper::CreateConfirm(
        "Sure?", Callback<bool>::From(this, [&answers](bool yes) { answers.push_back(yes ? "yes" : "no"); }));
    // The reference is kept because the popup is destroyed later in the test, and `confirm` must
    // not be used from then on.
    Ref<Halcor::PopupConfirm> confirmRef(&confirm);
    EXPECT_EQ(confirm.Owner().GetTransform().Find("Panel/Message")->Owner().GetComponent<platform::UiText>()->Text(),
              "Sure?");
    Seconds(0.5);
    Tap(kNo);
    // The answer arrives with the tap itself, before the closing has run. The popup disappears
    // after the wait that follows.
    EXPECT_EQ(answers, (Journal{"no"}));
    Seconds(0.5);
    EXPECT_FALSE(confirmRef);

    Ref<Halcor::PopupMessage> message(&PopupHelper::CreateMessage("Saved"));
    EXPECT_EQ(message->Owner().GetTransform().Find("Text")->Owner().GetComponent<platform::UiText>()->Text(), "Saved");
    Seconds(0.5);
    message->SetAllowClose(false);
    // The OK button sits at (0, -120) from the screen's centre (540, 960), which gives (540, 840).
    Tap({540, 840});
    Seconds(0.5);
    EXPECT_TRUE(message) << "OK closes only when closing is allowed";
    // The refused tap must leave the popup usable, so the same tap closes it once closing is
    // allowed again.
    message->SetAllowClose(true);
    Tap({540, 840});
    Seconds(0.5);
    EXPECT_FALSE(message);
}

}  // namespace
}  // namespace popup_test
