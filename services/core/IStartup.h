// A service that the bootstrap starts on its first frame.
#pragma once

namespace Velnora::Orbelkit {

class IStartup {
public:
    virtual ~IStartup() = default;
    virtual void Startup() = 0;
};

}  // namespace Velnora::Orbelkit
