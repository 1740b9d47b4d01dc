/*
 * Collects content errors as text instead of stopping at the first, so one run can list several
 * problems. One check looks at the references on an end panel's root object; the other walks the
 * level table and follows each AnswerID into the tip and answer tables. Both only append to
 * `errors`, so results of earlier checks stay in the list.
 */
#include "game/panels/BVPanelChecks.h"

#include "game/data/AnswerVo.h"
#include "game/data/LevelVo.h"
#include "game/data/TipVo.h"
#include "game/panels/GameEndPanels.h"
#include "runtime/content/Resources.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Sprite.h"

#include <memory>
#include <utility>

namespace {

template <class TView>
void CheckFields(std::string_view file, const TView& view, std::string_view type,
                 std::initializer_list<std::pair<const char*, bool>> fields, std::vector<std::string>& errors) {
    for (const auto& [name, set] : fields)
        if (!set) errors.push_back(std::string(file) + ": " + view.Owner()->Name() + ": " + std::string(type) + "." + name + " is not set");
}

// A table the check can read, or none (its own check reports a broken one).
template <class TMgr>
std::unique_ptr<TMgr> LoadTable() {
    auto text = rt::Resources::LoadText(TMgr::ResourcePath);
    std::vector<std::string> ignored;
    // Validation runs before Init, and its messages are dropped here so that they are not listed
    // twice.
    if (!text || !TMgr::Validate(*text, ignored)) return nullptr;
    auto table = std::make_unique<TMgr>();
    if (!table->Init(*text)) return nullptr;
    return table;
}

// An \"en\" entry with an empty string counts as missing.
bool HasEnglish(const BVTabLangMap& texts) {
    auto it = texts.find("en");
    return it != texts.end() && !it->second.empty();
}

}  // namespace

// Looks at the root only, not its children. A root with neither view passes without an error, so
// this can run on other panel templates too.
void BVCheckPanelTemplate(std::string_view file, const rt::SceneObject& root, std::vector<std::string>& errors) {
    if (const auto* win = root.GetComponent<GameWinPanel>())
        CheckFields(file, *win, "GameWinPanel",
                    {{"HomeBtn", win->HomeBtn.Get()},
                     {"NextBtn", win->NextBtn.Get()},
                     {"ResetBtn", win->ResetBtn.Get()},
                     {"AdsBox", win->AdsBox.Get()},
                     {"TagImg", win->TagImg.Get()},
                     {"audioClip", win->audioClip != nullptr}},
                    errors);
    if (const auto* lose = root.GetComponent<GameLosePanel>())
        CheckFields(file, *lose, "GameLosePanel",
                    {{"HomeBtn", lose->HomeBtn.Get()},
                     {"ResetBtn", lose->ResetBtn.Get()},
                     {"TipBtn", lose->TipBtn.Get()},
                     {"AdsBox", lose->AdsBox.Get()},
                     {"TagImg", lose->TagImg.Get()},
                     {"audioClip", lose->audioClip != nullptr}},
                    errors);
}

void BVCheckLevelHelp(std::string_view levelText, std::vector<std::string>& errors) {
    std::vector<std::string> ignored;
    // A broken level table ends the check silently, since walking it would give misleading
    // follow-up errors.
    if (!LevelVoCfgMgr::Validate(levelText, ignored)) return;
    LevelVoCfgMgr levels;
    if (!levels.Init(levelText)) return;
    const auto tips = LoadTable<TipVoCfgMgr>();
    const auto answers = LoadTable<AnswerVoCfgMgr>();
    if (!tips) errors.push_back("the levels' tips: \"Configs/TipCfg\" does not load");
    if (!answers) errors.push_back("the levels' answers: \"Configs/AnswerCfg\" does not load");
    for (const auto& level : levels.LevelVoLists()) {
        const std::string who = "level \"" + level->ID + "\" (AnswerID " + std::to_string(level->AnswerID) + ")";
        if (tips) {
            const auto tip = tips->GetConfig(level->AnswerID);
            if (!tip)
                errors.push_back(who + ": no tip in Configs/TipCfg");
            else if (!HasEnglish(tip->LangTxt))
                errors.push_back(who + ": its tip has no \"en\" text");
        }
        // Without the answer table the page checks are skipped for this level, but its tip has
        // already been checked.
        if (!answers) continue;
        const auto* pages = answers->GetGroup(level->AnswerID);
        if (!pages || pages->empty()) {
            errors.push_back(who + ": no answer page in Configs/AnswerCfg");
            continue;
        }
        // Pages are numbered from 1 in messages: index 0 is reported as "answer page 1". One page
        // can give both a text and a picture error.
        for (std::size_t k = 0; k < pages->size(); ++k) {
            const AnswerVo& page = *(*pages)[k];
            const std::string where = who + ", answer page " + std::to_string(k + 1);
            if (!HasEnglish(page.LangTxt)) errors.push_back(where + ": no \"en\" text");
            // The empty path is tested first, so no load is tried for it. The loaded sprite is not
            // kept; only success matters.
            if (page.TipImg.empty() || !rt::Resources::Load<rt::Sprite>(page.TipImg))
                errors.push_back(where + ": the picture \"" + page.TipImg + "\" does not load");
        }
    }
}
