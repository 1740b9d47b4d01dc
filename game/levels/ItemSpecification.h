#pragma once
// The level grid and the achievement gallery: 30 level buttons in four groups, each with a
// "won" mark, a group mark per complete group, and achievement cells whose lock cover goes
// once the achievement is earned.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class SceneObject;
class Sprite;
class Transform;
class TypeRegistry;
}  // namespace rt
class LevelVo;

class ItemSpecification : public rt::Component {
public:
    static constexpr int LevelCount = 30;

    std::vector<std::shared_ptr<LevelVo>> m_Lists;
    rt::Ref<rt::SceneObject> mask;
    rt::Ref<rt::SceneObject> BG;
    rt::Ref<rt::SceneObject> BG1;
    rt::Ref<rt::Transform> Ach;
    rt::Ref<rt::Transform> Lev;

    void Home();
    void Cj();
    void Back();
    void Open(const std::string& name);
    void Close();
    void Mask();
    void Creat(const std::string& name);
    // The level manager's level-over callback: back to the level select.
    static void LevelOver();

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;

private:
    void ShowLevels();
    void ShowAchievements();
};

// The picture of its object's image in the device's language: `m_Chinese` for Simplified and
// Traditional Chinese, `m_Other` for every other language. Set when the object is made, so that
// whatever reads the image (the grid's detail overlay asks whether the title is the Chinese one)
// sees the right one from the start.
class LanguageSprite : public rt::Component {
public:
    std::shared_ptr<rt::Sprite> m_Chinese;
    std::shared_ptr<rt::Sprite> m_Other;

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnCreate() override;
};
