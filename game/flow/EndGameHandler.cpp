/*
 * Turns each Game_End into one of three outcomes, using the rider's state and whether a revive was
 * already offered. The revive path returns early; the win and lose paths first update the song's
 * record, then set the course. All three schedule their popup through After, which keeps the
 * latest delayed call in _tween.
 */
#include "game/flow/EndGameHandler.h"

#include "game/flow/ScoreManager.h"
#include "game/flow/WinGameUI.h"
#include "game/slider/SliderPlayer.h"
#include "game/track/Catalogues.h"
#include "game/track/GameConfig.h"
#include "songs/DataManager.h"
#include "songs/SongData.h"

#include "core/ContentError.h"
#include "core/Log.h"
#include "framework/audio/AudioHelper.h"
#include "framework/events/Messenger.h"
#include "framework/popups/PopupHelper.h"
#include "tween/Tweens.h"

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

namespace {
constexpr const char* kTag = "game";
}  // namespace

void EndGameHandler::OnFirstFrame() {
    // Without them the end cannot be told apart or scored.
    if (!_sliderPlayer || !_scoreManager) {
        throw platform::ContentError("the end of the game \"" + Name() + "\" needs its sliderPlayer and its scoreManager");
    }
    _onGameEnd = Callback<>::Of(this, &EndGameHandler::GameEvent_OnGameEnd);
    Messenger::AddListener(GameEvent::Game_End, _onGameEnd);
    _listening = true;
}

void EndGameHandler::OnDestroyed() {
    if (_listening) Messenger::RemoveListener(GameEvent::Game_End, _onGameEnd);
    _listening = false;
    // No popup opens in a scene that is going away.
    _tween.Kill();
}

// Score and stars are compared independently, so the record can combine two games: 500 points and
// 2 stars, followed by a game of 450 points and 3 stars, becomes 500 points and 3 stars.
bool EndGameHandler::RecordProgress(Lyrant::SongData& data, int score, int star) {
    bool changed = false;
    if (score > data.Highscore()) {
        data.SetHighscore(score);
        changed = true;
    }
    if (star > data.Star()) {
        data.SetStar(star);
        changed = true;
    }
    return changed;
}

void EndGameHandler::GameEvent_OnGameEnd() {
    SliderPlayer* player = _sliderPlayer.Get();
    ScoreManager* score = _scoreManager.Get();
    if (!player || !score) return;
    // Read afresh at each end, so a revived rider who finishes the ride takes the win branch.
    const bool dead = player->IsDead();
    if (dead && !_revived) {
        // Set when the offer is scheduled, whatever the player answers, so the next end with a
        // dead rider goes on to the lose branch. Nothing is recorded yet, since the ride may
        // continue.
        _revived = true;
        After(GameConfig::ReviveDelay(), &EndGameHandler::OpenRevive);
        return;
    }
    // The song template writes its progress when the application pauses or quits.
    Lyrant::SongData& data = Lyrant::DataManager::DataProgress().GetSongData(-1);
    // Done at the end itself and not when the popup opens, so the result does not depend on the
    // delay running out.
    if (RecordProgress(data, score->Score(), score->Star())) {
        platform::Log::Info(kTag, "a new best for the song: {} points, {} stars", data.Highscore(), data.Star());
    }
    if (dead) {
        _course = Course::Lose;
        After(GameConfig::LoseGameDelay(), &EndGameHandler::OpenLose);
    } else {
        _course = Course::Win;
        After(GameConfig::WinGameDelay(), &EndGameHandler::OpenWin);
    }
}

void EndGameHandler::After(float seconds, void (EndGameHandler::*open)()) {
    _tween = platform::Tweens::DelayedCall(seconds, [this, open] { (this->*open)(); });
    _tween.SetUnscaledTime(true).SetOwner(*this);
}

void EndGameHandler::OpenRevive() { Halcor::PopupHelper::Create(BlueprintFactory::PopupRevive()); }

void EndGameHandler::OpenLose() { Halcor::PopupHelper::Create(BlueprintFactory::PopupLoseGame()); }

void EndGameHandler::OpenWin() {
    Halcor::AudioHelper::PlaySound(AudioFactory::SfxWin());
    WinGameUI& popup = Halcor::PopupHelper::Create<WinGameUI>(BlueprintFactory::PopupWinGame());
    const ScoreManager* score = _scoreManager.Get();
    // The popup opens after a delay, so the score manager is looked up again; if it is gone, the
    // popup gets zeros.
    popup.Construct(score ? score->Star() : 0, score ? score->Score() : 0);
}

}  // namespace Rillway
