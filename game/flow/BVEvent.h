#pragma once
// The game's bus and execute tags live with the game data, the lowest game layer, so that the
// progress store can raise them too.

#include "game/data/BVEvent.h"
