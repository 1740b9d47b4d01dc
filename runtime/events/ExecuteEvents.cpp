/*
 * Logs what a handler threw; rethrowing the stored exception recovers its type, so what() can be
 * added for anything derived from std::exception.
 */
#include "runtime/events/ExecuteEvents.h"

namespace rt::events {

void LogHandlerFailure(const SceneObject& object, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& ex) {
        Log::Errorf("A pointer handler on \"{}\" failed: {}", object.Name(), ex.what());
    } catch (...) {
        Log::Errorf("A pointer handler on \"{}\" failed", object.Name());
    }
}

}  // namespace rt::events
