/*
 * Offers two behaviours chosen by `papercutting`: a timed cut that swaps the paper for its cut
 * version, or a door swing with a sound. The cut runs as a coroutine, so the hint moves on when
 * cutting starts, not when it ends.
 */
#include "level_content/pranks/PaperCutting.h"

#include "game_core/level/GameManager.h"
#include "level_content/pranks/PrankPropSupport.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(PaperCutting)

void PaperCutting::OnInteraction() {
    ShowButton(false);
    if (papercutting) {
        StartCoroutine(CutPaper());
        prank_props::UpdateLevelHint(gameManager.get());
        return;
    }
    if (door) platform::Tween::LocalRotateTo(door->transform(), Vector3{0, 90, 0}, 1.0f);
    if (cuttingSound) cuttingSound->Play();
}

Routine PaperCutting::CutPaper() {
    if (objCol) objCol->SetEnabled(false);
    // Stays 0 without a scissor or its animator, so the swap then follows without a clip's delay.
    float cut = 0;
    if (scissor) {
        scissor->SetActive(true);
        if (auto* animator = scissor->GetComponent<platform::Animator>())
            cut = animator->GetCurrentAnimatorStateInfo(0).length;
    }
    co_await WaitForSeconds{cut};
    if (mObject) mObject->SetActive(false);
    if (scissor) scissor->SetActive(false);
    if (GhostPaper) GhostPaper->SetActive(true);
    // The collider was off during the cut and returns only after the swap.
    if (objCol) objCol->SetEnabled(true);
}
