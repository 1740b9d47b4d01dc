#include "framework/ui/GVUIMananger.h"
#include "runtime/core/RunState.h"
#include "framework/ui/GVUITypes.h"

#include "framework/ui/GVAnimatorCtrl.h"
#include "framework/ui/GVUIBaseView.h"
#include "framework/ui/GVUICanvas.h"
#include "framework/ui/GVUIMananger.h"
#include "framework/ui/GVUIViewLoader.h"
#include "runtime/content/Content.h"
#include "runtime/core/Registry.h"
#include "runtime/core/RunState.h"

void GVRegisterUITypes() {
    // Controllers hold handlers on one run's bus and views of its scenes: they go with the run.
    rt::RunState::Get().AddReset("GVUIMananger", &GVSingleton<GVUIMananger>::ResetForTests);
    auto& r = rt::TypeRegistry::Get();
    r.Register<GVUIBaseView>("GVUIBaseView");
    r.Register<GVUICanvas>("GVUICanvas").Method("init", &GVUICanvas::init).Method("SetCamera", &GVUICanvas::SetCameraValue);
    GVAnimatorCtrl::RegisterType(r);
    // The controllers are registered once per run; a new run registers them again.
    rt::RunState::Get().AddReset("GVUIMananger", [] { GVUIMananger::ResetForTests(); });
    GVUIViewLoader::Set(
        [](std::string_view path, std::string& error) { return rt::Content::Instantiate(path, nullptr, &error); });
}
