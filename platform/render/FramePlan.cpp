/*
 * Turns the frame's cameras and needs into an ordered list of passes, without drawing anything
 * itself. PlanPasses drops the texture cameras no surface samples, sorts the rest, sizes each
 * target and maps the sampled screen region into it. The main camera comes in as an argument, so
 * it is chosen beforehand. Passes hold plain camera pointers, so the cameras must outlive the
 * plan.
 */
#include "render/FramePlan.h"

#include "render/Camera.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Rounds to the nearest pixel but never below 1: a size of 1 at scale 0.25 rounds to 0 and becomes
// 1.
int Scaled(int size, float scale) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); }

}  // namespace

PassSize TargetSize(const RenderTexture& texture, int screenWidth, int screenHeight) {
    const int width = texture.width > 0 ? texture.width : screenWidth;
    const int height = texture.height > 0 ? texture.height : screenHeight;
    const float scale = std::clamp(texture.resolutionScale, 0.0f, 1.0f);
    return {Scaled(width, scale), Scaled(height, scale)};
}

PixelRect ScaleRegion(const PixelRect& region, PassSize screen, PassSize texture) {
    // The screen's size is divided by below, so a zero must stop here.
    if (region.Empty() || screen.width <= 0 || screen.height <= 0) return {};
    const float sx = static_cast<float>(texture.width) / static_cast<float>(screen.width);
    const float sy = static_cast<float>(texture.height) / static_cast<float>(screen.height);
    // Low edges round down and high edges up, so partly covered texels stay in. With a 1920 wide
    // screen and a 960 wide texture, x0 = 101 gives 50.5, 50, then 49; x1 = 200 gives 100, then
    // 101.
    return {std::max(0, static_cast<int>(std::floor(static_cast<float>(region.x0) * sx)) - 1),
            std::max(0, static_cast<int>(std::floor(static_cast<float>(region.y0) * sy)) - 1),
            std::min(texture.width, static_cast<int>(std::ceil(static_cast<float>(region.x1) * sx)) + 1),
            std::min(texture.height, static_cast<int>(std::ceil(static_cast<float>(region.y1) * sy)) + 1)};
}

const Camera* ChooseMainCamera(std::span<const CameraCandidate> cameras) {
    const Camera* first = nullptr;
    for (const CameraCandidate& candidate : cameras) {
        if (!candidate.camera || candidate.camera->TargetTexture()) continue;
        if (candidate.objectName == "Main Camera") return candidate.camera;
        // Only remembered, since a later camera may still match by name.
        if (!first) first = candidate.camera;
    }
    return first;
}

std::vector<PlannedPass> PlanPasses(const Camera* main, std::span<const CameraCandidate> cameras, int screenWidth,
                                    int screenHeight, const FrameNeeds& needs, float depthScale) {
    std::vector<PlannedPass> passes;
    std::vector<const CameraCandidate*> textured;
    for (const CameraCandidate& candidate : cameras) {
        const Camera* camera = candidate.camera;
        if (!camera || camera == main || !camera->TargetTexture()) continue;
        const RenderTexture* target = camera->TargetTexture().get();
        if (std::find(needs.sampledTextures.begin(), needs.sampledTextures.end(), target) == needs.sampledTextures.end()) {
            continue;
        }
        textured.push_back(&candidate);
    }
    // Stable, so cameras of equal depth keep the order they were passed in.
    std::stable_sort(textured.begin(), textured.end(), [](const CameraCandidate* a, const CameraCandidate* b) {
        return a->camera->Depth() < b->camera->Depth();
    });

    const bool depthWanted = main && needs.sceneDepth && main->KeepsTexture(Camera::DepthTextureMode::Depth);
    const float scale = std::clamp(depthScale, 0.0f, 1.0f);
    // Rounded by the same helper as TargetSize, so that equal sizes and scales compare equal
    // below.
    const PassSize depthSize{Scaled(screenWidth, scale), Scaled(screenHeight, scale)};
    bool depthServed = false;
    for (const CameraCandidate* candidate : textured) {
        PlannedPass pass;
        pass.kind = PlannedPass::Kind::CameraTexture;
        pass.camera = candidate->camera;
        pass.size = TargetSize(*candidate->camera->TargetTexture(), screenWidth, screenHeight);
        pass.region = ScaleRegion(needs.region, {screenWidth, screenHeight}, pass.size);
        // The first match in depth order serves, which makes the separate depth pass below
        // unnecessary.
        if (depthWanted && !depthServed && candidate->sharesMainView && candidate->drawsOpaqueDepth &&
            candidate->camera->TargetTexture()->depthBits > 0 && pass.size == depthSize) {
            pass.servesDepthTexture = true;
            depthServed = true;
        }
        passes.push_back(pass);
    }
    if (depthWanted && !depthServed) {
        passes.push_back({PlannedPass::Kind::DepthTexture, main, depthSize, false,
                          ScaleRegion(needs.region, {screenWidth, screenHeight}, depthSize)});
    }
    // Without a main camera the plan holds texture passes at most.
    if (main) passes.push_back({PlannedPass::Kind::Screen, main, {screenWidth, screenHeight}, false, {}});
    return passes;
}

}  // namespace platform
