#pragma once
// How controllers turn a view template path into a scene object. GVRegisterUITypes installs
// the content loader; tests may install a builder of their own.

#include <functional>
#include <string>
#include <string_view>

namespace rt {
class SceneObject;
}

class GVUIViewLoader {
public:
    // Makes a new root object from the template at path; null with a reason in error.
    using Instantiate = std::function<rt::SceneObject*(std::string_view path, std::string& error)>;
    static void Set(Instantiate instantiate);
    static rt::SceneObject* Load(std::string_view path, std::string& error);

private:
    static Instantiate& Current();
};
