// ComponentPool<T>: reusable components of one type, each on a scene object of its own under one
// root. Items are handed out in list order while they are free; the list is reordered (free first)
// only when the walk meets a busy item, and grows by one, at the front, when every item is busy. The
// pool never takes items back: in this base pool an item is free again once its user deactivates
// its scene object.
#pragma once

#include "framework/audio/PoolWalk.h"

#include "scene/Runtime.h"
#include "scene/SceneObject.h"

#include <vector>

namespace Halcor {

template <typename T>
class ComponentPool {
public:
    // `templateItem`'s scene object is cloned for each new item; without one, an item is a bare
    // scene object with a new T. Adds `initAtStart` items.
    ComponentPool(platform::Ref<T> templateItem, platform::Transform& root, int initAtStart)
        : ComponentPool(std::move(templateItem), root, DeferFill{}) {
        Fill(initAtStart);
    }
    virtual ~ComponentPool() = default;
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    const std::vector<platform::Ref<T>>& Pool() const { return _pool; }
    int PointerIndex() const { return _pointerIndex; }

    // A free item, now marked busy.
    T& GetItem() {
        const std::size_t index = detail::HandOut(
            _pool, _pointerIndex, [this](T& item) { return IsEnabled(item); }, [this] { AddItem(); });
        T& item = *_pool[index].Get();
        SetEnabled(item, true);
        return item;
    }

    // One new free item at the front of the list.
    virtual T& AddItem() {
        platform::Runtime& runtime = platform::Runtime::Current();
        T* item = nullptr;
        if (T* original = _template.Get()) {
            // The clone takes the template's local placement under the root.
            platform::SceneObject& clone = runtime.Instantiate(original->Owner(), _root, false);
            item = clone.template GetComponent<T>();
        } else {
            platform::SceneObject& object = runtime.CreateObject("");
            item = &object.template AddComponent<T>();
            object.GetTransform().SetParent(_root, true);
        }
        SetEnabled(*item, false);
        _pool.insert(_pool.begin(), platform::Ref<T>(item));
        return *item;
    }

    // Busy: handed out and not yet given back. In this pool, while its scene object is active.
    virtual bool IsEnabled(T& item) const { return item.Owner().ActiveSelf(); }
    virtual void SetEnabled(T& item, bool enabled) { item.Owner().SetActive(enabled); }

protected:
    struct DeferFill {};
    // For derived pools, which fill themselves once their own overrides are in place.
    ComponentPool(platform::Ref<T> templateItem, platform::Transform& root, DeferFill)
        : _template(std::move(templateItem)), _root(&root) {}
    void Fill(int count) {
        for (int i = 0; i < count; ++i) AddItem();
    }

private:
    std::vector<platform::Ref<T>> _pool;
    platform::Ref<T> _template;
    platform::Transform* _root;
    int _pointerIndex = 0;
};

}  // namespace Halcor
