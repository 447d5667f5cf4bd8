/*
 * Places a level item and decides whether it disappears afterwards. With an animator,
 * ApplyObjectOnPoint tweens the item, turns it to the player's yaw and lets AnimateObject run near
 * the end of the move; without one the base does the placement. Both paths lead to a delayed
 * CheckDisabling, while OnApply can schedule Disable for listed placers.
 */
#include "player/variants/LevelBasedItemCollection.h"

#include <algorithm>

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "player/placers/ItemPlacer.h"

namespace Pranklore_5 {

PL_REGISTER(LevelBasedItemCollection)

void LevelBasedItemCollection::Start() {
    ItemCollection::Start();
    anim = GetComponentInChildren<platform::Animator>();
}

void LevelBasedItemCollection::ApplyObjectOnPoint(Vector3 point, float time, Vector3 eulerAngles, bool FollowRotation) {
    if (!anim) {
        ItemCollection::ApplyObjectOnPoint(point, time, eulerAngles, FollowRotation);
        Invoke("CheckDisabling", DisableTime);
        return;
    }
    CancelPendingMotion();
    platform::Tween::MoveTo(transform(), point + offsetVectorForPlacement, time);
    if (FollowRotation) {
        transform().SetEulerAngles(Vector3{0.0f});
        platform::Log::Error("Setting Rotation");
    }
    float yaw = 0;
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->player) yaw = hub->player->transform().eulerAngles().y;
    transform().SetEulerAngles(Vector3{0, yaw, 0});
    // The animation starts 0.4 s before the move ends: a 1 s move waits 0.6 s, and a 0.2 s move is
    // clamped to 0.
    Invoke("AnimateObject", std::max(0.0f, time - 0.4f));
}

void LevelBasedItemCollection::AnimateObject() {
    if (anim) anim->SetTrigger(animatorParameter);
    StartBodySwitch(false, 1.3f);
    StartBodySwitch(true, 2.0f);
    Invoke("CheckDisabling", DisableTime);
}

void LevelBasedItemCollection::CheckDisabling() { gameObject().SetActive(!DisableAfterApply); }

void LevelBasedItemCollection::Disable() { gameObject().SetActive(false); }

void LevelBasedItemCollection::OnApply(ItemPlacer* placer) {
    ItemCollection::OnApply(placer);
    if (!placer) return;
    // The extra 0.01 s puts Disable behind a CheckDisabling scheduled at the same moment, which
    // would switch the item back on when DisableAfterApply is off: 3.01 s against 3 s.
    if (std::find(disableAfterBeingAppliedOn.begin(), disableAfterBeingAppliedOn.end(), placer->itemName) !=
        disableAfterBeingAppliedOn.end())
        Invoke("Disable", DisableTime + 0.01f);
}

void LevelBasedItemCollection::Toggle_Particle(int i) {
    if (particleToShow) particleToShow->SetActive(i == 1);
}

}  // namespace Pranklore_5
