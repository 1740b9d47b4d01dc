#pragma once
// The in-level panels: their view types, and their controllers at their places in the launch's
// UI order (HUD 1, win 3, lose 4, tip 6, settings 7, answer 8, guide 9; the bag's panels fill
// 2 and 5).

// Registers the panels' view types and hands the launch their controllers.
void BVRegisterPanelTypes();
