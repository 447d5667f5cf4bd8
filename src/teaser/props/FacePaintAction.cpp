/*
 * Runs two timed chains from OnEnable: one leads to the face line and the reaction, the other
 * hides the model and then ends the prop. DestroyObject puts the face renderers back on the way
 * out.
 */
#include "teaser/props/FacePaintAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/SkinnedMeshRenderer.h"

PL_REGISTER(FacePaintAction)

namespace {

void FacePaintSetRenderer(std::string_view tag, bool on) {
    for (GameObject* face : platform::World::Current().FindGameObjectsWithTag(tag))
        if (auto* renderer = face->GetComponent<platform::SkinnedMeshRenderer>()) renderer->SetEnabled(on);
}

}  // namespace

void FacePaintAction::OnEnable() {
    BeginPrank(kHoldOff, kStockIndex);
    PlayHitSource();
    StartCoroutine(SpeakFirstFaceLineAfter(kLineDelay));
    Invoke("Apply", kReactionDelay);
    IsObjectHit = true;
    // With a body time of 3 s and a face time of 2 s, the model goes at 3 s and the prop at 5 s, a
    // second after the reaction.
    Invoke("DisableObject", destroyTimeForBodyHit);
}

Routine FacePaintAction::SpeakFirstFaceLineAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    if (propHitOnFaceDialogue.empty()) {
        platform::Log::Warning("FacePaintAction: no face line");
        co_return;
    }
    // The first line is fixed, not random, and front() needs the empty check above.
    Speak(propHitOnFaceDialogue.front(), "face line");
}

void FacePaintAction::Apply() {
    SpeakRandom(propHitOnBodyDialogue, "face paint");
    PlayReaction("Body", kReactionIndex);
}

void FacePaintAction::DisableObject() {
    if (GameObject* model = FirstChild()) model->SetActive(false);
    Invoke("DestroyObject", destroyTimeForFaceHit);
}

void FacePaintAction::DestroyObject() {
    FacePaintSetRenderer("NormalFace", true);
    for (const char* painted : {"FacePaint1", "FacePaint2", "FacePaint3"}) FacePaintSetRenderer(painted, false);
    PropGenericReaction::DestroyObject();
}
