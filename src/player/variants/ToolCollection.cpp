/*
 * Plays the collect flight of a legacy tool. OnInteraction runs the base interaction and then
 * starts CollectObject, a coroutine that lifts the object, brings it toward the camera, switches
 * it off and plays a sound. CheckAuthoredValues reports a missing object as a content finding,
 * while the flight itself logs an error and ends.
 */
#include "player/variants/ToolCollection.h"

#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "platform/tween/Tween.h"

PL_REGISTER(ToolCollection)

using platform::Tween;

void ToolCollection::OnInteraction() {
    Interactable::OnInteraction();
    StartCoroutine(CollectObject(mObject));
}

Routine ToolCollection::CollectObject(Ref<GameObject> collectObj) {
    if (!collectObj) {
        platform::Log::Error("ToolCollection on " + transform().Path() + " has no mObject to collect");
        co_return;
    }
    const Vector3 start = collectObj->transform().position();
    // Without a camera the target stays `start`, so the object sinks back after its rise. With one
    // 4 units away, it stops after 2.
    Vector3 target = start;
    if (gameManager && gameManager->playerCam) {
        const Vector3 toCamera = gameManager->playerCam->transform().position() - start;
        target = start + platform::Normalized(toCamera) * (platform::Magnitude(toCamera) * 0.5f);
    }
    Tween::MoveTo(collectObj->transform(), Tween::Axis::Y, start.y + 0.5f, 0.5f);
    co_await WaitForSeconds{0.5f};
    // The object may be destroyed during a wait, so the reference is tested again after each one.
    if (!collectObj) co_return;
    Tween::MoveTo(collectObj->transform(), target, 0.5f);
    // Covers the 0.5 s flight and 0.5 s at rest.
    co_await WaitForSeconds{1.0f};
    if (!collectObj) co_return;
    collectObj->SetActive(false);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::CARD_COLLECTION);
}

void ToolCollection::CheckAuthoredValues(const platform::Component& component, std::vector<platform::RuleFinding>& findings) {
    const auto& p = static_cast<const ToolCollection&>(component);
    const std::string type = p.GetType().name;
    // The necklace finds its object by tag when enabled.
    if (!p.mObject && type != "NecklaceCollection")
        findings.push_back({type + ".mObject", "no object: the interaction has nothing to fly to the camera"});
}
