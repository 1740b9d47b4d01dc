#pragma once
// The one advert flow that grants something: a rewarded video for a tip or an answer.
//
// ShowRewardedVideo(handler): without permission or without a loaded video, the native
// one-button dialog says so and the handler is never called. Otherwise the handler waits for
// "RewardedVideoOverADS" and is called once with the tag and one bool, true when the video was
// watched to the end (an argument that is no bool counts as false). A handler whose object is
// gone by then is dropped uncalled; a second request while waiting replaces the handler.

#include "framework/core/GVSingleton.h"
#include "runtime/core/Delegate.h"
#include "runtime/core/Value.h"

#include <string>
#include <string_view>

using AdsRewardHandler = rt::Delegate<void(std::string_view tag, const rt::Args& args)>;

class AdsUtils : public GVSingleton<AdsUtils> {
public:
    void ShowRewardedVideo(AdsRewardHandler handler);

    bool Waiting() const { return bool(m_Handler); }
    const std::string& NoPermissionText() const { return m_NoPermission; }
    const std::string& NoReadyText() const { return m_NoReady; }
    const std::string& CloseButtonText() const { return m_CloseBtn; }

    // Texts chosen again, no handler, no subscription: the state of a new run.
    static void Reset() { ResetForTests(); }

private:
    friend class GVSingleton<AdsUtils>;
    AdsUtils() = default;
    ~AdsUtils();
    void Init();
    void OnRewardedVideoOver(std::string_view tag, const rt::Args& args);

    bool m_IsInit = false;
    std::string m_NoPermission;
    std::string m_NoReady;
    std::string m_CloseBtn;
    AdsRewardHandler m_Handler;
};
