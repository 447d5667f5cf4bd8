#pragma once

#include "platform/ComponentBase.h"

class HUD;

/// An early tap-to-collect and puppet prototype. A tap on a "Collectable" within 8 units flies
/// it toward the camera and hands it to its interactable (or wins the level); a tap on a
/// "locker" nearby marks it; a "puppet" in its volume becomes the object that `ReLifeAction`
/// grows into the enabled puppet before the level win. It also shows a question-mark card once
/// no collectable is left and the lab collider was checked, and toggles a door.
class DetectionScript : public Behaviour {
    PL_COMPONENT(DetectionScript, Behaviour)
    PL_FIELDS(player, gameHUD, playerCam, puppetEnableObject, locked, puppetReLife, value, magicObject, doorObject,
              checkQuestionMarkCard, questionMarkCard)
    PL_METHODS(OpenDoor, CloseDoor, ReLifeAction, ShowLevelWin)

    /// Kept for the authors; not read.
    Ref<GameObject> player;
    Ref<HUD> gameHUD;
    /// The collect flight ends halfway toward it.
    Ref<GameObject> playerCam;
    /// Switched on when the puppet has grown.
    Ref<GameObject> puppetEnableObject;
    /// Set by a tap on a locker; not read.
    bool locked = false;
    /// The puppet grows while set.
    bool puppetReLife = false;
    /// The puppet's scale while it grows.
    float value = 0.15f;
    /// The object that grows: the last puppet in the volume or the last locker tapped.
    Ref<GameObject> magicObject;
    /// The door `OpenDoor` and `CloseDoor` toggle (an object carrying an OpenDoor).
    Ref<GameObject> doorObject;
    /// Set once the question-mark card shows.
    bool checkQuestionMarkCard = false;
    Ref<GameObject> questionMarkCard;

    /// How near a tapped collectable must lie (included) and a tapped locker (excluded).
    static constexpr float kCollectReach = 8.0f, kLockerReach = 5.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    /// Opens `doorObject` once; the secret chamber of level 5 wins the level instead.
    void OpenDoor();
    void CloseDoor();
    /// Starts the puppet's growth.
    void ReLifeAction();
    void ShowLevelWin();

private:
    Routine CheckQuestionMarkCard();
    Routine Collect(Ref<GameObject> item);
    void TapCheck();
};
