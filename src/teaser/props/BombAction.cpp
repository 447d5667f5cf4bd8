/*
 * Runs the whole bomb prank from OnEnable, with no throw to wait for, and leaves the removal to a
 * timed DestroyObject.
 */
#include "teaser/props/BombAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/MeshRenderer.h"

PL_REGISTER(BombAction)

void BombAction::OnEnable() {
    SetIdleCounter(kHoldOff);
    SpeakRandom(propHitOnBodyDialogue, "bomb");
    SetInputLock(true);
    Spend(kStockIndex);
    PlayReaction("Body", kReactionIndex);
    // Only the renderer is switched off; the model object itself stays active.
    if (GameObject* model = FirstChild())
        if (auto* mesh = model->GetComponent<platform::MeshRenderer>()) mesh->SetEnabled(false);
    IsObjectHit = true;
    Invoke("DestroyObject", destroyTimeForFaceHit);
}
