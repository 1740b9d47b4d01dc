// brevane: the game on the desktop.

#include "app/frontend/Options.h"
#include "app/frontend/Runner.h"
#include "game/BVGame.h"
#include "native/StandIn.h"

#include <cstdio>

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fputs((parsed.message + "\n").c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    // The desktop stand-ins answer the game's calls to the phone-side components.
    auto registerTypes = [] {
        BVRegisterGame();
        native::Register();
        native::Install();
    };
    return app::RunGame(*parsed.options, app::GameHooks{registerTypes, &BVStartGame});
}
