/*
 * Ties a door's action to the interact button for as long as the door is the detected one, in
 * single play through the HUD and otherwise through the match screen. Toggle_PlayerDoorActivity
 * adds the listener on true and takes it off on false, with isDetected, boundButton_ and
 * boundListener_ carrying the binding between the two calls. A press then runs InterActDoor, which
 * shakes a locked door.
 */
#include "player/DoorManual.h"

#include "game_core/CentralVariables.h"
#include "game_core/Constant.h"
#include "game_core/GameManager.h"
#include "game_core/HUD.h"
#include "game_core/SoundManager.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Selectable.h"
#include "player/LockPlacers.h"

PL_REGISTER(DoorManual)

namespace {
bool SinglePlay() { return CentralVariables::GAME_TYPE == CentralVariables::gType::single; }

MultiplayerUIController* MatchScreens() {
    auto* match = platform::World::Current().FindObjectOfType<GameManagerMultiplayer>();
    return match ? match->mUIControllerMultiplayer.get() : nullptr;
}
}  // namespace

void DoorManual::Start() {
    if (GameManager* hub = GameManager::Instance.get()) {
        soundObject = hub->soundManager;
        mhud = hub->mhud;
    }
}

platform::Button* DoorManual::InteractButton() const {
    if (SinglePlay()) {
        GameManager* hub = GameManager::Instance.get();
        return hub && hub->mhud ? hub->mhud->interactButton.get() : nullptr;
    }
    MultiplayerUIController* screens = MatchScreens();
    return screens ? screens->DoorOpenCloseButton.get() : nullptr;
}

void DoorManual::Toggle_PlayerDoorActivity(bool b) {
    if (Constant::canLog) platform::Log::Error(gameObject().name() + (b ? " True" : " False"));
    // Only binding is refused on a door out of use. A release still goes through, so a door that
    // stops being interactable while bound can give the button back.
    if (b && !isInteractable) return;
    if (SinglePlay()) {
        if (GameManager* hub = GameManager::Instance.get(); hub && hub->mhud) hub->mhud->Toggle_Interact_Btn(b);
    } else if (MultiplayerUIController* screens = MatchScreens()) {
        screens->Toggle_Interact_Btn(b);
    }
    if (b) {
        // boundListener_ holds a single id, so a repeated true must not add a second listener: one
        // press would run the action twice and a release would remove only one.
        if (isDetected) return;
        isDetected = true;
        if (platform::Button* button = InteractButton()) {
            boundButton_ = button;
            boundListener_ = button->onClick.AddListener([self = Ref<DoorManual>(this)] {
                if (self) self->InterActDoor();
            });
        }
        return;
    }
    isDetected = false;
    // Uses the button remembered at binding instead of looking it up again, so the listener comes
    // off the button it was added to.
    if (boundButton_) boundButton_->onClick.RemoveListener(boundListener_);
    boundButton_.Reset();
}

void DoorManual::InterActDoor() {
    if (!isInteractable) return;
    if (isLocked) {
        // A padlocked door only rattles: it stays shut, nothing is relayed and `once` is kept.
        if (soundObject) soundObject->PlaySound(SoundManager::SoundEfect::DOORSHAKESOUND);
        const Vector3 along{0, 0, 0.05f};
        if (doorPivot) platform::Tween::ShakePosition(doorPivot->transform(), along, 0.5f);
        if (doorPivot2) platform::Tween::ShakePosition(doorPivot2->transform(), along, 0.5f);
        return;
    }
    // The swing and the relay to the other client belong to the door's own motion.
    platform::Log::Debug("Door " + gameObject().name() + " used");
}
