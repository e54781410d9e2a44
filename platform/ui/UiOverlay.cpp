/*
 * Registers a callback that sizes the screen and refills the overlay list from the UI; the
 * callback holds the runtime by reference, so the runtime must outlive its last call.
 */
#include "ui/UiOverlay.h"

#include "render/Renderer.h"
#include "scene/Runtime.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"

namespace platform {

void InstallUiOverlay(Renderer& renderer, Runtime& runtime) {
    if (renderer.Width() > 0 && renderer.Height() > 0) Screen::SetSize(renderer.Width(), renderer.Height());
    renderer.SetOverlaySource([&runtime](OverlayList& overlay, int width, int height) {
        // Without a UI the list is left as it is, not cleared.
        if (!runtime.HasExtension<UiSystem>()) return;
        overlay.Clear();
        Screen::SetSize(width, height);
        runtime.Extension<UiSystem>().Draw(overlay);
    });
}

}  // namespace platform
