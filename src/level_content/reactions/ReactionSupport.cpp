/*
 * Identifies the teacher from a collider and finds her navigator and picture-in-picture camera for
 * the trigger reactions. The lookups return null when a link is missing, so callers must check.
 */
#include "level_content/reactions/ReactionSupport.h"

#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "teacher/routine/WayPointMovement.h"

namespace reaction_support {

bool FirstBottleMixed(platform::World& world) {
    (void)world;
    // Waits for: the lab's mixing bottles (BottleMixing); until they exist no bottle is mixed,
    // as in a scene without one.
    return false;
}

// The hub fallback does not depend on who entered, so a result here does not prove that `other` is
// the teacher.
WayPointMovement* NavigatorOf(platform::Collider& other) {
    if (auto* navigator = other.GetComponentInParent<WayPointMovement>()) return navigator;
    GameManager* hub = GameManager::Instance.get();
    return hub ? hub->wayPointMovement.get() : nullptr;
}

platform::Camera* PictureInPictureCamera(const WayPointMovement* navigator) {
    if (!navigator || !navigator->SecondaryCamera) return nullptr;
    const auto& children = navigator->SecondaryCamera->transform().children();
    // Only the first child counts; a camera on a later child is not found.
    return children.empty() ? nullptr : children.front()->gameObject().GetComponent<platform::Camera>();
}

bool IsTeacher(const platform::Collider& other) { return other.CompareTag(Constant::TAG::ENEMY); }

}  // namespace reaction_support
