#include "platform/ui/UiTestScene.h"

#include "game/flow/InputManager.h"
#include "game/flow/TouchPanel.h"

#include "framework/events/Messenger.h"
#include "ui/Image.h"

#include <string>
#include <vector>

using Halcor::GameEvent;
using Halcor::Messenger;

namespace {

using namespace ui_testing;

// A full-screen touch panel with an input manager, under a HUD button in the upper left corner.
class InputTest : public UiScene {
protected:
    void SetUp() override {
        Messenger::Cleanup();
        Messenger::AddListener(GameEvent::Input_HoldStart, Callback<>::From(this, [this] { holds.push_back("start"); }));
        Messenger::AddListener(GameEvent::Input_HoldEnd, Callback<>::From(this, [this] { holds.push_back("end"); }));
        SceneObject& canvas = AddCanvas("Touch Canvas");
        SceneObject& panelObject = AddRect("Panel", canvas, {0, 0}, {1080, 1920});
        panelObject.AddComponent<Image>();
        panel = &panelObject.AddComponent<Rillway::TouchPanel>();
        // The manager subscribes at creation: wire it while its object is inactive, as a scene does.
        SceneObject& managerObject = runtime.CreateObject("Input");
        managerObject.SetActive(false);
        managerObject.AddComponent<Rillway::InputManager>().SetTouchPanel(panel);
        managerObject.SetActive(true);
        SceneObject& hud = AddCanvas("HUD", 10);
        AddRect("Pause", hud, {0, 1720}, {200, 200}).AddComponent<Image>();
        Frame();
    }
    void TearDown() override { Messenger::Cleanup(); }

    void Frame() { runtime.RunFrame(kFrame); }
    void Finger(int id, vec2 at, PointerAction action) {
        Ui().InjectPointer(id, at, action);
        Frame();
    }

    Rillway::TouchPanel* panel = nullptr;
    std::vector<std::string> holds;
};

TEST_F(InputTest, EveryPressAndReleaseOnThePanelIsOneHoldStartAndOneHoldEnd) {
    Finger(0, {500, 500}, PointerAction::Down);
    Finger(0, {500, 500}, PointerAction::Up);
    // Two fingers: two starts, and either lifting gives an end although the other still touches.
    Finger(0, {300, 300}, PointerAction::Down);
    Finger(1, {700, 300}, PointerAction::Down);
    Finger(0, {300, 300}, PointerAction::Up);
    Finger(1, {700, 300}, PointerAction::Up);
    EXPECT_EQ(holds, (std::vector<std::string>{"start", "end", "start", "start", "end", "end"}));
}

TEST_F(InputTest, AReleaseAwayFromThePanelStillEndsTheHoldAndTheHudKeepsItsPresses) {
    Finger(0, {500, 500}, PointerAction::Down);
    Finger(0, {100, 1800}, PointerAction::Move);  // over the HUD button
    Finger(0, {100, 1800}, PointerAction::Up);
    Finger(1, {100, 1800}, PointerAction::Down);  // a press on the button is not a hold
    Finger(1, {100, 1800}, PointerAction::Up);
    EXPECT_EQ(holds, (std::vector<std::string>{"start", "end"}));
}

TEST_F(InputTest, APanelCallbackReachesItsListenersInOrder) {
    std::vector<std::string> calls;
    panel->OnPointerClick += Callback<const PointerEvent&>::From(this, [&](const PointerEvent& e) {
        calls.push_back("first " + std::to_string(e.pointerId));
    });
    panel->OnPointerClick += Callback<const PointerEvent&>::From(this, [&](const PointerEvent&) { calls.push_back("second"); });
    Finger(3, {500, 500}, PointerAction::Down);
    Finger(3, {502, 500}, PointerAction::Up);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 3", "second"}));
}

}  // namespace
