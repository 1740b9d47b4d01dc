/*
 * Starts the native SDK through static Java calls and wraps the objects it returns in plugins,
 * which pass later calls on by method name. Init comes first; InitADS, InitAnalysis and
 * InitOtherSDK then fill one plugin each. In the other direction, callbacks enter at
 * GVADSListener::Invoke, which checks the method name and the argument types before handing them
 * to the current ADSListener. The state is static, so Reset has to clear it by hand.
 */
#include "framework/sdk/GVPluginSDKMgr.h"

#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"

using rt::platform::Java;

namespace {

rt::Value CallSdk(std::string_view method, const rt::Args& args = {}) {
    // Before Init there is no handle; the call by name reports an unknown class the same way.
    return Java::CallStatic(GVPluginSDKMgr::JavaClassNames[1], method, args);
}

}  // namespace

void GVPluginSDKMgr::Init() {
    rt::RunState::Get().AddReset("GVPluginSDKMgr", &GVPluginSDKMgr::Reset);
    m_Activity = Java::GetStaticField(JavaClassNames[0], "currentActivity");
    m_GVPluginSDKJavaClass = Java::FindClass(JavaClassNames[1]);
}

void GVPluginSDKMgr::InitADS(const std::string& adsCfg, float scaleFactor) {
    // Created before the call because InitAds takes it as an argument; the member keeps its own
    // reference until Reset.
    m_GVADSListener = std::make_shared<GVADSListener>();
    rt::Value wrapper = CallSdk("InitAds", {adsCfg, scaleFactor, rt::Value(std::shared_ptr<rt::Boxed>(m_GVADSListener))});
    // The constructor moves the wrapper into a static member, so an older plugin object still held
    // elsewhere calls the new wrapper too.
    m_GVADSPlugin = std::make_shared<GVADSPluginAndroid>(std::move(wrapper));
}

void GVPluginSDKMgr::InitAnalysis(const std::string& analysisCfg) {
    m_GVAnalysisPlugin = std::make_unique<GVAnalysisPluginAndroid>(CallSdk("InitAnalysis", {analysisCfg}));
}

void GVPluginSDKMgr::InitOtherSDK(const std::string& otherSDKCfg) {
    m_GVOtherSDKPlugin = std::make_unique<GVOtherSDKPluginAndroid>(CallSdk("InitOtherSDK", {otherSDKCfg}));
}

void GVPluginSDKMgr::ExiteGame() { CallSdk("ExiteGame"); }

std::string GVPluginSDKMgr::ChannelName() { return CallSdk("GetChannelName").AsString(); }

void GVPluginSDKMgr::Reset() {
    // Cleared first, so a callback that starts during the rest of the reset finds no listener and
    // is dropped with a warning.
    SetADSListener(nullptr);
    m_GVPluginSDKJavaClass.reset();
    m_GVADSListener.reset();
    m_Activity = {};
    m_GVADSPlugin.reset();
    m_GVAnalysisPlugin.reset();
    m_GVOtherSDKPlugin.reset();
    // The wrappers are static members of the plugin classes and outlive the plugin objects
    // released above, so each needs its own clearing.
    GVADSPluginAndroid::m_GVADSWarpper = {};
    GVAnalysisPluginAndroid::m_GVAnalysisWrapper = {};
    GVOtherSDKPluginAndroid::m_GVOtherSDKWrapper = {};
}

// ---- plugins

GVADSPluginAndroid::GVADSPluginAndroid(rt::Value wrapper) { m_GVADSWarpper = std::move(wrapper); }

namespace {
// Guards the advert calls: without a wrapper the commands do nothing and the two queries answer
// false.
bool HasWrapper() { return !GVADSPluginAndroid::m_GVADSWarpper.IsNone(); }
}  // namespace

void GVADSPluginAndroid::Create(const std::string& name) {
    if (HasWrapper()) Java::Call(m_GVADSWarpper, "Create", {name});
}
void GVADSPluginAndroid::CreateCustom(const std::string& name, int x, int y, int width, int height) {
    if (HasWrapper()) Java::Call(m_GVADSWarpper, "CreateCustom", {name, x, y, width, height});
}
void GVADSPluginAndroid::LoadAds(const std::string& name) {
    if (HasWrapper()) Java::Call(m_GVADSWarpper, "LoadAds", {name});
}
void GVADSPluginAndroid::ShowAds(const std::string& name) {
    if (HasWrapper()) Java::Call(m_GVADSWarpper, "ShowAds", {name});
}
void GVADSPluginAndroid::HideAds(const std::string& name) {
    if (HasWrapper()) Java::Call(m_GVADSWarpper, "HideAds", {name});
}
bool GVADSPluginAndroid::AdsIsReady(const std::string& name) {
    return HasWrapper() && Java::Call(m_GVADSWarpper, "AdsIsReady", {name}).AsBool();
}
void GVADSPluginAndroid::ForceUpdatePosition(const std::string& name, int x, int y) {
    if (HasWrapper()) Java::Call(m_GVADSWarpper, "ForceUpdatePosition", {name, x, y});
}
void GVADSPluginAndroid::Destory(const std::string& name) {
    if (HasWrapper()) Java::Call(m_GVADSWarpper, "Destory", {name});
}
bool GVADSPluginAndroid::IsPermission(const std::string& name) {
    return HasWrapper() && Java::Call(m_GVADSWarpper, "IsPermission", {name}).AsBool();
}

void GVOtherSDKPluginAndroid::CustomMethod(const std::string& sdkName, const std::string& methodName) {
    Java::Call(m_GVOtherSDKWrapper, "CustomMethod", {sdkName, methodName});
}

// ---- the listener proxy

void GVADSListener::Invoke(std::string_view method, const rt::Args& args) {
    // Read once into a local, so the null test and the dispatch use the same pointer even if
    // another thread sets a new listener in between.
    IGVADSListener* l = GVPluginSDKMgr::ADSListener();
    if (!l) {
        rt::Log::Warningf("GVADSListener: {} arrived while no advert listener is set; dropped", method);
        return;
    }
    // Does not check the index or the type itself; use it only after the tests on n and IsString
    // below.
    auto text = [&](std::size_t i) -> const std::string& { return args[i].AsString(); };
    const std::size_t n = args.size();
    const bool texts = n >= 1 && args[0].IsString();
    // The third argument may be an integer or a float, so 5 and 5.0 both pass and are read with
    // AsFloat.
    if (method == "onAdRewarded" && n == 3 && texts && args[1].IsString() && (args[2].IsFloat() || args[2].IsInt())) {
        l->onAdRewarded(text(0), text(1), args[2].AsFloat());
    } else if (method == "onAdFailedToLoad" && n == 2 && texts && args[1].IsString()) {
        l->onAdFailedToLoad(text(0), text(1));
    } else if (n == 1 && texts) {
        if (method == "onAdLoaded") return l->onAdLoaded(text(0));
        if (method == "onAdStarted") return l->onAdStarted(text(0));
        if (method == "onAdOpened") return l->onAdOpened(text(0));
        if (method == "onAdClosed") return l->onAdClosed(text(0));
        if (method == "onAdLeftApplication") return l->onAdLeftApplication(text(0));
        if (method == "onAdCompleted") return l->onAdCompleted(text(0));
        // Also reached by onAdRewarded or onAdFailedToLoad with a single string, since their own
        // branches need three and two arguments.
        rt::Log::Errorf("GVADSListener: no callback {}", method);
    } else {
        rt::Log::Errorf("GVADSListener: {} with arguments that do not fit; dropped", method);
    }
}
