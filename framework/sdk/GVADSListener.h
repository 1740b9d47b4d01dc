#pragma once
// The proxy of the Java interface "com.gorvin.gvpluginsdk.GVADSListener" handed to the SDK:
// each callback goes at once, on the caller's thread, to GVPluginSDKMgr::ADSListener(). A
// callback while no listener is set is dropped with one warning; one with arguments that do not
// fit the interface is dropped with an error line.

#include "runtime/platform/Java.h"

class GVADSListener : public rt::platform::JavaProxy {
public:
    static constexpr const char* InterfaceName = "com.gorvin.gvpluginsdk.GVADSListener";
    GVADSListener() : JavaProxy(InterfaceName) {}
    void Invoke(std::string_view method, const rt::Args& args) override;
};
