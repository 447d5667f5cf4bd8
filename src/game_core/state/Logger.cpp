/*
 * Forwards messages to the platform log as info or error, and drops both while Constant::canLog is
 * false.
 */
#include "game_core/state/Logger.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"

void Logger::Log(std::string_view message) {
    if (Constant::canLog) platform::Log::Info(message);
}

void Logger::LogError(std::string_view message) {
    if (Constant::canLog) platform::Log::Error(message);
}
