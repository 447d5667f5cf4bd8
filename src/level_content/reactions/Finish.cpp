/*
 * Starts a 5 s countdown to the win when the object named Neighbor enters while `reached` is
 * active; `reached` is not tested again afterwards.
 */
#include "level_content/reactions/Finish.h"

#include "game_core/hud/HUD.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(Finish)

void Finish::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().name() != "Neighbor" || !reached || !reached->activeSelf()) return;
    StartCoroutine(End());
}

Routine Finish::End() {
    co_await WaitForSeconds{5};
    if (mhud) mhud->ShowLevelWin();
}
