/*
 * Subscribes to the jump distance message on the first frame and then hides its own object. Each
 * message shows the object again and rewrites the label, so a distance of 12.6 reads "13m".
 */
#include "game/presentation/LastJumpDistanceUI.h"

#include "core/Format.h"
#include "core/Math.h"
#include "framework/events/Messenger.h"
#include "scene/SceneObject.h"

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

void LastJumpDistanceUI::OnFirstFrame() {
    _onJumpDistance = Callback<float>::Of(this, &LastJumpDistanceUI::GameEvent_PlayerJumpDistance);
    Messenger::AddListener(GameEvent::Player_LastJumpDistance, _onJumpDistance);
    _listening = true;
    Owner().SetActive(false);
}

void LastJumpDistanceUI::OnDestroyed() {
    // The flag is set only after the listener is added, so an object destroyed before its first
    // frame removes nothing.
    if (_listening) Messenger::RemoveListener(GameEvent::Player_LastJumpDistance, _onJumpDistance);
}

void LastJumpDistanceUI::GameEvent_PlayerJumpDistance(float distance) {
    Owner().SetActive(true);
    if (platform::UiText* text = _txtMain.Get()) {
        text->SetText(platform::FormatComposite(DistanceFormat, platform::RoundToInt(static_cast<double>(distance))));
    }
}

}  // namespace Rillway
