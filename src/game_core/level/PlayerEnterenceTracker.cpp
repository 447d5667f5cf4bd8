/*
 * Notes which door or window the player came in by, in lists held by LevelSpawner rather than
 * here. A trigger contact passes the tag and game type checks, reaches the spawner through
 * GameManager, and adds an entry only if that index is not listed yet. The tracker then switches
 * its own trigger off.
 */
#include "game_core/level/PlayerEnterenceTracker.h"

#include <algorithm>

#include "game_core/level/GameManager.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(PlayerEnterenceTracker)

void PlayerEnterenceTracker::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    if (CentralVariables::GAME_TYPE != CentralVariables::gType::single) return;
    GameManager* hub = GameManager::Instance.get();
    LevelSpawner* spawner = hub ? hub->levelSpawner.get() : nullptr;
    // Leaving here, as with the checks above, keeps the trigger enabled, so a later contact can
    // still be recorded.
    if (!spawner) return;

    if (enterenceType == EnterenceType::window) {
        std::vector<WindowLockInfo>& windows = spawner->windowsUsedForPlayerEnterance;
        const bool known = std::any_of(windows.begin(), windows.end(),
                                       [&](const WindowLockInfo& w) { return w.windowIndex == enterenceId; });
        // Window 12 is never recorded in the itching powder level.
        const bool excluded = enterenceId == 12 && spawner->currentLevelObject &&
                              spawner->currentLevelObject->name() == "ItchingPowderLevel(Clone)";
        // A known or excluded window adds nothing but still goes on to the code that switches the
        // trigger off.
        if (!known && !excluded) windows.push_back(WindowLockInfo{enterenceId, true});
    } else {
        DoorLockInfo door;
        door.doorIndex = enterenceId;
        // The colour is drawn before the duplicate check. If door 5 is already listed, the new
        // draw is dropped and the stored entry keeps its colour.
        door.doorkeyColor = static_cast<doorKeyColor>(Random::Range(0, 3));
        door.isPlaceTrap = true;
        std::vector<DoorLockInfo>& doors = spawner->doorsUsedForPlayerEnterance;
        const bool known = std::any_of(doors.begin(), doors.end(),
                                       [&](const DoorLockInfo& d) { return d.doorIndex == enterenceId; });
        if (!known) doors.push_back(door);
    }
    // Each tracker records at most once per level.
    for (platform::Collider* collider : GetComponents<platform::Collider>())
        if (collider->isTrigger() && collider->enabled()) {
            // Stopping at the first enabled trigger leaves solid colliders, and further triggers
            // on the object, as they are.
            collider->SetEnabled(false);
            break;
        }
}
