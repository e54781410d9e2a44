/*
 * Starting goes through SafeInstance, which creates a missing runner, while stopping uses Instance
 * and does nothing when there is none.
 */
#include "framework/behaviours/HRoutineRunner.h"

#include <utility>

namespace Halcor {

platform::RoutineHandle HRoutineRunner::HStartRoutine(platform::Routine routine) {
    return SafeInstance()->StartRoutine(std::move(routine));
}

void HRoutineRunner::HStopRoutine(platform::RoutineHandle& routine) {
    if (!routine.Running()) return;
    if (HRoutineRunner* runner = Instance()) runner->StopRoutine(routine);
}

}  // namespace Halcor
