/*
 * Checks the preference store against a real file in a temporary directory. Prefs::Reset drops the
 * values in memory, and the next access reads the file again, so the tests use it to stand for a
 * restart. They cover values and their kinds, writing at the end of the frame and at quit, damaged
 * files and failed writes. The store, the engine, the data path and the fail point are global, so
 * the fixture sets them up and puts them back around each test.
 */
#include "runtime/core/Application.h"
#include "runtime/core/AtomicFile.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Collects the error lines logged during its lifetime and hands the old sink back in its
// destructor, which also covers an ASSERT that leaves the test early. The sink captures this, so
// the object has to stay where it was made.
struct Lines {
    std::vector<std::string> errors;
    rt::Log::Sink previous;
    Lines() {
        previous = rt::Log::SetSink([this](rt::LogLevel l, std::string_view t) {
            if (l == rt::LogLevel::Error) errors.emplace_back(t);
        });
    }
    ~Lines() { rt::Log::SetSink(previous); }
};

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Engine::Get().Reset();
        rt::Application::ResetForTests();
        // Comes before Prefs::Reset, so the first access of the test looks in the temporary
        // directory.
        rt::Application::SetPersistentDataPath(m_dir.Path());
        rt::Prefs::Reset();
    }
    void TearDown() override {
        // Cleared first, so a failure set by a test cannot reach later file writes.
        rt::AtomicFile::SetFailPointForTests(rt::AtomicFile::FailPoint::None);
        rt::Prefs::Reset();
        rt::Engine::Get().Reset();
        rt::Application::ResetForTests();
        rt::Application::ResetPersistentDataPath();
    }
    std::filesystem::path File() const { return m_dir / rt::Prefs::FileName; }

    rt::test::TempDir m_dir{"prefs"};
};

TEST_F(PrefsTest, ValuesOfEachKindSurviveARestart) {
    rt::Prefs::SetInt("Ach", 7);
    rt::Prefs::SetFloat("time", 12.5f);
    rt::Prefs::SetString("cf", "1,0,1");
    rt::Prefs::SetInt("gone", 1);
    rt::Prefs::DeleteKey("gone");
    ASSERT_TRUE(rt::Prefs::Save());
    rt::Prefs::Reset();  // the next run

    EXPECT_EQ(rt::Prefs::GetInt("Ach"), 7);
    EXPECT_FLOAT_EQ(rt::Prefs::GetFloat("time"), 12.5f);
    EXPECT_EQ(rt::Prefs::GetString("cf"), "1,0,1");
    EXPECT_TRUE(rt::Prefs::HasKey("Ach"));
    EXPECT_FALSE(rt::Prefs::HasKey("gone"));
}

TEST_F(PrefsTest, AbsentKeysAndOtherKindsReadAsTheDefault) {
    rt::Prefs::SetInt("n", 3);
    rt::Prefs::SetFloat("f", 2.0f);  // stays a float across the file, though it has no fraction
    ASSERT_TRUE(rt::Prefs::Save());
    rt::Prefs::Reset();
    EXPECT_EQ(rt::Prefs::GetInt("missing", 42), 42);
    // An int is not converted for a float reader: the caller gets its default. The same holds the
    // other way round for "f" below.
    EXPECT_FLOAT_EQ(rt::Prefs::GetFloat("n", -1.f), -1.f);
    EXPECT_EQ(rt::Prefs::GetString("n", "x"), "x");
    EXPECT_EQ(rt::Prefs::GetInt("f", -1), -1);
    EXPECT_FLOAT_EQ(rt::Prefs::GetFloat("f"), 2.0f);
    rt::Prefs::SetString("n", "now a text");
    EXPECT_EQ(rt::Prefs::GetString("n"), "now a text");
}

TEST_F(PrefsTest, ChangesAreWrittenAtTheEndOfTheFrameAndAtQuit) {
    // Connects the store to the engine's frame end and to the quit notification. Tests without it
    // call Save themselves.
    rt::Prefs::Install();
    rt::Prefs::SetInt("a", 1);
    EXPECT_FALSE(std::filesystem::exists(File()));
    rt::Engine::Get().Tick(1.f / 60);
    EXPECT_NE(ReadText(File()).find("\"a\": 1"), std::string::npos);
    EXPECT_FALSE(rt::Prefs::HasUnsavedChanges());

    // An unchanged value is no change.
    rt::Prefs::SetInt("a", 1);
    EXPECT_FALSE(rt::Prefs::HasUnsavedChanges());

    rt::Prefs::SetInt("a", 2);
    // No Tick runs after the change to 2, so only the quit notification can have written it.
    rt::Application::NotifyQuit();
    EXPECT_NE(ReadText(File()).find("\"a\": 2"), std::string::npos);
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Three sorts of damage: text that is not JSON, JSON that is not an object, and an object with
    // a value of a kind the store does not hold.
    for (const char* damaged : {"{not json", "[1, 2]", "{\"a\": true}"}) {
        SCOPED_TRACE(damaged);
        rt::Prefs::Reset();
        WriteText(File(), damaged);
        Lines log;
        EXPECT_FALSE(rt::Prefs::HasKey("a"));
        // The second access finds the store already loaded as empty, so it adds no second error
        // line.
        EXPECT_EQ(rt::Prefs::GetInt("a", 5), 5);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("prefs.json.bad"), std::string::npos) << log.errors[0];
        EXPECT_EQ(ReadText(m_dir / "prefs.json.bad"), damaged);  // the newest damage replaces an older one
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
}

TEST_F(PrefsTest, AFailedWriteKeepsTheChangesAndIsLoggedOnce) {
    rt::Prefs::Install();
    rt::AtomicFile::SetFailPointForTests(rt::AtomicFile::FailPoint::Rename);
    Lines log;
    rt::Prefs::SetInt("a", 9);
    // The change stays pending through five frames, yet the failure is reported once and not once
    // a frame.
    for (int i = 0; i < 5; ++i) rt::Engine::Get().Tick(1.f / 60);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(rt::Prefs::HasUnsavedChanges());
    EXPECT_FALSE(std::filesystem::exists(File()));

    rt::AtomicFile::SetFailPointForTests(rt::AtomicFile::FailPoint::None);
    // No new SetInt is needed: the change held back is written by the next frame that can do so.
    rt::Engine::Get().Tick(1.f / 60);
    EXPECT_FALSE(rt::Prefs::HasUnsavedChanges());
    rt::Prefs::Reset();
    EXPECT_EQ(rt::Prefs::GetInt("a"), 9);
}

}  // namespace
