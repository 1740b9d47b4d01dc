/*
 * Makes UI materials: a new one, or a clone that replaces the image's current material and is
 * returned.
 */
#include "framework/input/GVGrayMaterial.h"

#include "runtime/ui/Image.h"

std::shared_ptr<rt::Material> GVNewUIMaterial() { return std::make_shared<rt::Material>(GVUIShaderName); }

std::shared_ptr<rt::Material> GVOwnMaterial(rt::Image& image) {
    std::shared_ptr<rt::Material> own = image.GetMaterial()->Clone();
    image.SetMaterial(own);
    return own;
}
