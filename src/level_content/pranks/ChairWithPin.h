#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "player/legacy/Interactable.h"

namespace platform {
class AudioSource;
class LipSync;
}  // namespace platform
class HUD;
class NeighbourController;
class WayPoint;

/// A pin placed on a chair: gated by a collected key, it slows the player, and in the first level
/// runs the tutorial follow-up and arms the teacher's waypoints.
class ChairWithPin : public Interactable {
    PL_COMPONENT(ChairWithPin, Interactable)
    PL_FIELDS(DependencyObjectId, pinPlaced, spraySound, doorLock, camObj, hideBackTutorial, backwardArrows,
              ForwardArrows, blanketObject, neighbor, vexaDialogue, vexaAudioClip, vexaWallReaction, vandalizeEffect,
              DestinationWaypoint, CameraPositionAfterPlacingTrap, CameraRotationAfterPlacingTrap, mHud,
              lipSyncReference, player)
    PL_METHODS(OnInteraction, OnRotateComplete, RotateObject)

    /// The collected-key id the pin needs; -1 for none.
    int DependencyObjectId = -1;
    bool pinPlaced = false;
    /// Set when any chair pin is placed.
    inline static bool isVandalize = false;
    /// For the authors only.
    Ref<platform::AudioSource> spraySound, doorLock;
    /// The player camera object that last entered.
    Ref<GameObject> camObj;
    /// The first level's tutorial guides; each may be unset.
    Ref<GameObject> hideBackTutorial, backwardArrows, ForwardArrows;
    /// For the authors only.
    Ref<GameObject> blanketObject;
    /// The teacher, found by the "Enemy" tag at start-up.
    Ref<NeighbourController> neighbor;
    /// Raised by no part of the game.
    inline static platform::Event<> IsVandalized;
    /// For the authors only.
    AudioClip vexaDialogue, vexaAudioClip, vexaWallReaction;
    /// Switched on by a use in level 8.
    Ref<GameObject> vandalizeEffect;
    /// When set, the first level's use arms the teacher's waypoints.
    Ref<WayPoint> DestinationWaypoint;
    /// For the authors only.
    Vector3 CameraPositionAfterPlacingTrap{}, CameraRotationAfterPlacingTrap{};
    /// Found by the "HUD" tag at start-up.
    Ref<HUD> mHud;
    /// For the authors only.
    Ref<platform::LipSync> lipSyncReference;
    /// The object tagged "PlayerCam", found at start-up.
    Ref<GameObject> player;

    void StartUp() override;
    void OnInteraction() override;
    void OnTriggerEnter(platform::Collider& other) override;
    /// Shows the button and binds its press.
    void OnRotateComplete();
    /// Called 1.2 s after a use: the first level's tutorial follow-up.
    void RotateObject();
};
