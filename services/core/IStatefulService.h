// A service that reports how far its start-up got.
#pragma once

#include "services/core/ServiceStatus.h"

namespace Velnora::Orbelkit {

class IStatefulService {
public:
    virtual ~IStatefulService() = default;
    virtual ServiceStatus GetStatus() = 0;
};

}  // namespace Velnora::Orbelkit
