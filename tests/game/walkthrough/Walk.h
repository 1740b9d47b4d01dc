#pragma once
// A level's walkthrough as data: the "Walk" steps of the level designs, one step a line, in their
// own verbs. A file may number its lines ("3. wait 2"); "# " starts a comment.
//
//   tap X            tap the object X (a dot walks into a panel: LosePanel.Replay)
//   tap X +OK        ... then press OK on the close-up that follows (+OK +OK: twice)
//   drag #n→X        pull the bag item with id n up out of the bag and release it over X
//                    ("->" also reads)
//   next / prev      the HUD's stage arrows
//   swipe right on X a 100-pixel swipe starting on X
//   wait t           t seconds of frames

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bvtest {

struct WalkStep {
    enum class Verb { Tap, Drag, Next, Prev, Swipe, Wait };
    Verb verb = Verb::Wait;
    std::string target;  // tap, drag, swipe
    int item = 0;        // drag: the id of the bag item (from 1)
    int oks = 0;         // tap: OK presses that follow
    float seconds = 0;   // wait
    int line = 0;        // in the file, for messages
    std::string text;    // the line as written
};

// The steps of a walk text, or the first problem (with its line) in `error`.
std::optional<std::vector<WalkStep>> ParseWalk(std::string_view text, std::string& error);

}  // namespace bvtest
