/*
 * Follows a UI click from the button component to the most derived click override, down through
 * the base calls and on to the listeners of OnButtonClick. Overrides, event listener and URL
 * handler push words into one journal, so comparing it checks order and count together. The
 * fixture registers the component types because the URL test builds its object from a template
 * that names them.
 */
#include "framework/behaviours/ButtonBase.h"
#include "framework/behaviours/ButtonOpenURL.h"

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "core/Log.h"
#include "io/UrlOpener.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Two levels of overrides, each writing its name before passing the click on to its base.
class MiddleButton : public Halcor::ButtonBase {
public:
    explicit MiddleButton(Strings& journal) : _journal(journal) {}
    void Button_OnClick() override {
        _journal.push_back("middle");
        ButtonBase::Button_OnClick();
    }

protected:
    Strings& _journal;
};

class LeafButton : public MiddleButton {
public:
    using MiddleButton::MiddleButton;
    void Button_OnClick() override {
        _journal.push_back("leaf");
        MiddleButton::Button_OnClick();
    }
};

class ButtonBaseTest : public ::testing::Test {
protected:
    ButtonBaseTest() {
        platform::TypeRegistry::Global().Register<platform::Button>();
        platform::TypeRegistry::Global().Register<Halcor::ButtonOpenURL>();
    }
    // The URL handler is global and one test installs a lambda capturing this fixture, so it is
    // cleared before the fixture goes away.
    ~ButtonBaseTest() override { platform::UrlOpener::SetHandler({}); }

    // Calls the pointer handler directly, without any input simulation. The object must already
    // carry a button, since the lookup result is dereferenced at once.
    static void Click(platform::SceneObject& object) { object.GetComponent<platform::Button>()->OnPointerClick({}); }

    void Watch(Halcor::ButtonBase& button) {
        button.OnButtonClick += Callback<>::From(this, [this] { journal.push_back("event"); });
    }

    // Declared before the runtime, whose initializer reads the root folder. Destruction runs in
    // reverse, so the folder also outlives the runtime.
    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
    Strings journal;
};

TEST_F(ButtonBaseTest, AClickReachesTheMostDerivedOverrideAndRaisesTheEventOnce) {
    auto& object = runtime.CreateObject("Pause");
    object.AddComponent<platform::Button>();
    Watch(object.AddComponent<LeafButton>(journal));
    Click(object);
    EXPECT_EQ(journal, (Strings{"leaf", "middle", "event"}));
    Click(object);
    // Three entries per click make 6 after two; a handler registered twice would give more.
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(ButtonBaseTest, ARemovedButtonBehaviourIsNoLongerCalled) {
    auto& object = runtime.CreateObject("Pause");
    object.AddComponent<platform::Button>();
    auto& behaviour = object.AddComponent<LeafButton>(journal);
    object.RemoveComponentNow(behaviour);
    Click(object);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ButtonBaseTest, WithoutAUiButtonCreationFailsNamingTheObject) {
    platform::LogCapture log;
    runtime.CreateObject("Bare").AddComponent<LeafButton>(journal);
    // The failure at creation is counted and logged by the runtime rather than thrown to the
    // caller of AddComponent.
    EXPECT_EQ(runtime.HookErrorCount(), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "needs a UI button on its object: Bare"));
}

TEST_F(ButtonBaseTest, OpenUrlRaisesTheEventThenOpensItsAddressUnchanged) {
    // The behaviour is listed before the button: it still finds it at creation.
    assets.Write("Templates/Store", R"({"root": {"name": "Store", "components": [
        {"type": "Halcor.ButtonOpenURL", "strURL": "https://example.com/a b?x=1&y='2'"},
        {"type": "platform.Button"}]}})");
    platform::UrlOpener::SetHandler([this](const std::string& url) { journal.push_back("open " + url); });
    platform::AssetDatabase& database = platform::AssetDatabase::Of(runtime);
    auto& store = runtime.Instantiate(database.LoadTemplate("Templates/Store")->Root());
    Watch(*store.GetComponent<Halcor::ButtonOpenURL>());
    Click(store);
    // The space and the quotes must arrive unescaped, exactly as the template spells them.
    EXPECT_EQ(journal, (Strings{"event", "open https://example.com/a b?x=1&y='2'"}));
}

}  // namespace
