#include "game/track/CameraSimpleCulling.h"

#include "scene/Runtime.h"

#include <algorithm>
#include <cstring>

namespace Rillway {
namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void CameraSimpleCulling::Add(platform::Transform& transform, const platform::vec2& zBound) {
    _awake.push_back(Entry{ObjectCulling(transform, zBound), _registered++, 0.0f});
}

std::vector<CameraSimpleCulling::ObjectCulling> CameraSimpleCulling::ObjectCullings() const {
    std::vector<const Entry*> entries;
    for (const auto* list : {&_awake, &_asleep}) {
        for (const Entry& entry : *list) {
            const platform::SceneObject* object = entry.culling.SceneObject();
            if (object && !object->IsPendingDestroy()) entries.push_back(&entry);
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    std::vector<ObjectCulling> cullings;
    cullings.reserve(entries.size());
    for (const Entry* entry : entries) cullings.push_back(entry->culling);
    return cullings;
}

void CameraSimpleCulling::Wake(float farEdge) {
    _moving.clear();
    if (platform::SceneObject::ActivationCount() != _activations ||
        platform::Transform::SwitchedOffMoveCount() != _switchedOffMoves) {
        // Something was switched on or moved while off: each asleep entry is looked at again, and those
        // that would not sleep now (or at another place in the list) wake. Those gone are dropped, as a
        // pass drops them.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _asleep.size(); ++i) {
            Entry& entry = _asleep[i];
            const platform::SceneObject* object = entry.culling.SceneObject();
            if (!object || object->IsPendingDestroy()) continue;
            const float wakeAt = object->GetTransform().LocalToWorldMatrix()[3].z - entry.culling.ZBound().x;
            if (object->ActiveSelf() || !SameBits(wakeAt, entry.wakeAt) || !(farEdge < wakeAt)) {
                _moving.push_back(std::move(entry));
                continue;
            }
            if (kept != i) _asleep[kept] = std::move(entry);
            ++kept;
        }
        _asleep.erase(_asleep.begin() + static_cast<std::ptrdiff_t>(kept), _asleep.end());
    } else {
        while (!_asleep.empty() && !(farEdge < _asleep.back().wakeAt)) {
            _moving.push_back(std::move(_asleep.back()));
            _asleep.pop_back();
        }
    }
    if (_moving.empty()) return;
    // The woken join the pass in the order of registration.
    std::sort(_moving.begin(), _moving.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    _merged.clear();
    std::merge(std::make_move_iterator(_awake.begin()), std::make_move_iterator(_awake.end()),
               std::make_move_iterator(_moving.begin()), std::make_move_iterator(_moving.end()),
               std::back_inserter(_merged), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    _awake.swap(_merged);
    _merged.clear();
    _moving.clear();
}

void CameraSimpleCulling::FallAsleep() {
    if (_moving.empty()) return;
    const auto nearestLast = [](const Entry& a, const Entry& b) { return a.wakeAt > b.wakeAt; };
    std::sort(_moving.begin(), _moving.end(), nearestLast);
    _merged.clear();
    std::merge(std::make_move_iterator(_asleep.begin()), std::make_move_iterator(_asleep.end()),
               std::make_move_iterator(_moving.begin()), std::make_move_iterator(_moving.end()),
               std::back_inserter(_merged), nearestLast);
    _asleep.swap(_merged);
    _merged.clear();
    _moving.clear();
}

void CameraSimpleCulling::Cull() {
    const float ownZ = CacheTransform().Position().z;
    const float nearEdge = _visibleRange.x + ownZ;
    const float farEdge = _visibleRange.y + ownZ;
    Wake(farEdge);
    // Whatever is switched on or moved while off from here on, by this pass's switches too, is looked
    // at again in the next pass; this pass's own switches of the objects it keeps are counted in.
    _activations = platform::SceneObject::ActivationCount();
    _switchedOffMoves = platform::Transform::SwitchedOffMoveCount();

    // The entries that stay are closed up in one pass, in their order. Switching an object runs its hooks,
    // which may register more objects (moving the list): those join at the end and are looked at in this
    // pass too.
    std::size_t kept = 0;
    std::size_t count = _awake.size();
    Entry* entries = _awake.data();
    for (std::size_t i = 0; i < count; ++i) {
        platform::SceneObject* object = entries[i].culling.SceneObject();
        if (!object || object->IsPendingDestroy()) continue;  // gone elsewhere
        const float z = object->GetTransform().LocalToWorldMatrix()[3].z;
        const float wakeAt = z - entries[i].culling.ZBound().x;
        const bool ahead = farEdge < wakeAt;
        if (!ahead && nearEdge > z + entries[i].culling.ZBound().y) {
            platform::Runtime::Current().Destroy(*object);
            continue;
        }
        // Most entries keep their state from frame to frame: switch only those that change.
        if (object->ActiveSelf() == ahead) {
            // Switching an object on counts once; anything more its hooks switched on is looked at again.
            const std::uint64_t before = platform::SceneObject::ActivationCount();
            const std::uint64_t expected = before + (ahead ? 0u : 1u);
            object->SetActive(!ahead);
            if (before == _activations && platform::SceneObject::ActivationCount() == expected) _activations = expected;
            entries = _awake.data();
            count = _awake.size();
        }
        Entry& entry = entries[i];
        const platform::SceneObject* live = entry.culling.SceneObject();  // its hooks may have destroyed it
        if (ahead && live && !live->ActiveSelf()) {
            entry.wakeAt = wakeAt;
            _moving.push_back(std::move(entry));
            continue;
        }
        if (kept != i) entries[kept] = std::move(entry);
        ++kept;
    }
    _awake.erase(_awake.begin() + static_cast<std::ptrdiff_t>(kept), _awake.end());
    FallAsleep();
}

}  // namespace Rillway
