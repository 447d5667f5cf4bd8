#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "player/legacy/Interactable.h"

class NeighbourController;
class WayPoint;

/// A paper, salt, jello or potion placed once its key is held; the key id picks the outcome:
/// arming the teacher's waypoints, sending her to the first one, the cinematic camera, burning.
class GhostPaperPlacement : public Interactable {
    PL_COMPONENT(GhostPaperPlacement, Interactable)
    PL_FIELDS(DependencyObjectId, paper, paperPlaced, SaunaWaypoint, CinematicCamera, camObj, neighbor, vexaDialogue,
              targetBtn2)
    PL_METHODS(OnInteraction, OnRotateComplete, RotateObject, onPaperHang, onSaltPlace,
               onJelloMixing, onPotionMixing, BurnPapers)

    /// The collected-key id the placement needs (-1 for none); 41 and 45 to 52 pick an outcome.
    int DependencyObjectId = -1;
    /// Switched on by the use; 46, 47 and 49 switch it off again 2 s later.
    Ref<GameObject> paper;
    bool paperPlaced = false;
    /// Set when any placement is used.
    inline static bool isVandalize = false;
    /// For the authors only.
    Ref<WayPoint> SaunaWaypoint;
    /// Switched on by the outcomes 46 to 52 when set.
    Ref<GameObject> CinematicCamera;
    /// The player camera object that last entered.
    Ref<GameObject> camObj;
    /// The teacher, found by the "Enemy" tag at start-up.
    Ref<NeighbourController> neighbor;
    /// Raised by no part of the game.
    inline static platform::Event<> IsVandalized;
    /// For the authors only.
    AudioClip vexaDialogue;
    /// Switched on when the player arrives and the placement could be used.
    Ref<GameObject> targetBtn2;

    void StartUp() override;
    void OnInteraction() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void OnRotateComplete();
    /// Called 1.2 s after a use; nothing to do here.
    void RotateObject() {}
    bool getVandalizeBool() { return isVandalize; }

    void onPaperHang();
    void onSaltPlace();
    void onJelloMixing();
    void onPotionMixing();
    void BurnPapers();
    /// Waits 2 s, then switches `paper` off.
    Routine DisableBottle();

private:
    bool UseAllowed() const;
};
