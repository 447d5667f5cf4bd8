/*
 * Clears the taken mark at start, then lets the player's entry set it, play the collection sound
 * and switch the card's object off.
 */
#include "player/legacy/CardState.h"

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(CardState)

void CardState::Start() {
    cardValue = false;
    soundMgr = SoundManager::instance.get();
}

void CardState::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag(Constant::TAG::PLAYER)) return;
    cardValue = true;
    // Without a sound manager the card is still taken, in silence.
    if (soundMgr) soundMgr->PlaySound(SoundManager::SoundEfect::CARD_COLLECTION);
    gameObject().SetActive(false);
}
