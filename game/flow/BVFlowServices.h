#pragma once
// What the level flow asks of the player's progress. The launch installs the real answers;
// tests install their own. Without an installed answer a level reads as locked, the guide as
// already shown and winning records nothing.

#include <functional>
#include <string>

struct BVFlowServices {
    // Progress state of a level: 0 locked (no entry), 1 open, 2 won.
    std::function<int(const std::string& levelID)> LevelType;
    // The level was won (the progress store's level-won step).
    std::function<void(const std::string& levelID)> LevelWon;
    std::function<bool()> IsGuide;
    std::function<void(bool)> SetIsGuide;

    static BVFlowServices& Get();
    // Forgets every installed answer.
    static void Reset();

    int GetLevelType(const std::string& levelID) const { return LevelType ? LevelType(levelID) : 0; }
    void OnLevelWon(const std::string& levelID) const {
        if (LevelWon) LevelWon(levelID);
    }
    bool GuideShown() const { return IsGuide ? IsGuide() : true; }
    void MarkGuideShown() const {
        if (SetIsGuide) SetIsGuide(true);
    }
};
