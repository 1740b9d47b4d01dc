#pragma once
// Records awarded achievements once in the progress store and remembers the one earned last,
// until the achievement card takes it.
//
//   AchievementMgr::SP()->Init();          // once, by the launch sequence
//   BVRaise("Achievement", {rt::Value(3)}); // from a level's state machine
//   auto vo = AchievementMgr::SP()->GetAchievementVo();  // the card's first frame

#include "framework/core/GVSingleton.h"
#include "game/data/AchievementVo.h"
#include "runtime/core/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AchievementMgr : public GVSingleton<AchievementMgr> {
public:
    static constexpr std::string_view AchievementEvent = "Achievement";

    ~AchievementMgr();
    // Listens for "Achievement" on the event bus for the rest of the run.
    void Init();
    // The achievement earned last and not yet shown (none when there is none); clears it.
    std::shared_ptr<AchievementVo> GetAchievementVo();
    void ResetAchievementVo() { m_CurAchievementVo.reset(); }

    // The handler of "Achievement": one int argument, the achievement's id.
    void OnAchievement(const rt::Args& args);

    // For the content validator: every record of the achievement table `text` names a picture
    // that loads (under the current content root). Appends one message per record that does not.
    static void CheckPictures(std::string_view text, std::vector<std::string>& errors);

private:
    std::shared_ptr<AchievementVo> m_CurAchievementVo;
    bool m_listening = false;
};
