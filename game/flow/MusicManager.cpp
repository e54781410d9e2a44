/*
 * Plays a song as parallel looping sources and shapes the mix by muting, never by starting or
 * stopping a single stem, so the stems stay in step. Messenger events drive it: game start builds
 * the sources, jumps move the track level, and game end and revive pause and resume them.
 * _soundTracks is empty until a start and again after StopAllTrack, which makes the other handlers
 * harmless outside a game.
 */
#include "game/flow/MusicManager.h"

#include "songs/SongLoader.h"

#include "core/Log.h"
#include "framework/audio/AudioHelper.h"
#include "framework/events/Messenger.h"

#include <algorithm>

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

void MusicManager::OnFirstFrame() {
    if (!Lyrant::SongLoader::Loaded()) Lyrant::SongLoader::Load(-1);
    // The callbacks are kept in members so that OnDestroyed can hand the same ones to
    // RemoveListener.
    _onGameStart = Callback<>::Of(this, &MusicManager::GameEvent_GameStart);
    _onGameEnd = Callback<>::Of(this, &MusicManager::GameEvent_GameEnd);
    _onGameRevive = Callback<>::Of(this, &MusicManager::GameEvent_GameRevive);
    _onJumpUp = Callback<bool>::Of(this, &MusicManager::GameEvent_PlayerJumpUp);
    Messenger::AddListener(GameEvent::Game_Start, _onGameStart);
    Messenger::AddListener(GameEvent::Game_End, _onGameEnd);
    Messenger::AddListener(GameEvent::Game_Revive, _onGameRevive);
    Messenger::AddListener(GameEvent::Player_JumpUp, _onJumpUp);
    _listening = true;
}

void MusicManager::OnDestroyed() {
    // Destruction can come before the first frame, when nothing has been registered yet.
    if (_listening) {
        Messenger::RemoveListener(GameEvent::Game_Start, _onGameStart);
        Messenger::RemoveListener(GameEvent::Game_End, _onGameEnd);
        Messenger::RemoveListener(GameEvent::Game_Revive, _onGameRevive);
        Messenger::RemoveListener(GameEvent::Player_JumpUp, _onJumpUp);
        _listening = false;
    }
    StopAllTrack();
}

platform::AudioSource* MusicManager::SoundTrack(int i) const {
    if (!_soundTracks || i < 0 || i >= StemCount) return nullptr;
    return (*_soundTracks)[static_cast<std::size_t>(i)].Get();
}

void MusicManager::GameEvent_GameStart() {
    // A second start (none comes in one game scene) would leave the first stems playing for ever.
    StopAllTrack();
    _soundTracks.emplace();
    int missing = 0;
    for (int i = 0; i < StemCount; ++i) {
        platform::AudioClip* clip = Lyrant::SongLoader::GetTrack(i);
        if (!clip) {
            // Not loaded in time: this stem stays silent for the game.
            ++missing;
            // The slot stays null, and each loop over the stems skips it through SoundTrack.
            continue;
        }
        platform::AudioSource& source = Halcor::AudioHelper::PlayMusic(clip);
        source.SetMute(i != 0);
        source.SetLoop(true);
        (*_soundTracks)[static_cast<std::size_t>(i)] = &source;
    }
    if (missing > 0) platform::Log::Warning("music", "the game started before the song had loaded: {} of its stems stay silent", missing);
    // The level is not reset by a start, so the mutes set above are brought in line with its
    // present value.
    ApplyMutes();
}

void MusicManager::GameEvent_PlayerJumpUp(bool jumpSuccess) {
    const int previous = _trackLevel;
    // Stem i sounds while i <= level, so level 4 already opens all five. Level 5 is one step in
    // reserve: a miss there drops to 4 and silences nothing. At 0 a miss changes nothing and
    // raises no event.
    _trackLevel = std::clamp(_trackLevel + (jumpSuccess ? 1 : -1), 0, StemCount);
    ApplyMutes();
    if (_trackLevel != previous) OnTrackLevelChanged(_trackLevel);
}

void MusicManager::ApplyMutes() {
    for (int i = 0; i < StemCount; ++i) {
        if (platform::AudioSource* source = SoundTrack(i)) source->SetMute(StemMuted(i));
    }
}

void MusicManager::GameEvent_GameEnd() {
    // Paused sources stay in _soundTracks, so Playing() remains true and a revive continues from
    // the same position.
    for (int i = 0; i < StemCount; ++i) {
        if (platform::AudioSource* source = SoundTrack(i)) source->Pause();
    }
}

void MusicManager::GameEvent_GameRevive() {
    for (int i = 0; i < StemCount; ++i) {
        if (platform::AudioSource* source = SoundTrack(i)) source->UnPause();
    }
}

void MusicManager::StopAllTrack() {
    if (!_soundTracks) return;
    for (int i = 0; i < StemCount; ++i) {
        if (platform::AudioSource* source = SoundTrack(i)) source->Stop();
    }
    _soundTracks.reset();
}

}  // namespace Rillway
