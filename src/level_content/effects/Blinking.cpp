/*
 * Checks the player's distance every frame and enables or disables the sibling Blink, whose own
 * enable and disable callbacks start and stop the alternation.
 */
#include "level_content/effects/Blinking.h"

#include "game_core/state/Constant.h"
#include "level_content/effects/Blink.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(Blinking)

void Blinking::Start() { Player = world().FindWithTag(Constant::TAG::PLAYER); }

void Blinking::Update() {
    auto* blink = GetComponent<Blink>();
    if (!Player || !blink) return;
    const float distance = platform::Distance(Player->transform().position(), transform().position());
    // At exactly kNear neither branch runs, so Blink keeps its state.
    if (distance < kNear) blink->SetEnabled(true);
    else if (distance > kNear) blink->SetEnabled(false);
}
