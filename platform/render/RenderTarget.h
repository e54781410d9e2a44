// An off-screen render target: a framebuffer with an RGBA8 colour texture and a depth texture, or a
// depth texture alone, both of which later passes can sample (the colour filtered, the depth read
// texel by texel as GLES 3.0 requires). Resized on demand; needs a current OpenGL context.
#pragma once

#include <epoxy/gl.h>

namespace platform {

class RenderTarget {
public:
    enum class Attachments { ColorAndDepth, Color, Depth };

    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the attachments when the size or the attachments change; throws when the
    // framebuffer is incomplete.
    void Ensure(int width, int height, Attachments attachments = Attachments::ColorAndDepth);
    // Binds the framebuffer for drawing and sets the viewport to all of it.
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
    Attachments _attachments = Attachments::ColorAndDepth;
};

}  // namespace platform
