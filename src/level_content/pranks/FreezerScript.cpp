/*
 * Answers a press by switching off the collider and button, then starts the door and picture
 * tweens together; a missing door or picture skips just its own tween.
 */
#include "level_content/pranks/FreezerScript.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(FreezerScript)

void FreezerScript::OnInteraction() {
    if (objCol) objCol->SetEnabled(false);
    ShowButton(false);
    showPics();
}

void FreezerScript::showPics() {
    if (door) platform::Tween::LocalRotateTo(door->transform(), Vector3{-90, 0, 0}, 1.0f);
    if (pics) platform::Tween::LocalMoveTo(pics->transform(), Vector3{0, 1.6f, 0}, 1.0f);
}
