/*
 * Forwards each static call to the clock held by the current Runtime, which is looked up again on
 * every call, so no reference outlives a change of runtime here. The setters for scale, fixed step
 * and frame cap clamp their input; the target frame rate is stored as given.
 */
#include "scene/Time.h"

#include "scene/Runtime.h"

#include <algorithm>

namespace platform {
namespace {
TimeState& State() { return Runtime::Current().GetTime(); }
}  // namespace

float Time::TimeScale() { return State().timeScale; }
// A negative scale becomes 0, so -2 stops scaled time instead of running it backwards.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
float Time::DeltaTime() {
    const TimeState& time = State();
    return time.inPhysicsStep ? time.fixedDeltaTime : time.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::Elapsed() { return State().time; }
double Time::UnscaledElapsed() { return State().unscaledTime; }
double Time::RealtimeSinceStartup() { return State().realtimeSinceStartup; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { State().fixedDeltaTime = std::max(1e-4f, step); }
float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float cap) { State().maximumDeltaTime = std::max(1e-4f, cap); }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
long long Time::FrameCount() { return State().frameCount; }

}  // namespace platform
