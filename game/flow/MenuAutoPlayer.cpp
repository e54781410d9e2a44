#include "game/flow/MenuAutoPlayer.h"

#include "songs/AdsManager.h"
#include "songs/LoadSongHandler.h"
#include "songs/SongItemUI.h"
#include "songs/SongLoader.h"

#include "framework/popups/PopupBehaviour.h"
#include "scene/Runtime.h"
#include "ui/PointerEvents.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/UiSystem.h"

namespace Rillway {
namespace {

// The row of the selected song, once the list has made it.
Lyrant::SongItemUI* SelectedRow() {
    const int selected = Lyrant::SongLoader::SongConfig().Index();
    for (Lyrant::SongItemUI* row : platform::Runtime::Current().FindObjectsOfType<Lyrant::SongItemUI>()) {
        if (row->Config() && row->Config()->Index() == selected) return row;
    }
    return nullptr;
}

void Finger(const platform::vec2& point, bool down) {
    platform::Runtime::Current().Extension<platform::UiSystem>().InjectPointer(
        platform::kScriptedPointerId, point, down ? platform::PointerAction::Down : platform::PointerAction::Up);
}

}  // namespace

void MenuAutoPlayer::OnUpdate() {
    platform::Runtime& runtime = platform::Runtime::Current();
    const double now = runtime.GetTime().unscaledTime;
    switch (_phase) {
        case Phase::Find: {
            if (_taps >= MaxTaps) return;
            Lyrant::SongItemUI* row = SelectedRow();
            if (!row || !row->PlayButton() || !Halcor::PopupBehaviour::PopupStack().empty()) return;
            // As a player would, the row is brought into view first; its button is tapped once laid out.
            platform::Transform* list = row->GetTransform().Parent();
            platform::Transform* view = list ? list->Parent() : nullptr;
            auto* scroll = view ? view->Owner().GetComponent<platform::ScrollRect>() : nullptr;
            auto* rect = row->Owner().GetComponent<platform::RectTransform>();
            if (scroll && rect) scroll->ScrollIntoView(*rect);
            _phase = Phase::Press;
            return;
        }
        case Phase::Press: {
            Lyrant::SongItemUI* row = SelectedRow();
            auto* button = row ? row->PlayButton()->Owner().GetComponent<platform::RectTransform>() : nullptr;
            if (!button) {
                _phase = Phase::Find;
                return;
            }
            _point = button->ScreenRectangle().Center();
            Finger(_point, true);
            _phase = Phase::Release;
            return;
        }
        case Phase::Release:
            Finger(_point, false);
            ++_taps;
            _since = now;
            _phase = Phase::Wait;
            return;
        case Phase::Wait: {
            if (Lyrant::AdsManager::VideoShowing()) {
                _since = now;
                return;
            }
            if (auto* loading = runtime.FindObjectOfType<Lyrant::LoadSongHandler>()) {
                // The popup loads and leads on to the game; a failed load is retried as a player would.
                if (!loading->ShowsError()) {
                    _since = now;
                } else if (now - _since >= RetryAfter && _retries < MaxRetries) {
                    ++_retries;
                    _since = now;
                    loading->ButtonRetry_OnClick();
                }
                return;
            }
            // Nothing opened: the video was declined or not ready yet.
            if (now - _since >= RetryAfter) _phase = Phase::Find;
            return;
        }
    }
}

}  // namespace Rillway
