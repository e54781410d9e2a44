// The settings' switches: each opens in its end position without sliding, a click flips its setting
// (reaching the channels and the haptics through the game master) and slides the knob on real time at
// one steady speed from wherever it stands, and switching vibration on gives one light tap.
#include "HudFixture.h"

#include "game/flow/DataManager.h"
#include "game/flow/GameMaster.h"
#include "game/presentation/SettingToggles.h"

#include "core/ContentError.h"
#include "framework/audio/AudioHelper.h"
#include "haptics/Haptics.h"
#include "support/RecordingHaptics.h"
#include "support/TempDataFolder.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace hud_testing;
using Rillway::DataManager;

class ButtonToggleTest : public HudFixture {
protected:
    static constexpr float kEnd = 48.0f;  // the knob's distance from the centre, as the template places it

    ButtonToggleTest() {
        DataManager::Clear();
        auto& registry = TypeRegistry::Global();
        registry.Register<Rillway::ButtonToggleMusic>();
        registry.Register<Rillway::ButtonToggleSound>();
        registry.Register<Rillway::ButtonToggleVibration>();
        assets.Write("Sprites/On", R"({"type": "platform.ShapeSprite", "shape": "RoundedRect", "width": 32, "height": 16, "color": "#40c057"})");
        assets.Write("Sprites/Off", R"({"type": "platform.ShapeSprite", "shape": "RoundedRect", "width": 32, "height": 16, "color": "#c0c0c0"})");
        Rillway::GameMaster::Init();
        Time::SetTimeScale(0.0f);  // the switches sit in the pause popup, over a frozen ride
    }
    ~ButtonToggleTest() override {
        DataManager::Clear();
        platform::Haptics::SetEnabled(true);
    }

    // One switch of `kind` as the pause popup has them: a 400 × 200 row in the middle of the screen with
    // the switch on its right, the knob placed at its "on" end.
    Rillway::ButtonToggle& Spawn(const std::string& kind) {
        SceneObject& hud = SpawnHud("Templates/" + kind, R"([
            {"name": "Row", "components": [{"type": "platform.RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [400, 200]},
                {"type": "platform.Image"}, {"type": "platform.Button", "transition": "None"},
                {"type": "Rillway.)" + kind + R"(", "image": {"object": "Row/Switch"}, "switchDot": {"object": "Row/Switch/Knob"},
                 "sprOn": {"asset": "Sprites/On"}, "sprOff": {"asset": "Sprites/Off"}}],
             "children": [{"name": "Switch", "components": [{"type": "platform.RectTransform", "anchoredPosition": [100, 0],
                    "sizeDelta": [196, 100]}, {"type": "platform.Image", "raycastTarget": false}],
                 "children": [{"name": "Knob", "components": [{"type": "platform.RectTransform", "anchoredPosition": [48, 0],
                    "sizeDelta": [84, 84]}, {"type": "platform.Image", "raycastTarget": false}]}]}]}])");
        Rillway::ButtonToggle& toggle = Find<Rillway::ButtonToggle>(hud, "Row");
        knob = &Find<RectTransform>(hud, "Row/Switch/Knob");
        background = &Find<Image>(hud, "Row/Switch");
        Frame();
        return toggle;
    }
    void Click() {
        auto& ui = runtime.Extension<UiSystem>();
        ui.InjectPointer(kMousePointerId, {540.0f, 960.0f}, PointerAction::Down);
        ui.InjectPointer(kMousePointerId, {540.0f, 960.0f}, PointerAction::Up);
        Frame();  // pointers reach the UI at the start of a frame
    }
    float KnobX() const { return knob->AnchoredPosition().x; }
    std::string Shown() {
        const Sprite* sprite = background->GetSprite().Get();
        auto& database = platform::AssetDatabase::Of(runtime);
        if (sprite && sprite == database.Load<Sprite>("Sprites/On")) return "Sprites/On";
        if (sprite && sprite == database.Load<Sprite>("Sprites/Off")) return "Sprites/Off";
        return sprite ? "another sprite" : "none";
    }
    static float Music() { return Halcor::AudioHelper::Instance().MusicVolume(); }
    static float Sound() { return Halcor::AudioHelper::Instance().SoundVolume(); }

    testing_support::TempDataFolder folder;
    RectTransform* knob = nullptr;
    Image* background = nullptr;
};

// On or off, a switch shown for the first time stands at its end at once.
TEST_F(ButtonToggleTest, ASwitchOpensInItsEndPositionWithoutSliding) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        DataManager::DataSettings().MusicEnabled().SetData(on);
        Rillway::ButtonToggle& toggle = Spawn("ButtonToggleMusic");
        EXPECT_EQ(KnobX(), on ? kEnd : -kEnd);
        EXPECT_FALSE(toggle.SwitchTween().IsPlaying());
        EXPECT_EQ(toggle.SwitchPosX(), kEnd);
        EXPECT_EQ(Shown(), on ? "Sprites/On" : "Sprites/Off");
        runtime.Destroy(toggle.Owner().GetTransform().Parent()->Owner());
        Frame();
    }
}

// Each click flips the setting, whose channel follows at once, while the knob slides on real time at
// SwitchSpeed: the whole way in 2 × 48 ÷ 400 s, and back from midway in the time of the way it came.
TEST_F(ButtonToggleTest, AClickFlipsTheSettingAndTheKnobSlidesAtItsSpeed) {
    Rillway::ButtonToggle& toggle = Spawn("ButtonToggleMusic");
    ASSERT_EQ(Music(), 1.0f);
    Click();
    EXPECT_FALSE(DataManager::DataSettings().MusicEnabled().Data());
    EXPECT_EQ(Music(), 0.0f);
    EXPECT_EQ(Sound(), 1.0f);
    EXPECT_EQ(Shown(), "Sprites/Off");
    EXPECT_FLOAT_EQ(toggle.SwitchTween().Duration(), 2.0f * kEnd / Rillway::ButtonToggle::SwitchSpeed);
    Frame(0.12);
    EXPECT_GT(KnobX(), -kEnd) << "still on its way";
    EXPECT_LT(KnobX(), kEnd);

    const float midway = KnobX();
    Click();
    EXPECT_TRUE(DataManager::DataSettings().MusicEnabled().Data());
    EXPECT_EQ(Music(), 1.0f);
    EXPECT_EQ(Shown(), "Sprites/On");
    EXPECT_FLOAT_EQ(toggle.SwitchTween().Duration(), (kEnd - midway) / Rillway::ButtonToggle::SwitchSpeed)
        << "from where it stood";
    Seconds(0.3);
    EXPECT_EQ(KnobX(), kEnd);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the slide ran while time was frozen";
}

TEST_F(ButtonToggleTest, TheSoundSwitchSetsTheSoundChannel) {
    Spawn("ButtonToggleSound");
    Click();
    EXPECT_FALSE(DataManager::DataSettings().SoundEnabled().Data());
    EXPECT_EQ(Sound(), 0.0f);
    EXPECT_EQ(Music(), 1.0f);
    Seconds(0.3);
    EXPECT_EQ(KnobX(), -kEnd);
}

// Off gives nothing (the haptics are off by then), on gives one light tap.
TEST_F(ButtonToggleTest, SwitchingVibrationOnGivesOneLightTapAndOffNone) {
    testing_support::RecordingHaptics haptics;
    Spawn("ButtonToggleVibration");
    Click();
    EXPECT_FALSE(platform::Haptics::Enabled());
    EXPECT_TRUE(haptics.Impulses().empty());
    Click();
    EXPECT_TRUE(platform::Haptics::Enabled());
    EXPECT_EQ(haptics.Impulses(), std::vector<platform::HapticImpulse>{platform::HapticImpulse::Light});
}

// A switch removed mid-slide takes its slide with it.
TEST_F(ButtonToggleTest, ASwitchDestroyedMidSlideEndsItsSlide) {
    Rillway::ButtonToggle& toggle = Spawn("ButtonToggleMusic");
    Click();
    Frame(0.05);
    const Tween slide = toggle.SwitchTween();
    ASSERT_TRUE(slide.IsPlaying());
    runtime.Destroy(toggle.Owner().GetTransform().Parent()->Owner());
    Frame();
    EXPECT_FALSE(slide.IsActive());
    Seconds(0.3);
}

// A template that leaves out the knob cannot show a switch: the run ends with the switch named.
TEST_F(ButtonToggleTest, ASwitchWithoutItsKnobIsBrokenContent) {
    SpawnHud("Templates/Broken", R"([{"name": "Row", "components": [{"type": "platform.RectTransform"},
        {"type": "platform.Image"}, {"type": "platform.Button"},
        {"type": "Rillway.ButtonToggleSound", "image": {"object": "Row"}}]}])");
    try {
        Frame();
        ADD_FAILURE() << "the run went on";
    } catch (const platform::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Row\""), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("switchDot"), std::string::npos) << error.what();
    }
}

}  // namespace
