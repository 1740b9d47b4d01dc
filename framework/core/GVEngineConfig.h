#pragma once
// The engine configuration record, a content asset named "GVEngineConfig":
//   {"kind": "asset", "type": "GVEngineConfig", "fields": {
//    "m_ReferenceResolution": [640, 1136], "m_ScreenAdaptationEnum": "FixHeight",
//    "m_RuntimeEventSystem": true, "m_CameraFar": 1000,
//    "m_AssemblyName": "Brevane", "m_LaunchClassName": "Launch"}}
// Absent members keep the defaults below; a member of the wrong type is an error (logged with
// the file and the key) and the asset does not load.

#include "runtime/core/Math.h"
#include "runtime/core/TypeInfo.h"
#include "runtime/core/Value.h"

#include <memory>
#include <string>
#include <string_view>

enum class ScreenAdaptationEnum { FixHeight = 0, FixWidth = 1 };

template <>
struct rt::EnumNames<ScreenAdaptationEnum> {
    static const std::vector<std::pair<std::string_view, ScreenAdaptationEnum>>& Get() {
        static const std::vector<std::pair<std::string_view, ScreenAdaptationEnum>> names{
            {"FixHeight", ScreenAdaptationEnum::FixHeight}, {"FixWidth", ScreenAdaptationEnum::FixWidth}};
        return names;
    }
};

// Editor-only annotations of the configuration; they have no effect at run time.
struct GVFieldLabelAttribute {
    std::string label;
};
struct GVMinAttribute {
    float min = 0;
};

class GVEngineConfig : public rt::Boxed {
public:
    static constexpr std::string_view GVEngineConfigFileName = "GVEngineConfig";
    static constexpr std::string_view GVUICanavsSortingLayer = "GVUILayer";

    rt::Vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    ::ScreenAdaptationEnum ScreenAdaptationEnum() const { return m_ScreenAdaptationEnum; }
    bool RuntimeEventSystem() const { return m_RuntimeEventSystem; }
    float CameraFar() const { return m_CameraFar; }
    const std::string& AssemblyName() const { return m_AssemblyName; }
    const std::string& LaunchClassName() const { return m_LaunchClassName; }
    void SetAssemblyName(std::string name) { m_AssemblyName = std::move(name); }
    void SetLaunchClassName(std::string name) { m_LaunchClassName = std::move(name); }

    // Reads the record from JSON text; null with an error naming the key when it does not fit.
    static std::shared_ptr<GVEngineConfig> Parse(std::string_view json, std::string& error);
    // Reads the members of a JSON object through the registered schema (the asset's "fields");
    // false with an error naming the key when one does not fit, and out is left as it was.
    static bool ReadFields(const nlohmann::json& fields, GVEngineConfig& out, std::string& error);
    // The schema: every member, once (typed access by name comes with it).
    static void RegisterType(rt::TypeRegistry& registry);
    // Registers the asset loader (rt::Resources::Load<GVEngineConfig>("GVEngineConfig")).
    static void RegisterLoader();

    rt::Vec2 m_ReferenceResolution{640, 1136};
    ::ScreenAdaptationEnum m_ScreenAdaptationEnum = ScreenAdaptationEnum::FixHeight;
    bool m_RuntimeEventSystem = true;
    float m_CameraFar = 1000;
    std::string m_AssemblyName;
    std::string m_LaunchClassName;
    float CameraPosZ = -10;
};
