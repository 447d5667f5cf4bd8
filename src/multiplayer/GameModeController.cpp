/*
 * Picks which scene objects are active as the scene wakes, from the game type set beforehand; a
 * type that is neither single nor multi changes nothing but Env, and unassigned references are
 * skipped.
 */
#include "multiplayer/GameModeController.h"

#include "game_core/state/CentralVariables.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(GameModeController)

void GameModeController::Awake() {
    using gType = CentralVariables::gType;
    const auto show = [](const Ref<GameObject>& o, bool on) {
        if (o) o->SetActive(on);
    };
    if (CentralVariables::GAME_TYPE == gType::single) {
        show(SinglePlayerObjects, true);
        show(SinglePlayerHUD, true);
        for (const Ref<GameObject>& o : ObjectsToOffInMultiplayer) show(o, true);
    } else if (CentralVariables::GAME_TYPE == gType::multi) {
        // The two single-play references are not touched in this branch; they keep their authored
        // state unless also listed in ObjectsToOffInMultiplayer.
        show(MultiplayerObject, true);
        for (const Ref<GameObject>& o : ObjectsToOffInMultiplayer) show(o, false);
    }
    show(Env, true);
}
