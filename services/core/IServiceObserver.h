// Told by the bootstrap about every service that exists and every service whose state changed.
#pragma once

#include "scene/Object.h"

namespace Velnora::Orbelkit {

class IServiceObserver {
public:
    virtual ~IServiceObserver() = default;
    virtual void OnServiceUpdate(platform::Object& service) = 0;
};

}  // namespace Velnora::Orbelkit
