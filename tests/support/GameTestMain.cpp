#include <gtest/gtest.h>

#include "game/Game.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read log lines from the recorder; nothing is printed unless asked.
    platform::Log::SetEcho(false);
    RegisterGameTypes();
    return RUN_ALL_TESTS();
}
