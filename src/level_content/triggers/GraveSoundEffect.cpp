/*
 * The player's entry disables the box collider and then the whole object, so the sound is
 * requested once. With no SoundManager in the scene the trigger is spent silently.
 */
#include "level_content/triggers/GraveSoundEffect.h"

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"

PL_REGISTER(GraveSoundEffect)

void GraveSoundEffect::Awake() { soundmanager = world().FindObjectOfType<SoundManager>(); }

void GraveSoundEffect::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    if (soundmanager) soundmanager->PlaySound(SoundManager::SoundEfect::GRAVE_SOUND);
    gameObject().SetActive(false);
}
