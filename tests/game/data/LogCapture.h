/*
 * Puts its own sink in place of the logger's to collect each line, and gives the earlier sink back
 * in the destructor, so nested captures must end in reverse order.
 */
#pragma once
// Captures the debug log for the lifetime of the object.

#include "runtime/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

class LogCapture {
public:
    LogCapture() {
        m_previous = rt::Log::SetSink([this](rt::LogLevel, std::string_view line) { m_lines.emplace_back(line); });
    }
    ~LogCapture() { rt::Log::SetSink(std::move(m_previous)); }
    // The installed sink holds this object's address, so a copy could not take its place.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> out;
        for (const auto& l : m_lines) {
            // rfind limited to position 0 is a prefix test.
            if (l.rfind("[ERROR]", 0) == 0) out.push_back(l);
        }
        return out;
    }

private:
    rt::Log::Sink m_previous;
    std::vector<std::string> m_lines;
};
