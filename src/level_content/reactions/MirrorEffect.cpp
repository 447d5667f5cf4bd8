/*
 * Shows an object when the player or the teacher enters the trigger and hides it on exit; other
 * colliders are ignored.
 */
#include "level_content/reactions/MirrorEffect.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(MirrorEffect)

namespace {
bool SeenInMirror(const platform::Collider& other) {
    return other.CompareTag(Constant::TAG::PLAYER) || other.CompareTag(Constant::TAG::ENEMY);
}
}  // namespace

void MirrorEffect::OnEnable() {
    // Each enabling starts hidden, so an eye left on earlier does not carry over.
    if (camEye) camEye->SetActive(false);
}

void MirrorEffect::OnTriggerEnter(platform::Collider& other) {
    if (SeenInMirror(other) && camEye) camEye->SetActive(true);
}

void MirrorEffect::OnTriggerExit(platform::Collider& other) {
    if (SeenInMirror(other) && camEye) camEye->SetActive(false);
}
