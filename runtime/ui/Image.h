#pragma once
// An image: a sprite drawn over the rectangle of its object, tinted by its colour.

#include "runtime/render/Sprite.h"
#include "runtime/ui/Graphic.h"

#include <memory>

namespace rt {

enum class ImageType { Simple = 0, Sliced = 1 };

class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { m_Sprite = std::move(s); }
    // Shown instead of the sprite while set (state swaps that keep the configured sprite).
    const std::shared_ptr<Sprite>& OverrideSprite() const { return m_OverrideSprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> s) { m_OverrideSprite = std::move(s); }
    // The sprite that is drawn.
    const std::shared_ptr<Sprite>& ActiveSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }

    ImageType Type() const { return m_Type; }
    void SetType(ImageType t) { m_Type = t; }
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool v) { m_PreserveAspect = v; }

    // Sizes the rectangle to the drawn sprite's pixel size (one pixel = one canvas unit).
    // Without a sprite nothing changes.
    void SetNativeSize();

public:
    static void RegisterType(TypeRegistry& registry);

private:
    std::shared_ptr<Sprite> m_Sprite;
    std::shared_ptr<Sprite> m_OverrideSprite;
    ImageType m_Type = ImageType::Simple;
    bool m_PreserveAspect = false;
};

}  // namespace rt
