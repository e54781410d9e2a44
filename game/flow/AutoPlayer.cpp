#include "game/flow/AutoPlayer.h"

#include "game/flow/EndGameUI.h"
#include "game/flow/ReviveManager.h"
#include "songs/ButtonWatchAds.h"

#include "game/slider/SliderPlayer.h"
#include "game/track/GameConfig.h"
#include "game/track/TrackGenerator.h"

#include "framework/behaviours/AutoTransform.h"
#include "framework/popups/PopupBehaviour.h"
#include "scene/Runtime.h"
#include "scene/Time.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"

#include <glm/geometric.hpp>

namespace Rillway {
namespace {

// How far before a peak each kind of play lets go, as a share of the good-jump range, and how far
// beyond the range a miss lets go.
constexpr float kGoodRelease = 0.5f;
constexpr float kMissMargin = 4.0f;
// Height above the slide at which the rider counts as in the air.
constexpr float kAirborne = 0.25f;
// Frames on the slide after passing a peak that show the jump is over (or never came).
constexpr int kLandedFrames = 12;
// Real seconds between two presses of the revive offer's watch-video button, when a video was refused.
constexpr double kReviveRetry = 1.0;

}  // namespace

void AutoPlayer::Press(bool down) {
    if (down == _holding) return;
    _holding = down;
    if (_finger) {
        _finger(down);
    } else {
        platform::Runtime::Current().Extension<platform::UiSystem>().InjectPointer(
            platform::kScriptedPointerId, FingerPosition(), down ? platform::PointerAction::Down : platform::PointerAction::Up);
    }
}

platform::vec2 AutoPlayer::FingerPosition() {
    return {0.5f * static_cast<float>(platform::Screen::Width()), 0.3f * static_cast<float>(platform::Screen::Height())};
}

bool AutoPlayer::TapPopup() {
    const auto& popups = Halcor::PopupBehaviour::PopupStack();
    if (popups.empty()) return false;
    if (IsPausePopup(popups.back())) {
        Press(false);
        return true;
    }
    if (popups.back()->GetComponent<EndGameUI>()) {
        Press(false);
        AnswerEndPopup(*popups.back());
        return true;
    }
    // Down one frame, up the next, once the popup has opened; again if it is still there.
    if (_holding) {
        Press(false);
    } else if (popups.back()->IsEnabled()) {
        Press(true);
    }
    return true;
}

bool AutoPlayer::IsPausePopup(const Halcor::PopupBehaviour* popup) {
    if (!_pauseButtonSought) {
        _pauseButtonSought = true;
        _pauseButton = platform::Runtime::Current().FindObjectOfType<ButtonPause>();
    }
    return _pauseButton && _pauseButton->OpenPopup() == popup;
}

void AutoPlayer::AnswerEndPopup(Halcor::PopupBehaviour& popup) {
    if (ReviveManager* revive = popup.GetComponent<ReviveManager>()) AnswerRevive(popup, *revive);
}

void AutoPlayer::AnswerRevive(Halcor::PopupBehaviour& popup, ReviveManager& revive) {
    // While it opens, and while a video is asked for or on the screen, the offer takes no presses.
    if (!popup.IsEnabled() || _reviveAnswer == ReviveAnswer::Timeout) return;
    const double now = platform::Time::RealtimeSinceStartup();
    if (_reviveAnswer == ReviveAnswer::Watch) {
        Lyrant::ButtonWatchAds* watch = revive.WatchButton();
        if (!watch || now - _lastReviveTap < kReviveRetry) return;
        _lastReviveTap = now;
        TapOn(watch->Owner());
        return;
    }
    // Declining: the exit button, once it has come up.
    Halcor::AutoTransform* exit = revive.ExitButton();
    if (!exit || !exit->Owner().ActiveInHierarchy() || exit->Tween().IsPlaying() || now - _lastReviveTap < kReviveRetry) return;
    _lastReviveTap = now;
    TapOn(exit->Owner());
}

void AutoPlayer::TapOn(const platform::SceneObject& object) {
    const auto* rect = object.GetComponent<platform::RectTransform>();
    if (!rect) return;
    auto& ui = platform::Runtime::Current().Extension<platform::UiSystem>();
    const platform::vec2 at = rect->ScreenRectangle().Center();
    ui.InjectPointer(platform::kScriptedPointerId, at, platform::PointerAction::Down);
    ui.InjectPointer(platform::kScriptedPointerId, at, platform::PointerAction::Up);
}

void AutoPlayer::OnUpdate() {
    if (TapPopup()) return;
    TrackGenerator* generator = TrackGenerator::Instance();
    platform::SplinePath* path = generator ? generator->SplinePath() : nullptr;
    if (!_rider) {
        SliderPlayer* player = platform::Runtime::Current().FindObjectOfType<SliderPlayer>();
        if (!player) return;
        _rider = &player->Owner();
        platform::Transform* body = _rider->GetTransform().Find("Body");
        _body = body ? &body->Owner() : _rider.Get();
    }
    if (!path || path->PointCount() == 0) return;
    if (SliderPlayer* player = _rider->GetComponent<SliderPlayer>(); player && (player->IsDead() || player->GetState() == SliderPlayer::State::End)) {
        Press(false);
        return;
    }

    const platform::vec3 riderPosition = _rider->GetTransform().Position();
    const platform::vec3 bodyPosition = _body->GetTransform().Position();
    const bool airborne = bodyPosition.y > path->ProjectPosition(bodyPosition).y + kAirborne;
    const bool falling = bodyPosition.y < _lastBodyY;
    _lastBodyY = bodyPosition.y;

    // The next peak ahead, and the rise before it, as the slide shows them.
    const auto& types = TrackGenerator::TrackPointTypes();
    int nextPeak = -1;
    const int count = std::min(static_cast<int>(types.size()), path->PointCount());
    PeakSearch search{path, path->PointsVersion(), path->GetTransform().PlacementVersion(), types.data(), count,
                      riderPosition.z, 0};
    if (search.path == _peakSearch.path && search.pointsVersion == _peakSearch.pointsVersion &&
        search.placementVersion == _peakSearch.placementVersion && search.types == _peakSearch.types &&
        search.count == _peakSearch.count && riderPosition.z >= _peakSearch.riderZ) {
        search.start = _peakSearch.start;  // every peak before it lies at or behind the rider still
    }
    for (int i = search.start; i < count; ++i) {
        if (types[static_cast<std::size_t>(i)] == TrackPointType::BumpPeak && path->GetPointPosition(i).z > riderPosition.z) {
            nextPeak = i;
            break;
        }
    }
    search.start = nextPeak >= 0 ? nextPeak : count;
    _peakSearch = search;

    // After letting go for a peak, the finger stays off until the rider is past it and back on the slide.
    if (_releasedForPeak >= 0) {
        const bool pastPeak = riderPosition.z > path->GetPointPosition(std::min(_releasedForPeak, path->PointCount() - 1)).z;
        _groundedFrames = airborne ? 0 : _groundedFrames + 1;
        if (pastPeak && _groundedFrames >= kLandedFrames) {
            _releasedForPeak = -1;
        } else if (!airborne || _mode != AutoPlayMode::Strike) {
            Press(false);
            return;
        }
    }

    if (airborne) {
        bool strike = false;
        if (_mode == AutoPlayMode::Strike && falling && nextPeak > 0) {
            // Coming down past the foot of the next bump: strike onto its rising side.
            strike = riderPosition.z >= path->GetPointPosition(nextPeak - 1).z;
        }
        Press(strike);
        return;
    }
    if (nextPeak < 0) {
        Press(true);
        return;
    }
    const float range = GameConfig::PlayerJumpSuccessRange();
    const float distance = glm::distance(path->GetPointPosition(nextPeak), riderPosition);
    const float releaseAt = _mode == AutoPlayMode::Miss ? range + kMissMargin : range * kGoodRelease;
    if (distance <= releaseAt) {
        Press(false);
        _releasedForPeak = nextPeak;
        _groundedFrames = 0;
        return;
    }
    Press(true);
}

}  // namespace Rillway
