#pragma once
// The debug log: one line per message, three levels, one replaceable sink.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace rt {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    // Receives every message at or above the minimum level. Newlines inside a message are
    // already escaped, so a sink may write it as one line.
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    // Replaces the sink and returns the previous one. An empty sink restores the default, which
    // writes "[info] ...", "[warning] ..." or "[error] ..." to standard error.
    static Sink SetSink(Sink sink);
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    static std::string_view LevelName(LogLevel level);
};

}  // namespace rt
