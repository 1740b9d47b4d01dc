#pragma once
// The back button (Escape) in the panels: it closes the topmost open panel first, as its close
// button would; only with no panel open does it reach the back handlers (the exit dialog).

// Closes the topmost open panel of the UI canvas; false when none is open. The tip, answer,
// settings and guide panels close; an end panel leads to the level select (its home button);
// the item close-up keeps the press (its OK button decides) and stays.
bool BVPanelsBack();

// Lets the director ask BVPanelsBack first on each back press (once per run).
void BVInstallPanelsBack();
