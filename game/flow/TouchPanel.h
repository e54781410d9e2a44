// The game's whole input surface: a transparent full-screen UI element below the HUD and the popups. It
// republishes the pointer callbacks the UI delivers to it, untouched, to whoever listens.
#pragma once

#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "scene/Behaviour.h"
#include "ui/PointerEvents.h"

namespace Rillway {

enum class PointerKind { Click, Down, Up, BeginDrag, Drag, EndDrag };

// Receives the UI's six pointer callbacks and hands each on by kind. A class of its own because the
// panel's public callbacks carry the same names as the UI's handlers.
class PointerReceiver : public platform::Behaviour,
                        public platform::IPointerClickHandler,
                        public platform::IPointerDownHandler,
                        public platform::IPointerUpHandler,
                        public platform::IBeginDragHandler,
                        public platform::IDragHandler,
                        public platform::IEndDragHandler {
public:
    void OnPointerClick(const platform::PointerEvent& event) final { Receive(PointerKind::Click, event); }
    void OnPointerDown(const platform::PointerEvent& event) final { Receive(PointerKind::Down, event); }
    void OnPointerUp(const platform::PointerEvent& event) final { Receive(PointerKind::Up, event); }
    void OnBeginDrag(const platform::PointerEvent& event) final { Receive(PointerKind::BeginDrag, event); }
    void OnDrag(const platform::PointerEvent& event) final { Receive(PointerKind::Drag, event); }
    void OnEndDrag(const platform::PointerEvent& event) final { Receive(PointerKind::EndDrag, event); }

protected:
    virtual void Receive(PointerKind kind, const platform::PointerEvent& event) = 0;
};

class TouchPanel : public PointerReceiver {
    RW_TYPE_NAME("Rillway.TouchPanel");

public:
    using PointerCallback = Callback<const platform::PointerEvent&>;

    PointerCallback OnPointerClick;
    PointerCallback OnPointerDown;
    // The release of a press that began on the panel, wherever the finger is lifted.
    PointerCallback OnPointerUp;
    PointerCallback OnBeginDrag;
    PointerCallback OnDrag;
    PointerCallback OnEndDrag;

    // The callback of one kind.
    PointerCallback& CallbackFor(PointerKind kind);

protected:
    // A callback without listeners is skipped.
    void Receive(PointerKind kind, const platform::PointerEvent& event) override {
        PointerCallback& callback = CallbackFor(kind);
        if (!callback.Empty()) callback(event);
    }
};

inline TouchPanel::PointerCallback& TouchPanel::CallbackFor(PointerKind kind) {
    switch (kind) {
        case PointerKind::Click: return OnPointerClick;
        case PointerKind::Down: return OnPointerDown;
        case PointerKind::Up: return OnPointerUp;
        case PointerKind::BeginDrag: return OnBeginDrag;
        case PointerKind::Drag: return OnDrag;
        case PointerKind::EndDrag: break;
    }
    return OnEndDrag;
}

}  // namespace Rillway
