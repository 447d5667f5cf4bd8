/*
 * Scans at a fixed interval along a ray through the screen centre and turns what it hits into
 * button, crosshair and door state. Each scan handles pickables, placers, doors, the teacher and
 * gift boxes in that order, then settles the target, so later steps can override what earlier ones
 * showed. The references to the current item, placer, door and gift box carry over between scans;
 * the Nullify methods release an object and clear its reference. IsPlacerMatched is also read by
 * InteractableItem while it handles detection, so the moment at which it changes matters.
 */
#include "player/items/InteractionWithView.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/InteractableMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "player/doors/DoorManual.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemHitReaction.h"
#include "player/items/ItemsHolder.h"
#include "player/placers/ItemPlacer.h"
#include "player/props/EnvironmentInteractable.h"
#include "player/pupil/PlayerController.h"
#include "teacher/chase/NeighbourController.h"

PL_REGISTER(InteractionWithView)

using Pranklore_5::EnvironmentInteractable;
using Pranklore_5::InteractableItem;
using Pranklore_5::ItemCollection;
using Pranklore_5::ItemPlacer;

namespace {
bool MultiPlay() { return CentralVariables::GAME_TYPE == CentralVariables::gType::multi; }

using level_hub::Hud;

MultiplayerUIController* RunningMatchScreens() {
    // Null when no match is running or its screens are not set, which lets the callers skip their
    // match display.
    GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get();
    return match ? match->mUIControllerMultiplayer.get() : nullptr;
}

void Crosshair(bool on) {
    if (HUD* hud = Hud()) hud->ChangeCrossHairToHighlightedMode(on);
}

void MatchCrosshair(bool on) {
    if (MultiplayerUIController* screens = RunningMatchScreens())
        screens->ChangeCrossHairToHighlightedModeMultiplayer(on);
}

void Button(bool on) {
    if (HUD* hud = Hud()) hud->Toggle_Interact_Btn(on);
}

/// The item in the player's hands, or null.
ItemCollection* HeldItem() {
    GameManager* hub = GameManager::Instance.get();
    return hub && hub->inventoryManager ? hub->inventoryManager->currentItem.get() : nullptr;
}
}  // namespace

void InteractionWithView::Start() {
    // The scan itself does not use _playerController; only the throw listener does, and it checks
    // for null.
    Toggle_CheckingWith_View(true);
    _playerController = GetComponent<PlayerController>();
}

void InteractionWithView::Toggle_CheckingWith_View(bool b) {
    isCheckingWithView = b;
    if (b) {
        StartScanLoop();
        return;
    }
    // Switching off stops the loop and returns the crosshairs to normal, but does not release the
    // objects already found.
    StopCoroutine(loop_);
    loop_ = {};
    Crosshair(false);
    if (MultiPlay()) MatchCrosshair(false);
}

void InteractionWithView::StartScanLoop() {
    // Stops a loop that is already running, so that switching on twice does not leave two scans
    // working on the same state.
    StopCoroutine(loop_);
    loop_ = StartCoroutine(CheckWithRoutine());
}

Routine InteractionWithView::CheckWithRoutine() {
    // The first scan runs before the first wait, so a target can be found without a delay of
    // CheckingRoutineWait.
    while (isCheckingWithView) {
        CheckWithRaycast();
        co_await WaitForSeconds{CheckingRoutineWait};
    }
}

Ray InteractionWithView::GetViewFromCamera() {
    // The player's own camera, the one that is on: the scene may hold other cameras tagged as the
    // main one. A match avatar carries only cameras that are off while it is steered (the
    // opponent's view of it, its caught scene); it looks through the scene's follow camera.
    if (!camera_ || !camera_->enabled()) {
        // The cached camera is kept while it stays enabled; only then does the search through the
        // children not need repeating. The first enabled one found wins.
        camera_.Reset();
        for (platform::Camera* own : GetComponentsInChildren<platform::Camera>())
            if (own->enabled()) {
                camera_ = own;
                break;
            }
    }
    platform::Camera* camera = camera_ ? camera_.get() : platform::Camera::main();
    // A zero direction stands for no camera; CheckWithRaycast tests the length and treats it as a
    // miss.
    if (!camera) return Ray{Vector3{0.0f}, Vector3{0.0f}};
    // The sizes are converted before the division, so an odd width keeps its half: 1920 by 1080
    // gives (960, 540), and a width of 1921 gives 960.5.
    return camera->ScreenPointToRay(
        Vector2{static_cast<float>(platform::Screen::width()) / 2, static_cast<float>(platform::Screen::height()) / 2});
}

bool InteractionWithView::IsCollectableItem(const GameObject& object) {
    return object.GetComponent<ItemCollection>() != nullptr;
}
bool InteractionWithView::IsEnivronmentInteractable(const GameObject& object) {
    return object.GetComponent<EnvironmentInteractable>() != nullptr;
}
bool InteractionWithView::IsPlacerItem(const GameObject& object) { return object.GetComponent<ItemPlacer>() != nullptr; }
// Parents count too, as in the scan, so a hit on a part of the door still finds it.
bool InteractionWithView::IsDoor(const GameObject& object) { return object.GetComponentInParent<DoorManual>() != nullptr; }
bool InteractionWithView::IsTeacher(const GameObject& object) {
    return object.GetComponent<NeighbourController>() != nullptr;
}
bool InteractionWithView::IsObjectHitable(const GameObject& object) {
    return object.GetComponent<ItemHitReaction>() != nullptr;
}

void InteractionWithView::CheckWithRaycast() {
    const Ray ray = GetViewFromCamera();
    platform::RaycastHit hit;
    const bool found = platform::SqrMagnitude(ray.direction) > 0 &&
                       platform::Physics::Raycast(ray, hit, viewDistance, layerContainingObjects.value);

    // A miss releases everything held from the last hit and ends the scan.
    if (!found || !hit.gameObject) {
        ForgetObjectUnderView();
        return;
    }

    GameObject& object = *hit.gameObject;
    objectUnderView = &object;
    // ForgetObjectUnderView tests this flag rather than the reference, so its main clean-up runs
    // once after a hit and not on every empty scan.
    hadObjectUnderView_ = true;
    observingPoint = hit.point;

    // Pickable: a collectable wins over a prop on the same object.
    InteractableItem* pickable = object.GetComponent<ItemCollection>();
    if (!pickable) {
        // A padlocked closet is found as nothing: the last step would otherwise make the
        // button pressable for a prop that ignores its press.
        EnvironmentInteractable* prop = object.GetComponent<EnvironmentInteractable>();
        if (prop && !prop->IgnoresCrosshair()) pickable = prop;
    }
    if (pickable) {
        // Stored before the usability check: for an item that cannot be used, NullifyPickable
        // releases and clears it again, so the target step at the end finds nothing.
        interactableItem = pickable;
        if (pickable->isInteractable) Crosshair(true);
        else NullifyPickable();
    } else {
        NullifyPickable();
    }

    // Placer.
    if (auto* placer = object.GetComponent<ItemPlacer>()) {
        itemPlacer = placer;
        placer->OnDetected(true);
        // Cleared before the check, so a match from the previous scan cannot pass for a new one.
        // Empty hands are passed on as null.
        IsPlacerMatched = false;
        placer->CheckDependency(HeldItem(), IsPlacerMatched);
        if (IsPlacerMatched && placer->itemBehaviour) {
            // The button applies the held item instead of collecting the tray.
            placer->itemBehaviour->OnDetected(false);
            NullifyPickable();
            if (HUD* hud = Hud()) hud->ButtonForPlacer();
        }
        // Without a match this turns the crosshair and button off, even if the pickable step lit
        // them; the target step turns them on again when a usable item is on the same object.
        Crosshair(IsPlacerMatched);
        Button(IsPlacerMatched);
    } else {
        NullifyPlacer();
    }

    // Door, on the object or a parent.
    if (auto* door = object.GetComponentInParent<DoorManual>()) {
        // When the view moves straight from one door to another, the old one must be switched off
        // here, because its reference is about to be replaced.
        if (doorScript && doorScript.get() != door) {
            if (Constant::canLog)
                platform::Log::Error("Door " + doorScript->gameObject().name() + " replaced by " +
                                     door->gameObject().name());
            doorScript->Toggle_PlayerDoorActivity(false);
        }
        doorScript = door;
        if (door->isInteractable) {
            door->Toggle_PlayerDoorActivity(true);
            if (MultiPlay()) MatchCrosshair(true);
            else Crosshair(true);
        } else {
            // Releases the door just stored, so one that cannot be used is not kept as the current
            // door.
            NullifyDoor();
        }
    } else {
        NullifyDoor();
    }

    // Teacher: the throw binding changes only while she is under the crosshair.
    if (object.GetComponent<NeighbourController>()) {
        ItemCollection* held = HeldItem();
        // Empty hands, or a held item without an ItemHitReaction, remove the throw binding even
        // with the teacher in view.
        OnDetectedForThrow(held && IsObjectHitable(held->gameObject()));
    }

    // Gift box, on the object or among its children.
    auto* gift = object.GetComponent<InteractableMultiplayer>();
    if (!gift) gift = object.GetComponentInChildren<InteractableMultiplayer>();
    if (gift) {
        platform::Log::Debug("Check mein a gaya hai");
        MatchCrosshair(true);
        giftBoxScript = gift;
        if (MultiplayerUIController* screens = RunningMatchScreens()) screens->Toggle_Interact_Btn(true);
        gift->GiftBoxDetected(true);
    } else if (giftBoxScript) {
        // The reference is kept after the box is lost, so this call repeats on each scan until
        // another box replaces it.
        giftBoxScript->GiftBoxDetected(false);
    }

    // Target: a collectable or prop outranks a door on the same hit.
    if (interactableItem) {
        // Leaves one meaning for the press when an item and a door share the hit.
        NullifyDoor();
        // False only when the same item is still the target and still holds the button. After an
        // iterative item is used, its isDetected is false, so this turns true and the item is
        // bound again.
        canDetect = !(currentlyDetectedItem && currentlyDetectedItem == interactableItem &&
                      interactableItem->isDetected);
        Crosshair(true);
        Button(true);
        if (canDetect) {
            // The old item goes first: its release switches the shared button off, and the new
            // detection switches it on. In reverse order the button would end up off for the new
            // target.
            if (currentlyDetectedItem) currentlyDetectedItem->OnDetected(false);
            interactableItem->OnDetected(true);
            currentlyDetectedItem = interactableItem;
        }
    }
}

void InteractionWithView::ForgetObjectUnderView() {
    Crosshair(false);
    if (MultiPlay()) MatchCrosshair(false);
    observingPoint = Vector3{0.0f};
    // Runs once per lost object. Each part of the state is released through its own method before
    // the flag is cleared.
    if (hadObjectUnderView_) {
        if (HUD* hud = Hud()) hud->HideObjectInstruction();
        NullifyPickable();
        NullifyPlacer();
        NullifyDoor();
        OnDetectedForThrow(false);
        objectUnderView.Reset();
        hadObjectUnderView_ = false;
    }
    if (giftBoxScript) giftBoxScript->GiftBoxDetected(false);
}

void InteractionWithView::NullifyPickable() {
    Crosshair(false);
    // Both references often name the same item. The second call then finds isDetected already
    // false, so InteractableItem's handling has nothing more to release.
    if (currentlyDetectedItem) {
        currentlyDetectedItem->OnDetected(false);
        currentlyDetectedItem.Reset();
    }
    if (interactableItem) {
        interactableItem->OnDetected(false);
        interactableItem.Reset();
    }
}

void InteractionWithView::NullifyPlacer() {
    // The old verdict is saved for the button test below and cleared before the placer hears of
    // the loss, because InteractableItem's OnDetected returns early while a match stands.
    const bool wasMatched = IsPlacerMatched;
    IsPlacerMatched = false;
    Crosshair(false);
    if (!itemPlacer) return;
    itemPlacer->OnDetected(false);
    // The button was made pressable for the placer's apply alone: left so as he looks away onto
    // the floor or a wall, it would take a press that applies nothing. A bound throw keeps it,
    // and whatever this scan finds next makes it pressable again for itself.
    if (wasMatched && !isDetected) Button(false);
    if (HUD* hud = Hud()) hud->Toggle_PlacementBtn(false);
    if (itemPlacer->hasToolTip) itemPlacer->HideItemInfo();
    itemPlacer.Reset();
}

void InteractionWithView::NullifyDoor() {
    // Called on scans that find no door, so having none is the ordinary case.
    if (!doorScript) return;
    if (Constant::canLog) platform::Log::Error("Nullifying " + doorScript->gameObject().name());
    doorScript->Toggle_PlayerDoorActivity(false);
    doorScript.Reset();
}

void InteractionWithView::NullifyDoorExplicit(DoorManual* door) {
    // Switches off the door it is given and leaves doorScript as it is, even if both are the same
    // door.
    if (door) door->Toggle_PlayerDoorActivity(false);
}

void InteractionWithView::OnDetectedForThrow(bool b) {
    // The button and crosshair follow every call, while ChangeThrowBinding acts only when the
    // binding has to change.
    if (GameManager::Instance) Button(b);
    Crosshair(b);
    ChangeThrowBinding(b);
}

void InteractionWithView::ChangeThrowBinding(bool b) {
    // Of the four cases only two act: bound and no longer wanted unbinds, unbound and wanted
    // binds. Repeated scans of the teacher therefore add a single listener, and one press throws
    // once.
    if (isDetected && !b) {
        ToggleDetectionFalseForThrow();
        return;
    }
    if (isDetected || !b) return;
    HUD* hud = Hud();
    if (hud && hud->interactButton) {
        throwButton_ = hud->interactButton;
        throwListener_ = throwButton_->onClick.AddListener([self = Ref<InteractionWithView>(this)] {
            if (!self || !self->_playerController) return;
            // The hands are looked up when the button is pressed, so the throw uses the holder set
            // at that moment.
            if (ItemsHolder* hands = self->_playerController->itemsHolder.get()) hands->ThrowCurrentItem();
        });
    }
    isDetected = true;
}

void InteractionWithView::ToggleDetectionFalseForThrow() {
    // Removes the listener from the button it was added to; with no button remembered, only the
    // flag is cleared.
    if (throwButton_) throwButton_->onClick.RemoveListener(throwListener_);
    throwButton_.Reset();
    isDetected = false;
}
