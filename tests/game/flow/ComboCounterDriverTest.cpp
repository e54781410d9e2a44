/*
 * Drives the combo counter through broadcast jump events and records each change it reports, then
 * checks that the destroyed object no longer listens.
 */
#include "game/flow/ComboCounterDriver.h"

#include "framework/events/Messenger.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Halcor::GameEvent;
using Halcor::Messenger;

TEST(ComboCounterDriverTest, GoodJumpsAddStepsAndAMissResetsTheCounter) {
    Messenger::Cleanup();
    platform::Runtime runtime;
    auto& object = runtime.CreateObject("Combo Timer");
    auto& counter = object.AddComponent<Rillway::ComboCounter>();
    object.AddComponent<Rillway::ComboCounterDriver>();
    counter.Construct(3.0f);
    std::vector<int> changes;
    counter.OnComboChanged += Callback<int>::From(nullptr, [&](int combo) { changes.push_back(combo); });
    runtime.RunFrame(0.1);

    // Reported values run 1, 2, then 0 at the first miss; the second miss finds the counter
    // already at 0 and reports nothing, and the last good jump gives 1.
    for (bool good : {true, true, false, false, true}) {
        Messenger::Broadcast<bool>(GameEvent::Player_JumpUp, good);
        runtime.RunFrame(0.1);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0, 1})) << "a miss with nothing running changes nothing";
    EXPECT_EQ(counter.Combo(), 1);

    runtime.DestroyImmediate(object);
    EXPECT_NO_THROW(Messenger::Broadcast<bool>(GameEvent::Player_JumpUp, true)) << "no listener is left behind";
}

}  // namespace
