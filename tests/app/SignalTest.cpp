// SIGINT and SIGTERM against a real run in its own process: a steady run quits as closing the
// window does; a frame that never returns cannot hold the process.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Ended {
    bool exited = false;
    int code = -1;    // exit status, when exited
    int signal = 0;   // the signal that ended it, when not
    std::string out, err;
};

class SignalTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/brevane-signal-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the probe, waits for "ready", sends the signals, and waits for the end. The wait
    // is bounded only so that a process that never ends fails the test instead of hanging it.
    Ended Run(const char* mode, const std::vector<int>& signals) {
        int out[2], err[2];
        EXPECT_EQ(::pipe(out), 0);
        EXPECT_EQ(::pipe(err), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::close(out[0]);
            ::close(err[0]);
            ::execl(SIGNAL_PROBE_PATH, SIGNAL_PROBE_PATH, mode, dir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        ::fcntl(out[0], F_SETFL, O_NONBLOCK);
        ::fcntl(err[0], F_SETFL, O_NONBLOCK);
        Ended e;
        auto drain = [&] {
            char buf[4096];
            ssize_t n;
            while ((n = ::read(out[0], buf, sizeof buf)) > 0) e.out.append(buf, std::size_t(n));
            while ((n = ::read(err[0], buf, sizeof buf)) > 0) e.err.append(buf, std::size_t(n));
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        bool sent = false, done = false;
        while (!done && std::chrono::steady_clock::now() < deadline) {
            drain();
            if (!sent && e.out.find("ready") != std::string::npos) {
                for (int s : signals) ::kill(pid, s);
                sent = true;
            }
            done = ::waitpid(pid, &status, WNOHANG) == pid;
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!done) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << mode << ": the run did not end";
        }
        drain();
        ::close(out[0]);
        ::close(err[0]);
        e.exited = WIFEXITED(status);
        e.code = e.exited ? WEXITSTATUS(status) : -1;
        e.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return e;
    }
    fs::path dir;
};

TEST_F(SignalTest, OneSignalQuitsASteadyRunAsClosingTheWindowDoes) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        fs::remove_all(dir / "shots");
        const Ended e = Run("steady", {sig});
        EXPECT_TRUE(e.exited) << "ended by signal " << e.signal << "\n" << e.err;
        EXPECT_EQ(e.code, 0) << e.err;
        EXPECT_NE(e.out.find("quit heard"), std::string::npos) << e.out;
        // An orderly end: the last frame is kept and the folder named.
        EXPECT_NE(e.out.find("Screenshots: "), std::string::npos) << e.out;
        EXPECT_FALSE(fs::is_empty(dir / "shots"));
    }
}

TEST_F(SignalTest, AFrameThatNeverReturnsCannotHoldTheProcess) {
    // The first signal waits for the frame; when it has not returned for a while, it ends the run.
    const Ended patient = Run("hang", {SIGTERM});
    EXPECT_FALSE(patient.exited) << patient.err;
    EXPECT_EQ(patient.signal, SIGTERM);
    EXPECT_NE(patient.err.find("has not returned"), std::string::npos) << patient.err;

    // A second signal ends it at once.
    const Ended twice = Run("hang", {SIGINT, SIGTERM});
    EXPECT_FALSE(twice.exited) << twice.err;
    EXPECT_TRUE(twice.signal == SIGTERM || twice.signal == SIGINT) << twice.signal;
    EXPECT_NE(twice.err.find("second signal"), std::string::npos) << twice.err;
}

}  // namespace
