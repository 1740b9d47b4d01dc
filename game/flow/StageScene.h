#pragma once
// The level select: every level as a numbered button, in level order, coloured by progress.
// A level that is open or won is entered by tapping its button twice (the first tap selects
// it); locked levels ignore taps.

#include "game/data/LevelVo.h"
#include "game/flow/StageItem.h"
#include "runtime/content/Content.h"
#include "runtime/core/Component.h"
#include "runtime/core/Registry.h"
#include "runtime/ui/RectTransform.h"

#include <memory>
#include <optional>
#include <vector>

class StageScene : public rt::Component {
public:
    static constexpr std::string_view HomeScene = "Welcome";

    // The button made for each level; its root carries a StageItem.
    std::shared_ptr<rt::Template> m_ItemTemplate;
    // Where the buttons go; its layout (a grid) comes from the scene.
    rt::Ref<rt::RectTransform> m_Box;
    rt::Ref<StageItem> m_SelectedItem;

    // Bound to the home button.
    void onClickHome();
    // Bound to the achievements button: the achievement gallery.
    void onClickAchievement();
    // The selection handler every button gets: a second tap on the selected button enters
    // its level; a tap on another one moves the selection there.
    void OnItemSelected(StageItem* item);

    // The levels in display order (ascending Order, equal Orders in text order), built on the
    // first visit and kept until Reset.
    static const std::vector<std::shared_ptr<LevelVo>>& Lists();
    // Forgets the list (the next visit builds it again from the level table).
    static void Reset() { m_Lists.reset(); }

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    void OnFirstFrame() override;

private:
    static inline std::optional<std::vector<std::shared_ptr<LevelVo>>> m_Lists;
};
