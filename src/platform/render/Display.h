#pragma once

#include <vector>

#include "platform/core/World.h"
#include "platform/render/Material.h"

namespace platform {

class Camera;
class Renderer;

/// The screen and the enabled cameras of one world.
class Display final : public WorldSystem {
public:
    explicit Display(World&) {}

    int width = 1920;
    int height = 1080;
    /// Enabled cameras on active objects, oldest first.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    /// The scene's sky material; none until a scene or component sets one.
    Material skybox;

    /// After the tweens and agents have moved things: tells each renderer whose seen state
    /// changed, through "OnBecameVisible" / "OnBecameInvisible" on its object's components.
    void Animate(float dt, float unscaledDt) override;
    int order() const override { return 100; }

    /// Whether an enabled camera sees `point`: ahead of it within its clip range and inside its view.
    bool AnyCameraSees(const Vector3& point) const;

private:
    friend class Camera;
    friend class Renderer;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
};

/// The current world's render settings.
class RenderSettings {
public:
    static Material skybox();
    static void SetSkybox(const Material& material);
};

/// The current world's screen size in pixels; 1920 x 1080 unless set.
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

}  // namespace platform
