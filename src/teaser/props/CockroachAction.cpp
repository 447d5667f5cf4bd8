/*
 * Plays the whole prank in OnEnable; the one later step is the timed DestroyObject.
 */
#include "teaser/props/CockroachAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/MeshRenderer.h"

PL_REGISTER(CockroachAction)

void CockroachAction::OnEnable() {
    BeginPrank(kHoldOff, kStockIndex);
    Speak(thatsNasty, "thatsNasty");
    PlayReaction("Body", kReactionIndex);
    // Just the mesh renderer goes off, so the child object itself stays active.
    if (GameObject* model = FirstChild())
        if (auto* mesh = model->GetComponent<platform::MeshRenderer>()) mesh->SetEnabled(false);
    IsObjectHit = true;
    Invoke("DestroyObject", destroyTimeForFaceHit);
}
