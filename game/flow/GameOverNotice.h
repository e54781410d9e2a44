// The end of a game shown plainly until the end-of-game popups take over: a moment after Game_End it
// shows its panel with "Game over" when the rider died, or the final score after the last jump, to
// the win sound.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "scene/Behaviour.h"
#include "tween/Tween.h"

namespace platform {
class UiText;
}

namespace Rillway {

class ScoreManager;
class SliderPlayer;

class GameOverNotice : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.GameOverNotice");

public:
    static constexpr const char* StrGameOver = "Game over";
    static constexpr const char* StrFinalScore = "Final score";

    void GameEvent_GameEnd();

    static void Describe(platform::StructFields<GameOverNotice>& fields) {
        fields.Field("panel", &GameOverNotice::_panel)
            .Field("txtTitle", &GameOverNotice::_txtTitle)
            .Field("txtScore", &GameOverNotice::_txtScore)
            .Field("scoreManager", &GameOverNotice::_scoreManager)
            .Field("delay", &GameOverNotice::_delay);
    }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void Show();

    platform::Ref<platform::SceneObject> _panel;
    platform::Ref<platform::UiText> _txtTitle;
    platform::Ref<platform::UiText> _txtScore;
    platform::Ref<ScoreManager> _scoreManager;
    float _delay = 1.0f;  // seconds of real time
    Callback<> _onGameEnd;
    platform::Tween _show;
    bool _listening = false;
};

}  // namespace Rillway
