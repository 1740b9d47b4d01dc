/*
 * Diverts the process-wide log into a list that a test can query. The constructor lowers the
 * minimum level and swaps in a sink that appends lines in arrival order; the destructor undoes
 * both. Writers and queries share one mutex, so logging from other threads cannot disturb a
 * search.
 */
#include "tests/support/LogCapture.h"

namespace rt::test {

LogCapture::LogCapture() : m_previousMinimum(Log::MinimumLevel()) {
    Log::SetMinimumLevel(LogLevel::Info);
    m_previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(Line{level, std::string(text)});
    });
}

// The sink holds this object's address, so it must be replaced before the members it writes to go.
// Nested captures have to end in reverse order, as each one restores what it found.
LogCapture::~LogCapture() {
    Log::SetSink(std::move(m_previous));
    Log::SetMinimumLevel(m_previousMinimum);
}

// Returns a copy, so the caller can walk it while logging continues.
std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const Line& l : m_lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(std::string_view prefix) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const Line& l : m_lines)
        if (l.text.starts_with(prefix)) out.push_back(l.text);
    return out;
}

// An empty text matches as soon as one line has been captured.
bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    for (const Line& l : m_lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(m_mutex);
    for (const Line& l : m_lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

std::string LogCapture::Dump() const {
    std::lock_guard lock(m_mutex);
    std::string out;
    for (const Line& l : m_lines) {
        out += "[";
        out += Log::LevelName(l.level);
        out += "] ";
        out += l.text;
        out += '\n';
    }
    return out;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace rt::test
