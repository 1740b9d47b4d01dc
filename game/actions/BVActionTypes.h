#pragma once
// The game's state actions and the components they use, registered by name for content.

// Registers the runtime's state machines and stock actions too.
void BVRegisterActionTypes();

// Parts of the registration, one per source file.
void BVRegisterCoreActions();
void BVRegisterLevelActions();
void BVRegisterAnimActions();
void BVRegisterScheduleActions();
void BVRegisterInputSoundActions();
