#pragma once
// The game configuration asset "BVConfig" (content/Resources/BVConfig.json): how winning opens
// levels and the distance between the stages of a level.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class TypeRegistry;
}

enum class BVLevelAddType : int {
    NextLevel = 0,  // winning a level opens the level named by its NextID
    FixedNum = 1,   // first run opens OpenLevelNum levels; each first win opens the next unopened one
};

class BVConfig {
public:
    // Loads the asset on first read and keeps it for the run. A missing or broken asset has been
    // logged by the loader; the defaults below stand in for it.
    static BVConfig* SP();

    // Nothing to do: reading SP() has loaded the asset.
    void Init() {}

    BVLevelAddType Type() const { return m_Type; }
    int OpenLevelNum() const { return m_OpenLevelNum; }
    float BVStageTransitionInterval() const { return m_BVStageTransitionInterval; }

    // Reads the asset's fields (the "fields" object of {"kind": "asset", "type": "BVConfig", ...}):
    // a JSON object with the members m_Type (0 or 1), m_OpenLevelNum (an
    // integer, not negative) and m_BVStageTransitionInterval (a number); each may be left out.
    // Null with `error` naming the file and the key when the text is broken.
    static std::shared_ptr<BVConfig> Parse(std::string_view text, std::string_view file, std::string& error);
    // The same for an object already parsed (an asset's "fields"): no second trip through text.
    static std::shared_ptr<BVConfig> FromJson(const nlohmann::json& doc, std::string_view file, std::string& error);

    // The schema: the three members, once; Parse and FromJson read through it.
    static void RegisterType(rt::TypeRegistry& registry);

    // Test harness only: forget the loaded asset, or put one in its place.
    static void ResetForTests() { m_instance.reset(); }
    static void SetForTests(std::shared_ptr<BVConfig> config) { m_instance = std::move(config); }

private:
    BVLevelAddType m_Type = BVLevelAddType::NextLevel;
    int m_OpenLevelNum = 3;
    float m_BVStageTransitionInterval = 8.55f;

    static std::shared_ptr<BVConfig> m_instance;
};

// Registers the typed resource loaders of the game data (the BVConfig asset). Called once at
// start-up; BVConfig::SP() also registers them when nobody did.
void BVRegisterDataLoaders();
