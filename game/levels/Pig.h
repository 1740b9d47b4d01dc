#pragma once
// The piglet of the pen level: it bolts the first time the camera has moved right of its start.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

namespace rt {
class Fsm;
class Transform;
class TypeRegistry;
}  // namespace rt

class Pig : public rt::Component {
public:
    rt::Ref<rt::Transform> Camera;  // the camera's transform
    rt::Ref<rt::Fsm> bj;            // switched to "S 3" once the camera's local x is above 0
    bool start = true;

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    bool m_ready = false;
};
