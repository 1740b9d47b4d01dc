/*
 * Runs the program at GVCRYPT_PATH as a child process and compares its exit status, output streams
 * and files with what GVEncrypt gives when called directly. Each test works in a fresh folder that
 * the fixture creates and removes. Tool() turns a list of arguments into a finished run, and the
 * tests then read back the files they named. Statuses follow one scheme: 0 for success, 1 for
 * failed work, 2 for wrong usage.
 */
#include "framework/persistence/GVEncrypt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so a wrong path shows up as a content
// mismatch and not as an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, std::string_view s) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a child process is started to read it.
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(s.data(), static_cast<std::streamsize>(s.size()));
}

// status is the exit code, or -1 when a signal ended the program; 127 means that it could not be
// started.
struct ToolRun {
    int status;
    std::string out, err;
};

class GVCryptTool : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/gvcrypt-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs the tool without a shell; standard input, output and error go through files.
    ToolRun Tool(std::vector<std::string> args, std::string_view input = {}) {
        const fs::path in = m_dir / ".stdin", out = m_dir / ".stdout", err = m_dir / ".stderr";
        WriteFile(in, input);
        args.insert(args.begin(), GVCRYPT_PATH);
        // The pointers refer to the strings in args, so they are collected only after the insert
        // above, which may move every string. The closing null pointer marks the end of the list
        // for execv.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(20);  // a tool that blocks fails the test instead of hanging it
            ::dup2(::open(in.c_str(), O_RDONLY), 0);
            ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ToolRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
        // The stream files go before the return so that Entries() lists only what the test and the
        // program made.
        fs::remove(in);
        fs::remove(out);
        fs::remove(err);
        return r;
    }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

TEST_F(GVCryptTool, FilesRoundTripAndMatchTheLibrary) {
    const std::string plain = "{\"appKey\":\"存档\",\"n\":5}\n";
    WriteFile(m_dir / "plain.json", plain);
    // The second pass writes over the cipher and back.json of the first, so replacing existing
    // output files is covered as well.
    for (bool base64 : {false, true}) {
        std::vector<std::string> enc = {"encrypt", "--key", "sdk-key", (m_dir / "plain.json").string(),
                                        (m_dir / "cipher").string()};
        std::vector<std::string> dec = {"decrypt", "--key", "sdk-key", (m_dir / "cipher").string(),
                                        (m_dir / "back.json").string()};
        if (base64) {
            enc.insert(enc.begin() + 1, "--base64");
            dec.insert(dec.begin() + 1, "--base64");
        }
        ASSERT_EQ(Tool(enc).status, 0);
        const std::string cipher = ReadFile(m_dir / "cipher");
        const auto expected = GVEncrypt::Encrypt(plain, "sdk-key");
        EXPECT_EQ(cipher,
                  base64 ? GVEncrypt::EncryptToBase64String(plain, "sdk-key") : std::string(expected.begin(), expected.end()));
        ASSERT_EQ(Tool(dec).status, 0);
        EXPECT_EQ(ReadFile(m_dir / "back.json"), plain);
    }
}

TEST_F(GVCryptTool, StandardInputAndOutputByDefault) {
    const ToolRun enc = Tool({"encrypt", "--base64", "--key", "k"}, "hello");
    ASSERT_EQ(enc.status, 0) << enc.err;
    EXPECT_EQ(enc.out, GVEncrypt::EncryptToBase64String("hello", "k"));
    // The added line break is what an editor or echo would append to the Base64 text; decoding has
    // to skip it.
    const ToolRun dec = Tool({"decrypt", "--base64", "--key", "k"}, enc.out + "\n");
    ASSERT_EQ(dec.status, 0) << dec.err;
    EXPECT_EQ(dec.out, "hello");
}

// A key read from a file is the same key as on the command line; one line break ends it.
TEST_F(GVCryptTool, KeyFromAFileKeepsTheKeyOffTheCommandLine) {
    // The space in the key shows that a line break ends it, not just any white space.
    const std::string expected = GVEncrypt::EncryptToBase64String("hello", "sdk key");
    for (const char* content : {"sdk key", "sdk key\n", "sdk key\r\n"}) {
        WriteFile(m_dir / "key", content);
        const ToolRun enc = Tool({"encrypt", "--base64", "--key-file", (m_dir / "key").string()}, "hello");
        ASSERT_EQ(enc.status, 0) << enc.err;
        EXPECT_EQ(enc.out, expected) << content;
    }
    // The limit includes its end: 4096 bytes are accepted here, 4097 are refused below.
    WriteFile(m_dir / "longest", std::string(4096, 'k'));
    const ToolRun longest = Tool({"encrypt", "--base64", "--key-file", (m_dir / "longest").string()}, "hello");
    EXPECT_EQ(longest.status, 0) << longest.err;
    EXPECT_EQ(longest.out, GVEncrypt::EncryptToBase64String("hello", std::string(4096, 'k')));

    // Only a regular file of at most 4 KiB is a key file; anything else fails at once, with 1.
    WriteFile(m_dir / "long", std::string(4097, 'k'));
    ASSERT_EQ(::mkfifo((m_dir / "fifo").c_str(), 0600), 0);
    const struct {
        std::string file;
        const char* message;
    } bad[] = {
        {(m_dir / "nokey").string(), "key file: cannot open"},
        {(m_dir / "long").string(), "is larger than 4096 bytes"},
        {"/dev/zero", "is not a regular file"},
        {(m_dir / "fifo").string(), "is not a regular file"},
        {m_dir.string(), "is not a regular file"},
    };
    // Opening a FIFO that has no writer normally blocks, and /dev/zero never ends. A program that
    // simply read them would be stopped by the alarm, and the status would then be -1 and not 1.
    for (const auto& c : bad) {
        const ToolRun r = Tool({"encrypt", "--key-file", c.file}, "hello");
        EXPECT_EQ(r.status, 1) << c.file << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    const ToolRun both = Tool({"encrypt", "--key", "k", "--key-file", (m_dir / "key").string()}, "hello");
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(both.out.empty());
}

TEST_F(GVCryptTool, HelpStatesTheExitCodes) {
    const ToolRun r = Tool({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Exit status: 0 success; 1 failure"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("2 usage error"), std::string::npos) << r.out;
}

TEST_F(GVCryptTool, BadInputFailsClearlyAndWritesNothing) {
    const auto cipher = GVEncrypt::Encrypt("secret save", "right");
    WriteFile(m_dir / "save", std::string(cipher.begin(), cipher.end()));
    // An output file that already exists must keep its content when a run fails, and the file
    // "new" must never appear.
    WriteFile(m_dir / "out", "previous");
    WriteFile(m_dir / "b64", "not base64!");
    // Failures exit with 1, usage errors with 2.
    struct Case {
        std::vector<std::string> args;
        const char* message;
        int status;
    } cases[] = {
        {{"decrypt", "--key", "wrong", "save", "new"}, "wrong key or damaged", 1},
        {{"decrypt", "--key", "wrong", "save", "out"}, "wrong key or damaged", 1},
        {{"decrypt", "--base64", "--key", "right", "b64", "new"}, "not valid Base64", 1},
        {{"decrypt", "--key", "right", "missing", "new"}, "cannot open", 1},
        {{"encrypt", "save", "new"}, "--key", 2},
        {{"shuffle", "--key", "k", "save", "new"}, "", 2},
        {{"encrypt", "--no-such-flag", "--key", "k", "save", "new"}, "no-such-flag", 2},
        {{"encrypt", "--key", "k", "save", "new", "extra"}, "", 2},
    };
    for (Case& c : cases) {
        // Turns the file names into paths in the test folder and leaves the key alone. In the
        // --base64 case, index 3 is "right", which follows --key and stays, while "b64" and "new"
        // become paths. The case without a key has only three arguments, so the loop does not
        // touch it.
        for (std::size_t i = 3; i < c.args.size(); ++i)
            if (c.args[i] != "--key" && c.args[i - 1] != "--key") c.args[i] = (m_dir / c.args[i]).string();
        const ToolRun r = Tool(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1] << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
        // Neither a partial result nor a helper file may remain; Tool() has already removed its
        // own three.
        EXPECT_EQ(Entries(), (std::vector<std::string>{"b64", "out", "save"})) << r.err;
        EXPECT_EQ(ReadFile(m_dir / "out"), "previous");
    }
}

}  // namespace
