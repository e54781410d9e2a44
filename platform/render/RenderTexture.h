// An off-screen image a camera can draw into, and the textures published to every shader by name
// (a camera's normals for the water, for example).
#pragma once

#include <map>
#include <memory>
#include <string>

namespace platform {

struct RenderTexture {
    int width = 0;
    int height = 0;
    int depthBits = 24;
};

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
