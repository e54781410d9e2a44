/*
 * Checks that the game manager opens the tutorial popup, holds the time scale at zero while it is
 * there, and broadcasts the game start once it has gone. The fixture's listener notes the time
 * scale at each broadcast, so one vector shows both how often the game started and whether time
 * was already flowing.
 */
#include "framework/popups/PopupFixture.h"

#include "game/flow/GameManager.h"
#include "game/track/Catalogues.h"

#include "framework/events/Messenger.h"
#include "scene/Time.h"

#include <functional>
#include <utility>

using Halcor::GameEvent;
using Halcor::Messenger;

namespace {

using popup_test::kOutside;

// The game manager in a scene whose tutorial is a popup that closes on a tap on its background.
class GameStartTest : public popup_test::PopupFixture {
public:
    GameStartTest() {
        platform::TypeRegistry::Global().Register<Rillway::BlueprintFactory>();
        assets.Write("SingletonAssets/Rillway.BlueprintFactory",
                     R"({"type": "Rillway.BlueprintFactory", "popupTutorial": {"asset": "Templates/Confirm"}})");
        Messenger::Cleanup();
        Messenger::AddListener(GameEvent::Game_Start, Callback<>::From(this, [this] {
            startTimeScales.push_back(platform::Time::TimeScale());
        }));
        // Comes last: the blueprint asset and the listener must be in place before the manager
        // opens the tutorial.
        runtime.CreateObject("Game Manager").AddComponent<Rillway::GameManager>();
        Frames(1);
    }
    ~GameStartTest() override { Messenger::Cleanup(); }

    // Needs an open popup, since back() on an empty stack is undefined.
    Halcor::PopupBehaviour& Tutorial() { return *Halcor::PopupBehaviour::PopupStack().back(); }

    std::vector<float> startTimeScales;
};

TEST_F(GameStartTest, TheTutorialHoldsTimeAtZeroUntilItIsGone) {
    ASSERT_EQ(Halcor::PopupBehaviour::PopupStack().size(), 1u);
    Seconds(2.0);  // opened and shown, on real time
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(startTimeScales.empty());
    Tap(kOutside);
    Frames(2);  // closing: still frozen
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    Seconds(0.5);
    EXPECT_TRUE(Halcor::PopupBehaviour::PopupStack().empty());
    // Time flows before the broadcast, and the game starts once.
    EXPECT_EQ(startTimeScales, std::vector<float>{1.0f});
    Seconds(1.0);
    EXPECT_EQ(startTimeScales.size(), 1u);
}

TEST_F(GameStartTest, ThePopupGoingAnyWayStartsTheGameOnce) {
    const std::pair<const char*, std::function<void(GameStartTest&)>> ways[] = {
        {"back key", [](GameStartTest& t) { t.Back(); }},
        {"close", [](GameStartTest& t) { t.Tutorial().Close(); }},
        {"destroyed with its scene", [](GameStartTest& t) { t.runtime.Destroy(t.Tutorial().Owner()); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // The first way uses the popup opened by the fixture; each later one finds the stack
        // emptied by the way before and needs a new manager to open another.
        if (Halcor::PopupBehaviour::PopupStack().empty()) {
            platform::Time::SetTimeScale(1.0f);
            runtime.CreateObject("Game Manager").AddComponent<Rillway::GameManager>();
            Frames(1);
        }
        // Earlier starts are dropped, so the check below counts only the start caused by this way.
        startTimeScales.clear();
        Seconds(1.0);
        ASSERT_EQ(platform::Time::TimeScale(), 0.0f);
        close(*this);
        Seconds(1.0);
        EXPECT_EQ(startTimeScales, std::vector<float>{1.0f});
        EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    }
}

}  // namespace
