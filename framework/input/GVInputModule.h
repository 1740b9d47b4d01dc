#pragma once
// The game's only input module of the event system. The director adds it to its persistent
// object at start-up. Pointer processing arrives with the pointer-input work; for now it is the
// component the director creates and hands out.

#include "runtime/core/Component.h"

class GVInputModule : public rt::Component {};
