// A data asset: an object of tuning values or references read from a document in the packaged
// resources. It is enabled once loaded and disabled when the asset database closes.
#pragma once

#include "scene/Object.h"

namespace platform {

class DataAsset : public Object {
public:
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
};

}  // namespace platform
