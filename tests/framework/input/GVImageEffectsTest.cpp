// The vignette: its intensity limits and what its pass does to a camera's image.

#include "framework/input/GVImageEffects.h"
#include "runtime/render/ImagePass.h"
#include "runtime/render/Material.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(VignetteTest, IntensityIsClamped) {
    GVVignetteComponent v;
    const std::pair<float, float> cases[] = {{2, 1.5f}, {-1, -0.01f}, {0.7f, 0.7f}, {1.5f, 1.5f}, {-0.01f, -0.01f}};
    for (auto [set, stored] : cases) {
        v.SetIntensity(set);
        EXPECT_FLOAT_EQ(v.Intensity(), stored) << set;
    }
}

struct Frame {
    int w, h;
    std::vector<std::uint8_t> px;
    Frame(int w_, int h_) : w(w_), h(h_), px(std::size_t(w_ * h_ * 4), 200) {}
    rt::ImageBuffer Buffer() { return {w, h, w * 4, px.data()}; }
    int R(int x, int y) const { return px[std::size_t((y * w + x) * 4)]; }
};

TEST(VignetteTest, ThePassDarkensOutsideARoundSoftCircle) {
    rt::Material m("Hidden/GVVignetteShader");
    m.SetColor("_Vignette_Color", rt::Color(0, 0, 0, 1));
    m.SetVector("_Vignette_Center", {0.5f, 0.5f, 0, 0});
    m.SetVector("_Vignette_Settings", {1.1f, 0.05f, 0, 0});  // radius 0.4 image heights
    Frame f(200, 100);
    auto buffer = f.Buffer();
    ASSERT_TRUE(rt::Blit(m, buffer));
    EXPECT_EQ(f.R(100, 50), 200) << "the centre";
    EXPECT_EQ(f.R(0, 0), 0) << "a corner";
    // Aspect-corrected: 35 pixels (0.35 heights) sideways and up are both inside.
    EXPECT_EQ(f.R(135, 50), 200);
    EXPECT_EQ(f.R(100, 15), 200);
    // 0.43 heights out lies on the soft edge; 0.5 out is past it.
    EXPECT_GT(f.R(143, 50), 0);
    EXPECT_LT(f.R(143, 50), 200);
    EXPECT_EQ(f.R(150, 50), 0);

    // Texture y counts from the bottom: a centre low in the texture is low on the image.
    m.SetVector("_Vignette_Center", {0.5f, 0.1f, 0, 0});
    Frame low(200, 100);
    auto lb = low.Buffer();
    rt::Blit(m, lb);
    EXPECT_EQ(low.R(100, 89), 200);
    EXPECT_EQ(low.R(100, 10), 0);

    // Full intensity leaves nothing; the weakest leaves everything.
    for (auto [intensity, expected] : {std::pair{1.5f, 0}, std::pair{-0.01f, 200}}) {
        m.SetVector("_Vignette_Settings", {intensity, 0.f, 0, 0});
        Frame g(50, 50);
        auto gb = g.Buffer();
        rt::Blit(m, gb);
        EXPECT_EQ(g.R(25, 25), expected) << intensity;
    }
}

TEST(VignetteTest, OtherShadersHaveNoPass) {
    rt::Material m("GorvinUI/Default");
    Frame f(4, 4);
    auto b = f.Buffer();
    EXPECT_FALSE(rt::Blit(m, b));
    EXPECT_EQ(f.R(0, 0), 200);
}

}  // namespace
