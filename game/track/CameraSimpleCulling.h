// The culling registry on the camera rig: every slide object registers its extent along z; each frame
// objects beyond the band ahead are hidden, those in it shown, and those behind it destroyed.
#pragma once

#include "framework/singletons/Singleton.h"

#include "assets/FieldCodec.h"
#include "core/Math3d.h"

#include <vector>

namespace Rillway {

class CameraSimpleCulling : public Halcor::Singleton<CameraSimpleCulling> {
    RW_TYPE_NAME("Rillway.CameraSimpleCulling");

public:
    class ObjectCulling {
    public:
        ObjectCulling(platform::Transform& transform, const platform::vec2& zBound)
            : _object(&transform.Owner()), _zBound(zBound) {}
        platform::SceneObject* SceneObject() const { return _object.Get(); }
        platform::Transform* Transform() const { return _object ? &_object->GetTransform() : nullptr; }
        const platform::vec2& ZBound() const { return _zBound; }

    private:
        platform::Ref<platform::SceneObject> _object;
        platform::vec2 _zBound;
    };

    // Registers an object whose extent along z runs from its z − zBound.x to its z + zBound.y.
    void Add(platform::Transform& transform, const platform::vec2& zBound);

    const platform::vec2& VisibleRange() const { return _visibleRange; }
    void SetVisibleRange(const platform::vec2& range) { _visibleRange = range; }
    const std::vector<ObjectCulling>& ObjectCullings() const { return _objectCullings; }

    // One pass over the registered objects against the band around this object's z.
    void Cull();

    static void Describe(platform::StructFields<CameraSimpleCulling>& fields) {
        fields.Field("visibleRange", &CameraSimpleCulling::_visibleRange);
    }

protected:
    void OnUpdate() override { Cull(); }

private:
    platform::vec2 _visibleRange{-10.0f, 60.0f};
    std::vector<ObjectCulling> _objectCullings;
};

}  // namespace Rillway
