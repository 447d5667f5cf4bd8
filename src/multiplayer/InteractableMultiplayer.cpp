/*
 * Runs the taking of a gift box, from the button press to the opponent's screen. GiftBoxDetected
 * ties the shared interact button to this box, the press reaches onCollection, and CollectRoutine
 * plays the flight, tells the match and sends ObjectCollected to the other client.
 * Constant::IsGiftBoxAlreadyCollected is shared by the boxes, so the first one taken shuts out the
 * rest until it is cleared. ComeBack restores the box for a rematch from the state Awake recorded.
 */
#include "multiplayer/InteractableMultiplayer.h"

#include <cmath>

#include "game_core/hud/HUD.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/AnimController.h"
#include "multiplayer/CommonMethods.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/LevelDataMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

PL_REGISTER(InteractableMultiplayer)

namespace {
platform::Button* InteractableMultiplayerButton() {
    GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get();
    if (!match || !match->mUIControllerMultiplayer) return nullptr;
    return match->mUIControllerMultiplayer->DoorOpenCloseButton.get();
}
}  // namespace

void InteractableMultiplayer::Awake() {
    if (GameObject* hudObject = world().FindWithTag(Constant::TAG::HUD)) mHud = hudObject->GetComponent<HUD>();
    gameManagerMultiplayer = world().FindObjectOfType<GameManagerMultiplayer>();
    soundObject = world().FindObjectOfType<SoundManager>();
    // Recorded before a flight can move the model or a press can hide the button, since ComeBack
    // restores both from here.
    if (mObject) modelHome_ = mObject->transform().localPosition();
    if (interactionBtn) interactionBtnShown_ = interactionBtn->activeSelf();
    Invoke("FindPlayer", 15);
}

void InteractableMultiplayer::ComeBack() {
    // Comes first, so a collection still waiting cannot go on to hide the box after it has been
    // restored.
    StopAllCoroutines();
    gameObject().SetActive(true);
    GiftBoxDetected(false);
    if (objCol) objCol->SetEnabled(true);
    if (mObject) {
        // A tween still running would carry the model away from the place set next.
        platform::Tween::Kill(mObject->transform());
        mObject->transform().SetLocalPosition(modelHome_);
        mObject->SetActive(true);
    }
    if (interactionBtn) interactionBtn->SetActive(interactionBtnShown_);
}

void InteractableMultiplayer::FindPlayer() { player = world().FindWithTag(Constant::TAG::PLAYER); }

void InteractableMultiplayer::OnTriggerEnter(platform::Collider& other) {
    if (CentralVariables::GAME_MODE != CentralVariables::MP_MODE::Theif) return;
    if (!other.CompareTag(Constant::TAG::PLAYER_CAM)) return;
    playerCam = &other.gameObject();
    if (AssistantText) AssistantText->text = "Collect the GiftBox.";
}

void InteractableMultiplayer::GiftBoxDetected(bool isDetected) {
    if (!isDetected) {
        alreadyDetected = false;
        // Uses the stored button and listener instead of looking the button up again, so the
        // release does not depend on the match manager still being there.
        if (boundButton_) boundButton_->onClick.RemoveListener(boundListener_);
        boundButton_.Reset();
        return;
    }
    // Repeated detection must not add a second listener, or one press would call onCollection
    // twice.
    if (alreadyDetected) return;
    alreadyDetected = true;
    if (platform::Button* button = InteractableMultiplayerButton()) {
        boundButton_ = button;
        boundListener_ = button->onClick.AddListener([self = Ref<InteractableMultiplayer>(this)] {
            if (self) self->onCollection();
        });
    }
    playerCam = world().FindWithTag(Constant::TAG::PLAYER_CAM);
}

void InteractableMultiplayer::onCollection() {
    player = world().FindWithTag(Constant::TAG::PLAYER);
    if (interactionBtn) interactionBtn->SetActive(false);
    if (Constant::IsGiftBoxAlreadyCollected) return;
    // Set before the routine starts, not when it ends, so a press on another box during the flight
    // is turned away.
    Constant::IsGiftBoxAlreadyCollected = true;
    if (mObject) StartCoroutine(CollectRoutine());
}

Routine InteractableMultiplayer::CollectRoutine() {
    // Box 2 at spot 3 logs "Multiplayer:2_GiftboxCollected:3"; the spot is the one
    // LevelDataMultiplayer::SpawnLevel stored.
    if (CentralVariables::GAME_TYPE == CentralVariables::gType::multi && ObjectID >= 1 && ObjectID <= 3)
        Constant::LogDesignEvent("Multiplayer:" + std::to_string(ObjectID) + "_GiftboxCollected:" +
                                 std::to_string(Constant::GiftBoxLocationIndex[0]));
    if (objCol) objCol->SetEnabled(false);
    GameManagerMultiplayer* match =
        gameManagerMultiplayer ? gameManagerMultiplayer.get() : GameManagerMultiplayer::Instance.get();
    if (match) match->ObjectStolen();
    Transform& box = mObject->transform();
    // Halfway to the camera, measured before the box moves.
    Vector3 targetPoint = box.position();
    // With the box at (0, 1, 0) and the camera at (0, 1, 4) the distance is 4, half of it is 2,
    // and the target is (0, 1, 2). Without a camera the target stays the starting point, so the
    // model sinks back after its rise.
    if (playerCam) {
        const Vector3 toCamera = playerCam->transform().position() - box.position();
        targetPoint += platform::Normalized(toCamera) * (std::sqrt(platform::SqrMagnitude(toCamera)) / 2);
    }
    platform::Tween::MoveTo(box, platform::Tween::Axis::Y, box.position().y + 0.5f, 0.5f);
    co_await WaitForSeconds{0.5f};
    if (mObject) platform::Tween::MoveTo(mObject->transform(), targetPoint, 0.5f);
    CommonMethods::Call_RPC(networkView(), "ObjectCollected", platform::net::RpcTarget::Others);
    co_await WaitForSeconds{1.0f};
    if (AssistantText) AssistantText->text = "Now Escape from House.";
    if (GameManagerMultiplayer* manager = GameManagerMultiplayer::Instance.get())
        if (MultiplayerUIController* screens = manager->mUIControllerMultiplayer.get())
            if (screens->Caution) screens->Caution->SetActive(true);
    // Comes after the last wait, so the remaining steps need no later resume from an object that
    // may itself be switched off here.
    if (match && match->mLevelDataMultiplayer)
        for (const Ref<InteractableMultiplayer>& gift : match->mLevelDataMultiplayer->mCollectable)
            if (gift) gift->gameObject().SetActive(false);
    if (mObject) mObject->SetActive(false);
    if (player)
        if (auto* anim = player->GetComponent<AnimController>()) {
            anim->setAnim(AnimController::AnimState::DOUBLE_HANDED);
            anim->setHandAnim(true);
        }
    alreadyDetected = false;
    if (SoundManager* sound = soundObject ? soundObject.get() : SoundManager::instance.get())
        sound->PlaySound(SoundManager::SoundEfect::CARD_COLLECTION);
    if (showLevelComplete && mHud) mHud->ShowLevelWin();
}

// Runs on the client that receives the call. The flight, sound and raised hands stay with the
// taker; here the box just vanishes and the local match manager is told, as CollectRoutine does on
// the other side.
void InteractableMultiplayer::ObjectCollected() {
    gameObject().SetActive(false);
    GameManagerMultiplayer* match =
        gameManagerMultiplayer ? gameManagerMultiplayer.get() : GameManagerMultiplayer::Instance.get();
    if (match) match->ObjectStolen();
}
