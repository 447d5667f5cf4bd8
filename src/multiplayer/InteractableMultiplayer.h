#pragma once

#include "platform/ComponentBase.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/ui/Event.h"

class GameManagerMultiplayer;
class HUD;
class SoundManager;
namespace platform {
class Button;
class Collider;
class Text;
}  // namespace platform

/// The match's gift box: while the crosshair rests on it the one interact button takes it;
/// taking it flies the box to the thief's camera, opens the exits on both clients and raises
/// the thief's hands. One box per match, across all boxes.
class InteractableMultiplayer : public platform::net::NetworkBehaviour {
    PL_COMPONENT(InteractableMultiplayer, platform::net::NetworkBehaviour)
    PL_FIELDS(ObjectID, showLevelComplete, gameManagerMultiplayer, interactionBtn, playerCam, mObject, soundObject,
              objCol, mHud, AssistantText, alreadyDetected, player)
    PL_METHODS(onCollection, ObjectCollected, FindPlayer)

    /// 1, 2 or 3; names the box in analytics.
    int ObjectID = 1;
    /// Collecting also opens the HUD's level-complete screen.
    bool showLevelComplete = false;
    /// Found when created.
    Ref<GameManagerMultiplayer> gameManagerMultiplayer;
    /// Hidden when the box is taken.
    Ref<GameObject> interactionBtn;
    /// The thief's camera, the flight's target.
    Ref<GameObject> playerCam;
    /// The box model that flies to the camera.
    Ref<GameObject> mObject;
    /// Found when created.
    Ref<SoundManager> soundObject;
    /// Switched off when the box is taken.
    Ref<platform::Collider> objCol;
    /// The HUD on the object tagged "HUD".
    Ref<HUD> mHud;
    /// Optional hint line.
    Ref<platform::Text> AssistantText;
    /// The box is bound to the interact button.
    bool alreadyDetected = false;
    /// The object tagged "Player".
    Ref<GameObject> player;

    /// Binds the collection once until the next release (true), or releases it (false).
    void GiftBoxDetected(bool isDetected);
    /// The interact button's press: takes the box unless one was taken this match.
    void onCollection();
    /// The other client took a box: this one hides and the exits open.
    void ObjectCollected();
    /// Takes the object tagged "Player".
    void FindPlayer();
    /// A rematch: the box comes back whole, as a first match found it (its collider, its model
    /// where it was authored, its flight stopped) and unbound from the interact button.
    void ComeBack();

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    Routine CollectRoutine();
    Ref<platform::Button> boundButton_;
    platform::ListenerId boundListener_ = 0;
    /// The model's authored place on the box, and the button's authored state.
    Vector3 modelHome_{0.0f};
    bool interactionBtnShown_ = false;
};
