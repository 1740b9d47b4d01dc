#include "runtime/ui/ClickFeedback.h"

#include "runtime/core/RunState.h"

namespace rt {

namespace {
struct ClickFeedbackState {
    std::function<void()> answer;
};
ClickFeedbackState& S() { return RunState::Get().State<ClickFeedbackState>(); }
}  // namespace

void ClickFeedback::Set(std::function<void()> answer) { S().answer = std::move(answer); }

void ClickFeedback::Clicked() {
    // a copy: the answer may replace itself
    if (std::function<void()> answer = S().answer) answer();
}

}  // namespace rt
