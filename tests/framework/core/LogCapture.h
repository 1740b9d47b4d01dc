#pragma once
// Collects the log lines written while it lives; the previous sink comes back afterwards.

#include "runtime/core/Log.h"

#include <string>
#include <vector>

struct LogCapture {
    struct Line {
        rt::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    rt::Log::Sink previous;

    LogCapture() {
        previous = rt::Log::SetSink([this](rt::LogLevel l, std::string_view t) { lines.push_back({l, std::string(t)}); });
    }
    ~LogCapture() { rt::Log::SetSink(previous); }

    int Errors() const {
        int n = 0;
        for (const Line& l : lines) n += l.level == rt::LogLevel::Error;
        return n;
    }
};
