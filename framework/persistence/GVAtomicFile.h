#pragma once
// Saves replace their file through the runtime's atomic write (the preference store uses it too).

#include "runtime/core/AtomicFile.h"

using GVAtomicFile = rt::AtomicFile;
