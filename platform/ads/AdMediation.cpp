/*
 * Holds the process's one installed SDK in a file-local pointer that it does not own.
 */
#include "ads/AdMediation.h"

#include <stdexcept>

namespace platform {
namespace {
AdMediation* installed = nullptr;
}  // namespace

AdMediation::~AdMediation() {
    // Destroying an SDK that is not the installed one leaves the current one in place.
    if (installed == this) installed = nullptr;
}

AdMediation& AdMediation::Current() {
    if (!installed) throw std::logic_error("no ad-mediation SDK is installed");
    return *installed;
}

bool AdMediation::HasCurrent() { return installed != nullptr; }

void AdMediation::Install(AdMediation* sdk) { installed = sdk; }

ScopedAdMediation::ScopedAdMediation(AdMediation& sdk) : _previous(installed) { installed = &sdk; }

// Nested scopes must end in reverse order for the right SDK to come back.
ScopedAdMediation::~ScopedAdMediation() { installed = _previous; }

}  // namespace platform
