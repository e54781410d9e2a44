// The shipped game scene's rules that no HUD shows: rivals ride the slide at a speed of their range,
// leave it at its end and stop while the rider is dead; the camera's shake freezes under the pause.
#include "Registration.h"

#include "game/slider/SliderEnemy.h"
#include "game/track/CameraSimpleCulling.h"
#include "game/track/GameConfig.h"

#include "assets/AssetDatabase.h"
#include "framework/events/Messenger.h"
#include "framework/popups/PopupBehaviour.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"
#include "scene/Time.h"
#include "spline/SplineFollower.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Halcor::GameEvent;
using Halcor::Messenger;

// Loads the game scene directly, without the menu, and closes the popups it opened with, so that
// each test starts in the ride itself. The tests then drive the scene by broadcasting the game's
// events or tapping its buttons.
class GameRulesContentTest : public ::testing::Test {
protected:
    GameRulesContentTest() {
        RegisterTypes();
        platform::Screen::SetSize(1080, 1920);
        platform::Screen::ResetSafeArea();
        Messenger::Cleanup();
        runtime.LoadSceneNow(1);
        Seconds(0.6);
        for (Halcor::PopupBehaviour* popup : Halcor::PopupBehaviour::PopupStack()) popup->ForceClose();
        Seconds(0.5);
    }
    void Seconds(double seconds) {
        // Half a frame is added before the cut to a whole number, so a product just under it does
        // not lose a frame: 0.1 seconds gives 6.5 and runs 6 frames, 1.0 / 60.0 gives 1.5 and runs
        // one.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.RunFrame(1.0 / 60.0);
    }
    platform::SceneObject* Root(const std::string& name) {
        for (platform::SceneObject* object : runtime.ActiveScene().RootObjects()) {
            if (object->Name() == name) return object;
        }
        return nullptr;
    }
    // Rivals still on the slide, near enough to the camera to be shown (the culling sends the rest to sleep).
    std::vector<Rillway::SliderEnemy*> RidingRivals() {
        // Only root objects are searched. A rival put to sleep by the culling is inactive and one
        // already killed no longer rides, so both are left out, and the list may be empty.
        std::vector<Rillway::SliderEnemy*> rivals;
        for (platform::SceneObject* object : runtime.ActiveScene().RootObjects()) {
            auto* rival = object->GetComponent<Rillway::SliderEnemy>();
            if (rival && object->ActiveInHierarchy() && !rival->IsKilled()) rivals.push_back(rival);
        }
        return rivals;
    }
    void Tap(const platform::Transform& part) {
        auto& ui = runtime.Extension<platform::UiSystem>();
        // The tap is aimed at the part's centre on the screen, so the layout has to be current
        // before its rectangle is read. Press and release go in together, and one frame is run
        // after them.
        ui.UpdateLayout();
        const platform::vec2 at = part.Owner().GetComponent<platform::RectTransform>()->ScreenRectangle().Center();
        ui.InjectPointer(0, at, platform::PointerAction::Down);
        ui.InjectPointer(0, at, platform::PointerAction::Up);
        Seconds(1.0 / 60.0);
    }
    // The rider stays put, so that it catches no rival while the rivals are watched.
    void HoldTheRider() {
        platform::SceneObject* rider = Root("Rider");
        ASSERT_NE(rider, nullptr);
        rider->SetActive(false);
    }

    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
};

TEST_F(GameRulesContentTest, RivalsRideAlongThePathAtASpeedOfTheirRange) {
    HoldTheRider();
    const platform::vec2 range = Rillway::GameConfig::EnemyMovementConfig().Speed();
    std::vector<Rillway::SliderEnemy*> rivals = RidingRivals();
    ASSERT_FALSE(rivals.empty()) << "the first rival stands within sight of the start";
    // A raw pointer cannot tell that its rival was removed meanwhile. These references can, so
    // they are tested after the second has passed, before anything is read through them.
    std::vector<platform::Ref<Rillway::SliderEnemy>> watched(rivals.begin(), rivals.end());
    std::vector<double> from;
    for (auto* rival : rivals) {
        platform::SplineFollower* follower = rival->PathFollower();
        ASSERT_NE(follower, nullptr);
        ASSERT_NE(follower->Path(), nullptr) << "bound to the slide";
        EXPECT_GE(follower->FollowSpeed(), range.x);
        EXPECT_LE(follower->FollowSpeed(), range.y);
        from.push_back(follower->Percent());
    }
    Seconds(1.0);
    for (std::size_t i = 0; i < watched.size(); ++i) {
        ASSERT_TRUE(watched[i]);
        platform::SplineFollower& follower = *watched[i]->PathFollower();
        // The two percents are turned into a length along the path. After one second that length
        // equals the speed in number: at a speed of 10, anything from 9.5 to 10.5 passes.
        const float travelled = follower.Path()->CalculateLength(from[i], follower.Percent());
        EXPECT_NEAR(travelled, follower.FollowSpeed(), 0.05f * follower.FollowSpeed()) << "one second of riding";
        const platform::vec3 onPath = follower.Path()->EvaluatePosition(follower.Percent());
        const platform::vec3 at = watched[i]->GetTransform().Position();
        EXPECT_NEAR(at.z, onPath.z, 1e-3f);
        EXPECT_NEAR(at.y, onPath.y, 1e-3f);
    }
}

TEST_F(GameRulesContentTest, ARivalIsRemovedAtTheEndOfTheSlide) {
    HoldTheRider();
    std::vector<Rillway::SliderEnemy*> rivals = RidingRivals();
    ASSERT_FALSE(rivals.empty());
    platform::Ref<Rillway::SliderEnemy> rival(rivals.front());
    // The culling would send a rival that far ahead of the camera to sleep.
    Root("Camera Rig")->GetComponent<Rillway::CameraSimpleCulling>()->SetEnabled(false);
    platform::SplineFollower& follower = *rival->PathFollower();
    ASSERT_NE(follower.Path(), nullptr);
    // The percent runs from 0 to 1 over the path, so the two units are taken as a share of its
    // length: on a slide of 200 units this is 1 - 2 / 200 = 0.99.
    const double nearTheEnd = 1.0 - 2.0 / follower.Path()->CalculateLength();  // two units before it
    follower.SetPercent(nearTheEnd);
    // One frame moves a rival by a sixtieth of its speed, so it would need more than 120 units per
    // second to reach the end here. The half second after it is enough from about four units per
    // second.
    Seconds(1.0 / 60.0);
    ASSERT_TRUE(rival) << "still riding two units before the end";
    Seconds(0.5);
    EXPECT_FALSE(rival) << "gone once it reached the end";
}

TEST_F(GameRulesContentTest, RivalsStopWhenTheRiderDiesAndRideOnWhenRevived) {
    HoldTheRider();
    std::vector<Rillway::SliderEnemy*> rivals = RidingRivals();
    ASSERT_FALSE(rivals.empty());
    Rillway::SliderEnemy& rival = *rivals.front();
    // The rider is inactive, so the event alone has to stop the rivals. The position is read
    // before another frame runs, and the exact comparison below allows no further step.
    Messenger::Broadcast(GameEvent::Game_End);
    const platform::vec3 stopped = rival.GetTransform().Position();
    Seconds(1.0);
    EXPECT_EQ(rival.GetTransform().Position(), stopped);
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f) << "the game's time went on";

    Messenger::Broadcast(GameEvent::Game_Revive);
    Seconds(1.0);
    // Half of a second's ride is asked for, so a speed of 8 needs more than 4 units of z. The rest
    // is slack, as the path need not run straight along z.
    EXPECT_GT(rival.GetTransform().Position().z, stopped.z + 0.5f * rival.PathFollower()->FollowSpeed());
}

// A hit shakes the camera; the pause button pressed mid-shake freezes it where it stands, and once the
// ride resumes the shake runs out and the camera is back where it was.
TEST_F(GameRulesContentTest, AShakeCaughtByThePauseFreezesAndEndsAfterResume) {
    platform::SceneObject* rig = Root("Camera Rig");
    ASSERT_NE(rig, nullptr);
    platform::Transform& camera = *rig->GetTransform().Find("Main Camera");
    // The local position is taken, relative to the rig, so that the rig's own movement does not
    // count as shaking.
    const platform::vec3 rest = camera.LocalPosition();
    Messenger::Broadcast(GameEvent::Player_HitEnemy);
    Seconds(0.1);
    EXPECT_NE(camera.LocalPosition(), rest) << "shaking";

    platform::Transform& pause = *Root("HUD Canvas")->GetTransform().Find("Safe Area/Pause");
    Tap(pause);
    ASSERT_EQ(platform::Time::TimeScale(), 0.0f);
    ASSERT_EQ(Halcor::PopupBehaviour::PopupStack().size(), 1u);
    // Read after the pause has taken hold and while the camera is off its rest. Each of the 60
    // paused frames has to show exactly this position, so even a slow drift fails.
    const platform::vec3 frozen = camera.LocalPosition();
    for (int frame = 0; frame < 60; ++frame) {
        Seconds(1.0 / 60.0);
        ASSERT_EQ(camera.LocalPosition(), frozen) << "frame " << frame << " of the pause";
    }

    Halcor::PopupBehaviour& popup = *Halcor::PopupBehaviour::PopupStack().back();
    Tap(*popup.GetTransform().Find("Panel/Resume"));
    Seconds(0.5);
    ASSERT_TRUE(Halcor::PopupBehaviour::PopupStack().empty());
    ASSERT_EQ(platform::Time::TimeScale(), 1.0f);
    // The comparison is exact: a shake that ended slightly off would leave the camera displaced
    // for the rest of the ride. The half second before it has to cover both the popup's closing
    // and what was left of the shake.
    EXPECT_EQ(camera.LocalPosition(), rest) << "the shake ran out after the pause";
}

}  // namespace
