// The error of content that cannot be used: a packaged document that does not read, a tuning value out
// of its range, a reference to something missing. Unlike a fault of one behaviour hook, which is logged
// and stepped over, it ends the run: the runtime lets it through to whoever runs the frames.
#pragma once

#include <stdexcept>

namespace platform {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
