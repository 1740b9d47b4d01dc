/*
 * Turns the parsed JSON of a template or scene into live scene objects, or into problems that name
 * the file, object and key. ParseTemplate only reads and wraps a template's JSON; BuildObjects and
 * BuildScene run a FileBuilder over root values. The builder creates the object tree while
 * queueing fields, then reads the queue, and last runs the checks that field readers registered. A
 * template instance goes back through BuildObjects with a builder of its own, whose errors are
 * copied into the outer one. The JSON must outlive the build, because the queue points into it.
 */
#include "runtime/content/ContentInternal.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"

#include <algorithm>
#include <set>

namespace rt::content_internal {
namespace {

// Asking for Component itself matches anything but a transform. A registered type with a cast lets
// that cast decide; any other type must equal the component's exact dynamic type, so a derived
// class does not match.
bool IsComponentOf(Component* c, std::type_index type) {
    if (type == std::type_index(typeid(Component))) return dynamic_cast<Transform*>(c) == nullptr;
    if (const TypeInfo* info = TypeRegistry::Get().Find(type); info && info->cast) return info->cast(c) != nullptr;
    return std::type_index(typeid(*c)) == type;
}

// Builds the objects of one file (a template's root, or a scene's roots) in two passes: every
// object and component first, then fields, so references by path can point anywhere in the file.
// The whole build runs inside a creation batch; on any error the built roots are deactivated
// before the batch ends, so no component of them ever sees OnCreate, and then destroyed.
class FileBuilder final : public FieldContext {
public:
    FileBuilder(std::string file, Transform* parent) : m_file(std::move(file)), m_parent(parent) {}

    // keep false: check only; everything built is discarded as if the file were broken.
    std::vector<SceneObject*> Build(const std::vector<const json*>& roots, bool singleRoot, bool keep = true) {
        m_singleRoot = singleRoot;
        Engine& engine = Engine::Get();
        engine.BeginCreationBatch();
        // A factory or a component constructor may throw; the batch must still end, or no
        // component made afterwards would ever start.
        try {
            for (const json* r : roots) {
                SceneObject* o = CreateObject(*r, m_parent, "", 0);
                if (o) m_roots.push_back(o);
            }
            // Reading fields does not add to m_pending, so the pointer ReadPending keeps to the
            // current entry stays valid. The checks run only after the last entry, when the fields
            // of the whole file have been read.
            for (Pending& p : m_pending) ReadPending(p);
            RunAfterFields();
        } catch (const std::exception& ex) {
            Error("", "-", std::string("building failed: ") + ex.what());
        }
        // A single error discards the whole file, not just the object at fault. Deactivating must
        // come before EndCreationBatch below, which is where the surviving components get started.
        if (!m_errors.empty() || !keep) {
            for (SceneObject* o : m_roots) {
                o->SetActive(false);
                Destroy(o);
            }
            m_roots.clear();
        }
        engine.EndCreationBatch();
        return m_roots;
    }

    const std::vector<std::string>& Errors() const { return m_errors; }
    const std::vector<std::string>& Warnings() const { return m_warnings; }

    void Mention(std::string_view word) override {
        // The lookup takes the string_view as it is, thanks to std::less<>, so a repeated word
        // allocates no string.
        if (!m_mentions.contains(word)) m_mentions.emplace(word);
    }
    bool Mentioned(std::string_view word) const override { return m_mentions.contains(word); }

    // Remembers where the check was asked for, so its messages can point there later. During field
    // reading that is the pending component plus the field, such as "Door.target"; inside a
    // running check it is the place of that check, which the follow-up inherits.
    void AfterFields(AfterFieldsCheck check) override {
        if (m_readingPending)
            m_after.push_back(After{std::move(check), m_readingPending->objectPath, m_readingPending->key + "." + *m_readingField});
        else
            m_after.push_back(After{std::move(check), m_readingPath, m_readingKey});
    }

    // The map is filled while objects are created, before any field is read, so a path may name an
    // object that comes later in the file. Paths count from the file's root and not from the
    // object whose field is being read.
    SceneObject* ResolveObject(std::string_view path, std::string& error) override {
        std::string key = Normalise(path);
        auto it = m_objects.find(key);
        if (it == m_objects.end()) {
            error = "no object " + Quote(path) + " in this file";
            return nullptr;
        }
        return it->second;
    }

    // With several matching components on the object, the first in component order is returned.
    Component* ResolveComponent(std::string_view path, std::type_index type, std::string& error) override {
        SceneObject* o = ResolveObject(path, error);
        if (!o) return nullptr;
        for (auto& c : o->Components())
            if (IsComponentOf(c.get(), type)) return c.get();
        const TypeInfo* info = TypeRegistry::Get().Find(type);
        error = "the object " + Quote(path) + " has no component " +
                (info ? Quote(info->name) : std::string("of the type asked for"));
        return nullptr;
    }

    std::shared_ptr<void> LoadResource(std::type_index type, std::string_view path, std::string& error) override {
        return LoadResourceChecked(type, path, error);
    }

private:
    // One value to read in the second pass. The fields pointer refers to the caller's JSON and is
    // not a copy.
    struct Pending {
        Component* component;
        const TypeInfo* type;
        const json* fields;
        std::string objectPath;
        std::string key;  // "components[i]"
        // A factory transform without its own reader: fields through the registry.
        bool isTransform = false;
        // Set for transform entries only; ReadPending looks at it only after testing isTransform.
        const Content::TransformFactory* factory = nullptr;
    };

    // "" and "." name the root of a template; scene files name their roots first.
    std::string Normalise(std::string_view path) const {
        // Trailing slashes go first, then one leading "./": "./Panel/Title/" becomes
        // "Panel/Title", the form in which CreateObject stores its keys.
        std::string p(path);
        if (p == ".") p.clear();
        while (!p.empty() && p.back() == '/') p.pop_back();
        if (p.starts_with("./")) p.erase(0, 2);
        return p;
    }

    void Error(const std::string& objectPath, const std::string& key, const std::string& reason) {
        m_errors.push_back(m_file + ": " + (objectPath.empty() ? "(file)" : objectPath) + ": " + key +
                           (reason.empty() ? "" : ": " + reason));
    }

    // One number sets x and y and leaves z at the caller's default, so a scale of 2 gives (2, 2,
    // 1). The caller therefore fills the array beforehand.
    static bool ReadVec(const json& j, float* out, int n, std::string& e) {
        if (j.is_number()) {
            out[0] = out[1] = j.get<float>();
            return true;
        }
        return detail::ReadFloats(j, out, n, 2, e);
    }

    // Applies each key as it is met and carries on after a bad one, so several mistakes are
    // reported together. Keys that are left out keep the value the transform already has, which
    // matters for template instances.
    void ReadPlainTransform(Transform& t, const json& j, const std::string& path) {
        if (!j.is_object()) {
            Error(path, "transform", "expected an object {position, rotation, scale}");
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const json& v = it.value();
            std::string e;
            if (k == "position") {
                float f[3] = {0, 0, 0};
                // A bare number is turned away before ReadVec, which would take it as x and y
                // alike. The reader's message is then still empty, so the general one is shown.
                if (!v.is_number() && ReadVec(v, f, 3, e))
                    t.SetLocalPosition({f[0], f[1], f[2]});
                else
                    Error(path, "transform.position", e.empty() ? "expected [x, y] or [x, y, z]" : e);
            } else if (k == "scale") {
                // With z starting at 1, a two-number scale does not flatten the object along z.
                float f[3] = {1, 1, 1};
                if (ReadVec(v, f, 3, e))
                    t.SetLocalScale({f[0], f[1], f[2]});
                else
                    Error(path, "transform.scale", e);
            } else if (k == "rotation") {
                if (v.is_number()) {
                    t.SetLocalRotation(v.get<float>());
                    continue;
                }
                float f[3] = {0, 0, 0};
                // The size is tested first, so [0, 90] is refused here instead of being read as x
                // and y. A list such as [0, 0, 90] passes and has the same effect as the plain
                // number 90.
                if (!v.is_array() || v.size() != 3 || !detail::ReadFloats(v, f, 3, 3, e)) {
                    Error(path, "transform.rotation", "expected degrees about z, or [x, y, z] in degrees");
                } else if (f[0] != 0 || f[1] != 0) {
                    Error(path, "transform.rotation", "only rotation about z is supported (x and y must be 0)");
                } else {
                    t.SetLocalRotation(f[2]);
                }
            } else {
                Error(path, "transform." + k, "unknown key");
            }
        }
    }

    // Makes one object, then its components, then its children. Null means that no object was made
    // and an error was recorded. Mistakes in the tag, layer, components or children are recorded
    // too, but the object is still returned so that the rest gets checked.
    SceneObject* CreateObject(const json& j, Transform* parent, const std::string& parentPath, int depth) {
        if (!j.is_object()) {
            Error(parentPath, "children", "expected an object");
            return nullptr;
        }
        // Roots have depth 0, so depths 0 to 128 are accepted and the first refused object is at
        // depth 129.
        if (depth > kMaxDepth) {
            Error(parentPath, "children", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return nullptr;
        }
        // An entry with a template takes its content from that file, so it follows other rules
        // from here on: "components" or "children" beside "template" are not read as they are
        // below.
        if (j.contains("template")) return CreateInstance(j, parent, parentPath);
        auto nameIt = j.find("name");
        // A slash separates the steps of an object path, so a name containing one could not be
        // told apart from a child's path.
        if (nameIt == j.end() || !nameIt->is_string() || nameIt->get_ref<const std::string&>().empty() ||
            nameIt->get_ref<const std::string&>().find('/') != std::string::npos) {
            Error(parentPath, "name", "expected a non-empty name without \"/\"");
            return nullptr;
        }
        const std::string& name = nameIt->get_ref<const std::string&>();
        // Paths in the file: a template's root is "" and its children "a/b"; a scene's roots
        // are named by themselves. Messages show the full path with the root's name.
        const bool isRoot = parentPath.empty() && m_depthZero;
        // Two paths are kept per object. In a template with root "Window" and child "Panel", the
        // child's key is "Panel" while messages show "Window/Panel"; in a scene with root
        // "Window", both are "Window/Panel".
        std::string keyPath;
        if (isRoot)
            keyPath = m_singleRoot ? "" : name;
        else
            keyPath = m_currentKey.empty() ? name : m_currentKey + "/" + name;
        const std::string shown = parentPath.empty() ? name : parentPath + "/" + name;

        const json* plain = nullptr;
        const Content::TransformFactory* factory = nullptr;
        const json* factoryValue = nullptr;
        std::string factoryKey;
        // Finds the transform before anything is created, because a factory may have to create the
        // object itself. A key that is neither built in nor a registered factory is an error.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k == "name" || k == "tag" || k == "active" || k == "layer" || k == "components" || k == "children") continue;
            if (k == "transform") {
                plain = &it.value();
                continue;
            }
            auto f = S().factories.find(k);
            if (f == S().factories.end()) {
                Error(shown, k, "unknown key");
                continue;
            }
            // The first factory met stays in use; later ones are only reported.
            if (factory) {
                Error(shown, k, "a second transform (" + Quote(factoryKey) + " is already given)");
                continue;
            }
            factory = &f->second;
            factoryValue = &it.value();
            factoryKey = k;
        }
        // The build goes on with the factory, and the plain transform is left unread.
        if (plain && factory) Error(shown, factoryKey, "an object has either \"transform\" or " + Quote(factoryKey));

        SceneObject* o = nullptr;
        // A factory may lack a create function or return null. An ordinary object then takes its
        // place so that components and children are still checked, and the recorded error makes
        // Build discard it at the end.
        if (factory && factory->create) o = factory->create(name, parent);
        if (!o) {
            if (factory) Error(shown, factoryKey, "the transform could not be made");
            o = SceneObject::Create(name, parent);
        }
        // Siblings with the same name are both built, but the path leads to the first one only.
        if (!m_objects.count(keyPath)) m_objects.emplace(keyPath, o);
        // The first object becomes the one to clean up when no root exists yet; children go
        // with their root.

        if (plain && !factory) ReadPlainTransform(*o->GetTransform(), *plain, shown);
        // The factory's value waits for the second pass. It is queued before the object's
        // components, so the transform is read ahead of their fields.
        if (factory && factoryValue) {
            Transform* t = o->GetTransform();
            Pending p{t, TypeRegistry::Get().Find(std::type_index(typeid(*t))), factoryValue, shown, factoryKey, true, factory};
            m_pending.push_back(p);
        }

        if (auto t = j.find("tag"); t != j.end()) {
            if (t->is_string())
                o->SetTag(t->get<std::string>());
            else
                Error(shown, "tag", "expected a string");
        }
        if (auto l = j.find("layer"); l != j.end()) {
            if (l->is_number_integer())
                o->SetLayer(l->get<int>());
            else
                Error(shown, "layer", "expected an integer");
        }
        if (auto a = j.find("active"); a != j.end()) {
            if (a->is_boolean())
                o->SetActive(a->get<bool>());
            else
                Error(shown, "active", "expected true or false");
        }

        // A wrong entry does not stop the loop. Its index goes into the key, so the third entry is
        // reported as "components[2]".
        if (auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array())
                Error(shown, "components", "expected an array");
            else
                for (std::size_t i = 0; i < cs->size(); ++i)
                    AddComponent(*o, (*cs)[i], shown, "components[" + std::to_string(i) + "]");
        }

        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array()) {
                Error(shown, "children", "expected an array");
            } else {
                // The position in the tree lives in members, so it is saved here and put back
                // after the loop; otherwise the next sibling's key would be built below this
                // object. For a template's root the current key becomes "", which keeps the root's
                // name out of its children's paths.
                const bool wasZero = m_depthZero;
                const std::string savedKey = m_currentKey;
                m_depthZero = false;
                m_currentKey = keyPath;
                // The result can be ignored: a child hangs below this object's transform, and a
                // failure has already been recorded.
                for (const json& c : *ch) CreateObject(c, o->GetTransform(), shown, depth + 1);
                m_currentKey = savedKey;
                m_depthZero = wasZero;
            }
        }
        return o;
    }

    // {"template": "Path", "name"?, "active"?, "rect"/"transform"?}: the template built in place,
    // as its own file (its references stay relative to its root), then renamed, (de)activated and
    // placed as the instance says. Objects inside it are not addressable from this file.
    SceneObject* CreateInstance(const json& j, Transform* parent, const std::string& parentPath) {
        // No object name is known yet, so early messages name the parent, and later ones use the
        // template path in braces, as in "Menu/{UI/Button}".
        const std::string shownParent = parentPath.empty() ? "(root)" : parentPath;
        const json& path = j["template"];
        if (!path.is_string() || path.get_ref<const std::string&>().empty()) {
            Error(shownParent, "template", "expected a template path");
            return nullptr;
        }
        const std::string& templatePath = path.get_ref<const std::string&>();
        const std::string shown = (parentPath.empty() ? "" : parentPath + "/") + "{" + templatePath + "}";
        // A template that includes itself, directly or not, would never end.
        static int s_nesting = 0;
        // Every nested file gets its own builder, so the depth is counted in a static shared by
        // all of them. Eight instances may be open inside one another; a ninth is refused, which
        // ends a template that includes itself.
        if (s_nesting >= kMaxInstanceNesting) {
            Error(shown, "template", "template instances nested deeper than " + std::to_string(kMaxInstanceNesting));
            return nullptr;
        }
        std::shared_ptr<Template> t;
        // A path that fails this test is never looked up, and ends in the same "no template"
        // message as a missing file.
        if (Resources::IsSafePath(templatePath)) {
            // A template read before is not looked for on disk again.
            t = Resources::Cached<Template>(templatePath);
            // Looking for the file first means that Load is called only when there is something to
            // load.
            if (!t && Resources::Find(templatePath, {".json"})) t = Resources::Load<Template>(templatePath);
        }
        if (!t) {
            Error(shown, "template", "no template " + Quote(templatePath));
            return nullptr;
        }
        // The new name is checked before the template is built, so a bad one costs no build.
        std::string name;
        if (auto n = j.find("name"); n != j.end()) {
            if (!n->is_string() || n->get_ref<const std::string&>().empty() || n->get_ref<const std::string&>().find('/') != std::string::npos) {
                Error(shown, "name", "expected a non-empty name without \"/\"");
                return nullptr;
            }
            name = n->get<std::string>();
        }
        ++s_nesting;
        std::vector<std::string> errors;
        // The nested build keeps its objects only if the template itself is sound. The local
        // pointer t holds the template, and with it the JSON root, until the build returns.
        auto roots = BuildObjects("Resources/" + t->Path() + ".json", parent, {&t->Root()}, true, true, errors);
        --s_nesting;
        // These messages already start with the template's own file name, so they are copied
        // without going through Error. They still count as errors of this file, which is then
        // discarded as well.
        for (const std::string& e : errors) m_errors.push_back(e);
        if (roots.empty()) {
            if (errors.empty()) Error(shown, "template", "nothing was built");
            return nullptr;
        }
        SceneObject* o = roots.front();
        // Renaming comes after the build, so problems inside the template are shown under the name
        // its own file gives the root.
        if (!name.empty()) o->SetName(name);
        const std::string finalShown = (parentPath.empty() ? "" : parentPath + "/") + o->Name();
        // Only the keys handled here can change an instance. "tag", "layer", "components" and
        // "children" have no branch of their own and are looked up as factory names like any other
        // key.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k == "template" || k == "name") continue;
            if (k == "active") {
                if (it->is_boolean())
                    o->SetActive(it->get<bool>());
                else
                    Error(finalShown, "active", "expected true or false");
                continue;
            }
            if (k == "transform") {
                ReadPlainTransform(*o->GetTransform(), it.value(), finalShown);
                continue;
            }
            auto f = S().factories.find(k);
            if (f == S().factories.end()) {
                Error(finalShown, k, "unknown key of a template instance");
                continue;
            }
            Transform* tr = o->GetTransform();
            // The template has already made the object, so the factory's create is not called; its
            // value is applied to the existing transform. A factory with a reader does this at
            // once, and one without waits for the second pass.
            if (f->second.read) {
                std::string e;
                if (!f->second.read(*tr, it.value(), e)) Error(finalShown, k, e.empty() ? "refused" : e);
            } else {
                Pending p{tr, TypeRegistry::Get().Find(std::type_index(typeid(*tr))), &it.value(), finalShown, k, true, &f->second};
                m_pending.push_back(p);
            }
        }
        // Computed after the renaming, so fields in this file find the instance under its final
        // name. Only its root is entered in the map.
        const bool isRoot = parentPath.empty() && m_depthZero;
        std::string keyPath = isRoot ? (m_singleRoot ? "" : o->Name()) : (m_currentKey.empty() ? o->Name() : m_currentKey + "/" + o->Name());
        if (!m_objects.count(keyPath)) m_objects.emplace(keyPath, o);
        return o;
    }

    // Creates the component and queues its fields. Mistakes in the entry's shape are keyed by
    // index, as "components[0].type", whereas mistakes in a field are keyed by the type name, as
    // "Door.speed".
    void AddComponent(SceneObject& o, const json& j, const std::string& path, const std::string& key) {
        if (!j.is_object()) {
            Error(path, key, "expected an object {type, fields}");
            return;
        }
        // Unknown keys are reported without giving up, so the type and fields of the same entry
        // are still checked.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled")
                Error(path, key + "." + it.key(), "unknown key");
        auto t = j.find("type");
        if (t == j.end() || !t->is_string()) {
            Error(path, key + ".type", "expected a type name");
            return;
        }
        const std::string& typeName = t->get_ref<const std::string&>();
        const TypeInfo* info = TypeRegistry::Get().Find(typeName);
        // A type can be registered without a create function; it is then known but cannot be added
        // from a file, and the message tells the two cases apart.
        if (!info || !info->create) {
            Error(path, key + ".type",
                  info ? "the type " + Quote(typeName) + " cannot be added to an object"
                       : "unknown component type " + Quote(typeName));
            return;
        }
        Component* c = info->create(o);
        if (!c) {
            Error(path, key + ".type", "the component " + Quote(typeName) + " could not be added");
            return;
        }
        // Set while the creation batch is open, so the component has its enabled state before it
        // is started.
        if (auto en = j.find("enabled"); en != j.end()) {
            if (en->is_boolean())
                c->SetEnabled(en->get<bool>());
            else
                Error(path, key + ".enabled", "expected true or false");
        }
        auto f = j.find("fields");
        if (f == j.end()) return;
        if (!f->is_object()) {
            Error(path, key + ".fields", "expected an object of fields by name");
            return;
        }
        // The queued pointer goes to the "fields" value inside the JSON, and the type is kept so
        // that it need not be looked up again.
        m_pending.push_back(Pending{c, info, &*f, path, typeName, false, nullptr});
    }

    // A check together with the place its messages are filed under.
    struct After {
        AfterFieldsCheck check;
        std::string objectPath, key;
    };

    // Checks may register further checks; those run too, after the ones already waiting.
    void RunAfterFields() {
        // A running check may call AfterFields and grow m_after, so the loop goes by index and
        // reads the size anew each round. The check and its strings are copied first, because
        // growth can move the entries.
        for (std::size_t i = 0; i < m_after.size(); ++i) {
            std::vector<std::string> errors, warnings;
            AfterFieldsCheck check = m_after[i].check;
            const std::string path = m_after[i].objectPath, key = m_after[i].key;
            // AfterFields takes its place from these two when no field is being read, which is the
            // case for follow-up checks.
            m_readingPath = path;
            m_readingKey = key;
            check(errors, warnings);
            // A check's text continues the key: with the key "Door.range", the text "min: above
            // max" is reported as "Door.range.min: above max".
            for (const std::string& e : errors) Error(path, key.empty() ? e : key + "." + e, "");
            for (const std::string& w : warnings)
                m_warnings.push_back(m_file + ": " + (path.empty() ? "(file)" : path) + ": " + (key.empty() ? w : key + "." + w));
        }
    }

    // A transform whose factory has a reader is handed over whole. Everything else is read field
    // by field through the registered type, and a refused field does not keep the following ones
    // from being read.
    void ReadPending(Pending& p) {
        if (p.isTransform && p.factory->read) {
            std::string e;
            if (!p.factory->read(*static_cast<Transform*>(p.component), *p.fields, e))
                Error(p.objectPath, p.key, e.empty() ? "refused" : e);
            return;
        }
        // Only transforms need this test; AddComponent has already turned away fields that are not
        // an object.
        if (p.isTransform && !p.fields->is_object()) {
            Error(p.objectPath, p.key, "expected an object");
            return;
        }
        if (!p.type || !p.type->cast) {
            Error(p.objectPath, p.key, "the transform type is not registered");
            return;
        }
        // Field readers take an untyped pointer, so the registered cast must supply it. The
        // address of the concrete type need not equal that of its Component base.
        void* self = p.type->cast(p.component);
        // The key "<Type>.<field>" is only spelled out for a message or a check, not per field.
        m_readingPending = &p;
        // The builder passes itself as the context, through which a reader can resolve objects,
        // load resources or register checks. The field pointer is renewed for each key, so a check
        // registered by a reader is filed under the right field.
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            m_readingField = &it.key();
            const FieldInfo* field = p.type->FindField(it.key());
            if (!field) {
                Error(p.objectPath, p.key + "." + it.key(), "unknown field of " + Quote(p.type->name));
                continue;
            }
            std::string e;
            if (!field->read(self, it.value(), *this, e))
                Error(p.objectPath, p.key + "." + it.key(), e.empty() ? "the value does not fit" : e);
        }
        // Cleared so that checks registered from now on take their place from the running check
        // and not from this entry.
        m_readingPending = nullptr;
    }

    // Object trees are walked recursively everywhere (activation, teardown, lookups); a bound
    // on the nesting keeps a hostile file from exhausting the stack.
    static constexpr int kMaxDepth = 128;
    static constexpr int kMaxInstanceNesting = 8;

    std::string m_file;
    Transform* m_parent;
    // True for a template, whose root has the key "", and false for a scene, whose roots are keyed
    // by name.
    bool m_singleRoot = true;
    bool m_depthZero = true;
    // Key of the object whose children are being created; empty at the top and directly below a
    // template's root.
    std::string m_currentKey;
    // Only the top objects are listed, because discarding a root takes its children along.
    std::vector<SceneObject*> m_roots;
    // Objects by normalised path within this file; the first one to take a path keeps it.
    std::map<std::string, SceneObject*, std::less<>> m_objects;
    std::vector<Pending> m_pending;
    std::vector<After> m_after;
    std::set<std::string, std::less<>> m_mentions;
    // The field being read, for AfterFields: one of a pending component, or a check's own.
    const Pending* m_readingPending = nullptr;
    // Points at a key inside the JSON and is meaningful only while m_readingPending is set.
    const std::string* m_readingField = nullptr;
    std::string m_readingPath, m_readingKey;
    std::vector<std::string> m_errors;
    // Unlike errors, warnings do not make Build discard anything.
    std::vector<std::string> m_warnings;
};

}  // namespace

namespace {
// Looks at the sink for each warning: the validator collects them for its report, and otherwise
// they go to the log.
void ReportWarnings(const std::vector<std::string>& warnings) {
    for (const std::string& w : warnings) {
        if (S().warningSink)
            S().warningSink->push_back(w);
        else
            Log::Warning(w);
    }
}
}  // namespace

// Uses a fresh builder for each file, since a builder's maps and queues are not reset between
// builds. Errors are added behind those the caller already has, and warnings are reported even if
// nothing was kept.
std::vector<SceneObject*> BuildObjects(std::string file, Transform* parent, const std::vector<const json*>& roots,
                                       bool singleRoot, bool keep, std::vector<std::string>& errors) {
    FileBuilder b(std::move(file), parent);
    auto built = b.Build(roots, singleRoot, keep);
    errors.insert(errors.end(), b.Errors().begin(), b.Errors().end());
    ReportWarnings(b.Warnings());
    return built;
}

std::optional<fs::path> SceneFile(std::string_view name) {
    if (!Resources::IsSafePath(name)) return std::nullopt;
    fs::path file = Resources::ContentRoot() / "Scenes" / (std::string(name) + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    // A name can look harmless and still lead elsewhere, for instance through a link, so the file
    // that was found is tested as well. Unlike a missing scene, this case is logged.
    if (!Resources::IsInsideContentRoot(file)) {
        Log::Errorf("Refused scene \"{}\": {} leads outside the content root", name, file.generic_string());
        return std::nullopt;
    }
    return file;
}

// No objects are made here, so unknown keys or bad fields show up only when the template is built.
// Null always comes with at least one message in errors.
std::shared_ptr<Template> ParseTemplate(std::string_view path, std::vector<std::string>& errors) {
    if (!Resources::IsSafePath(path)) {
        errors.push_back("Resources/" + std::string(path) + ": (file): path: the path leaves the content root");
        return nullptr;
    }
    auto file = Resources::Find(path, {".json"});
    if (!file) {
        errors.push_back("Resources/" + std::string(path) + ".json: (file): -: no such template");
        return nullptr;
    }
    auto j = ParseFile(*file, errors);
    if (!j) return nullptr;
    if (!j->is_object()) {
        errors.push_back(DisplayName(*file) + ": (file): -: a template is one root object");
        return nullptr;
    }
    return std::make_shared<Template>(std::string(path), std::move(*j));
}

namespace {

// Scene files: {"settings": {...}, "objects": [...]}.
bool CheckSceneShape(const json& j, const std::string& name, std::vector<std::string>& errors) {
    // The list may already hold problems of other files, so success is judged by whether it has
    // grown and not by whether it is empty.
    const std::size_t before = errors.size();
    if (!j.is_object()) {
        errors.push_back(name + ": (file): -: a scene is an object {\"settings\", \"objects\"}");
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "settings" && it.key() != "objects") errors.push_back(name + ": (file): " + it.key() + ": unknown key");
    // Leaving out "objects" is allowed and gives a scene without objects.
    if (auto o = j.find("objects"); o != j.end() && !o->is_array())
        errors.push_back(name + ": (file): objects: expected an array");
    if (auto s = j.find("settings"); s != j.end()) {
        if (!s->is_object()) {
            errors.push_back(name + ": (file): settings: expected an object");
        } else {
            for (auto it = s->begin(); it != s->end(); ++it) {
                auto c = S().settings.find(it.key());
                if (c == S().settings.end()) {
                    errors.push_back(name + ": (file): settings." + it.key() + ": unknown setting");
                    continue;
                }
                std::string e;
                // A setting registered with an empty check accepts any value.
                if (c->second && !c->second(it.value(), e))
                    errors.push_back(name + ": (file): settings." + it.key() + ": " + (e.empty() ? "refused" : e));
            }
        }
    }
    return errors.size() == before;
}

// The pointers lead into j, which must stay alive and unchanged during the build. Entries are not
// tested here; CreateObject reports those that are not objects.
std::vector<const json*> SceneRoots(const json& j) {
    std::vector<const json*> roots;
    if (auto o = j.find("objects"); o != j.end() && o->is_array())
        for (const json& r : *o) roots.push_back(&r);
    return roots;
}

}  // namespace

bool BuildScene(const fs::path& file, Transform* parent, std::vector<std::string>& errors, json* settingsOut) {
    const std::string name = DisplayName(file);
    auto j = ParseFile(file, errors);
    if (!j) return false;
    // Objects are checked even when the settings are wrong, so one pass reports everything.
    const bool shapeOk = CheckSceneShape(*j, name, errors);
    // The shape check has already reported this, and there is nothing to build from.
    if (!j->is_object()) return false;
    FileBuilder b(name, parent);
    // With a wrong shape the objects are built only to collect their errors, then discarded. The
    // returned roots are not needed, as they already hang in the active scene or under parent.
    b.Build(SceneRoots(*j), false, shapeOk);
    errors.insert(errors.end(), b.Errors().begin(), b.Errors().end());
    ReportWarnings(b.Warnings());
    if (!shapeOk || !b.Errors().empty()) return false;
    // Written only on success; a scene without "settings" yields a null value.
    if (settingsOut) *settingsOut = j->value("settings", json());
    return true;
}

}  // namespace rt::content_internal
