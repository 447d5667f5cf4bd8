#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "player/legacy/Interactable.h"

namespace platform {
class AudioSource;
}
class NeighbourController;

/// A bomb placed once its key is held: slows the player, retires its button and, for key 42,
/// switches the cinematic camera on.
class BombPlacer : public Interactable {
    PL_COMPONENT(BombPlacer, Interactable)
    PL_FIELDS(DependencyObjectId, paperPlaced, VexaDialogue, doorLock, camObj, hideBackTutorial, backwardArrows,
              ForwardArrows, neighbor, CinematicCamera, target2)
    PL_METHODS(OnInteraction, OnRotateComplete, RotateObject)

    /// The collected-key id the bomb needs; -1 for none.
    int DependencyObjectId = -1;
    bool paperPlaced = false;
    /// For the authors only.
    AudioClip VexaDialogue;
    Ref<platform::AudioSource> doorLock;
    /// The player camera object that last entered.
    Ref<GameObject> camObj;
    /// For the authors only.
    Ref<GameObject> hideBackTutorial, backwardArrows, ForwardArrows;
    /// The teacher, found by the "Enemy" tag at start-up.
    Ref<NeighbourController> neighbor;
    /// Raised by no part of the game.
    inline static platform::Event<> IsVandalized;
    /// Switched on by a use with key 42.
    Ref<GameObject> CinematicCamera;
    /// Switched on by a use when set.
    Ref<GameObject> target2;

    void StartUp() override;
    void OnInteraction() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void OnRotateComplete();
    /// Called 1.2 s after a use: the next hint.
    void RotateObject();
};
