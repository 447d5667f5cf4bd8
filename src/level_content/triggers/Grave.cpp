/*
 * Stepping in and digging are separate steps that share no state: onDig swaps the objects without
 * checking that the collider was spent first.
 */
#include "level_content/triggers/Grave.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"

PL_REGISTER(Grave)

void Grave::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
}

void Grave::onDig() {
    if (grave) grave->SetActive(false);
    if (key) key->SetActive(true);
}
