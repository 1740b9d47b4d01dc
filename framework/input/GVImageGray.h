#pragma once
// Turns a UI image grey: the keyword "GORVINUI_ISGRAY" on the image's own material instance
// while IsGray is set.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/ui/Graphic.h"

#include <memory>

namespace rt {
class Image;
}

class GVImageGray : public rt::Component, public rt::MaterialModifier {
public:
    bool IsGray() const { return m_IsGray; }
    void SetIsGray(bool value);
    // Remembers the material the image is about to draw with and applies the keyword to it.
    std::shared_ptr<rt::Material> ModifyMaterial(const std::shared_ptr<rt::Material>& baseMaterial) override;
    const std::shared_ptr<rt::Material>& Material() const { return m_Material; }

    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnCreate() override;

private:
    void updateGray();

    bool m_IsGray = false;
    rt::Ref<rt::Image> m_image;
    std::shared_ptr<rt::Material> m_Material;
};
