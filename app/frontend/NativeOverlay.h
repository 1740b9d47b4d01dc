#pragma once
// Draws what the desktop stand-ins of the phone-side components show over the game: adverts
// (a banner strip, a box, full-screen adverts with their countdown and close button) and native
// dialogs (a modal box with title, text and buttons). Their layout is the stand-ins' own, so
// what is drawn is what their taps hit.

#include "native/StandIn.h"

#include <vector>

namespace app {

class Fonts;
class Painter;

class NativeOverlay {
public:
    void Draw(Painter& painter, Fonts& fonts);

private:
    std::vector<native::AdView> m_ads;
    std::vector<native::DialogView> m_dialogs;
};

}  // namespace app
