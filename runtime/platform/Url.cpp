/*
 * Checks web addresses, records the accepted ones and, when launching is on, passes them to the
 * desktop's opener. A refused address is logged with its control characters escaped and goes no
 * further. An accepted one is recorded before the launch switch is read, so the list also fills in
 * runs that launch nothing. The switch and the list have no lock, so calls belong on one thread.
 */
#include "runtime/platform/Url.h"

#include "runtime/core/Log.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

// POSIX leaves this declaration to the program; passing it on gives the opener this process's
// environment.
extern char** environ;

namespace rt::platform {

namespace {

struct UrlState {
    bool launch = false;
    std::vector<std::string> opened;
};

UrlState& S() {
    static UrlState s;
    return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Escapes what the log must not carry raw (the address is outside input).
std::string Printable(std::string_view url) {
    std::string out;
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f)
            out += fmt::format("\\x{:02x}", unsigned(c));
        else
            out += char(c);
    }
    return out;
}

void Launch(const std::string& url) {
    char opener[] = "xdg-open";
    std::string arg = url;
    // The argument array takes writable char pointers, hence the local copies, and it must end
    // with a null.
    char* argv[] = {opener, arg.data(), nullptr};
    pid_t pid = 0;
    // The error number comes back as the result, not through errno.
    const int rc = posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warningf("Cannot open {}: xdg-open did not start ({})", url, std::strerror(rc));
        return;
    }
    // Reaped off the main thread: the game never waits for the browser.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait; without the retry the finished child would stay a
        // zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool IsOpenableURL(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty()) return false;
    // Read as unsigned so that UTF-8 bytes of 0x80 and above pass; as negative chars they would
    // fall below 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        Log::Warningf("Refused to open \"{}\": only http and https addresses without spaces are opened", Printable(url));
        return false;
    }
    std::string address(url);
    S().opened.push_back(address);
    if (!S().launch) {
        Log::Infof("Open URL (not launched in this run): {}", address);
        return true;
    }
    Log::Infof("Open URL: {}", address);
    Launch(address);
    return true;
}

void SetURLLaunching(bool launch) { S().launch = launch; }
bool URLLaunching() { return S().launch; }
const std::vector<std::string>& OpenedURLs() { return S().opened; }
void ResetOpenedURLs() { S().opened.clear(); }

}  // namespace rt::platform
