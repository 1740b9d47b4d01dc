#pragma once
// The level stands still while the player reads help: while any tip, answer, settings or guide
// panel is open the clock runs at time scale 0, so the level's timers, machines' waits,
// animations, physics and tweens do not advance (the panels animate on unscaled time). When the
// last one closes, the time scale the level had comes back.

namespace BVLevelPause {

// Marks panel uiID open or closed; pausing follows whether any is open.
void Hold(int uiID, bool open);
bool Paused();

}  // namespace BVLevelPause
