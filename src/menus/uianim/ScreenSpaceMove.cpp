/*
 * Moves an image a part of the remaining way to its target each frame, so it slows down as it
 * nears.
 */
#include "menus/uianim/ScreenSpaceMove.h"

#include <algorithm>

#include "game_core/hud/HUD.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

PL_REGISTER(ScreenSpaceMove)

void ScreenSpaceMove::Start() { img = GetComponent<platform::Image>(); }

void ScreenSpaceMove::Update() {
    if (!img || !targetRect) return;
    Transform& from = img->transform();
    // At 60 frames per second 15 / 60 covers a quarter of the way. The clamp keeps a frame longer
    // than 1/15 s from overshooting the target.
    const float k = std::clamp(movementSpeed * Time::deltaTime(), 0.0f, 1.0f);
    const Vector3 a = from.position();
    from.SetPosition(a + (targetRect->transform().position() - a) * k);
}

void ScreenSpaceMove::StarDisable() {
    if (HUD* hud = platform::FindObjectOfType<HUD>()) hud->UpdateStarsText();
    gameObject().SetActive(false);
}
