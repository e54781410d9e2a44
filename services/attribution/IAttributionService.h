// The attribution service: an analytics sink with a status, started with a developer key.
#pragma once

#include "services/core/IAnalytics.h"
#include "services/core/IStatefulService.h"

#include <string>

namespace Velnora::Orbelkit {

class IAttributionService : public IAnalytics, public IStatefulService {
public:
    virtual void Init(const std::string& devKey, const std::string& appId) = 0;
    virtual void TrackerCallbacks() = 0;
};

}  // namespace Velnora::Orbelkit
