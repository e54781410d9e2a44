// A camera's projection: orthographic (by half-height) or perspective (by vertical field of view), the
// aspect ratio of its target, and its clip planes. It looks along its object's forward axis.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "render/RenderTexture.h"
#include "scene/Component.h"

#include <string>

namespace platform {

class Camera : public Component {
    RW_TYPE_NAME("platform.Camera");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }

    // Half the height of the view, in world units, when orthographic.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    // Width over height of what the camera draws into; the renderer keeps it in step with its target.
    float Aspect() const { return _aspect; }
    void SetAspect(float aspect) { _aspect = aspect; }

    // Vertical field of view in degrees, when perspective.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }

    // Cameras draw in ascending depth; the main camera is the one that draws to the screen.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    // Where it draws; empty: the screen.
    const RenderTextureHandle& TargetTexture() const { return _targetTexture; }
    void SetTargetTexture(RenderTextureHandle target) { _targetTexture = std::move(target); }
    // Draws every surface with this shader instead of its own, for surfaces whose shader carries the
    // tag; empty: each surface's own shader.
    void SetReplacementShader(std::string shader, std::string tag) {
        _replacementShader = std::move(shader);
        _replacementTag = std::move(tag);
    }
    const std::string& ReplacementShader() const { return _replacementShader; }
    const std::string& ReplacementTag() const { return _replacementTag; }

    // Which textures the camera keeps for shaders to read: flags of DepthTextureMode.
    enum class DepthTextureMode : int { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
    bool KeepsTexture(DepthTextureMode mode) const { return (_depthTextureMode & static_cast<int>(mode)) != 0; }
    int DepthTextureModeFlags() const { return _depthTextureMode; }
    void SetDepthTextureMode(int flags) { _depthTextureMode = flags; }

    // Copies every setting of another camera (its projection, depth, target and modes).
    void CopyFrom(const Camera& other) {
        _orthographic = other._orthographic;
        _orthographicSize = other._orthographicSize;
        _aspect = other._aspect;
        _fieldOfView = other._fieldOfView;
        _near = other._near;
        _far = other._far;
        _depth = other._depth;
        _targetTexture = other._targetTexture;
        _replacementShader = other._replacementShader;
        _replacementTag = other._replacementTag;
        _depthTextureMode = other._depthTextureMode;
    }

    static void Describe(StructFields<Camera>& fields) {
        fields.Field("orthographic", &Camera::_orthographic)
            .Field("orthographicSize", &Camera::_orthographicSize)
            .Field("aspect", &Camera::_aspect)
            .Field("fieldOfView", &Camera::_fieldOfView)
            .Field("near", &Camera::_near)
            .Field("far", &Camera::_far)
            .Field("depth", &Camera::_depth);
    }

private:
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _aspect = 1.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _depth = 0.0f;
    RenderTextureHandle _targetTexture;
    std::string _replacementShader;
    std::string _replacementTag;
    int _depthTextureMode = 0;
};

}  // namespace platform
