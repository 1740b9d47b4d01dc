/*
 * Turns each message into a single escaped line and hands it to the installed sink, or to standard
 * error when there is none. The sink and the minimum level sit in one process-wide state behind a
 * mutex, so writers and setters may run on different threads.
 */
#include "runtime/core/Log.h"

#include <cstdio>
#include <mutex>

namespace rt {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    LogLevel minimum = LogLevel::Info;
};

LogState& State() {
    static LogState* state = new LogState();  // lives to the end; logging from static destructors is safe
    return *state;
}

std::string OneLine(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (char c : message) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::string line = OneLine(message);
    Sink sink;
    {
        // The lock covers only the level check and a copy of the sink. The sink runs after its
        // release, so it may itself log or call SetSink without deadlock; in return, two threads
        // can be inside it at once, and a replaced sink may still get a message already under way.
        std::lock_guard lock(s.mutex);
        if (level < s.minimum) return;
        sink = s.sink;
    }
    if (sink) {
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", std::string(LevelName(level)).c_str(), line.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::swap(s.sink, sink);
    return sink;
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

LogLevel Log::MinimumLevel() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.minimum;
}

}  // namespace rt
