/*
 * Plays a throw on a press: the button, collider and highlighter go off first, then a sound plays
 * and the rock's animator is switched on. The script moves nothing itself.
 */
#include "level_content/pranks/Thorw_Stone.h"

#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(Thorw_Stone)

void Thorw_Stone::OnInteraction() {
    Interactable::OnInteraction();
    ShowButton(false);
    if (objCol) objCol->SetEnabled(false);
    if (RockHighlighter) RockHighlighter->SetActive(false);
    // The hub's sound manager is preferred, with a scene search as fallback; without either, the
    // throw goes on silently.
    SoundManager* sounds = gameManager && gameManager->soundManager ? gameManager->soundManager.get()
                                                                     : platform::FindObjectOfType<SoundManager>();
    if (sounds) sounds->PlaySound(SoundManager::SoundEfect::CARD_COLLECTION);
    auto* animator = Rock ? Rock->GetComponent<platform::Animator>() : nullptr;
    if (animator) animator->SetEnabled(true);
    else platform::Log::Error("Thorw_Stone on " + transform().Path() + " has no Rock with an animator");
}
