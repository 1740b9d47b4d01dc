#pragma once
// The in-level panels: their view types, and their controllers registered with the UI manager.

// Registers the panels' view types.
void BVRegisterPanelTypes();

// Registers the controllers of the HUD (1), the win (3) and lose (4) panels, the tip (8),
// settings (7) and answer (6) panels and the guide (9) with the UI manager. The bag's panels
// (2 and 5) are registered by their owner between them; see BVInitUI.
void BVRegisterHudCtrls();  // 1
void BVRegisterEndPanelCtrls();  // 3, 4
void BVRegisterHelpCtrls();  // 8, 7, 6, 9
