/*
 * Forwards an SDK name and a method name to a Java wrapper object, while the base class ignores
 * the call.
 */
#pragma once
// Other SDKs of the native side, reached by name.

#include "runtime/core/Value.h"

#include <string>

class GVOtherSDKPlugin {
public:
    virtual ~GVOtherSDKPlugin() = default;
    virtual void CustomMethod(const std::string& sdkName, const std::string& methodName) {
        (void)sdkName;
        (void)methodName;
    }
};

class GVOtherSDKPluginAndroid : public GVOtherSDKPlugin {
public:
    explicit GVOtherSDKPluginAndroid(rt::Value wrapper) { m_GVOtherSDKWrapper = std::move(wrapper); }
    void CustomMethod(const std::string& sdkName, const std::string& methodName) override;
    // Static, so constructing another plugin replaces the wrapper for every instance.
    static inline rt::Value m_GVOtherSDKWrapper;
};
