/*
 * Turns a JSON asset file into an object of its registered C++ type. LoadAsset finds and parses
 * the file, ParseAsset checks the outer object and picks the parser registered under the type
 * name, and that parser may fill the object through ReadFieldsByName. Problems are gathered as
 * text lines along the way and logged at the end by LoadAsset, which then returns null.
 */
#include "runtime/content/ContentInternal.h"
#include "runtime/core/Log.h"
#include "runtime/core/Registry.h"

namespace rt {

namespace content_internal {
namespace {

// Assets have no objects to refer to; resources they may name.
class AssetContext final : public FieldContext {
public:
    SceneObject* ResolveObject(std::string_view, std::string& error) override {
        error = "assets cannot refer to scene objects";
        return nullptr;
    }
    Component* ResolveComponent(std::string_view, std::type_index, std::string& error) override {
        error = "assets cannot refer to components";
        return nullptr;
    }
    std::shared_ptr<void> LoadResource(std::type_index type, std::string_view path, std::string& error) override {
        return LoadResourceChecked(type, path, error);
    }
};

}  // namespace

std::shared_ptr<void> ParseAsset(const fs::path& file, const json& j, std::string_view typeName,
                                 std::vector<std::string>& errors) {
    const std::string name = DisplayName(file);
    // Adds one line such as "Resources/Foo.json: (asset): type: expected a type name" and returns
    // null, so each check can report and leave in one statement.
    auto fail = [&](const std::string& key, const std::string& why) {
        errors.push_back(name + ": (asset): " + key + ": " + why);
        return nullptr;
    };
    const auto kindIt = j.is_object() ? j.find("kind") : j.end();
    if (!j.is_object() || kindIt == j.end() || *kindIt != "asset")
        return fail("kind", "expected {\"kind\": \"asset\", \"type\", \"fields\"}");
    // Extra keys are refused, so a misspelt "field" is reported instead of loading an asset with
    // nothing set.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "kind" && it.key() != "type" && it.key() != "fields") return fail(it.key(), "unknown key");
    auto t = j.find("type");
    if (t == j.end() || !t->is_string()) return fail("type", "expected a type name");
    const std::string& type = t->get_ref<const std::string&>();
    // An empty typeName accepts whichever registered type the file names.
    if (!typeName.empty() && type != typeName) return fail("type", "expected " + Quote(typeName) + ", found " + Quote(type));
    auto kind = S().assets.find(type);
    if (kind == S().assets.end()) return fail("type", "unknown asset type " + Quote(type));
    // A file without "fields" is treated like one with an empty object. It is static so that the
    // reference below has something lasting to bind to.
    static const json empty = json::object();
    auto f = j.find("fields");
    const json& fields = f == j.end() ? empty : *f;
    if (!fields.is_object()) return fail("fields", "expected an object of fields by name");
    AssetContext ctx;
    std::vector<std::string> inner;
    auto out = kind->second.parse(fields, ctx, inner);
    // The parser knows only field names, so its messages get the file name here. One message is
    // enough to drop the object, even if the parser returned it.
    for (auto& e : inner) errors.push_back(name + ": (asset): " + e);
    if (!inner.empty()) return nullptr;
    // Covers a parser that returns null without a message, so that a failure still leaves a
    // reason.
    if (!out) return fail("fields", "refused");
    return out;
}

}  // namespace content_internal

using namespace content_internal;

void Content::RegisterAssetKind(std::string typeName, std::type_index type, AssetParser parse) {
    // Registering a type name again replaces its earlier parser.
    S().assets.insert_or_assign(std::move(typeName), AssetKind{type, std::move(parse)});
}

std::shared_ptr<void> Content::LoadAsset(const std::string& typeName, std::string_view path) {
    std::vector<std::string> errors;
    std::shared_ptr<void> out;
    if (auto file = Resources::Find(path, {".json"})) {
        if (auto j = ParseFile(*file, errors)) out = ParseAsset(*file, *j, typeName, errors);
    } else {
        errors.push_back("Resources/" + std::string(path) + ".json: (asset): -: no such asset");
    }
    LogAll(errors);
    return out;
}

// Goes on after a bad field so that one pass reports them all; on false the object may therefore
// be partly filled and should be dropped. Fields the JSON does not name are left as they were.
bool Content::ReadFieldsByName(std::type_index type, void* object, const nlohmann::json& fields, FieldContext& ctx,
                               std::vector<std::string>& errors) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (!info) {
        errors.push_back("-: the type is not registered");
        return false;
    }
    // The list may already hold messages from the caller, so success means that it did not grow:
    // with 2 on entry, one bad field makes 3 and the result is false.
    const std::size_t before = errors.size();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* f = info->FindField(it.key());
        if (!f) {
            errors.push_back(it.key() + ": unknown field of " + Quote(info->name));
            continue;
        }
        std::string e;
        if (!f->read(object, it.value(), ctx, e)) errors.push_back(it.key() + ": " + (e.empty() ? "the value does not fit" : e));
    }
    return errors.size() == before;
}

void Content::ReportUnregisteredAsset(const char* typeName) {
    Log::Errorf("JSON asset type {} must be registered with the type registry before RegisterJsonAsset", typeName);
}

}  // namespace rt
