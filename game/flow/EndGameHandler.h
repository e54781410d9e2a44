// How a game ends, decided on every Game_End: the first death offers one revive (by video), a later
// death or a declined revive loses, and the last jump's landing wins. A won or lost game raises the
// selected song's best score and stars, and the end popups open after the tuning's delays, counted
// on real time so that they come while the game is frozen too.
#pragma once

#include "game/flow/ScoreManager.h"
#include "game/slider/SliderPlayer.h"

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "scene/Behaviour.h"
#include "tween/Tween.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace Lyrant {
class SongData;
}

namespace Rillway {

class EndGameHandler : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.EndGameHandler");

public:
    // How the game has ended so far: not yet, won or lost.
    enum class Course : std::int32_t { None = 0, Win = 1, Lose = 2 };

    void GameEvent_OnGameEnd();

    // The revive has been offered in this game.
    bool Revived() const { return _revived; }
    Course GetCourse() const { return _course; }
    // The delayed opening of the next popup, while it waits.
    const platform::Tween& PendingPopup() const { return _tween; }

    // Raises the record's best score and stars to `score` and `star` where they are higher; an equal
    // value is not a new best. True when anything changed.
    static bool RecordProgress(Lyrant::SongData& data, int score, int star);

    static void Describe(platform::StructFields<EndGameHandler>& fields) {
        fields.Field("sliderPlayer", &EndGameHandler::_sliderPlayer).Field("scoreManager", &EndGameHandler::_scoreManager);
    }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    // Calls `open` after `seconds` of real time. The handle replaces the one held, whose call still
    // comes; every call is owned by this handler and dies with it.
    void After(float seconds, void (EndGameHandler::*open)());
    void OpenRevive();
    void OpenLose();
    void OpenWin();

    platform::Ref<SliderPlayer> _sliderPlayer;
    platform::Ref<ScoreManager> _scoreManager;
    platform::Tween _tween;
    bool _revived = false;
    Course _course = Course::None;
    Callback<> _onGameEnd;
    bool _listening = false;
};

inline auto EnumNames(EndGameHandler::Course) {
    static constexpr std::pair<EndGameHandler::Course, std::string_view> names[] = {
        {EndGameHandler::Course::None, "None"}, {EndGameHandler::Course::Win, "Win"}, {EndGameHandler::Course::Lose, "Lose"}};
    return std::span(names);
}

}  // namespace Rillway
