// Feeds arbitrary text to one table manager's Init. Built once per table; BV_FUZZ_TABLE names it.
//
// Each input gets fresh manager instances: a successful load blocks later ones, so a singleton
// would stop exploring after the first good input. A second Init on the same instance checks
// that a loaded table refuses and stays as it was, and that a failed one stays empty.

#include "game/data/AchievementVo.h"
#include "game/data/AnswerVo.h"
#include "game/data/BagItemCombineVo.h"
#include "game/data/BagItemVo.h"
#include "game/data/CCfg2KeyMgrTemplate.h"
#include "game/data/CCfgListMgrTemplate.h"
#include "game/data/LevelVo.h"
#include "game/data/TipVo.h"
#include "runtime/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Shapes the game has no table of, on a record with a text and an integer key.
class FuzzPairVo : public ITabItemWith2Key<std::string, int> {
public:
    std::string A;
    int B = 0;
    std::optional<std::vector<std::string>> Names;
    BVTabLangMap Texts;
    const std::string& GetKey1() const override { return A; }
    const int& GetKey2() const override { return B; }
    static BVTabFieldList<FuzzPairVo> TabFields() {
        static const BVTabField<FuzzPairVo> fields[] = {
            {"A", &FuzzPairVo::A}, {"B", &FuzzPairVo::B}, {"Names", &FuzzPairVo::Names}, {"Texts", &FuzzPairVo::Texts}};
        return fields;
    }
};
class FuzzPairMgr : public CCfg2KeyMgrTemplate<FuzzPairMgr, std::string, int, FuzzPairVo> {
public:
    [[maybe_unused]] static constexpr std::string_view ManagerName = "FuzzPairMgr";
};
class FuzzListMgr : public CCfgListMgrTemplate<FuzzListMgr, FuzzPairVo> {
public:
    [[maybe_unused]] static constexpr std::string_view ManagerName = "FuzzListMgr";
};

template <class M>
std::size_t Count(const M& m) {
    std::size_t n = 0;
    if constexpr (requires { m.ItemTable().begin()->second.size(); }) {
        for (const auto& [k, group] : m.ItemTable()) n += group.size();
    } else {
        n = m.ItemTable().size();
    }
    return n;
}

template <class M>
void Exercise(std::string_view text) {
    M mgr;
    const bool ok = mgr.Init(text);
    const std::size_t loaded = Count(mgr);
    if (!ok && loaded != 0) {
        if constexpr (!std::is_same_v<M, FuzzPairMgr>) std::abort();  // only a repeated pair keeps a partial table
    }
    const bool again = mgr.Init(text);
    if (loaded != 0 && (again || Count(mgr) != loaded)) std::abort();
    std::string error;
    const bool valid = M::Validate(text, error);
    if (valid && !ok) std::abort();
    for (const auto& entry : mgr.ItemTable()) (void)entry;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::Log::SetSink([](rt::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Exercise<BV_FUZZ_TABLE>(text);
    if constexpr (std::is_same_v<BV_FUZZ_TABLE, LevelVoCfgMgr>) {
        LevelVoCfgMgr mgr;
        if (mgr.Init(text) && mgr.LevelVoLists().size() != mgr.ItemTable().size()) std::abort();
        for (const auto& l : mgr.LevelVoLists()) (void)l->Clone();
    }
    if constexpr (std::is_same_v<BV_FUZZ_TABLE, TipVoCfgMgr>) {
        TipVoCfgMgr mgr;
        if (mgr.Init(text)) {
            for (const auto& [k, tip] : mgr.ItemTable()) (void)tip->GetLang("jp");
        }
    }
    return 0;
}
