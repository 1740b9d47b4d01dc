#pragma once
// A material: a shader name, a set of enabled keywords and a tint. The front end maps shader
// names and keywords to drawing (e.g. "GorvinUI/Default" with "GORVINUI_ISGRAY" draws grey).

#include "runtime/core/Math.h"
#include "runtime/core/Value.h"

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

private:
    std::string m_shader;
    std::set<std::string, std::less<>> m_keywords;
    Color m_color = Color::White();
};

// Shaders are packaged resources by name ("GorvinUI/Default"); the data side only needs to know
// that one exists: content/Resources/Shaders/<name>.json lists its keywords.
class Shader : public Boxed {
public:
    explicit Shader(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }
    std::shared_ptr<Material> NewMaterial() const { return std::make_shared<Material>(m_name); }

private:
    std::string m_name;
};

}  // namespace rt
