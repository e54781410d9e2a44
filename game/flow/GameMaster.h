// The game's start-up object: made once per launch after the first scene has loaded, it applies the
// player's switches to the two audio channels and the haptics, follows every change of them, runs
// the game at 60 frames per second, and saves the game's blocks whenever the application goes to the
// background or quits. It lives for the whole run.
#pragma once

#include "core/TypeName.h"
#include "scene/Behaviour.h"

namespace Rillway {

class GameMaster : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.GameMaster");

public:
    // The start-up hook: the object named after the class, then the audio, then the haptics.
    static void Init();
    // Each channel at volume 1 when its switch is on, 0 when it is off, now and at every change.
    static void InitAudio();
    // The haptics' on-flag follows the vibration switch, now and at every change.
    static void InitVibration();

protected:
    // Survives scene loads; sets the target frame rate.
    void OnCreate() override;
    // Saves on the way to the background; coming back saves nothing.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void SoundEnabled_OnDataChanged(bool enabled);
    static void MusicEnabled_OnDataChanged(bool enabled);
    static void VibrationEnabled_OnDataChanged(bool enabled);
};

}  // namespace Rillway
