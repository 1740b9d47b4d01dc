#pragma once
// The advert side's part of the game's registration: the run-state resets of its statics and
// the content validator's check of the SDK configurations.
void BVRegisterAds();
