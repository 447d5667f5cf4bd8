/*
 * Keeps the log as one process-wide state: recent lines, the echo switch and the listeners. Write
 * is the single way in for lines; it echoes, then notifies, then stores. Nothing here takes a
 * lock.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct LogState {
    std::deque<LogLine> lines;
    bool echo = true;
    int nextListenerId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogLine line{level, std::string(text)};
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
    // A listener may add or remove listeners; walk a copy.
    if (!s.listeners.empty()) {
        // A listener removed during this walk is still called for the current line, and one added
        // is not. The line is stored afterwards, so a listener searching the log does not find it
        // yet.
        auto listeners = s.listeners;
        for (auto& [id, listener] : listeners) listener(line);
    }
    s.lines.push_back(std::move(line));
    if (s.lines.size() > kKeptLines) s.lines.pop_front();
}

const std::deque<LogLine>& Log::Lines() { return State().lines; }

void Log::Clear() { State().lines.clear(); }

bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
std::size_t Log::Count(std::string_view fragment) {
    std::size_t n = 0;
    for (const LogLine& line : State().lines)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::SetEcho(bool echo) { State().echo = echo; }

int Log::AddListener(Listener listener) {
    LogState& s = State();
    int id = s.nextListenerId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& v = State().listeners;
    std::erase_if(v, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace platform
