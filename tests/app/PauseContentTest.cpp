// The shipped pause popup over the game scene, with the start-up hooks the game installs: the pause
// button freezes the ride under it while its switches work on real time, Resume lets time flow again;
// a window losing focus during a ride opens it by itself (and saves), but not behind the tutorial or
// after the ride's end; and it fits every window shape a desktop player can drag to.
#include "Registration.h"

#include "game/flow/DataManager.h"
#include "game/presentation/ButtonToggle.h"
#include "game/slider/SliderPlayer.h"

#include "assets/AssetDatabase.h"
#include "framework/audio/AudioHelper.h"
#include "framework/events/Messenger.h"
#include "framework/popups/PopupBehaviour.h"
#include "haptics/Haptics.h"
#include "io/DataFolder.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"
#include "scene/Time.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"
#include "ui/UiText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Halcor::GameEvent;
using Halcor::Messenger;
using Halcor::PopupBehaviour;
using platform::ScreenRect;
using platform::vec2;
using Rillway::DataManager;

// Boots scene 1 with the start-up hooks for each test and drives it frame by frame. Helpers look
// parts up by name and path, so renaming an object in the shipped content breaks them.
class PauseContentTest : public ::testing::Test {
protected:
    // A knob's anchored x when its switch is on; off is the same distance on the other side, -48.
    static constexpr float kKnobEnd = 48.0f;

    PauseContentTest() {
        RegisterTypes();
        // Screen, messenger and saved data are reached through static calls and outlive one test's
        // runtime, so they are put in a known state before the scene boots.
        platform::Screen::SetSize(540, 960);
        platform::Screen::ResetSafeArea();
        Messenger::Cleanup();
        DataManager::Clear();
        InstallStartupHooks(runtime);
        runtime.Boot(1);
        Seconds(0.6);  // the tutorial is up, the ride waits
    }
    // A test may end with time frozen or vibration off. Both are static settings, so they are put
    // back for whichever test runs next in this process.
    ~PauseContentTest() override {
        platform::Screen::SetSize(540, 960);
        platform::Time::SetTimeScale(1.0f);
        platform::Haptics::SetEnabled(true);
    }

    void Seconds(double seconds) {
        // Runs whole frames of a sixtieth of a second. Adding 0.5 rounds to the nearest count, so
        // 0.6 seconds gives 36 frames even if the product lands just under 36.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.RunFrame(1.0 / 60.0);
    }
    void StartTheRide() {
        for (PopupBehaviour* popup : PopupBehaviour::PopupStack()) popup->ForceClose();
        Seconds(0.5);
        // Checks that time flows before a test measures the ride. A failed ASSERT leaves this
        // helper, not the test that called it.
        ASSERT_EQ(platform::Time::TimeScale(), 1.0f);
    }
    platform::SceneObject& Hud(const std::string& path) {
        platform::SceneObject* hud = nullptr;
        for (platform::SceneObject* object : runtime.ActiveScene().RootObjects()) {
            if (object->Name() == "HUD Canvas") hud = object;
        }
        // The path is relative to the canvas's Safe Area, so callers pass just the part's own
        // name, such as Pause.
        platform::Transform* part = hud ? hud->GetTransform().Find("Safe Area/" + path) : nullptr;
        EXPECT_NE(part, nullptr) << path;
        return part->Owner();
    }
    // The pause popup on top of the stack, or null.
    PopupBehaviour* Pause() {
        const auto& stack = PopupBehaviour::PopupStack();
        // Matches part of the name, and looks at the top popup alone: a pause popup with another
        // one over it gives null here, while PausePopups still counts it.
        if (stack.empty() || stack.back()->Owner().Name().find("PopupPause") == std::string::npos) return nullptr;
        return stack.back();
    }
    int PausePopups() {
        int count = 0;
        // Each comparison adds 0 or 1, and the whole stack is searched, so a second pause popup
        // opened by mistake shows up as 2.
        for (PopupBehaviour* popup : PopupBehaviour::PopupStack()) count += popup->Owner().Name().find("PopupPause") != std::string::npos;
        return count;
    }
    platform::SceneObject& Part(const std::string& path) {
        platform::Transform* part = Pause() ? Pause()->GetTransform().Find(path) : nullptr;
        EXPECT_NE(part, nullptr) << path;
        return part->Owner();
    }
    float KnobX(const std::string& row) {
        return Part("Panel/" + row + "/Switch/Knob").GetComponent<platform::RectTransform>()->AnchoredPosition().x;
    }
    void Tap(platform::SceneObject& part) {
        auto& ui = runtime.Extension<platform::UiSystem>();
        // The tap point is read from the part's screen rectangle, so the layout has to be current
        // first. Down and Up go in at the same point, then one frame runs.
        ui.UpdateLayout();
        const vec2 at = part.GetComponent<platform::RectTransform>()->ScreenRectangle().Center();
        ui.InjectPointer(0, at, platform::PointerAction::Down);
        ui.InjectPointer(0, at, platform::PointerAction::Up);
        Seconds(1.0 / 60.0);
    }
    float RiderZ() { return runtime.FindObjectOfType<Rillway::SliderPlayer>()->GetTransform().Position().z; }
    int SavedFiles() const {
        int count = 0;
        for (const char* name : {"DataSettings", "DataProgress", "DataPlayer"}) {
            // Adds one for each block found on disk, so 3 means that settings, progress and player
            // data were all written.
            count += std::filesystem::exists(platform::DataFolder::Path() / name);
        }
        return count;
    }
    static const ScreenRect& RectOf(const platform::SceneObject& object) {
        return object.GetComponent<platform::RectTransform>()->ScreenRectangle();
    }
    float PixelsPerUnit() {
        for (platform::SceneObject* root : runtime.ActiveScene().RootObjects()) {
            // Text is drawn at the canvas's scale, and Drawn needs the same factor to get a size
            // in pixels.
            if (root->Name() == "Popup Canvas") return root->GetComponent<platform::Canvas>()->ScaleFactor();
        }
        ADD_FAILURE() << "no popup canvas";
        // The failure is already recorded; a scale of 1 lets the caller finish.
        return 1.0f;
    }
    // Where a label's text lands on the screen, as it is drawn.
    ScreenRect Drawn(platform::SceneObject& label) {
        auto* text = label.GetComponent<platform::UiText>();
        const float ppu = PixelsPerUnit();
        const ScreenRect& rect = RectOf(label);
        // Measures the rendered image instead of trusting the label's rectangle, which may be
        // larger or smaller than its text.
        auto image = text->Render({ppu, ppu}, rect.Width());
        const vec2 size{static_cast<float>(image->width), static_cast<float>(image->height)};
        ScreenRect drawn;
        // Places the image sideways by the label's alignment. In a rectangle from 100 to 300, an
        // image 120 wide starts at 100 when left-aligned, 140 when centred and 180 when
        // right-aligned.
        switch (text->AlignX()) {
            case platform::TextAlignX::Left: drawn.min.x = rect.min.x; break;
            case platform::TextAlignX::Center: drawn.min.x = rect.Center().x - size.x * 0.5f; break;
            case platform::TextAlignX::Right: drawn.min.x = rect.max.x - size.x; break;
        }
        // Vertically the text is taken as centred, whatever its sideways alignment.
        drawn.min.y = rect.Center().y - size.y * 0.5f;
        drawn.max = drawn.min + size;
        return drawn;
    }
    static bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
        // Half a pixel of slack on each side absorbs rounding: against an outer edge at 540, 540.4
        // passes and 540.6 does not.
        return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f && inner.max.x <= outer.max.x + 0.5f &&
               inner.max.y <= outer.max.y + 0.5f;
    }

    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
};

TEST_F(PauseContentTest, ThePauseFreezesTheRideWhileItsSwitchesWorkAndResumeLetsTimeFlow) {
    StartTheRide();
    // Set before the popup opens, so one of the three switches has to show its off end and the
    // later tap turns it on.
    DataManager::DataSettings().VibrationEnabled().SetData(false);
    Tap(Hud("Pause"));
    ASSERT_NE(Pause(), nullptr);
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    // Shown for the first time, each switch stands at its end at once.
    EXPECT_EQ(KnobX("Music"), kKnobEnd);
    EXPECT_EQ(KnobX("Sound"), kKnobEnd);
    EXPECT_EQ(KnobX("Vibration"), -kKnobEnd);

    // Read after the popup has frozen time, so the later comparisons can ask for exactly the same
    // position.
    const float frozenAt = RiderZ();
    Seconds(1.0);
    EXPECT_EQ(RiderZ(), frozenAt) << "the ride stands still";
    EXPECT_FLOAT_EQ(Pause()->GetTransform().LocalScale().x, 1.0f) << "the popup opened on real time";

    Tap(Part("Panel/Music"));
    // The tap takes effect at once, in the saved setting and in the live volume. The knob arrives
    // later, which is why its position is checked only after 0.4 seconds.
    EXPECT_FALSE(DataManager::DataSettings().MusicEnabled().Data());
    EXPECT_EQ(Halcor::AudioHelper::Instance().MusicVolume(), 0.0f);
    Tap(Part("Panel/Vibration"));
    EXPECT_TRUE(platform::Haptics::Enabled());
    Seconds(0.4);
    EXPECT_EQ(KnobX("Music"), -kKnobEnd) << "slid while the ride was frozen";
    EXPECT_EQ(KnobX("Vibration"), kKnobEnd);
    EXPECT_EQ(RiderZ(), frozenAt);

    Tap(Part("Panel/Resume"));
    // Gives the popup half a second to close before the stack is counted; the next half second is
    // for the ride to cover ground.
    Seconds(0.5);
    EXPECT_EQ(PausePopups(), 0);
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    Seconds(0.5);
    EXPECT_GT(RiderZ(), frozenAt + 1.0f) << "riding again";
}

TEST_F(PauseContentTest, LosingFocusDuringARideOpensThePausePopupAndEverySendSaves) {
    // Behind the tutorial the ride has not begun: the blocks are saved, nothing opens.
    runtime.SetApplicationPaused(true);
    EXPECT_EQ(SavedFiles(), 3);
    EXPECT_EQ(PausePopups(), 0);
    runtime.SetApplicationPaused(false);

    StartTheRide();
    const float before = RiderZ();
    runtime.SetApplicationPaused(true);
    // No frame runs between losing focus and this check, so the popup has to open within the call
    // itself.
    ASSERT_EQ(PausePopups(), 1);
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    runtime.SetApplicationPaused(false);
    Seconds(1.0);
    EXPECT_EQ(PausePopups(), 1) << "back in focus, the ride waits for Resume";
    // Half a unit of slack is still tight: the test above expects more than one unit within a
    // second of riding.
    EXPECT_NEAR(RiderZ(), before, 0.5f);
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    EXPECT_EQ(PausePopups(), 1) << "one popup, however often focus goes";

    Tap(Part("Panel/Resume"));
    Seconds(0.5);
    ASSERT_EQ(PausePopups(), 0);
    ASSERT_EQ(platform::Time::TimeScale(), 1.0f);

    // After the ride's end nothing opens; a revive makes it a ride again.
    Messenger::Broadcast(GameEvent::Game_End);
    // No popup is open and time is flowing here, so the ended ride is what has to keep this one
    // from opening.
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    EXPECT_EQ(PausePopups(), 0);
    Messenger::Broadcast(GameEvent::Game_Revive);
    runtime.SetApplicationPaused(true);
    // Checked while focus is still lost. The test ends with time frozen, and the fixture's
    // destructor sets it going again.
    EXPECT_EQ(PausePopups(), 1);
}

// From a phone's shape to a wide desktop window and a small square one: the card is on screen, every
// row lies on its face, and each row's badge, label and switch stay inside it.
TEST_F(PauseContentTest, ThePopupFitsEveryWindowShape) {
    StartTheRide();
    Tap(Hud("Pause"));
    // Lets the opening animation finish, so the rectangles are measured at full scale.
    Seconds(0.6);
    const vec2 sizes[] = {{540, 960}, {900, 500}, {1920, 1080}, {400, 400}, {1080, 1920}, {1080, 2400}, {2560, 1080}, {720, 1600}};
    for (const vec2& size : sizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
        platform::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        // The same open popup is carried through the sizes and no frame runs in this loop, so the
        // layout is brought up to date by hand before a rectangle is read.
        runtime.Extension<platform::UiSystem>().UpdateLayout();
        EXPECT_TRUE(Inside(RectOf(Part("Panel/Frame")), {{0.0f, 0.0f}, size}));
        // The inner face is the tighter bound: the frame has to fit the window, while texts,
        // button and rows have to fit this face.
        const ScreenRect face = RectOf(Part("Panel/Inner"));
        for (const char* line : {"Panel/Heading", "Panel/Message", "Panel/Resume/Label"}) {
            EXPECT_TRUE(Inside(Drawn(Part(line)), face)) << line;
        }
        EXPECT_TRUE(Inside(RectOf(Part("Panel/Resume")), face));
        for (const char* row : {"Music", "Sound", "Vibration"}) {
            SCOPED_TRACE(row);
            const std::string at = std::string("Panel/") + row;
            const ScreenRect rowRect = RectOf(Part(at));
            EXPECT_TRUE(Inside(rowRect, face));
            EXPECT_TRUE(Inside(RectOf(Part(at + "/Badge")), rowRect));
            EXPECT_TRUE(Inside(RectOf(Part(at + "/Switch")), rowRect));
            const ScreenRect label = Drawn(Part(at + "/Label"));
            EXPECT_TRUE(Inside(label, rowRect));
            // Compared without the half-pixel slack of Inside: merely touching the switch already
            // fails.
            EXPECT_LT(label.max.x, RectOf(Part(at + "/Switch")).min.x) << "the label keeps clear of the switch";
            EXPECT_GT(label.min.x, RectOf(Part(at + "/Badge")).max.x) << "and of the badge";
        }
    }
}

}  // namespace
