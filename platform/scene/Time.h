// Frame time: the global time scale, scaled and unscaled frame times capped per frame, real time since
// start, the fixed physics step and the target frame rate. Read through the static Time facade.
#pragma once

namespace platform {

struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled, capped
    float unscaledDeltaTime = 0.0f;  // capped
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;       // unscaled seconds since start, as the frames saw them
    double realtimeSinceStartup = 0.0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = 60;
    long long frameCount = 0;
    bool inPhysicsStep = false;
    double physicsAccumulator = 0.0;
};

// Static access to the current runtime's clock, as behaviours use it.
class Time {
public:
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Inside a physics step this is the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Elapsed();
    static double UnscaledElapsed();
    static double RealtimeSinceStartup();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float cap);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static long long FrameCount();
};

}  // namespace platform
