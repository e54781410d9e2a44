#include "game/presentation/SpinSteps.h"

#include <bit>
#include <cstring>

namespace Rillway {
namespace {

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

std::uint32_t Mix(std::uint32_t hash, float value) {
    return (hash ^ std::bit_cast<std::uint32_t>(value)) * 0x01000193u;
}

}  // namespace

std::array<SpinSteps::Step, SpinSteps::kSlots>& SpinSteps::Slots() {
    // One table a thread: the scene runtime runs on one thread, tests may run one on each.
    static thread_local std::array<Step, kSlots> slots{};
    return slots;
}

platform::quat SpinSteps::Turned(const platform::Transform& transform, const platform::vec3& degrees) {
    const platform::Transform* parent = transform.Parent();
    const platform::quat local = transform.LocalRotation();
    const platform::quat parentRotation = parent ? parent->Rotation() : platform::IdentityRotation();
    std::uint32_t hash = 0x811c9dc5u;
    for (int i = 0; i < 4; ++i) hash = Mix(hash, local[i]);
    for (int i = 0; i < 4; ++i) hash = Mix(hash, parentRotation[i]);
    for (int i = 0; i < 3; ++i) hash = Mix(hash, degrees[i]);
    hash ^= hash >> 15;
    Step& slot = Slots()[hash & (kSlots - 1)];
    if (slot.known && slot.hasParent == (parent != nullptr) && SameBits(slot.local, local) &&
        SameBits(slot.parent, parentRotation) && SameBits(slot.degrees, degrees)) {
        return slot.turned;
    }
    slot.local = local;
    slot.parent = parentRotation;
    slot.degrees = degrees;
    slot.hasParent = parent != nullptr;
    slot.known = true;
    slot.turned = platform::EulerToRotation(transform.EulerAngles() + degrees);
    return slot.turned;
}

}  // namespace Rillway
