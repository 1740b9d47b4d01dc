#pragma once
// The analytics plugin: nothing is called on it; the native side works from its configuration.

#include "runtime/core/Value.h"

class GVAnalysisPlugin {
public:
    virtual ~GVAnalysisPlugin() = default;
};

class GVAnalysisPluginAndroid : public GVAnalysisPlugin {
public:
    explicit GVAnalysisPluginAndroid(rt::Value wrapper) { m_GVAnalysisWrapper = std::move(wrapper); }
    static inline rt::Value m_GVAnalysisWrapper;
};
