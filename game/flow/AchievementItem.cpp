/*
 * Turns one path into the look of a slot: whether it is empty decides tint and mask, and what it
 * loads decides only the picture.
 */
#include "game/flow/AchievementItem.h"

#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"

void AchievementItem::SetAchievementImage(const std::string& path) {
    rt::Image* img = m_Img.Get();
    rt::Image* mask = m_Mask.Get();
    // Stays null for an empty path, so setting it below also clears a picture left by an earlier
    // call.
    std::shared_ptr<rt::Sprite> sprite;
    if (!path.empty()) {
        sprite = rt::Resources::Load<rt::Sprite>(path);
        if (!sprite) rt::Log::Warning("AchievementItem: no picture at \"" + path + "\"");
    }
    // Earned depends on the path, not on the load: a path whose picture fails still gives a white
    // slot without the mask.
    const bool earned = !path.empty();
    if (img) {
        img->SetSprite(sprite);
        img->SetColor(earned ? rt::Color::White() : m_DisableColor);
    }
    if (mask) mask->Owner()->SetActive(!earned);
}

void AchievementItem::RegisterType(rt::TypeRegistry& r) {
    r.Register<AchievementItem>("AchievementItem")
        .Field("m_DisableColor", &AchievementItem::m_DisableColor)
        .Field("m_Img", &AchievementItem::m_Img)
        .Field("m_Mask", &AchievementItem::m_Mask)
        .Method("SetAchievementImage", &AchievementItem::SetAchievementImage);
}
