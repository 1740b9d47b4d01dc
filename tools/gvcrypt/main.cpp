// gvcrypt: enciphers and deciphers files with the game's cipher (GVEncrypt).
//
//   gvcrypt encrypt|decrypt [--base64] (--key KEY | --key-file FILE) [IN [OUT]]
//
// --key-file reads the key from a file (one trailing line break dropped), so that a secret key
// never shows in the process list or the shell history. It must be a regular file of at most
// 4 KiB: a device or a pipe there is a mistake, not a key.
// Exit status: 0 success, 1 failure (nothing written), 2 usage error.
// IN and OUT default to standard input and output ("-" names them too). With --base64, encrypt
// writes Base64 text (no newline) and decrypt reads it (white space ignored). Nothing is written
// unless the whole operation succeeded; OUT is replaced atomically, so a failure leaves any
// previous OUT as it was.

#include "framework/persistence/GVAtomicFile.h"
#include "framework/persistence/GVBase64.h"
#include "framework/persistence/GVEncrypt.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kFailure = 1;
constexpr int kUsage = 2;
constexpr std::size_t kMaxKeyFile = 4096;

int Fail(const std::string& message, int code = kFailure) {
    std::fprintf(stderr, "gvcrypt: %s\n", message.c_str());
    return code;
}

std::optional<Bytes> ReadAll(int fd, std::string& error) {
    Bytes out;
    std::uint8_t buf[65536];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (r == 0) return out;
        out.insert(out.end(), buf, buf + r);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Enciphers and deciphers files with the game's cipher (save files, SDK configurations)"};
    app.footer("Exit status: 0 success; 1 failure (unreadable input or key file, wrong key, damaged input; nothing is "
               "written); 2 usage error (unknown option, missing or conflicting key).");
    app.require_subcommand(1, 1);
    bool base64 = false;
    std::string key;
    std::string keyFile;
    std::string in = "-";
    std::string out = "-";
    for (const char* name : {"encrypt", "decrypt"}) {
        CLI::App* sub = app.add_subcommand(name, std::string(name) + " IN into OUT");
        sub->add_flag("--base64", base64, "cipher text as Base64 text");
        CLI::Option* keyOption = sub->add_option("--key", key, "the key (its UTF-8 bytes; padded or cut to 16 bytes)");
        CLI::Option* keyFileOption =
            sub->add_option("--key-file", keyFile, "a regular file of at most 4 KiB holding the key");
        keyOption->excludes(keyFileOption);
        sub->add_option("IN", in, "input file, - for standard input");
        sub->add_option("OUT", out, "output file, - for standard output");
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);  // --help
    } catch (const CLI::ParseError& e) {
        app.exit(e);  // prints the message
        return kUsage;
    }
    const bool encrypt = app.got_subcommand("encrypt");

    std::string error;
    const CLI::App* sub = app.get_subcommand(encrypt ? "encrypt" : "decrypt");
    if (sub->count("--key") == 0 && sub->count("--key-file") == 0) return Fail("--key or --key-file is required", kUsage);
    if (sub->count("--key-file") != 0) {
        std::optional<Bytes> keyBytes = GVAtomicFile::ReadRegularFile(keyFile, kMaxKeyFile, error);
        if (!keyBytes) return Fail("key file: " + error);
        key.assign(keyBytes->begin(), keyBytes->end());
        if (key.ends_with("\r\n"))
            key.resize(key.size() - 2);
        else if (key.ends_with('\n'))
            key.pop_back();
    }
    std::optional<Bytes> input;
    if (in == "-") {
        input = ReadAll(STDIN_FILENO, error);
    } else {
        int fd = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return Fail("cannot open " + in + ": " + std::strerror(errno));
        input = ReadAll(fd, error);
        ::close(fd);
    }
    if (!input) return Fail("cannot read " + in + ": " + error);

    Bytes result;
    if (encrypt) {
        if (input->size() > GVEncrypt::MaxPlainLength) return Fail("input too large (2 GiB or more)");
        result = GVEncrypt::Encrypt(*input, key);
        if (base64) {
            std::string text = GVBase64::Encode(result);
            result.assign(text.begin(), text.end());
        }
    } else {
        if (base64) {
            auto decoded = GVBase64::Decode(std::string_view(reinterpret_cast<const char*>(input->data()), input->size()));
            if (!decoded) return Fail("input is not valid Base64 text");
            input = std::move(decoded);
        }
        auto plain = GVEncrypt::Decrypt(*input, key);
        if (!plain) return Fail("cannot decrypt: wrong key or damaged input (nothing written)");
        result = std::move(*plain);
    }

    if (out == "-") {
        if (!GVAtomicFile::WriteAll(STDOUT_FILENO, result))
            return Fail(std::string("cannot write standard output: ") + std::strerror(errno));
        return 0;
    }
    if (!GVAtomicFile::Write(out, result, error)) return Fail(error);
    return 0;
}
