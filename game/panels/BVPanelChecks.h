#pragma once
// Content checks of the panels, run by the content validator: every reference an end panel's
// template must set, and for every level of the level table a tip and answer pages with "en"
// texts and pictures that load.

#include "runtime/core/Fwd.h"

#include <string>
#include <string_view>
#include <vector>

// The template check: a "GameWinPanel" or "GameLosePanel" view on the root with a field its
// controller uses left unset is an error naming the field (it would be a null at run time).
void BVCheckPanelTemplate(std::string_view file, const rt::SceneObject& root, std::vector<std::string>& errors);

// For each level of the level table text `levelText`: its tip (under its AnswerID) in the
// content's "Configs/TipCfg" with an "en" text, and at least one answer page in
// "Configs/AnswerCfg", each with an "en" text and a picture that loads. Records of ids no level
// uses are fine (levels arrive one by one). Tables that do not load are reported by their own
// check, not here.
void BVCheckLevelHelp(std::string_view levelText, std::vector<std::string>& errors);
