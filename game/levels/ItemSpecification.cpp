/*
 * Runs a page of level buttons and achievements, finding most of its parts by child position. On
 * the first frame, stored progress decides which buttons can be clicked, which win marks show and
 * which groups count as complete, and a child of each earned achievement is hidden. The other
 * methods open and close panels or load a scene or level. LanguageSprite works apart from this and
 * picks one of two pictures by system language.
 */
#include "game/levels/ItemSpecification.h"

#include "framework/input/GVButtonScale.h"
#include "game/ads/BVADSManager.h"
#include "game/data/AchievementVo.h"
#include "game/data/BVUserDataManager.h"
#include "game/data/LevelVo.h"
#include "game/data/UserData.h"
#include "game/flow/BVHelpUtils.h"
#include "game/flow/LevelManager.h"
#include "game/levels/LevelScripts.h"
#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Widgets.h"

#include <array>
#include <charconv>

namespace {

// The level groups by position in the level list, first and last.
constexpr std::array<std::pair<int, int>, 4> Groups{{{0, 3}, {4, 14}, {15, 18}, {19, 29}}};

// A null parent or an index out of range gives null, so lookups can be nested, as in
// Child(Child(lev, k), 0), without a test at each step. Shown and Show accept that null too.
rt::Transform* Child(rt::Transform* t, int index) { return t && index >= 0 && index < t->ChildCount() ? t->GetChild(index) : nullptr; }

bool Shown(rt::Transform* t) { return t && t->Owner()->ActiveSelf(); }

void Show(rt::Transform* t, bool shown) {
    if (t) t->Owner()->SetActive(shown);
}

// A level button is a runtime button or the framework's scaling one, which also greys while it
// cannot be clicked.
void SetClickable(rt::SceneObject& button, bool clickable) {
    if (auto* b = button.GetComponent<rt::Selectable>()) b->SetInteractable(clickable);
    if (auto* b = button.GetComponent<GVButtonScale>()) b->Setinteractable(clickable);
}

}  // namespace

void ItemSpecification::OnFirstFrame() {
    BVADSManager::HideBanner(BVADSManager::BannerAdsID);
    // ShowLevels reads m_Lists, so the list has to be filled first.
    m_Lists = LevelVoCfgMgr::SP()->LevelVoLists();
    ShowLevels();
    ShowAchievements();
}

void ItemSpecification::ShowLevels() {
    rt::Transform* lev = Lev.Get();
    if (!lev) {
        rt::Log::Error("ItemSpecification on \"" + Name() + "\": no level buttons (Lev); the grid shows nothing won");
        return;
    }
    // The scene saves the buttons not clickable; saying so again gives the scaling ones their
    // grey look, so that a locked level reads as locked.
    for (int i = 0; i < std::min(LevelCount, lev->ChildCount()); ++i) SetClickable(*lev->GetChild(i)->Owner(), false);
    // Button i stands for level i of the list; a surplus on either side is ignored.
    const int count = std::min<int>(LevelCount, static_cast<int>(m_Lists.size()));
    for (int i = 0; i < count; ++i) {
        const auto data = BVUserDataManager::SP()->GetLevelData(m_Lists[i]->ID);
        rt::Transform* button = Child(lev, i);
        if (!data || !button) continue;
        // Any other type, like a missing entry, leaves the button unclickable from the loop above.
        if (data->Type != UserLevelData::Open && data->Type != UserLevelData::Won) continue;
        SetClickable(*button->Owner(), true);
        if (data->Type != UserLevelData::Won) continue;
        Show(Child(button, 0), true);
        // A group is complete once child 0 of all its buttons is active. The marks are read back
        // from the scene, so the test runs again after each win: for positions 0 to 3, the pass
        // for the last won of the four finds them all shown and turns on child 0 of Lev's parent.
        // A missing button counts as not won.
        for (int g = 0; g < static_cast<int>(Groups.size()); ++g) {
            bool all = true;
            for (int k = Groups[g].first; k <= Groups[g].second && all; ++k) all = Shown(Child(Child(lev, k), 0));
            if (all) Show(Child(lev->Parent(), g), true);
        }
    }
}

void ItemSpecification::ShowAchievements() {
    rt::Transform* ach = Ach.Get();
    if (!ach) return;
    const auto& list = AchievementVoCfgMgr::SP()->AchievementVoLists();
    // Entry i of the achievement list belongs to child i of Ach, so both must keep the same order.
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (BVUserDataManager::SP()->IsAchievement(list[i]->ID)) Show(Child(Child(ach, i), 1), false);
}

void ItemSpecification::Home() { BVLoadScene("Welcome"); }
void ItemSpecification::Cj() {
    if (rt::SceneObject* o = BG1.Get()) o->SetActive(true);
}
void ItemSpecification::Back() {
    if (rt::SceneObject* o = BG1.Get()) o->SetActive(false);
}
void ItemSpecification::Close() {
    if (rt::SceneObject* o = mask.Get()) o->SetActive(false);
}
void ItemSpecification::Mask() { Close(); }

// The picture goes by the name itself and the text by its number: "3" loads Achievements/Achb3 and
// shows nameData[2]. The text is replaced only while the title shows cj_biaoti_zh; otherwise the
// panel opens with its text untouched.
void ItemSpecification::Open(const std::string& name) {
    rt::SceneObject* m = mask.Get();
    if (!m) return;
    m->SetActive(true);
    rt::Transform* mt = m->GetTransform();
    if (auto* picture = Child(Child(mt, 0), 0)) {
        if (auto* img = picture->Owner()->GetComponent<rt::Image>())
            img->SetSprite(rt::Resources::Load<rt::Sprite>("Achievements/Achb" + name));
    }
    rt::Transform* title = Child(mt->Parent(), 2);
    rt::Image* titleImg = title ? title->Owner()->GetComponent<rt::Image>() : nullptr;
    if (!titleImg || !titleImg->ActiveSprite() || titleImg->ActiveSprite()->Name() != "cj_biaoti_zh") return;
    int number = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name must be a number from 1 to the size of the list: "3a" stops before the end,
    // "0" is too small and an empty name does not parse. While no names are loaded, none passes.
    const bool valid = ec == std::errc() && end == name.data() + name.size() && number >= 1 &&
                       number <= static_cast<int>(AnalysisName::nameData.size());
    rt::Transform* textT = Child(mt, 1);
    if (!valid || !textT) {
        rt::Log::Warning("ItemSpecification: no achievement name for \"" + name + "\"; the text stays as it is");
        return;
    }
    if (auto* text = textT->Owner()->GetComponent<rt::Text>()) text->SetText(AnalysisName::nameData[number - 1].ID);
    textT->Owner()->SetActive(true);
}

// The level id is the name with an s in front, so "12" enters s12.
void ItemSpecification::Creat(const std::string& name) { LevelManager::SP()->CreateLevel("s" + name); }

void ItemSpecification::LevelOver() { BVLoadScene("StageScene"); }

void LanguageSprite::OnCreate() {
    const std::string language = BVHelpUtils::SystemLanguage();
    // Just these two exact spellings count as Chinese; any other, zh-tw included, takes m_Other.
    const bool chinese = language == "zh-cn" || language == "zh-hk";
    const std::shared_ptr<rt::Sprite>& sprite = chinese ? m_Chinese : m_Other;
    rt::Image* image = GetComponent<rt::Image>();
    if (!image) {
        rt::Log::Error("LanguageSprite on \"" + Name() + "\": no image to show the picture on");
        return;
    }
    // An unset sprite leaves the picture the image already has.
    if (sprite) image->SetSprite(sprite);
}

void LanguageSprite::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<LanguageSprite>("LanguageSprite")
        .Field("m_Chinese", &LanguageSprite::m_Chinese)
        .Field("m_Other", &LanguageSprite::m_Other);
}

void ItemSpecification::RegisterType(rt::TypeRegistry& registry) {
    registry.Register<ItemSpecification>("ItemSpecification")
        .Field("mask", &ItemSpecification::mask)
        .Field("BG", &ItemSpecification::BG)
        .Field("BG1", &ItemSpecification::BG1)
        .Field("Ach", &ItemSpecification::Ach)
        .Field("Lev", &ItemSpecification::Lev)
        .Method("Home", &ItemSpecification::Home)
        .Method("Cj", &ItemSpecification::Cj)
        .Method("Back", &ItemSpecification::Back)
        .Method("Open", &ItemSpecification::Open)
        .Method("Close", &ItemSpecification::Close)
        .Method("Mask", &ItemSpecification::Mask)
        .Method("Creat", &ItemSpecification::Creat);
}
