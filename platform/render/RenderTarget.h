// An off-screen render target: a framebuffer with an RGBA8 colour texture and, optionally, a depth
// texture that later passes can sample (the camera's depth). Resized on demand; needs a current
// OpenGL context.
#pragma once

#include <epoxy/gl.h>

namespace platform {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the attachments when the size changes; throws when the framebuffer is incomplete.
    void Ensure(int width, int height, bool withDepth = true);
    void Bind() const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    GLuint Framebuffer() const { return _framebuffer; }
    GLuint ColorTexture() const { return _color; }
    GLuint DepthTexture() const { return _depth; }

private:
    void Release();

    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    int _width = 0;
    int _height = 0;
    bool _withDepth = false;
};

}  // namespace platform
