#pragma once
// The system's URL opener.
//
// Only http and https addresses are opened; any other scheme, and any address holding a space or
// a control character, is refused with one warning. An accepted address is handed to the
// desktop's opener ("xdg-open") as its one argument, never through a shell, and the call does not
// wait for it. Until the front end switches launching on (a windowed run), addresses are only
// logged: headless runs and tests open nothing.

#include <string>
#include <string_view>
#include <vector>

namespace rt::platform {

// True when the address was accepted (launched or, without launching, logged).
bool OpenURL(std::string_view url);

// The address rule on its own, for the content validator: true for an acceptable address.
bool IsOpenableURL(std::string_view url);

// Off by default; the windowed front end turns it on.
void SetURLLaunching(bool launch);
bool URLLaunching();

// The addresses accepted since the last Reset, in order (what tests and headless runs check).
const std::vector<std::string>& OpenedURLs();
void ResetOpenedURLs();

}  // namespace rt::platform
