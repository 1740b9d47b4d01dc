/*
 * Pauses by panel id: the clock stops when the first id is held and resumes when the last is
 * released.
 */
#include "game/panels/BVLevelPause.h"

#include "runtime/core/RunState.h"
#include "runtime/core/Time.h"

#include <set>

namespace {

struct PauseState {
    std::set<int> open;
    float scale = 1.f;  // the time scale to come back to
};

PauseState& S() { return rt::RunState::Get().State<PauseState>(); }

}  // namespace

void BVLevelPause::Hold(int uiID, bool open) {
    PauseState& s = S();
    const bool was = !s.open.empty();
    if (open)
        s.open.insert(uiID);
    else
        s.open.erase(uiID);
    const bool is = !s.open.empty();
    // Only a change between none and some open touches the clock; a second panel would otherwise
    // save 0 as the scale.
    if (is == was) return;
    if (is) {
        s.scale = rt::Time::TimeScale();
        rt::Time::SetTimeScale(0.f);
    } else {
        rt::Time::SetTimeScale(s.scale);
    }
}

bool BVLevelPause::Paused() { return !S().open.empty(); }
