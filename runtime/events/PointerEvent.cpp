// The event data and handler interfaces are header-only; this unit gives the folder its library.
#include "runtime/events/PointerEvent.h"
#include "runtime/events/PointerHandlers.h"
