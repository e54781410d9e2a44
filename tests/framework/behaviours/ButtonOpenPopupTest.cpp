/*
 * Checks that a click raises the button's event first and then puts one popup, cloned from the
 * configured template, on the popup stack. The fixture writes one template with a popup reference
 * and one without; Spawn instantiates either and attaches a listener that records the stack size.
 * That recorded size is what reveals the order of the two steps.
 */
#include "framework/behaviours/ButtonOpenPopup.h"

#include "../popups/PopupFixture.h"

#include <string>

namespace popup_test {
namespace {

using Halcor::PopupBehaviour;

class ButtonOpenPopupTest : public PopupFixture {
protected:
    ButtonOpenPopupTest() {
        // Has to come before a template is instantiated, so that the type name in the JSON can be
        // resolved.
        platform::TypeRegistry::Global().Register<Halcor::ButtonOpenPopup>();
        assets.Write("Templates/Open", R"({"root": {"name": "Open", "components": [
            {"type": "platform.Button"}, {"type": "Halcor.ButtonOpenPopup", "popup": {"asset": "Templates/Confirm"}}]}})");
        assets.Write("Templates/OpenNothing", R"({"root": {"name": "Open Nothing", "components": [
            {"type": "platform.Button"}, {"type": "Halcor.ButtonOpenPopup"}]}})");
    }
    Halcor::ButtonOpenPopup& Spawn(const std::string& path) {
        auto& button = *runtime.Instantiate(*Template(path)).GetComponent<Halcor::ButtonOpenPopup>();
        // Notes how many popups are open when the event is raised.
        button.OnButtonClick += Callback<>::From(this, [this] {
            journal.push_back("OnButtonClick over " + std::to_string(PopupBehaviour::PopupStack().size()));
        });
        return button;
    }
    static void Click(Halcor::ButtonOpenPopup& button) {
        button.Owner().GetComponent<platform::Button>()->OnPointerClick({});
    }
};

TEST_F(ButtonOpenPopupTest, AClickRaisesTheEventThenOpensOnePopupFromTheTemplate) {
    Halcor::ButtonOpenPopup& button = Spawn("Templates/Open");
    Click(button);
    EXPECT_EQ(Take(), Journal{"OnButtonClick over 0"}) << "the event comes before the popup";
    ASSERT_EQ(PopupBehaviour::PopupStack().size(), 1u);
    PopupBehaviour& popup = *PopupBehaviour::PopupStack().back();
    EXPECT_NE(dynamic_cast<JournalConfirm*>(&popup), nullptr) << "cloned from its template";
    EXPECT_EQ(popup.GetTransform().Parent(), &PopupRoot().GetTransform());
    // Leaves time for a delayed or repeated opening to show up.
    Seconds(0.5);
    EXPECT_EQ(PopupBehaviour::PopupStack().size(), 1u) << "one popup per click";
    // Drops anything journaled while the first popup was opening, so the next Take sees only the
    // second click.
    journal.clear();

    Click(button);
    EXPECT_EQ(Take(), Journal{"OnButtonClick over 1"});
    EXPECT_EQ(PopupBehaviour::PopupStack().size(), 2u);
}

TEST_F(ButtonOpenPopupTest, WithoutATemplateTheEventIsRaisedAndTheClickFails) {
    Halcor::ButtonOpenPopup& button = Spawn("Templates/OpenNothing");
    // The exception passes through OnPointerClick to the caller. By then the event has been
    // raised, but nothing has been pushed on the stack.
    EXPECT_THROW(Click(button), std::invalid_argument);
    EXPECT_EQ(Take(), Journal{"OnButtonClick over 0"});
    EXPECT_TRUE(PopupBehaviour::PopupStack().empty());
}

}  // namespace
}  // namespace popup_test
