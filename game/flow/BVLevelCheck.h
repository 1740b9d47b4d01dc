#pragma once
// Checks of the level table against the level scenes, for the content validator: every level's
// scene exists and carries exactly one LevelScene whose starting stage lies in 1..m_TotalStage
// (and, beside a scripted stage transition, exactly one machine with the state
// "StartStageTransform"), and the NextID chain walks the levels in Order (each level names the
// one after it, the last names none), which also rules out loops.

#include <string>
#include <string_view>
#include <vector>

// `text` is the level table's text; scenes are looked up under the current content root.
// Appends one message per problem.
void BVCheckLevels(std::string_view text, std::vector<std::string>& errors);
