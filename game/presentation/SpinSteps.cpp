#include "game/presentation/SpinSteps.h"

#include <glm/gtc/quaternion.hpp>

#include <bit>
#include <cstring>
#include <memory>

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
    // One table a thread (the scene runtime runs on one, tests may run one on each), made on first use
    // so that the threads that never spin anything do not carry it.
    static thread_local std::unique_ptr<std::array<Step, kSlots>> slots;
    if (!slots) slots = std::make_unique<std::array<Step, kSlots>>();
    return *slots;
}

void SpinSteps::Turn(platform::Transform& transform, const platform::vec3& degrees) {
    const platform::Transform* parent = transform.Parent();
    const platform::quat local = transform.LocalRotation();
    const platform::quat parentRotation = parent ? parent->Rotation() : platform::IdentityRotation();
    std::uint32_t hash = 0x811c9dc5u;
    for (int i = 0; i < 4; ++i) hash = Mix(hash, local[i]);
    for (int i = 0; i < 4; ++i) hash = Mix(hash, parentRotation[i]);
    for (int i = 0; i < 3; ++i) hash = Mix(hash, degrees[i]);
    hash ^= hash >> 15;
    Step& slot = Slots()[hash & (kSlots - 1)];
    if (!slot.known || slot.hasParent != (parent != nullptr) || !SameBits(slot.local, local) ||
        !SameBits(slot.parent, parentRotation) || !SameBits(slot.degrees, degrees)) {
        slot.local = local;
        slot.parent = parentRotation;
        slot.degrees = degrees;
        slot.hasParent = parent != nullptr;
        slot.known = true;
        const platform::quat turned = platform::EulerToRotation(transform.EulerAngles() + degrees);
        // What Transform::SetRotation works out from the parent's rotation.
        slot.underParent = parent ? glm::inverse(parentRotation) * turned : turned;
    }
    transform.SetLocalRotation(slot.underParent);
}

}  // namespace Rillway
