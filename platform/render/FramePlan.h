// Which passes draw a frame, in which order and at what size, decided from the cameras and from what
// the visible surfaces sample: first each camera that draws into a texture a visible surface samples,
// in ascending depth; then the main camera's depth texture, when that camera keeps one and a surface
// samples it; last the main camera onto the screen. A texture nobody samples costs nothing.
#pragma once

#include "render/PixelRect.h"
#include "render/RenderTexture.h"

#include <span>
#include <string_view>
#include <vector>

namespace platform {

class Camera;

struct PassSize {
    int width = 0;
    int height = 0;
    bool operator==(const PassSize&) const = default;
};

// The pixels a camera's texture is drawn at: its size (the screen's where zero) times its resolution
// scale, at least one by one.
PassSize TargetSize(const RenderTexture& texture, int screenWidth, int screenHeight);

struct CameraCandidate {
    const Camera* camera = nullptr;
    std::string_view objectName;
    // Sees exactly what the main camera sees (same place, turn and projection).
    bool sharesMainView = false;
    // Its replacement shader draws exactly the opaque surfaces, with depth: then its depth is the main
    // camera's depth texture when it also shares the main view and size.
    bool drawsOpaqueDepth = false;
};

// The camera that draws to the screen: the one without a target named "Main Camera", else the first
// without a target; null when every camera draws into a texture.
const Camera* ChooseMainCamera(std::span<const CameraCandidate> cameras);

struct FrameNeeds {
    std::vector<const RenderTexture*> sampledTextures;  // by the surfaces the main camera sees
    bool sceneDepth = false;                            // a visible surface samples the depth texture
    PixelRect region;  // the screen's pixels the samples are taken at; empty: anywhere
};

struct PlannedPass {
    enum class Kind { CameraTexture, DepthTexture, Screen };
    Kind kind = Kind::Screen;
    const Camera* camera = nullptr;
    PassSize size;
    bool servesDepthTexture = false;  // a camera-texture pass whose depth buffer is the depth texture
    // What of a texture pass needs drawing, in its own pixels: where the samples are taken, with a texel
    // to spare; empty: all of it.
    PixelRect region;
};

// `region` of a screen of `screen` pixels, in a texture of `texture` pixels, grown by a texel and kept
// inside the texture; empty stays empty.
PixelRect ScaleRegion(const PixelRect& region, PassSize screen, PassSize texture);

// `depthScale`: the share of the screen's size the depth texture is drawn at.
std::vector<PlannedPass> PlanPasses(const Camera* main, std::span<const CameraCandidate> cameras, int screenWidth,
                                    int screenHeight, const FrameNeeds& needs, float depthScale);

}  // namespace platform
