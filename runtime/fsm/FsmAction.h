#pragma once
// The base of every state action, and the catalogue of action types by name.
//
// An action belongs to one state of one machine. Callbacks, in the order the machine calls them:
//   Reset    when the action is made, before content sets its parameters (the defaults);
//   Init     once, when the machine first starts;
//   OnEnter  when its state is entered (the actions of a state are entered in order);
//   OnUpdate every frame while its state is active and the action has not finished;
//   OnEvent  for every event sent to the machine while its state is active, before the
//            transitions: return true to consume the event;
//   OnExit   when its state is left (only if it was entered), also when the machine is
//            disabled or destroyed;
//   OnTeardown once, when the machine is destroyed, after OnExit and before the action is freed:
//            drop every registration elsewhere that still names the action.
// Finish() marks the action done; it does not leave the state. Once every action of the state
// has finished, the machine receives "FINISHED".

#include "runtime/core/Registry.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Fsm;
class FsmState;
class SceneObject;
struct FsmEventTarget;

class FsmAction {
public:
    virtual ~FsmAction() = default;

    virtual void Reset() {}
    virtual void Init() {}
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual bool OnEvent(std::string_view /*event*/) { return false; }
    virtual void OnExit() {}
    virtual void OnTeardown() {}
    // Load-time checks once the file is complete and bindings are resolved: append
    // "<parameter>: <reason>" for every problem (each becomes an error of the file).
    virtual void Check(std::vector<std::string>& /*problems*/) const {}
    // True for actions that finish at once but wait for the player while their state is active
    // (a tap, a pick-up, a drop): a state holding one must leave on an event, never on FINISHED,
    // and the validator warns about one that does.
    virtual bool WaitsWhileActive() const { return false; }

    // The events the action can send, as its file gives them: every event parameter (FsmEvent)
    // of an action names an event it sends, to its event-target parameter when it has one
    // (SentTo), else to its own machine (SentTo null). Checks over a whole scene use them to
    // prove that a machine's transitions can be taken.
    const std::vector<std::string>& SentEvents() const { return m_sentEvents; }
    const FsmEventTarget* SentTo() const { return m_sentTo; }

    void Finish();
    bool Finished() const { return m_finished; }
    bool Entered() const { return m_entered; }

    Fsm& Machine() const { return *m_fsm; }
    FsmState& State() const { return *m_state; }
    // The machine's scene object.
    SceneObject* Owner() const;
    // The registered name of the action ("Wait").
    const std::string& TypeName() const { return *m_typeName; }
    // "<object>: <machine>: <state>: <action>", for log lines.
    std::string Where() const;

private:
    friend class Fsm;
    friend class FsmState;
    friend struct FsmReader;
    Fsm* m_fsm = nullptr;
    FsmState* m_state = nullptr;
    const std::string* m_typeName = nullptr;
    std::vector<std::string> m_sentEvents;
    const FsmEventTarget* m_sentTo = nullptr;
    bool m_finished = false;
    bool m_entered = false;
};

struct FsmActionType {
    std::string name;
    std::string category;
    std::string doc;  // one line: what it does
    std::function<std::unique_ptr<FsmAction>()> create;
    // The pointer the registered parameter fields expect.
    void* (*cast)(FsmAction*) = nullptr;
};

// Action types by name. Registration also registers the type's parameters as fields:
//   FsmActions::Register<Wait>("Wait", "stock", "finishes after time seconds")
//       .Field("time", &Wait::time);
class FsmActions {
public:
    template <class T>
    static TypeBuilder<T> Register(std::string name, std::string category, std::string doc) {
        static_assert(std::is_base_of_v<FsmAction, T>);
        Add(FsmActionType{name, std::move(category), std::move(doc), [] { return std::make_unique<T>(); },
                          [](FsmAction* a) -> void* { return static_cast<T*>(a); }});
        return TypeRegistry::Get().Register<T>(std::move(name));
    }
    static const FsmActionType* Find(std::string_view name);
    static std::vector<const FsmActionType*> All();

private:
    static void Add(FsmActionType type);
};

}  // namespace rt
