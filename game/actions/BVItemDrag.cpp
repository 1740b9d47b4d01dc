/*
 * Carries a bag item from the dragged picture to a scene object and reports back whether it was
 * used up. BVItemDropComponent accepts a drag by matching its object's name against the item's
 * UseTarget list, then calls the handlers that active BVItemDrop states have attached. Such a
 * handler stores the item id, marks the shared payload through IsDelete and sends its event.
 * BVItemDragEntry::OnDrop reads that mark, raises BagItemDrop with it and destroys the visual. The
 * trigger classes animate the visual while it touches objects named in Triggers.
 */
#include "game/actions/BVItemDrag.h"
#include "game/actions/BVLevelContentCheck.h"

#include "framework/core/GVEventManager.h"
#include "framework/input/DragDataInfo.h"
#include "game/data/BVEvent.h"
#include "game/flow/BVAtlasManager.h"
#include "runtime/anim/Animator.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/SceneObject.h"
#include "runtime/fsm/Fsm.h"
#include "runtime/ui/Image.h"

#include <algorithm>

// An absent list names nothing. The comparison is exact and case-sensitive: "Door" matches neither
// "door" nor "Door2".
bool BVItemNames(const std::optional<std::vector<std::string>>& list, const std::string& name) {
    return list && std::find(list->begin(), list->end(), name) != list->end();
}

// ---- the drag side

void BVItemDragEntry::BeginDrag(const rt::Value& data) {
    // The drag data must hold a BagItemVo. Without one, or without an Image on the visual, the
    // picture stays as it was.
    BagItemVo* vo = data.As<BagItemVo>();
    if (!vo) return;
    rt::Image* img = Owner()->GetComponent<rt::Image>();
    if (!img) return;
    std::shared_ptr<rt::Sprite> s = BVAtlasManager::SP()->GetSprite(vo->IconUrl);
    if (!s) {
        rt::Log::Warningf("Bag item {}: no loaded atlas has the picture \"{}\"", vo->ID, vo->IconUrl);
        return;
    }
    img->SetSprite(std::move(s));
    // Must follow SetSprite, because the size is taken from the picture now set.
    img->SetNativeSize();
}

void BVItemDragEntry::OnDrop(bool /*isDrop*/, DragDataInfo& dragDataInfo) {
    // A refused drop never set IsDelete, so the payload alone says what happened.
    auto* data = dragDataInfo.Data.As<BVItemDragDataObject>();
    // A payload of another type, or none, counts as not used.
    const bool used = data && data->IsDelete;
    if (auto* bus = GVEventManager::SP()) bus->ExecuteEvent(BVEvent::BagItemDrop, rt::Args{rt::Value(used)});
    rt::Destroy(Owner());
}

void BVItemDragEntry::ForceDestroy() { rt::Destroy(Owner()); }

void BVItemDragEntry::RegisterType(rt::TypeRegistry& r) { r.Register<BVItemDragEntry>("BVItemDragEntry").Base<UIDragEntry>(); }

bool BVItemDragTriggerBase::IsTrigger(const rt::SceneObject* other) const {
    return other && m_BagItemVo && BVItemNames(m_BagItemVo->Triggers, other->Name());
}

void BVItemDragTriggerBase::RegisterType(rt::TypeRegistry& r) { r.Register<BVItemDragTriggerBase>("BVItemDragTriggerBase"); }

void BVItemDragTriggerAnimate::OnTriggerEnter2D(rt::Collider2D* other) {
    if (!other || !IsTrigger(other->Owner())) return;
    // Counts overlapping triggers so that each animation plays once per visit. Touching A and then
    // B takes the count from 0 to 1 (enter plays) to 2; leaving both takes it to 1 and then 0
    // (exit plays).
    if (m_Count++ == 0) Play(EnterAnimateName);
}

void BVItemDragTriggerAnimate::OnTriggerExit2D(rt::Collider2D* other) {
    // An exit at count 0 is ignored, which keeps the count from going negative and the next enter
    // from being missed.
    if (!other || !IsTrigger(other->Owner()) || m_Count == 0) return;
    if (--m_Count == 0) Play(ExitAnimateName);
}

void BVItemDragTriggerAnimate::Play(const std::string& state) {
    // The animator is looked up on first use and again whenever the weak reference is empty.
    if (!m_Animator) m_Animator = Owner()->GetComponent<rt::Animator>();
    // A visual without an animation controller simply does not animate.
    if (rt::Animator* a = m_Animator.Get()) a->Play(state);
}

void BVItemDragTriggerAnimate::RegisterType(rt::TypeRegistry& r) {
    r.Register<BVItemDragTriggerAnimate>("BVItemDragTriggerAnimate")
        .Base<BVItemDragTriggerBase>()
        .Field("EnterAnimateName", &BVItemDragTriggerAnimate::EnterAnimateName)
        .Field("ExitAnimateName", &BVItemDragTriggerAnimate::ExitAnimateName);
}

// ---- the drop side

bool BVItemDropComponent::DropJudge(DragDataInfo& dragDataInfo) {
    auto* data = dragDataInfo.Data.As<BVItemDragDataObject>();
    return data && data->Vo && BVItemNames(data->Vo->UseTarget, Owner()->Name());
}

void BVItemDropComponent::OnDrop(DragDataInfo& dragDataInfo) {
    // The handlers share one DragDataInfo, so when several are attached the last write to IsDelete
    // stands.
    OnDropHandle.ForEach([&](const VoidDelegate& d) { d(dragDataInfo); });
}

void BVItemDropComponent::RegisterType(rt::TypeRegistry& r) {
    r.Register<BVItemDropComponent>("BVItemDropComponent").Base<DropComponent>().Field("RaycasetValid", &BVItemDropComponent::RaycasetValid);
}

namespace {

// Makes targetObject a drop target for as long as its state is active. The handler attached in
// OnEnter does the work later, when an item lands, and is removed on exit or teardown.
class BVItemDrop : public rt::FsmAction, public BVNamesIds {
public:
    rt::FsmOwnerDefault targetObject;
    rt::FsmString fsmName;
    rt::FsmString variableName;
    rt::FsmBool isDeleteItem{true};
    rt::FsmEvent Event;

    void OnEnter() override {
        go = targetObject.Resolve(*this);
        if (rt::SceneObject* o = go.Get()) {
            BVItemDropComponent* c = o->GetComponent<BVItemDropComponent>();
            // The component stays on the object after this state ends, so later states and other
            // machines reuse it.
            if (!c) c = o->AddComponent<BVItemDropComponent>();
            m_ItemDropComponent = c;
            // A reused component may have been switched off when its last handler was removed.
            c->RaycasetValid = true;
            c->AddDropHandle(Handler());
        }
        Finish();
    }
    void OnExit() override { Detach(); }
    void OnTeardown() override { Detach(); }
    bool WaitsWhileActive() const override { return true; }

    void Check(std::vector<std::string>& problems) const override {
        rt::SceneObject* o = targetObject.Known(*this);
        // Nothing can be checked when the target is not known yet, when no id is to be stored, or
        // when the machine name comes from a variable.
        if (!o || fsmName.IsNone() || fsmName.IsBound()) return;
        const std::vector<rt::Fsm*> machines = o->GetComponents<rt::Fsm>();
        if (machines.empty()) {
            problems.push_back("fsmName: the target \"" + o->Name() +
                               "\" has no state machine to receive the item id (set fsmName to null to store none)");
            return;
        }
        // An empty name stores into the target's first machine.
        const std::string name = fsmName.Get();
        // With machines "Main" and "Lock", an empty fsmName selects "Main", "Lock" selects the
        // second, and "Lok" is reported.
        auto it = name.empty() ? machines.begin()
                               : std::find_if(machines.begin(), machines.end(), [&](rt::Fsm* m) { return m->MachineName() == name; });
        if (it == machines.end()) {
            problems.push_back("fsmName: no machine \"" + name + "\" on \"" + o->Name() + "\"");
            return;
        }
        if (!variableName.IsBound()) {
            const std::string var = variableName.Get();
            rt::FsmVar* v = var.empty() ? nullptr : (*it)->Variables().Find(var);
            // The id is an integer, so a variable of another kind is reported just like a missing
            // one. An empty literal is let through here.
            if (!var.empty() && (!v || v->kind != rt::FsmVarKind::Int))
                problems.push_back("variableName: machine \"" + (*it)->MachineName() + "\" has no integer variable \"" + var + "\"");
        }
    }
    void CollectIds(BVActionIds& out) const override {
        // The second value records whether this drop stores the item id in a machine.
        out.drops.push_back({targetObject.Known(*this), !fsmName.IsNone()});
    }

private:
    BVItemDropComponent::VoidDelegate Handler() { return {this, &BVItemDrop::OnDropped}; }
    void Detach() {
        if (BVItemDropComponent* c = m_ItemDropComponent.Get()) c->RemoveDropHandle(Handler());
        // Clearing the reference makes a second Detach, such as a teardown after an exit, do
        // nothing.
        m_ItemDropComponent = nullptr;
    }

    // Finds the machine that receives the id and caches it. The search is repeated when the target
    // or the name has changed, or when the cached machine is gone; it returns null only when the
    // target is gone or has no machine.
    rt::Fsm* LookUp() {
        rt::SceneObject* o = go.Get();
        const std::string name = fsmName.Get();
        if (o != goLastFrame.Get() || name != fsmNameLastFrame || !fsm) {
            goLastFrame = go;
            fsmNameLastFrame = name;
            fsm = nullptr;
            if (o) {
                const std::vector<rt::Fsm*> machines = o->GetComponents<rt::Fsm>();
                for (rt::Fsm* m : machines)
                    if (!name.empty() && m->MachineName() == name) fsm = m;
                // An empty name takes the first machine silently, while a name that matches none
                // takes it with a warning.
                if (!fsm && !machines.empty()) {
                    if (!name.empty()) rt::Log::Warningf("No machine \"{}\" on \"{}\"; the first one is used", name, o->Name());
                    fsm = machines.front();
                }
            }
        }
        return fsm.Get();
    }

    void OnDropped(DragDataInfo& info) {
        auto* p = info.Data.As<BVItemDragDataObject>();
        if (!p || !p->Vo) return;
        if (!fsmName.IsNone()) {
            rt::Fsm* m = LookUp();
            if (!m) {
                rt::Log::Warning("Could not find FSM: " + fsmName.Get());
                // Leaving here skips both IsDelete and the event, so the bag keeps the item. A
                // missing variable below only logs a warning, and the drop still goes through.
                return;
            }
            const std::string var = variableName.Get();
            rt::FsmVar* v = m->Variables().Find(var);
            if (v && v->kind == rt::FsmVarKind::Int)
                v->i = p->Vo->ID;
            else
                rt::Log::Warning("Could not find variable: " + var);
        }
        // This is the value BVItemDragEntry::OnDrop passes on to the bag. With isDeleteItem false
        // the event is still sent but the item counts as not used.
        p->IsDelete = isDeleteItem.Get();
        if (!Event.IsNone()) Machine().SendEvent(Event.name);
    }

    rt::Ref<BVItemDropComponent> m_ItemDropComponent;
    rt::Ref<rt::SceneObject> go;
    rt::Ref<rt::SceneObject> goLastFrame;
    // Together with goLastFrame this holds the inputs of the last search, not those of the
    // previous frame.
    std::string fsmNameLastFrame;
    rt::Ref<rt::Fsm> fsm;
};

}  // namespace

void BVRegisterItemDragTypes() {
    rt::TypeRegistry& r = rt::TypeRegistry::Get();
    BVItemDragEntry::RegisterType(r);
    BVItemDragTriggerBase::RegisterType(r);
    BVItemDragTriggerAnimate::RegisterType(r);
    BVItemDropComponent::RegisterType(r);
    // The action class is local to this source file, so it has to be registered here.
    rt::FsmActions::Register<BVItemDrop>(
        "BVItemDrop", "Brevane",
        "while the state is active targetObject takes bag items naming it in UseTarget; a drop stores the item id in "
        "variableName of machine fsmName (null: none), uses the item up when isDeleteItem, and sends Event. Finishes")
        .Field("targetObject", &BVItemDrop::targetObject)
        .Field("fsmName", &BVItemDrop::fsmName)
        .Field("variableName", &BVItemDrop::variableName)
        .Field("isDeleteItem", &BVItemDrop::isDeleteItem)
        .Field("Event", &BVItemDrop::Event);
}
