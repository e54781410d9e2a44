/*
 * Gives each object its own id and a shared life block that outlasts it while handles remain.
 */
#include "scene/Object.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : _life(std::make_shared<ObjectLife>()), _instanceId(nextInstanceId++) { _life->object = this; }

Object::~Object() { ReleaseLife(); }

void Object::ReleaseLife() {
    // A second call, as from the destructor after an early release, changes nothing.
    if (_life) _life->object = nullptr;
}

}  // namespace platform
