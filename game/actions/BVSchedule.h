#pragma once
// Timers of state machines, registered per object by an integer ID so that other states can
// pause and resume them.

#include "runtime/core/Component.h"

#include <map>

namespace rt {
class TypeRegistry;
}

// A registered timer.
class IBVSchedule {
public:
    virtual ~IBVSchedule() = default;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Destroy() = 0;
};

// The timers of one object by ID; added on demand by BVSchedule and kept on the object.
// Destroying it destroys every registered timer.
class BVScheduleCom : public rt::Component {
public:
    // Registers the timer under the ID. The same timer again is a restart and changes nothing
    // here; another timer under an ID already taken destroys the older one (with a warning).
    void Schedule(int ID, IBVSchedule* schedule);
    // Forgets the ID (the timer keeps running); only when it still names that timer, if given.
    void RemoveSchedule(int ID, const IBVSchedule* only = nullptr);
    void Pause(int ID);
    void Resume(int ID);
    IBVSchedule* Find(int ID) const;

    static void RegisterType(rt::TypeRegistry& r);

protected:
    void OnDestroy() override;

private:
    std::map<int, IBVSchedule*> m_Maps;
};
