/*
 * Carries out the lock managers' shared steps so that a missing child, renderer or copy ends the
 * step quietly instead of being dereferenced.
 */
#include "player/locks/LockManagerSupport.h"

#include "level_content/TrapPlacement.h"
#include "platform/Engine.h"
#include "platform/render/Renderer.h"

using Pranklore_5::TrapPlacement;

namespace lock_managers {

bool HasColour(std::size_t colour, std::size_t kinds, std::size_t materials, const char* what, int index) {
    // Callers index both tables after this test, so the colour must fit the shorter one: colour 4
    // with 5 kinds and 4 materials is refused.
    if (colour < kinds && colour < materials) return true;
    platform::Log::Error(std::string("No key kind or material for colour ") + std::to_string(colour) + " of " + what +
                         " " + std::to_string(index) + "; its record is skipped");
    return false;
}

void Paint(Transform& parent, std::size_t index, const platform::Material& material) {
    Transform* child = parent.GetChild(index);
    platform::Renderer* renderer = child ? child->gameObject().GetComponent<platform::Renderer>() : nullptr;
    if (renderer) renderer->SetMaterial(material);
}

void PlaceTrap(platform::World& world, const TemplateRef& trap, const GameObject& point) {
    GameObject* copy = world.Instantiate(trap.path, point.transform().position(), point.transform().rotation());
    if (!copy) return;
    // A copy without TrapPlacement stays in the world; there is just nothing to arm.
    if (auto* placement = copy->GetComponent<TrapPlacement>()) placement->CanDamage = true;
}

}  // namespace lock_managers
