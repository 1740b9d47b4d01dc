// The title scene of each store channel: what the channel texts make of its two placeholders,
// with the desktop stand-in of the native SDK reporting the channel.

#include "runtime/platform/Url.h"
#include "tests/game/ads/AdsFixture.h"

namespace adstest {
namespace {

// What each channel's texts make of the title scene's two placeholders.
struct ChannelCase {
    const char* channel;
    bool rates;  // the rating button opens a store page
    bool box;    // the more-games box is there
};

class ChannelSceneTest : public AdsTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelSceneTest, RatingButtonAndBoxFollowTheChannel) {
    const ChannelCase& c = GetParam();
    rt::Device::SetChannel(c.channel);
    Boot("Welcome", 0.2f);
    rt::platform::ResetOpenedURLs();
    const bool rateThere = rt::SceneObject::Find("Canvas/Rate") != nullptr;
    EXPECT_EQ(rateThere, c.rates);
    EXPECT_EQ(rt::SceneObject::Find("Canvas/MoreGameBox") != nullptr, c.box);
    EXPECT_EQ(rt::SceneObject::Find("Canvas/MoreGame"), nullptr) << "the box placeholder is always replaced";
    if (rateThere) {
        ASSERT_TRUE(finger.Tap("Canvas/Rate"));
        ASSERT_EQ(rt::platform::OpenedURLs().size(), 1u);
        EXPECT_EQ(rt::platform::OpenedURLs()[0], "https://store.brevane.example/" + std::string(c.channel) + "/brevane");
    }
    if (c.box) {
        ASSERT_TRUE(finger.Tap("Canvas/MoreGameBox/Game1"));
        EXPECT_EQ(rt::platform::OpenedURLs().back(), "https://store.brevane.example/games/lumen");
    }
    EXPECT_TRUE(h.Log().Errors().empty()) << h.Log().Dump();
    rt::Device::SetChannel("");
}

INSTANTIATE_TEST_SUITE_P(Channels, ChannelSceneTest,
                         ::testing::Values(ChannelCase{"appstore", true, false}, ChannelCase{"googleplay", true, false},
                                           ChannelCase{"taptap", true, true}, ChannelCase{"oppo", true, true},
                                           ChannelCase{"vivo", true, true}, ChannelCase{"m4399", true, true},
                                           ChannelCase{"review", false, false}, ChannelCase{"", false, false}));

}  // namespace
}  // namespace adstest
