#pragma once
// Mirrors the graphic of its object horizontally and/or vertically about its rectangle's centre.

#include "runtime/core/Component.h"
#include "runtime/ui/Graphic.h"

class GVUIFlippable : public rt::Component, public rt::MeshModifier {
public:
    bool horizontal() const { return m_Horizontal; }
    void Sethorizontal(bool v);
    bool vertical() const { return m_Veritical; }
    void Setvertical(bool v);

    void ModifyMesh(rt::UIQuad& quad, const rt::Graphic& graphic) override;

    static void RegisterType(rt::TypeRegistry& r);

private:
    void Dirty();

    bool m_Horizontal = false;
    bool m_Veritical = false;
};
