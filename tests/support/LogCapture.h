#pragma once
// Collects log lines for a test: installed on construction, the previous sink comes back on
// destruction. Lines are kept whatever their level; the minimum level is lowered to Info while
// the capture lives so that nothing is filtered before it arrives here.

#include "runtime/core/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rt::test {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Lines(LogLevel level) const;
    std::vector<std::string> Errors() const { return Lines(LogLevel::Error); }
    std::vector<std::string> Warnings() const { return Lines(LogLevel::Warning); }
    // The text of every line whatever its level, or only of those that start with the prefix
    // (for messages that carry their own level tag, such as "[ERROR] ...").
    std::vector<std::string> Texts(std::string_view prefix = {}) const;
    // True when any captured line (of any level) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    // Every line as "[level] text", one a line: for failure messages.
    std::string Dump() const;
    void Clear();

private:
    mutable std::mutex m_mutex;  // native callbacks may log from their own threads
    std::vector<Line> m_lines;
    Log::Sink m_previous;
    LogLevel m_previousMinimum;
};

}  // namespace rt::test
