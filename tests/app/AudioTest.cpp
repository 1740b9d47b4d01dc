// The front end's sound seam: what it chooses, and that the game always gets a backend.

#include "app/frontend/Audio.h"
#include "runtime/audio/AudioBackend.h"
#include "runtime/core/Log.h"
#include "runtime/core/RunState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Saves the audio driver variable and the log sink around each test and collects every logged line
// in m_lines, so that tests can count what was reported.
class FrontEndAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // getenv returns null for an unset variable, and a std::string must not be assigned null,
        // hence the empty string.
        const char* d = std::getenv("SDL_AUDIODRIVER");
        m_driver = d ? d : "";
        m_previous = rt::Log::SetSink([this](rt::LogLevel, std::string_view t) { m_lines.emplace_back(t); });
    }
    void TearDown() override {
        // Closed while the capturing sink is still installed. The sink holds this, so it has to be
        // replaced before the fixture is destroyed.
        app::CloseAudioBackend();
        rt::Log::SetSink(m_previous);
        setenv("SDL_AUDIODRIVER", m_driver.c_str(), 1);
        rt::RunState::Get().Reset();
    }
    std::string m_driver;
    rt::Log::Sink m_previous;
    std::vector<std::string> m_lines;
};

TEST_F(FrontEndAudioTest, SilenceChoicesGetTheSimulatedBackendWithTheirReason) {
    EXPECT_EQ(app::ChooseAudioBackend(true).backend, app::AudioBackend::None);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const app::AudioChoice choice = app::ChooseAudioBackend(false);
    EXPECT_EQ(choice.backend, app::AudioBackend::None);
    EXPECT_EQ(app::OpenAudioBackend(choice), app::AudioBackend::None);
    EXPECT_STREQ(rt::Audio::Backend().Name(), "simulated");
    // The count covers both choices and the open, so the whole sequence may log just one line, and
    // that line must name the driver.
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_NE(m_lines[0].find("dummy"), std::string::npos) << m_lines[0];
}

// The choice is built by hand, bypassing ChooseAudioBackend, so the fallback has to happen inside
// OpenAudioBackend.
TEST_F(FrontEndAudioTest, ADeviceThatDoesNotOpenFallsBackWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(app::OpenAudioBackend({app::AudioBackend::Mixer, {}}), app::AudioBackend::None);
    EXPECT_STREQ(rt::Audio::Backend().Name(), "simulated");
    EXPECT_EQ(m_lines.size(), 1u);
}

TEST_F(FrontEndAudioTest, AnOpenedDeviceBecomesTheRuntimesBackend) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL_mixer plays into nothing
    if (app::OpenAudioBackend({app::AudioBackend::Mixer, {}}) != app::AudioBackend::Mixer) GTEST_SKIP() << m_lines.at(0);
    EXPECT_STREQ(rt::Audio::Backend().Name(), "SDL_mixer");
    // TearDown closes again after this, so closing must also work when no device is open.
    app::CloseAudioBackend();
    EXPECT_STREQ(rt::Audio::Backend().Name(), "simulated");
}

}  // namespace
