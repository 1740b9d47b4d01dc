#include "app/frontend/UiLayer.h"

namespace app {

void UiLayer::Collect(const rt::Camera*, std::vector<Entry>&) {}
void UiLayer::Draw(const Entry&, const rt::Camera*, Painter&, Fonts&) {}

}  // namespace app
