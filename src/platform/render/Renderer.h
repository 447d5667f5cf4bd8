#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace platform {

/// Draws its object with a list of materials. Nothing is drawn here: the materials and the
/// enabled flag are what the game changes and tests read.
class Renderer : public Behaviour {
    PL_COMPONENT(Renderer, Behaviour)
    PL_FIELDS(materials)

    std::vector<Material> materials;

    /// The first material, or none. Changing its values changes them for all who share it.
    Material material() const { return materials.empty() ? Material() : materials.front(); }
    /// Replaces the first material.
    void SetMaterial(const Material& m);

    /// Seen by an enabled camera as of the last frame; judged at the object's position.
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;

private:
    friend class Display;
    /// Raises the named hook on every component of the object that has it.
    void SendVisibility(std::string_view hook);
    bool visible_ = false;
};

}  // namespace platform
