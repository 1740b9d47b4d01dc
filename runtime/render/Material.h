#pragma once
// A material: a shader name, a set of enabled keywords and a tint. The front end maps shader
// names and keywords to drawing (e.g. "GorvinUI/Default" with "GORVINUI_ISGRAY" draws grey).

#include "runtime/core/Math.h"
#include "runtime/core/Value.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace rt {

class Material : public Boxed {
public:
    explicit Material(std::string shader = "Default") : m_shader(std::move(shader)) {}
    // A new material with the same shader, keywords and colour.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
    // The resource loaders of materials and shaders (".json").
    static void RegisterLoaders();

    const std::string& Shader() const { return m_shader; }
    void EnableKeyword(std::string_view keyword) { m_keywords.emplace(keyword); }
    void DisableKeyword(std::string_view keyword) {
        if (auto it = m_keywords.find(keyword); it != m_keywords.end()) m_keywords.erase(it);
    }
    bool IsKeywordEnabled(std::string_view keyword) const { return m_keywords.find(keyword) != m_keywords.end(); }
    const std::set<std::string, std::less<>>& Keywords() const { return m_keywords; }
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }

    // Named shader properties ("_Vignette_Color"). Reading a name never set gives the fallback.
    // Setting a name already there allocates nothing, so a per-frame pass may set them freely.
    void SetColor(std::string_view name, Color c) { Set(m_colors, name, c); }
    Color GetColor(std::string_view name, Color fallback = Color::Clear()) const { return Get(m_colors, name, fallback); }
    void SetVector(std::string_view name, Vec4 v) { Set(m_vectors, name, v); }
    Vec4 GetVector(std::string_view name, Vec4 fallback = {}) const { return Get(m_vectors, name, fallback); }
    bool HasProperty(std::string_view name) const { return m_colors.count(name) || m_vectors.count(name); }

private:
    template <class V>
    static void Set(std::map<std::string, V, std::less<>>& m, std::string_view name, V v) {
        if (auto it = m.find(name); it != m.end())
            it->second = v;
        else
            m.emplace(std::string(name), v);
    }
    template <class V>
    static V Get(const std::map<std::string, V, std::less<>>& m, std::string_view name, V fallback) {
        auto it = m.find(name);
        return it == m.end() ? fallback : it->second;
    }

    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, Vec4, std::less<>> m_vectors;

    std::string m_shader;
    std::set<std::string, std::less<>> m_keywords;
    Color m_color = Color::White();
};

// Shaders are packaged resources by name ("GorvinUI/Default"); the data side only needs to know
// that one exists: content/Resources/Shaders/<name>.shader (JSON: its keywords and properties;
// not a template, so the content validator leaves it alone) or <name>.json.
class Shader : public Boxed {
public:
    explicit Shader(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }
    std::shared_ptr<Material> NewMaterial() const { return std::make_shared<Material>(m_name); }

private:
    std::string m_name;
};

}  // namespace rt
