#pragma once
// The engine's clock. The engine owns it: tests advance it by fixed steps, the front end by
// real elapsed time; nothing reads the wall clock behind its back.

namespace rt {

class Time {
public:
    // Scaled duration of the current frame in seconds.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since start (what waits for seconds use).
    static double Elapsed();
    static double UnscaledElapsed();
    // Real seconds since start: the sum of all frame durations handed to the engine.
    static double Realtime();
    // Frames begun so far; the first frame is 1.
    static long FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);

private:
    friend class Engine;
    static void BeginFrame(float unscaledDt);
    static void Reset();
};

}  // namespace rt
