#pragma once
// Global state-machine variables, declared in the content file "Globals"
// (Resources/Globals.json):
//   {"kind": "asset", "type": "FsmGlobals", "fields": {"variables": {"Score": {"int": 0}}}}
// Values live for the run: they are read from the file when first used and are forgotten only
// by Reset (the run state's reset). Without the file there are no global variables.

#include "runtime/core/Registry.h"
#include "runtime/fsm/FsmVariable.h"

#include <string>

namespace rt {

struct FsmGlobalsAsset {
    FsmVariables variables;
};

class FsmGlobals {
public:
    static constexpr const char* kPath = "Globals";

    // The live global variables (loaded on first use).
    static FsmVariables& Store();
    // Changes on every Reset, so cached bindings know to look again.
    static unsigned Generation();
    static void Reset();
    // The declarations in the content, for checks while a file loads; null without the file.
    static std::shared_ptr<FsmGlobalsAsset> Declared();
};

template <>
struct FieldTraits<FsmVariables> {
    static bool Read(const nlohmann::json& j, FsmVariables& out, FieldContext& ctx, std::string& e);
};

}  // namespace rt
