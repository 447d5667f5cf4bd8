/*
 * Looks the player up afresh on each enable, then copies only the marker's position, so the
 * player's rotation is left alone.
 */
#include "game_core/triggers/SetPlayerPosition.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(SetPlayerPosition)

void SetPlayerPosition::OnEnable() {
    Player = world().FindWithTag(Constant::TAG::PLAYER);
    // Without a marker nothing moves, though Player has already been refreshed.
    if (!Point) return;
    Point->SetActive(true);
    if (Player) Player->transform().SetPosition(Point->transform().position());
    else platform::Log::Error("SetPlayerPosition on " + name() + ": no object tagged \"Player\"");
    Point->SetActive(false);
}
