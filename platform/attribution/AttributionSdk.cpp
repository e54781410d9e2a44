/*
 * Holds one process-wide pointer, not owned, to the SDK in use; an SDK destroyed while installed
 * clears it, so Current throws instead of returning a dangling reference.
 */
#include "attribution/AttributionSdk.h"

#include <stdexcept>

namespace platform {
namespace {
AttributionSdk* installed = nullptr;
}  // namespace

AttributionSdk::~AttributionSdk() {
    if (installed == this) installed = nullptr;
}

AttributionSdk& AttributionSdk::Current() {
    if (!installed) throw std::logic_error("no attribution SDK is installed");
    return *installed;
}

bool AttributionSdk::HasCurrent() { return installed != nullptr; }

void AttributionSdk::Install(AttributionSdk* sdk) { installed = sdk; }

ScopedAttributionSdk::ScopedAttributionSdk(AttributionSdk& sdk) : _previous(installed) { installed = &sdk; }

// Scopes must end in the reverse order of their creation, since each puts back the pointer it
// found.
ScopedAttributionSdk::~ScopedAttributionSdk() { installed = _previous; }

}  // namespace platform
