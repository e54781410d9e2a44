// The world's gravity as the riders' own flight integrates it (jumps, the last jump, predicted arcs).
#pragma once

#include "core/Math3d.h"

namespace Rillway {

platform::vec3 WorldGravity();

}  // namespace Rillway
