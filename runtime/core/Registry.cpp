/*
 * Keeps a description of each registered component type, found by name or by C++ type, and uses it
 * to call methods and to get or set values on a component whose type is known only at run time.
 * Such a call looks up the component's dynamic type, finds the member by name and passes the
 * object through the type's cast to the stored function. Class factories sit in a separate table
 * by group and name. The JSON readers for float vectors and colours are here too.
 */
#include "runtime/core/Registry.h"

#include "runtime/core/Log.h"
#include "runtime/core/Transform.h"

#include <cstdio>

namespace rt {

// Runs the check at once and logs what it collected, errors before warnings. The caller gets no
// result back.
void FieldContext::AfterFields(AfterFieldsCheck check) {
    std::vector<std::string> errors, warnings;
    check(errors, warnings);
    for (const std::string& e : errors) Log::Error(e);
    for (const std::string& w : warnings) Log::Warning(w);
}

namespace detail {
// Takes an array of minimum to n numbers, or an object with members x, y, z, w, of which the first
// minimum are required; n can be at most 4 for the object form. Components the input leaves out
// keep what the caller put in out, so defaults go in beforehand: with n = 4 and minimum = 3, [1,
// 2, 3] leaves out[3] alone. On failure, earlier components may already be overwritten.
bool ReadFloats(const nlohmann::json& j, float* out, int n, int minimum, std::string& e) {
    if (j.is_array()) {
        if (int(j.size()) < minimum || int(j.size()) > n) {
            e = "expected an array of " + std::to_string(minimum) + (minimum == n ? "" : " to " + std::to_string(n)) + " numbers";
            return false;
        }
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                e = "expected numbers";
                return false;
            }
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        static const char* names[] = {"x", "y", "z", "w"};
        for (int i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) {
                if (i < minimum) {
                    e = std::string("missing \"") + names[i] + "\"";
                    return false;
                }
                continue;
            }
            if (!it->is_number()) {
                e = std::string("\"") + names[i] + "\" is not a number";
                return false;
            }
            out[i] = it->get<float>();
        }
        return true;
    }
    e = "expected an array of numbers";
    return false;
}
}  // namespace detail

bool FieldTraits<Color>::Read(const nlohmann::json& j, Color& c, FieldContext&, std::string& e) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        unsigned v[4] = {0, 0, 0, 255};
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) {
            e = "expected \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
        // The digits were checked above, so stoul can't throw. "#ff8000" has 7 characters, so i
        // runs from 0 to 2 and gives 255, 128 and 0, while v[3] keeps its 255 for full opacity.
        // With 9 characters i also reaches 3 and reads the alpha.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) v[i] = unsigned(std::stoul(s.substr(1 + i * 2, 2), nullptr, 16));
        c = Color{v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
        return true;
    }
    // Alpha is preset to 1, so three numbers give an opaque colour. The object form uses x, y, z
    // and w here as well, since those are the names ReadFloats looks for. Values are not clamped.
    float f[4] = {1, 1, 1, 1};
    if (!detail::ReadFloats(j, f, 4, 3, e)) return false;
    c = Color{f[0], f[1], f[2], f[3]};
    return true;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    // Searches from the back, so when a name was added twice the later entry wins. FindValue and
    // FindMethod keep to the same rule.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

// A property hides a field of the same name. A field without a getter counts as not found here,
// though FindField still returns it, so callers may use get unchecked.
const FieldInfo* TypeInfo::FindValue(std::string_view n) const {
    for (auto it = properties.rbegin(); it != properties.rend(); ++it)
        if (it->name == n) return &*it;
    const FieldInfo* f = FindField(n);
    return f && f->get ? f : nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    // Built on the first call and never deleted, so it can still be used during static
    // destruction. The registration functions get the registry as an argument; calling Get() from
    // inside them would re-enter this unfinished initializer.
    static TypeRegistry* r = [] {
        auto* registry = new TypeRegistry();
        // The bases every component type may name, present before any library registers.
        Component::RegisterType(*registry);
        Transform::RegisterType(*registry);
        return registry;
    }();
    return *r;
}

// Returns the entry for a name, ready to be filled. A second registration reuses the same
// TypeInfo, so pointers to it stay valid, but FieldInfo and MethodInfo pointers taken from it
// earlier do not.
TypeInfo& TypeRegistry::Slot(const std::string& name, std::type_index type) {
    auto it = m_types.find(name);
    if (it == m_types.end()) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = type;
        it = m_types.emplace(name, std::move(info)).first;
    } else {
        // Re-registration starts afresh so that calling a Register function twice is harmless.
        it->second->fields.clear();
        it->second->properties.clear();
        it->second->methods.clear();
        it->second->type = type;
    }
    // A plain pointer to the entry that m_types owns. The entry is allocated on its own, so it
    // stays put as the map grows.
    m_byType[type] = it->second.get();
    return *it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

// Looks up the exact dynamic type: an unregistered class derived from a registered one gives an
// empty name, not its base's. The view points into the registry's entry and is no copy.
std::string_view TypeRegistry::NameOf(const Component& c) const {
    const TypeInfo* t = Find(std::type_index(typeid(c)));
    return t ? std::string_view(t->name) : std::string_view();
}

bool TypeRegistry::CallMethod(Component& c, std::string_view method, const Value& arg) const {
    const TypeInfo* t = Find(std::type_index(typeid(c)));
    const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
    if (!m || !t->cast) {
        Log::Errorf("No method \"{}\" on component \"{}\" of \"{}\"", method, t ? t->name : "?", c.Name());
        return false;
    }
    // The stored function takes the pointer that the type's cast makes, not the Component pointer
    // itself, which is why a type without a cast was refused above.
    m->call(t->cast(&c), arg);
    return true;
}

bool TypeRegistry::CallMethod(Component& c, std::string_view method, const Value& a, const Value& b) const {
    const TypeInfo* t = Find(std::type_index(typeid(c)));
    const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
    if (!m || !t->cast) {
        Log::Errorf("No method \"{}\" on component \"{}\" of \"{}\"", method, t ? t->name : "?", c.Name());
        return false;
    }
    // A method without a two-argument form is called with a alone; b is dropped and the call still
    // counts as a success.
    if (m->call2)
        m->call2(t->cast(&c), a, b);
    else
        m->call(t->cast(&c), a);
    return true;
}

namespace {
// The type's own entry, else what every component has (its enabled flag).
const FieldInfo* FindValueOf(const TypeRegistry& r, const Component& c, std::string_view field, const TypeInfo*& t) {
    // t tells the caller whose cast belongs to the entry found: the component's own type, or the
    // base when the search fell back to it. If nothing is found it stays the component's own type,
    // or null when that is unregistered, which SetValue uses to word its error.
    t = r.Find(std::type_index(typeid(c)));
    if (const FieldInfo* f = t && t->cast ? t->FindValue(field) : nullptr) return f;
    const TypeInfo* base = r.Find<Component>();
    const FieldInfo* f = base ? base->FindValue(field) : nullptr;
    if (f) t = base;
    return f;
}
}  // namespace

Value TypeRegistry::GetValue(const Component& c, std::string_view field) const {
    const TypeInfo* t = nullptr;
    const FieldInfo* f = FindValueOf(*this, c, field, t);
    // The cast takes a mutable pointer, hence the const_cast; only the getter is run on it. An
    // unknown field gives a default Value and logs nothing.
    return f ? f->get(t->cast(const_cast<Component*>(&c))) : Value();
}

bool TypeRegistry::SetValue(Component& c, std::string_view field, const Value& value, std::string* error) const {
    const TypeInfo* t = nullptr;
    const FieldInfo* f = FindValueOf(*this, c, field, t);
    std::string e;
    if (!f)
        e = "no field \"" + std::string(field) + "\" with a value on " +
            (t ? "\"" + t->name + "\"" : std::string("an unregistered type"));
    else if (f->set(t->cast(&c), value, e))
        return true;
    // Both failures end here: no such field, or a setter that refused the value and put its reason
    // in e. Nothing is logged, so a caller that passes no error learns only that it failed.
    if (error) *error = std::move(e);
    return false;
}

// Registering the same group and name again replaces the earlier factory.
void TypeRegistry::RegisterClass(std::string group, std::string name, ClassFactory factory) {
    m_classes[std::move(group)][std::move(name)] = std::move(factory);
}

std::unique_ptr<Boxed> TypeRegistry::CreateClass(std::string_view group, std::string_view name) const {
    auto g = m_classes.find(group);
    if (g == m_classes.end()) return nullptr;
    auto c = g->second.find(name);
    // A name may be registered with an empty factory. That gives null here, while HasClass, which
    // looks only at the name, still says true.
    if (c == g->second.end() || !c->second) return nullptr;
    return c->second();
}

bool TypeRegistry::HasClass(std::string_view group, std::string_view name) const {
    auto g = m_classes.find(group);
    return g != m_classes.end() && g->second.count(std::string(name)) != 0;
}

std::vector<std::string> TypeRegistry::TypeNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : m_types) out.push_back(n);
    return out;
}

}  // namespace rt
