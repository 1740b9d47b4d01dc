#pragma once
// A level's button on the level select. The level select creates one per level from its item
// template, gives it the level's id, number and progress state, and hears of taps through
// OnSelectedHanld. Concrete buttons decide how they look.

#include "runtime/core/Component.h"
#include "runtime/core/Delegate.h"
#include "runtime/core/Registry.h"

#include <string>

class StageItem;
using StageItemSelectedHandle = rt::Delegate<void(StageItem*)>;

class StageItem : public rt::Component {
public:
    // Progress states, as the progress store keeps them (a level without an entry is locked).
    static constexpr int Locked = 0;
    static constexpr int Open = 1;
    static constexpr int Won = 2;

    virtual void InitData(const std::string& levelID, int levelNum, int lockType) = 0;
    virtual int LockType() const = 0;
    virtual void SetLockType(int lockType) = 0;
    virtual int SelectType() const = 0;
    virtual void SetSelectType(int selectType) = 0;
    virtual const std::string& LevelID() const = 0;

    // Set by the level select; run with this button when it is tapped.
    StageItemSelectedHandle OnSelectedHanld;

    static void RegisterType(rt::TypeRegistry& registry);

protected:
    int m_lockType = Locked;
    int m_selectType = 0;
    std::string m_levelID;
};
