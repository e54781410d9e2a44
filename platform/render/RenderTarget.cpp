/*
 * Owns a framebuffer with its colour and depth textures and rebuilds them when the size or the
 * choice of attachments changes. Ensure has to succeed before Bind is of use. The destructor
 * deletes GL objects, so the context must still be current then.
 */
#include "render/RenderTarget.h"

#include "render/GpuResources.h"

#include <stdexcept>
#include <string>

namespace platform {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_color) glDeleteTextures(1, &_color);
    if (_depth) glDeleteTextures(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _width = _height = 0;
}

void RenderTarget::Ensure(int width, int height, Attachments attachments) {
    // An unchanged request returns without binding anything, while a rebuild leaves the new
    // framebuffer bound; callers should not rely on either and call Bind.
    if (_framebuffer && width == _width && height == _height && attachments == _attachments) return;
    Release();
    _width = width;
    _height = height;
    _attachments = attachments;
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    if (attachments != Attachments::Depth) {
        _color = MakeGlTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr, GL_LINEAR, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    } else {
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    if (attachments != Attachments::Color) {
        _depth = MakeGlTexture(GL_DEPTH_COMPONENT24, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr, GL_NEAREST,
                               GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Clearing the handles first lets the next Ensure try again; the message uses the
        // parameters, as the members are zero by now.
        Release();
        throw std::runtime_error("render target " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is incomplete (status " + std::to_string(status) + ")");
    }
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // The viewport does not belong to the framebuffer, so it is set with each bind.
    glViewport(0, 0, _width, _height);
}

}  // namespace platform
