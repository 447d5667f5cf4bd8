#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

class DoorManual;
class InteractableMultiplayer;
class PlayerController;
namespace platform {
class Button;
class Camera;
}  // namespace platform
namespace Pranklore_5 {
class InteractableItem;
class ItemPlacer;
}  // namespace Pranklore_5

/// The player's crosshair scanner. Every `CheckingRoutineWait` seconds it casts one ray from
/// the screen centre, at most `viewDistance` deep, and decides what the crosshair rests on:
/// a collectable or prop, a placer the held item fits, a door, the teacher while the held item
/// can be thrown at her, or the match's gift box. It highlights the crosshair, makes the
/// interact button pressable, lets the target bind its own action and releases stale targets.
class InteractionWithView : public Behaviour {
    PL_COMPONENT(InteractionWithView, Behaviour)
    PL_FIELDS(objectUnderView, interactableItem, itemPlacer, doorScript, giftBoxScript, observingPoint,
              layerContainingObjects, isCheckingWithView, viewDistance, CheckingRoutineWait, _playerController,
              IsPlacerMatched, isPlacer, isHybrid, isDetected, currentlyDetectedItem, canDetect)
    PL_METHODS(CheckWithRaycast, NullifyPickable, NullifyPlacer, NullifyDoor, ToggleDetectionFalseForThrow)

    /// The object the last ray hit, or none.
    Ref<GameObject> objectUnderView;
    /// The collectable or prop under the crosshair.
    Ref<Pranklore_5::InteractableItem> interactableItem;
    /// The placer under the crosshair.
    Ref<Pranklore_5::ItemPlacer> itemPlacer;
    /// The door under the crosshair.
    Ref<DoorManual> doorScript;
    /// The last gift box marked.
    Ref<InteractableMultiplayer> giftBoxScript;
    /// Where the ray hit; zero when it hit nothing.
    Vector3 observingPoint{0.0f};
    /// The layers the ray tests.
    platform::LayerMaskValue layerContainingObjects;
    /// The scan loop runs while set.
    bool isCheckingWithView = false;
    /// The ray's length in world units. [Limit: >= 0]
    float viewDistance = 3;
    /// Seconds of scaled time between two scans. [Limit: >= 0]
    float CheckingRoutineWait = 0.1f;
    /// The player facade on the same object, found when the scanner starts.
    Ref<PlayerController> _playerController;
    /// The held item fits the placer under the crosshair.
    bool IsPlacerMatched = false;
    /// Not read.
    bool isPlacer = false, isHybrid = false;
    /// The interact button carries the throw of the held item.
    bool isDetected = false;
    /// The item whose interaction the interact button carries.
    Ref<Pranklore_5::InteractableItem> currentlyDetectedItem;
    /// Working flag of the last step of a scan.
    bool canDetect = true;

    /// Starts (true) or stops the scan loop; only one loop runs at a time.
    virtual void Toggle_CheckingWith_View(bool b);
    /// Binds the throw of the held item to the interact button (true) or releases it.
    virtual void OnDetectedForThrow(bool b);

    /// The scan loop: a scan, then a wait of `CheckingRoutineWait`, while scanning is on.
    Routine CheckWithRoutine();
    /// One scan.
    void CheckWithRaycast();
    /// The ray from the player's camera through the screen centre; all zero without a camera.
    Ray GetViewFromCamera();

    /// The object carries a collectable.
    static bool IsCollectableItem(const GameObject& object);
    /// The object carries a fixed prop.
    static bool IsEnivronmentInteractable(const GameObject& object);
    /// The object carries a placer.
    static bool IsPlacerItem(const GameObject& object);
    /// The object or a parent carries a door.
    static bool IsDoor(const GameObject& object);
    /// The object is the teacher.
    static bool IsTeacher(const GameObject& object);
    /// The object can hit the teacher when thrown.
    static bool IsObjectHitable(const GameObject& object);

    /// Lets go of whatever the crosshair rests on, as a scan that meets nothing does: the
    /// crosshair, the tooltip, the interact button and the target's binding.
    void ForgetObjectUnderView();
    /// Releases the collectable or prop.
    void NullifyPickable();
    /// Releases the placer.
    void NullifyPlacer();
    /// Releases the door.
    void NullifyDoor();
    /// Switches the given door's player activity off.
    void NullifyDoorExplicit(DoorManual* door);
    /// Removes the throw from the interact button.
    void ToggleDetectionFalseForThrow();
    /// The throw is bound.
    bool IsDetected() const { return isDetected; }

    /// Starts the scan loop and finds the facade.
    void Start() override;

protected:
    /// Starts the scan loop, stopping one that runs, so only one loop runs at a time.
    void StartScanLoop();
    /// Steps 2 to 4 of the throw binding: binds the throw of the held item to the HUD's interact
    /// button on a change to `b` true, releases it on a change to false.
    void ChangeThrowBinding(bool b);

    RoutineHandle loop_;

private:
    /// An object was under the view at the last scan, even if it has been removed since.
    bool hadObjectUnderView_ = false;
    Ref<platform::Camera> camera_;
    Ref<platform::Button> throwButton_;
    platform::ListenerId throwListener_ = 0;
};
