// The base of a behaviour that follows the services: it subscribes to the bootstrap when created (and
// hears at once about every service there is) and unsubscribes when destroyed.
#pragma once

#include "services/core/IServiceObserver.h"

#include "scene/Behaviour.h"

namespace Velnora::Orbelkit {

class ServiceObserver : public platform::Behaviour, public IServiceObserver {
public:
    void OnServiceUpdate(platform::Object& service) override = 0;

protected:
    void OnCreate() override;
    void OnDestroyed() override;
};

}  // namespace Velnora::Orbelkit
