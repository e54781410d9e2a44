// A finger for headless runs and tests: it holds and releases the screen as a player would, reading only
// what a player sees (where the rider is, whether it is in the air, where the next peak is). Good play
// releases close before each peak; miss play releases too early; strike play jumps well and holds in
// the air when coming down onto the rising side of a bump. Its presses go through the UI like a real
// finger's, so they reach the game through the touch panel. A pause popup it leaves alone: the player
// paused, and the ride waits for them. The revive offer it answers as told (watch the video, press the
// exit button once it shows, or let the offer run out); the countdown and the win and lose popups it
// leaves to themselves.
#pragma once

#include "game/flow/ButtonPause.h"

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "scene/SceneObject.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace platform {
class SplinePath;
}

namespace Rillway {

enum class AutoPlayMode : std::int32_t { Good = 0, Miss = 1, Strike = 2 };

inline auto EnumNames(AutoPlayMode) {
    static constexpr std::pair<AutoPlayMode, std::string_view> names[] = {
        {AutoPlayMode::Good, "good"}, {AutoPlayMode::Miss, "miss"}, {AutoPlayMode::Strike, "strike"}};
    return std::span(names);
}

enum class ReviveAnswer : std::int32_t { Decline = 0, Watch = 1, Timeout = 2 };

inline auto EnumNames(ReviveAnswer) {
    static constexpr std::pair<ReviveAnswer, std::string_view> names[] = {
        {ReviveAnswer::Decline, "decline"}, {ReviveAnswer::Watch, "watch"}, {ReviveAnswer::Timeout, "timeout"}};
    return std::span(names);
}

class ReviveManager;

class AutoPlayer : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.AutoPlayer");

public:
    using Finger = std::function<void(bool down)>;

    AutoPlayMode Mode() const { return _mode; }
    void SetMode(AutoPlayMode mode) { _mode = mode; }
    ReviveAnswer GetReviveAnswer() const { return _reviveAnswer; }
    void SetReviveAnswer(ReviveAnswer answer) { _reviveAnswer = answer; }
    // Where presses and releases go; by default onto the screen through the UI, at FingerPosition().
    void SetFinger(Finger finger) { _finger = std::move(finger); }
    // Where the finger touches: the middle of the lower half of the screen, in pixels.
    static platform::vec2 FingerPosition();
    bool Holding() const { return _holding; }

    static void Describe(platform::StructFields<AutoPlayer>& fields) {
        fields.Field("mode", &AutoPlayer::_mode).Field("reviveAnswer", &AutoPlayer::_reviveAnswer);
    }

protected:
    void OnUpdate() override;

private:
    void Press(bool down);
    // Taps an open popup closed, as a player does to start or go on; true while one is up.
    bool TapPopup();
    // Whether `popup` is the one the scene's pause button opened.
    bool IsPausePopup(const Halcor::PopupBehaviour* popup);
    // The revive offer answered as told; the other end-of-game popups are left alone.
    void AnswerEndPopup(Halcor::PopupBehaviour& popup);
    void AnswerRevive(Halcor::PopupBehaviour& popup, ReviveManager& revive);
    // A press and release on `object`'s rectangle, through the UI.
    static void TapOn(const platform::SceneObject& object);

    AutoPlayMode _mode = AutoPlayMode::Good;
    ReviveAnswer _reviveAnswer = ReviveAnswer::Decline;
    // Real seconds at the last press of a revive offer's button, so that a refused video is asked for
    // again only now and then.
    double _lastReviveTap = -1.0e9;
    Finger _finger;
    bool _holding = false;
    int _releasedForPeak = -1;
    int _groundedFrames = 0;
    float _lastBodyY = 0.0f;
    // Where the last search for the next peak ahead ended, and what it searched: the rider only moves
    // on, so the peaks before it stay behind while the slide and its points are the same.
    struct PeakSearch {
        const platform::SplinePath* path = nullptr;
        std::uint64_t pointsVersion = 0;
        std::uint32_t placementVersion = 0;
        const void* types = nullptr;
        int count = -1;
        float riderZ = 0.0f;
        int start = 0;
    } _peakSearch;
    platform::Ref<platform::SceneObject> _rider;
    platform::Ref<platform::SceneObject> _body;
    platform::Ref<ButtonPause> _pauseButton;
    bool _pauseButtonSought = false;
};

}  // namespace Rillway
