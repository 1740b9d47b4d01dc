#pragma once
// The bridge to the native plugin SDK: starts it, keeps the Java objects it hands back wrapped
// in plugin objects, and routes its advert callbacks to ADSListener(). All static; Reset()
// brings back the state of a new run.

#include "framework/sdk/GVADSListener.h"
#include "framework/sdk/GVADSPlugin.h"
#include "framework/sdk/GVAnalysisPlugin.h"
#include "framework/sdk/GVOtherSDKPlugin.h"
#include "framework/sdk/IGVADSListener.h"
#include "runtime/platform/Java.h"

#include <atomic>
#include <memory>
#include <string>

class GVPluginSDKMgr {
public:
    // The runtime's player class, the SDK class, the listener interface.
    static constexpr const char* JavaClassNames[3] = {rt::platform::kPlayerClass, "com.gorvin.gvpluginsdk.GVPluginSDK",
                                                      GVADSListener::InterfaceName};

    // Reads the activity and takes the SDK class handle. First of the start-up.
    static void Init();
    static void InitADS(const std::string& adsCfg, float scaleFactor);
    static void InitAnalysis(const std::string& analysisCfg);
    static void InitOtherSDK(const std::string& otherSDKCfg);
    // Hands leaving the game to the native side (the back button).
    static void ExiteGame();
    // Asked anew on every read.
    static std::string ChannelName();

    // Any thread may read it (the native side calls back on its own threads).
    static IGVADSListener* ADSListener() { return m_ADSListener.load(std::memory_order_acquire); }
    static void SetADSListener(IGVADSListener* listener) { m_ADSListener.store(listener, std::memory_order_release); }
    static const std::shared_ptr<GVADSPlugin>& GetGVADSPlugin() { return m_GVADSPlugin; }
    static GVAnalysisPlugin* GetGVAnalysisPlugin() { return m_GVAnalysisPlugin.get(); }
    static GVOtherSDKPlugin* GetGVOtherSDKPlugin() { return m_GVOtherSDKPlugin.get(); }
    static const rt::Value& Activity() { return m_Activity; }

    static void SetAppPauseOnBackground(bool pause) { (void)pause; }

    static void Reset();

private:
    static inline std::shared_ptr<rt::platform::JavaClass> m_GVPluginSDKJavaClass;
    static inline std::shared_ptr<GVADSListener> m_GVADSListener;
    static inline rt::Value m_Activity;
    static inline std::shared_ptr<GVADSPlugin> m_GVADSPlugin;
    static inline std::unique_ptr<GVAnalysisPlugin> m_GVAnalysisPlugin;
    static inline std::unique_ptr<GVOtherSDKPlugin> m_GVOtherSDKPlugin;
    static inline std::atomic<IGVADSListener*> m_ADSListener{nullptr};
};
