// The three switches of the game's settings: music, sound effects and vibration, each flipping its
// switch in the game's settings block. Switching vibration on confirms with a light tap; switching it
// off stays still, since the haptics are already off by then.
#pragma once

#include "game/flow/DataManager.h"
#include "game/presentation/ButtonToggle.h"

#include "haptics/Haptics.h"

namespace Rillway {

class ButtonToggleMusic : public ButtonToggle {
    RW_TYPE_NAME("Rillway.ButtonToggleMusic");

public:
    static void Describe(platform::StructFields<ButtonToggleMusic>& fields) { DescribeToggle(fields); }

protected:
    Halcor::HData<bool>* Setting() const override { return &DataManager::DataSettings().MusicEnabled(); }
};

class ButtonToggleSound : public ButtonToggle {
    RW_TYPE_NAME("Rillway.ButtonToggleSound");

public:
    static void Describe(platform::StructFields<ButtonToggleSound>& fields) { DescribeToggle(fields); }

protected:
    Halcor::HData<bool>* Setting() const override { return &DataManager::DataSettings().SoundEnabled(); }
};

class ButtonToggleVibration : public ButtonToggle {
    RW_TYPE_NAME("Rillway.ButtonToggleVibration");

public:
    static void Describe(platform::StructFields<ButtonToggleVibration>& fields) { DescribeToggle(fields); }

    void Button_OnClick() override {
        ButtonToggle::Button_OnClick();
        platform::Haptics::Light();
    }

protected:
    Halcor::HData<bool>* Setting() const override { return &DataManager::DataSettings().VibrationEnabled(); }
};

}  // namespace Rillway
