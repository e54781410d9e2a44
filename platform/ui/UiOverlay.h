// Hands the UI's draw list to the renderer: each frame, once the scene has a UI, its canvases are laid
// out at the renderer's drawable size and drawn into the renderer's screen-space layer.
#pragma once

namespace platform {

class Renderer;
class Runtime;

// Call after renderer.Install(runtime). The screen takes the drawable size at once, so that behaviours
// that size things to the screen on their first frame find it.
void InstallUiOverlay(Renderer& renderer, Runtime& runtime);

}  // namespace platform
