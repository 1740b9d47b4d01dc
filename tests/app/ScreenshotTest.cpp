// Screenshots are PNG files of the frame.

#include "FrameFixture.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

namespace apptest {
namespace {

TEST_F(FrameTest, ScreenshotIsAPngOfTheFrame) {
    AddCamera();
    AddSprite({-0.5f, 0.5f, 0}, kRed);
    Draw();
    const auto dir = std::filesystem::temp_directory_path() / ("brevane-shot-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "frame.png";
    ASSERT_TRUE(display.SaveScreenshot(file));
    // The frame was copied when the shot was asked for: what is drawn afterwards is not in it.
    AddSprite({0.5f, -0.5f, 0}, kRed);
    Draw();
    // Comes before the file is opened, because a true result from SaveScreenshot is not taken to
    // mean that the file is complete.
    ASSERT_EQ(display.FinishScreenshots(), 0);

    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // Both strings are built with a length of 8, so a short file, which leaves zeros in the
    // buffer, does not match.
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on every platform, which px
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(back);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, kW);
    EXPECT_EQ(rgba->h, kH);
    auto px = [&](int x, int y) {
        // Rows may be padded, so they are stepped by the pitch and not by width times 4.
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_TRUE(Near(px(50, 50), kRed));
    // The second sprite was drawn here after the shot, so blue proves the file holds the earlier
    // frame.
    EXPECT_TRUE(Near(px(150, 150), kBlue));
    SDL_FreeSurface(rgba);
    std::filesystem::remove_all(dir);
}

TEST_F(FrameTest, ScreenshotIntoAMissingFolderFailsAndSaysSo) {
    AddCamera();
    Draw();
    EXPECT_FALSE(display.SaveScreenshot("/nonexistent-folder-of-brevane/frame.png"));
}

}  // namespace
}  // namespace apptest
