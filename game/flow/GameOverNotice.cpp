#include "game/flow/GameOverNotice.h"

#include "game/flow/ScoreManager.h"
#include "game/slider/SliderPlayer.h"
#include "game/track/Catalogues.h"

#include "framework/audio/AudioHelper.h"

#include "framework/events/Messenger.h"
#include "scene/Runtime.h"
#include "tween/Tweens.h"
#include "ui/UiText.h"

#include <string>

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

void GameOverNotice::OnFirstFrame() {
    if (_panel) _panel->SetActive(false);
    _onGameEnd = Callback<>::Of(this, &GameOverNotice::GameEvent_GameEnd);
    Messenger::AddListener(GameEvent::Game_End, _onGameEnd);
    _listening = true;
}

void GameOverNotice::OnDestroyed() {
    if (_listening) Messenger::RemoveListener(GameEvent::Game_End, _onGameEnd);
    _show.Kill();
}

void GameOverNotice::GameEvent_GameEnd() {
    _show.Kill();
    _show = platform::Tweens::DelayedCall(_delay, [this] { Show(); });
    _show.SetUnscaledTime(true).SetOwner(Owner());
}

void GameOverNotice::Show() {
    // Read when shown, so that the last jump's points are in.
    auto* player = platform::Runtime::Current().FindObjectOfType<SliderPlayer>();
    const bool died = player && player->IsDead();
    if (_txtTitle) _txtTitle->SetText(died ? StrGameOver : StrFinalScore);
    if (_txtScore) _txtScore->SetText(_scoreManager ? std::to_string(_scoreManager->Score()) : std::string());
    if (_panel) _panel->SetActive(true);
    // A ride that reached its end is a win: its fanfare plays as the final score shows.
    if (!died) Halcor::AudioHelper::PlaySound(AudioFactory::SfxWin());
}

}  // namespace Rillway
