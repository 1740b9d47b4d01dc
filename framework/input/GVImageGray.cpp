#include "framework/input/GVImageGray.h"

#include "framework/input/GVGrayMaterial.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Image.h"

void GVImageGray::OnCreate() {
    if (rt::Image* image = m_image.Get()) {
        // A template's image may draw with a shared material: greying it would grey them all.
        m_Material = GVOwnMaterial(*image);
    } else if ((image = GetComponent<rt::Image>())) {
        m_image = image;
        m_Material = GVNewUIMaterial();
        image->SetMaterial(m_Material);
    }
    updateGray();
}

void GVImageGray::SetIsGray(bool value) {
    if (value == m_IsGray) return;
    m_IsGray = value;
    updateGray();
}

void GVImageGray::updateGray() {
    if (!m_image.Get() || !m_Material) return;
    if (m_IsGray)
        m_Material->EnableKeyword(GVGrayKeyword);
    else
        m_Material->DisableKeyword(GVGrayKeyword);
}

std::shared_ptr<rt::Material> GVImageGray::ModifyMaterial(const std::shared_ptr<rt::Material>& baseMaterial) {
    rt::Image* image = m_image.Get();
    if (!image || !baseMaterial) return baseMaterial;
    // The image was given another material since (perhaps a shared one): the keyword goes on
    // a copy of its own, never on what other images draw with.
    const bool imagesOwn = baseMaterial == image->GetMaterial();
    if (imagesOwn && baseMaterial != m_Material) m_Material = GVOwnMaterial(*image);
    updateGray();
    return imagesOwn ? m_Material : baseMaterial;
}

void GVImageGray::RegisterType(rt::TypeRegistry& r) {
    r.Register<GVImageGray>("GVImageGray")
        .Field("m_IsGray", &GVImageGray::m_IsGray)
        .Field("m_image", &GVImageGray::m_image)
        .Method("SetIsGray", &GVImageGray::SetIsGray);
}
