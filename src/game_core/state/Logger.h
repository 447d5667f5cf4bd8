#pragma once

#include <string_view>

/// Debug log that writes only while `Constant::canLog` is set.
class Logger {
public:
    static void Log(std::string_view message);
    static void LogError(std::string_view message);
};
