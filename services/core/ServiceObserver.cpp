/*
 * Ties a behaviour's subscription to its lifetime; OnCreate throws when no bootstrap is live.
 */
#include "services/core/ServiceObserver.h"

#include "services/core/Bootstrap.h"

namespace Velnora::Orbelkit {

void ServiceObserver::OnCreate() { Bootstrap::Subscribe(*this); }

void ServiceObserver::OnDestroyed() { Bootstrap::Unsubscribe(*this); }

}  // namespace Velnora::Orbelkit
