// An off-screen image a camera can draw into, and the textures published to every shader by name
// (a camera's normals for the water, for example). The renderer draws a camera's texture only in the
// frames in which a visible surface samples it.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace platform {

struct RenderTexture {
    int width = 0;  // 0: the screen's
    int height = 0;
    int depthBits = 24;
    // The share of the size that is actually drawn, for images that shaders only sample (a screen-space
    // aid drawn at half the size costs a quarter of the pixels).
    float resolutionScale = 1.0f;
};

// The global textures the built-in shaders sample: the main camera's depth of opaque surfaces (drawn
// by the renderer when the camera keeps a depth texture) and the world-space normals a second camera
// draws with the "Normals" replacement shader.
inline constexpr const char* kCameraDepthTextureName = "_CameraDepthTexture";
inline constexpr const char* kCameraNormalsTextureName = "_CameraNormalsTexture";

using RenderTextureHandle = std::shared_ptr<RenderTexture>;

class ShaderGlobals {
public:
    static void SetTexture(const std::string& name, RenderTextureHandle texture) { Textures()[name] = std::move(texture); }
    static RenderTextureHandle Texture(const std::string& name) {
        auto it = Textures().find(name);
        return it == Textures().end() ? nullptr : it->second;
    }
    static void Clear() { Textures().clear(); }

private:
    static std::map<std::string, RenderTextureHandle>& Textures() {
        static std::map<std::string, RenderTextureHandle> textures;
        return textures;
    }
};

}  // namespace platform
