#pragma once
// Base of everything that finds what lies under a pointer: the UI's graphic raycaster, the 2D
// physics raycaster of a camera. The event system asks every enabled raycaster and merges the
// answers with RaycastResult::Before.

#include "runtime/core/Component.h"
#include "runtime/events/PointerEvent.h"

#include <vector>

namespace rt {

class Raycaster : public Component {
public:
    // Appends this raycaster's hits for the pointer (its position), in its own order.
    virtual void Raycast(const PointerEvent& e, std::vector<RaycastResult>& out) = 0;

    // Enabled raycasters on active objects, in the order they were enabled.
    static const std::vector<Raycaster*>& Active();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rt
