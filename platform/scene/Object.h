// The root of everything the runtime can destroy (scene objects, components, assets), and Ref<T>,
// the handle that reads empty once its object is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace platform {

class Object;

// Shared between an object and every handle to it; the object clears it as it dies.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return _instanceId; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

    // The registered type name of the concrete class ("Rillway.GameConfig"), or empty when unregistered.
    virtual std::string_view RegisteredTypeName() const { return {}; }

protected:
    // Marks the object dead for every handle; called by the owner just before deletion.
    void ReleaseLife();
    friend class Runtime;
    friend class SceneObject;

private:
    std::shared_ptr<ObjectLife> _life;
    std::uint64_t _instanceId;
};

// A non-owning handle. It reads empty when never set or once its object has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _pointer(object) {
        if (object) _life = static_cast<const Object*>(object)->Life();
    }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _life(other.LifeBlock()), _pointer(other.Unchecked()) {}

    T* Get() const { return _life && _life->object ? _pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Empty() const { return Get() == nullptr; }

    // Two handles are equal when both read empty or both name the same live object.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Empty(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() {
        _life.reset();
        _pointer = nullptr;
    }

    const std::shared_ptr<ObjectLife>& LifeBlock() const { return _life; }
    T* Unchecked() const { return _pointer; }

private:
    std::shared_ptr<ObjectLife> _life;
    T* _pointer = nullptr;
};

// True when the object is absent or destroyed.
template <typename T>
bool IsEmpty(const Ref<T>& ref) {
    return ref.Empty();
}

}  // namespace platform
