// The URL opener's rule, and what a run that does not launch does with an address.

#include "runtime/platform/Url.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(Url, OnlyPlainHttpAndHttpsAddressesPass) {
    // To pass, an address needs the http or https scheme in either letter case, something after
    // the slashes, and no space or control character anywhere, 0x7f included.
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://store.example/app?id=1&x=%20", true},
        {"http://store.example/", true},
        {"HTTPS://store.example/", true},
        {"https://", false},
        {"ftp://store.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"store.example", false},
        {"", false},
        {"https://store.example/a b", false},
        {"https://store.example/\n--new-window", false},
        {"https://store.example/\t", false},
        {"https://store.example/\x7f", false},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::platform::IsOpenableURL(c.url), c.ok) << c.url;
}

TEST(Url, RefusedAddressesWarnOnceAndAcceptedOnesAreLoggedWithoutLaunching) {
    rt::test::LogCapture log;
    rt::platform::ResetOpenedURLs();
    // An ASSERT, so the test stops here rather than open a real browser with the accepted address
    // further down.
    ASSERT_FALSE(rt::platform::URLLaunching());
    EXPECT_FALSE(rt::platform::OpenURL("ftp://x.example/\n"));
    ASSERT_EQ(log.Warnings().size(), 1u);
    // The text searched for is a backslash followed by x0a, not a line break, so an address can't
    // split a log line.
    EXPECT_NE(log.Warnings()[0].find("\\x0a"), std::string::npos) << "control characters are escaped in the log";
    EXPECT_TRUE(rt::platform::OpenURL("https://x.example/"));
    EXPECT_TRUE(log.Contains("https://x.example/"));
    EXPECT_EQ(rt::platform::OpenedURLs(), (std::vector<std::string>{"https://x.example/"}));
    // The list of opened addresses is shared by the whole process, so it is emptied for whichever
    // test runs next.
    rt::platform::ResetOpenedURLs();
}

}  // namespace
