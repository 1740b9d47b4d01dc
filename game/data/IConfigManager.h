#pragma once
// Interface of every config table manager.

#include <optional>
#include <string_view>

class IConfigManager {
public:
    virtual ~IConfigManager() = default;
    // Loads the table from a text resource; std::nullopt stands for an absent resource.
    // True when the table was loaded.
    virtual bool Init(std::optional<std::string_view> text) = 0;
};
