#include "runtime/core/Time.h"

#include "runtime/core/RunState.h"

#include <algorithm>

namespace rt {
namespace {
struct Clock {
    float dt = 0, unscaledDt = 0, scale = 1;
    double elapsed = 0, unscaledElapsed = 0, real = 0;
    long frame = 0;
};
// The run state never frees a state (a reset assigns it afresh), so the clock stays where it
// was made; the routine step reads the frame count for every routine it resumes.
Clock& C() {
    static Clock& clock = RunState::Get().State<Clock>();
    return clock;
}
}  // namespace

float Time::DeltaTime() { return C().dt; }
float Time::UnscaledDeltaTime() { return C().unscaledDt; }
double Time::Elapsed() { return C().elapsed; }
double Time::UnscaledElapsed() { return C().unscaledElapsed; }
double Time::Realtime() { return C().real; }
long Time::FrameCount() { return C().frame; }
float Time::TimeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = std::max(0.f, scale); }

void Time::BeginFrame(float unscaledDt) {
    Clock& c = C();
    unscaledDt = std::max(0.f, unscaledDt);
    c.unscaledDt = unscaledDt;
    c.dt = unscaledDt * c.scale;
    c.elapsed += c.dt;
    c.unscaledElapsed += unscaledDt;
    c.real += unscaledDt;
    ++c.frame;
}

void Time::Reset() { C() = Clock{}; }

}  // namespace rt
