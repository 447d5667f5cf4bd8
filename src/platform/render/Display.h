#pragma once

#include <vector>

#include "platform/core/World.h"

namespace platform {

class Camera;

/// The screen and the enabled cameras of one world.
class Display final : public WorldSystem {
public:
    explicit Display(World&) {}

    int width = 1920;
    int height = 1080;
    /// Enabled cameras on active objects, oldest first.
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    friend class Camera;
    std::vector<Camera*> cameras_;
};

/// The current world's screen size in pixels; 1920 x 1080 unless set.
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

}  // namespace platform
