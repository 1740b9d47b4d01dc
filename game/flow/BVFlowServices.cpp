/*
 * Holds the one shared set of answers, created on first use.
 */
#include "game/flow/BVFlowServices.h"

BVFlowServices& BVFlowServices::Get() {
    static BVFlowServices services;
    return services;
}

// Assigns over the shared object, so references obtained from Get() stay valid.
void BVFlowServices::Reset() { Get() = BVFlowServices(); }
