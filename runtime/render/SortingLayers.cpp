/*
 * Holds the ordered list of sorting layer names and turns a name into a number to sort by.
 * LoadFromContent reads the names from JSON and hands them to Define, which swaps the shared list
 * and makes sure "Default" is in it; Value relies on that. The list has no lock.
 */
#include "runtime/render/SortingLayers.h"

#include "runtime/content/Resources.h"
#include "runtime/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace rt {

namespace {
std::vector<std::string>& LayerNames() {
    // Allocated once and left alive, so it outlasts other statics.
    static auto* names = new std::vector<std::string>{"Default"};
    return *names;
}
}  // namespace

// A missing "Default" goes to the front, which gives the other layers positive values.
void SortingLayers::Define(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    LayerNames() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

bool SortingLayers::Exists(std::string_view name) {
    const auto& n = LayerNames();
    return std::find(n.begin(), n.end(), name) != n.end();
}

// Counts places from "Default": layers listed before it are negative, later ones positive, unknown
// names 0.
int SortingLayers::Value(std::string_view name) {
    const auto& n = LayerNames();
    auto it = std::find(n.begin(), n.end(), name);
    auto def = std::find(n.begin(), n.end(), "Default");
    if (it == n.end()) return 0;
    return int(it - n.begin()) - int(def - n.begin());
}

void SortingLayers::LoadFromContent() {
    auto text = Resources::LoadText("SortingLayers");
    if (!text) {
        Define({"Default"});
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    // The packaged file is a content asset ({"kind": "asset", "type": "SortingLayers",
    // "fields": {"layers": [...]}}) so the validator checks it; the bare form is accepted too.
    if (doc.is_object() && doc.contains("kind") && doc["kind"] == "asset" && doc.contains("fields")) {
        nlohmann::json fields = std::move(doc["fields"]);
        doc = std::move(fields);
    }
    std::vector<std::string> names;
    bool ok = doc.is_object() && doc.contains("layers") && doc["layers"].is_array();
    if (ok) {
        for (auto& n : doc["layers"]) {
            if (!n.is_string()) {
                ok = false;
                break;
            }
            names.push_back(n.get<std::string>());
        }
    }
    // One entry that isn't a string rejects the whole list, including the names already read.
    if (!ok) {
        Log::Error("SortingLayers.json: \"layers\" must be an array of names; using \"Default\" only");
        names = {"Default"};
    }
    Define(std::move(names));
}

}  // namespace rt
