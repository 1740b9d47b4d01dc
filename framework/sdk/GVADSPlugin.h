#pragma once
// The advert plugin: one operation per native advert call, by advert id.

#include "runtime/core/Value.h"

#include <string>

class GVADSPlugin {
public:
    virtual ~GVADSPlugin() = default;
    virtual void Create(const std::string& name) = 0;
    virtual void CreateCustom(const std::string& name, int x, int y, int width, int height) = 0;
    virtual void LoadAds(const std::string& name) = 0;
    virtual void ShowAds(const std::string& name) = 0;
    virtual void HideAds(const std::string& name) = 0;
    virtual bool AdsIsReady(const std::string& name) = 0;
    // x, y: pixels from the top-left corner of the screen.
    virtual void ForceUpdatePosition(const std::string& name, int x, int y) = 0;
    virtual void Destory(const std::string& name) = 0;
    virtual bool IsPermission(const std::string& name) = 0;
};

// Each operation is one call of the Java method of the same name on the advert wrapper. While
// the wrapper is empty (the SDK handed back no object) nothing is called and questions answer
// false.
class GVADSPluginAndroid : public GVADSPlugin {
public:
    // The wrapper is shared by all instances: the last one constructed wins.
    explicit GVADSPluginAndroid(rt::Value wrapper);

    void Create(const std::string& name) override;
    void CreateCustom(const std::string& name, int x, int y, int width, int height) override;
    void LoadAds(const std::string& name) override;
    void ShowAds(const std::string& name) override;
    void HideAds(const std::string& name) override;
    bool AdsIsReady(const std::string& name) override;
    void ForceUpdatePosition(const std::string& name, int x, int y) override;
    void Destory(const std::string& name) override;
    bool IsPermission(const std::string& name) override;

    static inline rt::Value m_GVADSWarpper;
};
