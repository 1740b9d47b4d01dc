#pragma once
// The bus tags of the UI framework. Every tag but "UIDestoryAll" takes the UI id (int) or the
// view as its first argument.

#include <string_view>

struct GVUIEvent {
    static constexpr std::string_view UICreate = "GVUICreate";
    static constexpr std::string_view UIShow = "GVUIShow";
    static constexpr std::string_view UIHide = "GVUIHide";
    static constexpr std::string_view UIDestory = "GVUIDestory";
    static constexpr std::string_view UIDestoryAll = "UIDestoryAll";
    static constexpr std::string_view UIAddCanvas = "GVUIAddCanvas";
    static constexpr std::string_view UIRemoveCanvas = "UIRemoveCanvas";
    static constexpr std::string_view UIUserData = "GVUIUserData";
};
