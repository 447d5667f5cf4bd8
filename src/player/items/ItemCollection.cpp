/*
 * Carries a collectable from the world into the pupil's hands and back out again. A collect takes
 * the body off, flies the item toward the camera, claims a slot or the hands, then parks the item
 * switched off under the camera; a release or placement reverses this and leaves timers that add
 * or remove the body. Those steps share rb, which is empty while the item rests or is carried, and
 * the routine handles, which a new collect, release or placement cancels before starting its own.
 * Touching another item of the same kind copies that item's settings over.
 */
#include "player/items/ItemCollection.h"

#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemsHolder.h"
#include "player/placers/ItemPlacer.h"
#include "player/placers/NotificationBasedItemPlacer.h"
#include "player/pupil/PlayerController.h"
#include "player/variants/AutomaticTargetCollectors.h"
#include "player/variants/SimpleAppliers.h"
#include "teacher/senses/EnemyObserveableItem.h"

namespace Pranklore_5 {

PL_REGISTER(ItemCollection)

using platform::Tween;

namespace {
/// Forces of a throw are scaled by the nominal frame step, so a throw flies the same at any frame rate.
constexpr float kNominalFrameStep = 1.0f / 60.0f;


using level_hub::Inventory;

using level_hub::CurrentLevel;

// Stays silent without a game manager, so an item handled outside a running level makes no sound.
void PlayEffectInLevel(SoundManager::SoundEfect effect) {
    if (!GameManager::Instance) return;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(effect);
}

/// The first object below `root` (not `root` itself) that carries the teacher's marker.
GameObject* ObservableChild(const GameObject& root, bool includeInactive) {
    // The search also returns a marker on the root itself. That one is skipped, because callers
    // switch the result on or off and would otherwise toggle the whole item.
    for (EnemyObserveableItem* marker : root.GetComponentsInChildren<EnemyObserveableItem>(includeInactive))
        if (&marker->gameObject() != &root) return &marker->gameObject();
    return nullptr;
}
}  // namespace

// --- start-up -------------------------------------------------------------------------------

void ItemCollection::Start() {
    // The placer is looked up before the hybrid flag is set from it: an item counts as a tray
    // exactly when its own object carries a placer at this moment.
    InteractableItem::Start();
    startEulerAngle = transform().eulerAngles();
    rb = GetComponent<platform::Rigidbody>();
    itemPlacer = GetComponent<ItemPlacer>();
    IsHybridCollectible = static_cast<bool>(itemPlacer);
    meshRenderer = GetComponent<platform::MeshRenderer>();
}

void ItemCollection::OnDisable() {
    if (CentralVariables::SinglePlay()) OnDetected(false);
}

// --- template merge ---------------------------------------------------------------------------

void ItemCollection::TakeItemValuesFrom(ItemCollection* item) {
    // Only authored settings move across; the body, start rotation and placer reference stay the
    // receiver's own. The use count is a setting here too, so an item with 3 uses left that takes
    // from one holding 10 has 10 again.
    InteractableItem::TakeItemValuesFrom(item);
    if (!item) return;
    isInventoryItem = item->isInventoryItem;
    isReusable = item->isReusable;
    isPerishable = item->isPerishable;
    isPlaceableItem = item->isPlaceableItem;
    isPlacerVisibilityBlocker = item->isPlacerVisibilityBlocker;
    offsetVectorForPlacement = item->offsetVectorForPlacement;
    isInteractable = item->isInteractable;
    perishedMesh = item->perishedMesh;
    reusabilityCount = item->reusabilityCount;
}

void ItemCollection::Take_ItemValuesFrom(AutomaticTargetCollectors* item) { TakeItemValuesFrom(item); }

void ItemCollection::OnTriggerEnter(platform::Collider& other) {
    if (isLevelObject) return;
    GameObject& otherObject = other.gameObject();
    auto* copy = otherObject.GetComponent<ItemCollection>();
    // Any item of the kind that touches a scene item hands its settings over, a template copy or
    // another scene item alike; only a template copy itself never takes any.
    if (!copy || copy == this || copy->itemName != itemName) return;
    TakeItemValuesFrom(copy);
    // The giver decides whether the receiver works as a placer. If it has one, the receiver gains
    // one when needed and copies its values; if it has none, a placer already on the receiver
    // stays attached but stops being interactable.
    if (auto* copyPlacer = otherObject.GetComponent<ItemPlacer>()) {
        auto* own = GetComponent<ItemPlacer>();
        if (!own) own = gameObject().AddComponent<ItemPlacer>();
        if (own) own->TakePlacerValuesFrom(copyPlacer);
    } else if (auto* own = GetComponent<ItemPlacer>()) {
        own->isInteractable = false;
    }
    // The giver is switched off, not destroyed, so it is out of play once its settings are handed
    // over.
    otherObject.SetActive(false);
}

// --- collect --------------------------------------------------------------------------------

void ItemCollection::OnInteraction() {
    InteractableItem::OnInteraction();
    // The marked child goes off while the item is carried, and OnApply switches it on again.
    // Searching active objects is enough here, whereas OnApply must include inactive ones to find
    // it.
    if (GameObject* observable = ObservableChild(gameObject(), false)) observable->SetActive(false);
    // A body switch still pending from an earlier placement could otherwise give the item a body
    // in the middle of its flight.
    CancelPendingMotion();
    flight_ = StartCoroutine(CollectObject(&gameObject()));
}

// Stops routines only. A running tween goes on moving the item, so code that needs it still, such
// as AddDropForce, kills the tween separately.
void ItemCollection::CancelPendingMotion() {
    if (flight_) StopCoroutine(flight_);
    flight_ = {};
    for (const RoutineHandle& handle : bodySwitches_)
        if (handle) StopCoroutine(handle);
    bodySwitches_.clear();
}

void ItemCollection::StartBodySwitch(bool b, float wait) {
    // Finished switches are dropped so the list stays as short as the pending ones.
    std::erase_if(bodySwitches_, [](const RoutineHandle& h) { return !h.IsRunning(); });
    RoutineHandle handle = StartCoroutine(Toggle_Kinmatic(b, wait));
    if (handle) bodySwitches_.push_back(handle);
}

Routine ItemCollection::FlyTowardCamera(Ref<GameObject> collectObj) {
    // The body goes first so that physics doesn't work against the tweens that follow.
    Toggle_RB(false);
    if (IsHybridCollectible && itemPlacer) itemPlacer->RemoveAllPlacedItems();
    if (parentPlacer) parentPlacer->RemoveFromPlacer(this, true);
    // Outside single play the flight ends here without any wait, and CollectObject goes straight
    // on to the inventory step.
    if (!CentralVariables::SinglePlay() || !collectObj) co_return;

    Transform& t = collectObj->transform();
    const Vector3 start = t.position();
    // With no player camera the target stays the start position, so the item rises and sinks back.
    Vector3 target = start;
    GameManager* hub = GameManager::Instance.get();
    if (hub && hub->playerCam) {
        // Halfway to the camera, from the positions before the rise.
        const Vector3 toCamera = hub->playerCam->transform().position() - start;
        // For an item at (0, 0, 0) and a camera at (0, 0, 4), the distance is 4 and the target is
        // (0, 0, 2). The item first rises to y 0.5, then moves to that target, one second in all.
        target = start + platform::Normalized(toCamera) * (platform::Magnitude(toCamera) * 0.5f);
    }
    Tween::MoveTo(t, Tween::Axis::Y, start.y + 0.5f, 0.5f);
    co_await WaitForSeconds{0.5f};
    // The object may have been destroyed during the wait, so the reference is tested again before
    // use.
    if (!collectObj) co_return;
    Tween::MoveTo(collectObj->transform(), target, 0.5f);
    co_await WaitForSeconds{0.5f};
}

Routine ItemCollection::CollectObject(Ref<GameObject> collectObj) {
    // How it lay when taken, so a refused collect can put it back as it was.
    const Vector3 takenAt = transform().position();
    const Quaternion takenRotation = transform().rotation();
    // The body's settings are read before the flight, because FlyTowardCamera removes the body and
    // clears rb.
    const bool hadBody = static_cast<bool>(rb);
    const float bodyMass = rb ? rb->mass() : 1;
    const bool bodyGravity = rb ? rb->useGravity() : true;
    const bool bodyKinematic = rb && rb->isKinematic();
    co_await FlyTowardCamera(collectObj);
    if (isInventoryItem) {
        AddToInventory();
        InventoryManager* inventory = Inventory();
        // AddToInventory reports nothing back, so success is read from the inventory itself.
        // Having no inventory at all counts as a refusal.
        if (!inventory || !inventory->IsItemInInventory(this)) {
            // Refused for want of a slot: it goes back where it was taken, with its body, and
            // stays a world item the player can pick up later.
            Tween::Kill(transform());
            transform().SetPositionAndRotation(takenAt, takenRotation);
            isInteractable = true;
            if (objectCollider) objectCollider->SetEnabled(true);
            if (!hadBody) co_return;
            // The body removed at the take goes at the end of that frame; the new one follows it.
            co_await NextFrame{};
            // During the one-frame wait the item may have been destroyed or given a body by
            // another call; either way there is nothing left to restore.
            if (IsDestroyed() || rb) co_return;
            rb = gameObject().AddComponent<platform::Rigidbody>();
            if (!rb) co_return;
            rb->SetMass(bodyMass);
            rb->SetUseGravity(bodyGravity);
            rb->SetIsKinematic(bodyKinematic);
            co_return;
        }
    } else if (InventoryManager* inventory = Inventory(); inventory && IsHeldInHands()) {
        // Held without a slot.
        inventory->SelectItem(this);
    }
    // Reached by items that got a slot, items held without one, and worn items that skip the
    // hands. A refused item has already returned above.
    SetChildToPlayer();
    PlayEffectInLevel(SoundManager::SoundEfect::CARD_COLLECTION);
}

bool ItemCollection::IsHeldInHands() const {
    // A worn item goes to the hands only when it says so; every other item does.
    const auto* worn = GetComponent<SimpleAppliers>();
    return !worn || worn->isHandHoldingItem;
}

void ItemCollection::AddToInventory() {
    if (InventoryManager* inventory = Inventory()) inventory->AddToInventory(this, false);
}

void ItemCollection::SetParentOfObject() {
    GameManager* hub = GameManager::Instance.get();
    if (hub && hub->playerCam) transform().SetParent(&hub->playerCam->transform(), true);
}

void ItemCollection::SetChildToPlayer() {
    SetParentOfObject();
    transform().SetLocalPosition(Vector3{0.0f});
    transform().SetLocalPosition(transform().forward() * 0.2f);
    // Switching off comes last. In single play OnDisable then lets go of the interact button. What
    // the player sees in the hands is the separate model that Select shows.
    gameObject().SetActive(false);
}

// --- hands ----------------------------------------------------------------------------------

DummyItem* ItemCollection::GetDummyPlacedItem() {
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !hub->playerController || !hub->playerController->itemsHolder) return nullptr;
    return hub->playerController->itemsHolder->GetItem(this);
}

void ItemCollection::Hide() {
    gameObject().SetActive(false);
    if (DummyItem* model = GetDummyPlacedItem()) model->Toggle_Object(false);
}

void ItemCollection::Select() {
    if (DummyItem* model = GetDummyPlacedItem()) model->Toggle_Object(true);
}

// --- release --------------------------------------------------------------------------------

void ItemCollection::DropItem(bool isOnlyExcluding) {
    InventoryManager* inventory = Inventory();
    if (inventory && inventory->IsItemInInventory(this) && isInventoryItem) inventory->RemoveItem(this, -1);
    PlayEffectInLevel(SoundManager::SoundEfect::DROPSOUND);
    // Detaching keeps the world position, so the item is released from where it was carried under
    // the camera.
    transform().SetParent(nullptr, true);
    gameObject().SetActive(true);
    if (objectCollider) objectCollider->SetEnabled(true);
    if (itemName == ItemName::TASER || itemName == ItemName::STINKBOMB) transform().SetLocalScale(Vector3{1.0f});
    CancelPendingMotion();
    // True means the body is removed once the time is up: a thrown item can fly and settle for
    // that long, then rests without physics. Old timers are cancelled just before, so they can't
    // cut this period short.
    StartBodySwitch(true, rigidBodyDeactivationTime);
    // An item that merely leaves the hands makes no throw noise, doesn't inform the level and
    // doesn't spoil.
    if (isOnlyExcluding) return;

    StartCoroutine(PlaySound(SoundType::THROW_NOISE, 0.3f));
    if (LevelData* level = CurrentLevel()) level->ContextByItemDrop(itemName);
    if (isPerishable) {
        isInteractable = false;
        // The method is called by its name as text, so renaming it means changing this string too.
        // With the default times the spoiled look appears after 1 second and the item is destroyed
        // after 3, leaving it visible for 2; the first time must stay below the second for it to
        // show.
        Invoke("InvokePerishableMesh", waitBeforeShowingPerishableMesh);
        world().Destroy(&gameObject(), timeBeforeDestroy);
    }
}

void ItemCollection::InvokePerishableMesh() {
    if (perishedMesh) perishedMesh->SetActive(true);
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

// --- physics --------------------------------------------------------------------------------

void ItemCollection::Toggle_RB(bool b) {
    if (b) {
        // An existing body is reused and made dynamic. The mass is set only for a positive
        // explicitWeight; otherwise the body keeps the mass it has.
        if (!rb) rb = gameObject().AddComponent<platform::Rigidbody>();
        if (!rb) return;
        if (explicitWeight > 0) rb->SetMass(explicitWeight);
        rb->SetIsKinematic(false);
    } else if (rb) {
        world().Destroy(rb.get());
        // The reference is cleared at once although the body itself goes at the end of the frame,
        // so checks such as IsItemInThrowState see no body from here on.
        rb.Reset();
    }
}

Routine ItemCollection::Toggle_Kinmatic(bool b, float wait) {
    co_await WaitForSeconds{wait};
    // The item can be destroyed while the timer runs, for example after a perishing throw.
    if (IsDestroyed()) {
        platform::Log::Error("Toggle_Kinmatic: the item is gone");
        co_return;
    }
    // The flag is inverted: true takes the body away, false adds a dynamic one.
    Toggle_RB(!b);
}

void ItemCollection::AddDropForce(Vector3 direction, float force) {
    // A tween left running would keep writing the position and override the throw.
    Tween::Kill(transform());
    if (!rb) Toggle_RB(true);
    // A large item still has its body at this point, so it can fall, but it gets no push.
    if (isLargeObject || !rb) return;
    // Normalising makes the push independent of the direction's length. A force of 600 gives 600 /
    // 60 = 10, which in the default mode is a velocity change of 10 units per second whatever the
    // mass.
    rb->AddForce(platform::Normalized(direction) * force * kNominalFrameStep, _addingForceMode);
    platform::Log::Error("Add Drop Force");
}

bool ItemCollection::IsItemInThrowState() const {
    // The threshold itself counts: with the default of 3, a speed of 3 is a throw and 2.9 is not.
    // Once the drop timer has removed the body, the answer is false.
    return rb && !rb->isKinematic() && platform::Magnitude(rb->velocity()) >= thresholdSpeedToHit;
}

// --- placement and use ------------------------------------------------------------------------

void ItemCollection::RestoreStartRotation() { transform().SetEulerAngles(startEulerAngle); }

void ItemCollection::ApplyObjectOnPoint(Vector3 point, float time, Vector3 eulerAngles, bool FollowRotation) {
    (void)eulerAngles;
    Tween::MoveTo(transform(), point + offsetVectorForPlacement, time);
    CancelPendingMotion();
    // Both waits count from this call, not from the end of the move. For a time of 0.5 the body
    // arrives after 0.2 seconds, while the tween has 0.3 left. The removal time must be longer
    // than that first wait, or the body would be added after its removal and stay.
    StartBodySwitch(false, time - 0.3f);
    StartBodySwitch(true, rigidBodyDeactivationTime);
    if (FollowRotation) {
        transform().SetEulerAngles(Vector3{0.0f});
        platform::Log::Error("Setting Rotation");
    }
}

void ItemCollection::ReduceUsability(bool& isStillUsable) {
    if (isReusable) {
        --reusabilityCount;
        // The last use already reports false: a count of 2 drops to 1 and is still usable, the
        // next call drops it to 0 and is not. An item that isn't reusable is spent on its first
        // use and its count is left alone.
        isStillUsable = reusabilityCount > 0;
    } else {
        isStillUsable = false;
    }
    if (!isStillUsable) isInteractable = false;
}

void ItemCollection::DisableUsability() { isInteractable = false; }

void ItemCollection::OnApply(ItemPlacer* placer) {
    platform::Log::Error("Applied On: " + (placer ? placer->name() : std::string("none")));
    if (GameObject* observable = ObservableChild(gameObject(), true)) observable->SetActive(true);
    if (IsHybridCollectible)
        if (auto* notification = GetComponent<NotificationBasedItemPlacer>()) notification->CheckForPlacer(placer, true);
}

void ItemCollection::OnRemovedFromPlacer(ItemPlacer* placer) {
    // Mirrors the notification in OnApply with false. The marked child is left as it is, since
    // OnInteraction switches it off when the item is collected.
    if (IsHybridCollectible)
        if (auto* notification = GetComponent<NotificationBasedItemPlacer>()) notification->CheckForPlacer(placer, false);
}

}  // namespace Pranklore_5
