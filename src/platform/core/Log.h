#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

/// One line written to the log.
struct LogLine {
    LogLevel level = LogLevel::Debug;
    std::string text;
};

/// Process-wide log. Keeps the most recent lines for tests and the runner's timeline,
/// optionally echoes them to stderr, and tells listeners about each line.
class Log {
public:
    using Listener = std::function<void(const LogLine&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    /// The kept lines, oldest first. At most `kKeptLines` are kept.
    static const std::deque<LogLine>& Lines();
    static void Clear();
    /// True when a kept line contains `fragment`.
    static bool Contains(std::string_view fragment);
    static std::size_t Count(std::string_view fragment);

    static void SetEcho(bool echo);
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static constexpr std::size_t kKeptLines = 20000;
};

}  // namespace platform
