#include "game/flow/BVHelpUtils.h"

#include "game/data/BVLanguage.h"

std::string BVHelpUtils::SystemLanguage() { return BVSystemLanguage(); }
