/*
 * Clones a template under one root and lends the clones out: GetItem lets the shared walk pick an
 * index, calling AddItem when no clone is free, then marks the pick busy.
 */
#include "framework/audio/SceneObjectPool.h"

#include "framework/audio/PoolWalk.h"

#include "scene/Runtime.h"

#include <stdexcept>

namespace Halcor {

SceneObjectPool::SceneObjectPool(platform::Ref<platform::SceneObject> templateObject, platform::Transform& root,
                                 int initAtStart)
    : _template(std::move(templateObject)), _root(&root) {
    if (_template.Empty()) throw std::invalid_argument("a scene object pool needs a template to clone");
    // The qualified call skips virtual dispatch, which could not reach a derived override during
    // construction anyway.
    for (int i = 0; i < initAtStart; ++i) SceneObjectPool::AddItem();
}

platform::SceneObject& SceneObjectPool::GetItem() {
    const std::size_t index = detail::HandOut(
        _pool, _pointerIndex, [this](platform::SceneObject& item) { return IsEnabled(item); }, [this] { AddItem(); });
    platform::SceneObject& item = *_pool[index].Get();
    SetEnabled(item, true);
    return item;
}

platform::SceneObject& SceneObjectPool::AddItem() {
    platform::SceneObject* original = _template.Get();
    if (!original) throw std::logic_error("the scene object pool's template was destroyed");
    platform::SceneObject& clone = platform::Runtime::Current().Instantiate(*original, _root, false);
    // HandOut expects add() to leave a free item at index 0, so the clone is switched off before
    // it goes in front.
    SetEnabled(clone, false);
    _pool.insert(_pool.begin(), platform::Ref<platform::SceneObject>(&clone));
    return clone;
}

}  // namespace Halcor
