#pragma once
// The result of showing an advert; stored and passed on as an integer.

enum class GVAdsCode : int {
    None = 0,          // nothing to report (banner shown, or interstitial not due)
    Null = 1,          // no unit with this id
    NoPermission = 2,  // the native side denies this advert
    NoReady = 3,       // no advert loaded
    OK = 4,            // the advert is being shown
    Error = 5,         // the advert layer is not initialised
};
