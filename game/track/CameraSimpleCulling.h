// The culling registry on the camera rig: every slide object registers its extent along z; each frame
// objects beyond the band ahead are hidden, those in it shown, and those behind it destroyed.
#pragma once

#include "framework/singletons/Singleton.h"

#include "assets/FieldCodec.h"
#include "core/Math3d.h"

#include <cstdint>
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
    // The registered objects still in the registry, in the order they were registered; objects gone
    // since the last pass are left out.
    std::vector<ObjectCulling> ObjectCullings() const;

    // One pass over the registered objects against the band around this object's z.
    void Cull();

    static void Describe(platform::StructFields<CameraSimpleCulling>& fields) {
        fields.Field("visibleRange", &CameraSimpleCulling::_visibleRange);
    }

protected:
    void OnUpdate() override { Cull(); }

private:
    struct Entry {
        ObjectCulling culling;
        std::uint64_t order = 0;  // of registration
        float wakeAt = 0.0f;      // asleep: its z − zBound.x, which the band's far edge must reach
    };
    // Asleep entries lie ahead of the band, switched off, at a placement they kept since they were
    // looked at: a pass does nothing with them until the far edge reaches them. Should any object be
    // switched on, or a switched-off one moved, since the last pass (SceneObject::ActivationCount,
    // Transform::SwitchedOffMoveCount), they are all looked at again.
    void Wake(float farEdge);
    void FallAsleep();

    platform::vec2 _visibleRange{-10.0f, 60.0f};
    std::vector<Entry> _awake;   // in the order of registration
    std::vector<Entry> _asleep;  // by wakeAt, the nearest last
    std::vector<Entry> _moving;  // scratch: entries waking or falling asleep in this pass
    std::vector<Entry> _merged;  // scratch
    std::uint64_t _registered = 0;
    std::uint64_t _activations = ~0ull;  // the counts as this registry left them
    std::uint64_t _switchedOffMoves = ~0ull;
};

}  // namespace Rillway
