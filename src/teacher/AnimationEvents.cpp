/*
 * Switches the teacher's props on and off from her animation clips. The named events turn an
 * EnemyHoldingItems value into a list index and pass through SetHoldingItem, which checks the
 * range.
 */
#include "teacher/AnimationEvents.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/TeacherEnums.h"

PL_REGISTER(AnimationEvents)

void AnimationEvents::DisableAllHoldingItems() {
    for (const Ref<GameObject>& item : holdingItemsList)
        if (item) item->SetActive(false);
}

// The index is tested as a signed number before the cast, since a negative one would become a huge
// position.
void AnimationEvents::SetHoldingItem(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(holdingItemsList.size())) {
        platform::Log::Warning("AnimationEvents: no held prop " + std::to_string(index));
        return;
    }
    if (const Ref<GameObject>& item = holdingItemsList[static_cast<std::size_t>(index)]) item->SetActive(on);
}

void AnimationEvents::EnableStarsOnHead() { SetHoldingItem(static_cast<int>(EnemyHoldingItems::StarsOnHead), true); }
void AnimationEvents::DisableStarsOnHead() { SetHoldingItem(static_cast<int>(EnemyHoldingItems::StarsOnHead), false); }
// Only 1 shows the hive; any other value hides it.
void AnimationEvents::ShowBeeHiveInHand(int fl) { SetHoldingItem(static_cast<int>(EnemyHoldingItems::BeeHive), fl == 1); }
void AnimationEvents::ShowBeesOnFace(int u) { SetHoldingItem(static_cast<int>(EnemyHoldingItems::BeesAroundFace), u == 1); }
