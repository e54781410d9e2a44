// The song template's start-up object: created before the first scene loads, it applies the template's
// sound, music and vibration switches (and follows every change of them), survives every scene load,
// hooks the ad gateway on its first frame (by when the first scene's bootstrap has made the services),
// and saves the template's blocks when the application goes to the background or quits.
#pragma once

#include "core/TypeName.h"
#include "scene/Behaviour.h"

namespace Lyrant {

class GameMaster : public platform::Behaviour {
    RW_TYPE_NAME("Lyrant.GameMaster");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    // The start-up hook before the first scene: creates the "Lyrant.GameMaster" object and applies the
    // switches.
    static void Init();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void SoundEnabled_OnDataChanged(bool enabled);
    static void MusicEnabled_OnDataChanged(bool enabled);
    static void VibrationEnabled_OnDataChanged(bool enabled);
};

}  // namespace Lyrant
