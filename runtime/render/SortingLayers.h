#pragma once
// Sorting layers: the order in which renderers and canvases of different layers draw.

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The project's sorting layers, in drawing order. "Default" always exists. A layer's value is
// its position relative to "Default" (layers listed before it are negative).
class SortingLayers {
public:
    static void Define(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    static bool Exists(std::string_view name);
    // The layer's value; 0 for "Default" and for an unknown name.
    static int Value(std::string_view name);
    // Reads the asset "SortingLayers" ({"layers": [...]}) when present; Default only otherwise.
    static void LoadFromContent();
};

}  // namespace rt
