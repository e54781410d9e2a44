// A data asset: an object of tuning values or references read from a document in the packaged
// resources. It is enabled once loaded and disabled when the asset database closes.
#pragma once

#include "scene/Object.h"

#include <string>
#include <utility>

namespace platform {

class DataAsset : public Object {
public:
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}

    // The document it was read from ("Tracks/BumpsOne.json"), for errors about its values; empty for
    // an asset made in code.
    const std::string& File() const { return _file; }
    void SetFile(std::string file) { _file = std::move(file); }

private:
    std::string _file;
};

}  // namespace platform
