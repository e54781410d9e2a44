// The object on which plain (non-behaviour) code runs its routines. It is created on first use and
// survives scene loads, so a routine started here keeps going after the scene that started it is gone;
// its owner stops it explicitly.
#pragma once

#include "core/TypeName.h"
#include "framework/singletons/Singleton.h"
#include "scene/Routine.h"

namespace Halcor {

class HRoutineRunner : public HardSingleton<HRoutineRunner> {
    RW_TYPE_NAME("Halcor.HRoutineRunner");

public:
    // Starts the routine on the runner, creating the runner on first use; it runs at once to its first wait.
    static platform::RoutineHandle HStartRoutine(platform::Routine routine);
    // Stops a routine started here. A routine that is not running (finished, stopped, never started) is
    // left alone, and no runner is created for it.
    static void HStopRoutine(platform::RoutineHandle& routine);
};

}  // namespace Halcor
