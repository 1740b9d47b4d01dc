#include "game/data/BVConfigTables.h"

#include "game/data/AchievementVo.h"
#include "game/data/AnswerVo.h"
#include "game/data/BVConfig.h"
#include "game/data/BagItemCombineVo.h"
#include "game/data/BagItemVo.h"
#include "game/data/LevelVo.h"
#include "game/data/TipVo.h"
#include "runtime/content/Resources.h"

#include <fmt/format.h>

namespace {

template <class M>
constexpr BVConfigTable Entry() {
    return BVConfigTable{M::ResourcePath, M::ManagerName,
                         [](std::optional<std::string_view> text) { return M::SP()->Init(text); }, &M::Validate};
}

constexpr BVConfigTable kTables[] = {
    Entry<BagItemVoCfgMgr>(), Entry<LevelVoCfgMgr>(),       Entry<TipVoCfgMgr>(),
    Entry<AnswerVoCfgMgr>(),  Entry<AchievementVoCfgMgr>(), Entry<BagItemCombineVoCfgMgr>(),
};

}  // namespace

std::span<const BVConfigTable> BVConfigTables() { return kTables; }

void BVInitConfigTables() {
    for (const BVConfigTable& t : kTables) t.Init(rt::Resources::LoadText(t.ResourcePath));
}

bool BVValidateConfigText(std::string_view resourcePath, std::string_view text, std::string& error) {
    for (const BVConfigTable& t : kTables) {
        if (t.ResourcePath == resourcePath) return t.Validate(text, error);
    }
    error = fmt::format("\"{}\" is not a game config table", resourcePath);
    return false;
}

bool BVValidateConfigAsset(std::string_view text, std::string& error) {
    error.clear();
    return BVConfig::Parse(text, "BVConfig", error) != nullptr;
}
