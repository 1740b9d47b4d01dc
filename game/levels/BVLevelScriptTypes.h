#pragma once
// Registers the level scripts' component types.
void BVRegisterLevelScriptTypes();
