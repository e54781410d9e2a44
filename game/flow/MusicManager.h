// The layered music of a game: the song's five stems start together at the game's start, looping,
// and the track level decides how many are heard (stem i while i <= level). A good jump raises the
// level and opens one more stem, a missed one lowers it again; the end of a game pauses the stems and a
// revive lets them go on. A game scene opened without the song-loading popup asks for the song itself.
#pragma once

#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "scene/Behaviour.h"

#include "audio/AudioSource.h"

#include <array>
#include <optional>

namespace Rillway {

class MusicManager : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.MusicManager");

public:
    static constexpr int StemCount = 5;

    void GameEvent_GameStart();
    void GameEvent_PlayerJumpUp(bool jumpSuccess);
    void GameEvent_GameEnd();
    void GameEvent_GameRevive();
    void StopAllTrack();

    int TrackLevel() const { return _trackLevel; }
    bool Playing() const { return _soundTracks.has_value(); }
    // The source of stem i while the stems play; null for a stem that had no clip (it plays silence).
    platform::AudioSource* SoundTrack(int i) const;
    // Whether stem i is silenced by the level (a stem without a clip follows the same rule).
    bool StemMuted(int i) const { return i > _trackLevel; }

    // Raised with the new level whenever it changes.
    Callback<int> OnTrackLevelChanged;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void ApplyMutes();

    std::optional<std::array<platform::Ref<platform::AudioSource>, StemCount>> _soundTracks;
    int _trackLevel = 0;
    bool _listening = false;
    Callback<> _onGameStart, _onGameEnd, _onGameRevive;
    Callback<bool> _onJumpUp;
};

}  // namespace Rillway
