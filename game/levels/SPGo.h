#pragma once
// A picture put together from 22 pieces in four phases, and taken apart again in a fifth; two
// flags kept in the preference store across runs, and a frame picked by the device language.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

#include <vector>

namespace rt {
class Fsm;
class Transform;
class TypeRegistry;
}  // namespace rt

class SPGo : public rt::Component {
public:
    static constexpr int PieceCount = 22;

    std::vector<rt::Ref<rt::Transform>> Pos;   // where each piece lands (each with a sprite renderer)
    std::vector<rt::Ref<rt::Transform>> Pos1;  // the pieces' starting places, filled on the first frame
    std::vector<rt::Ref<rt::Transform>> Sp;    // moved back to Pos1 in the fifth phase
    rt::Ref<rt::Fsm> Father;
    rt::Ref<rt::Fsm> Kuang;
    bool siStart1 = false, siStart2 = false, siStart3 = false, siStart4 = false, siStart5 = false;

    void Con1() { siStart1 = true; }
    void Con2() { siStart2 = true; }
    void Con3() { siStart3 = true; }
    void Con4() { siStart4 = true; }
    void Con5() { siStart5 = true; }
    void StopCon() { siStart1 = siStart2 = siStart3 = siStart4 = false; }
    void StopCon1() {
        StopCon();
        siStart5 = false;
    }
    void cf();
    void co();
    void Lange();

    // The state of `Kuang` for a language code.
    static const char* FrameStateFor(const std::string& language);
    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    bool Ready() const;
    void Assemble(int first, int last, float dt);
    void TakeApart(float dt);
    void CheckBoth();

    bool m_ready = false;
};
