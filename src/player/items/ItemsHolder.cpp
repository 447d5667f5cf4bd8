/*
 * Takes the inventory's current item and applies, places, throws or drops it. ApplyItem lets the
 * placer under the crosshair act first, then keeps the item in the hands, sets it down through
 * PlaceCurrentItem or switches it off through DestroyItem. A throw runs from DropCurrentItem,
 * directly or through a delayed routine, to ThrowItem. Each way out of the hands ends double-hand
 * holding, hides the kind's hand model and clears the inventory's current item, so the three stay
 * in step. Start finds the controller that leads to the view and the body model.
 */
#include "player/items/ItemsHolder.h"

#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelSpawner.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/InteractionWithView.h"
#include "player/items/ItemCollection.h"
#include "player/placers/ItemPlacer.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerModelController.h"

PL_REGISTER(ItemsHolder)

using Pranklore_5::InteractableItem;
using Pranklore_5::ItemCollection;
using Pranklore_5::ItemPlacer;
using Pranklore_5::PlacementPoint;

namespace {
using level_hub::Inventory;

using level_hub::CurrentLevel;
}  // namespace

void ItemsHolder::Start() { playerController = GetComponent<PlayerController>(); }

// Null without a controller or a model, so callers test the result before using it.
PlayerModelController* ItemsHolder::BodyModel() const {
    return playerController ? playerController->playerModelController.get() : nullptr;
}

// Arms are moved between layers and stay active. An unknown layer name gives a negative index, and
// the arms then keep their layer.
void ItemsHolder::ToggleArmsRendering(bool b) {
    const int layer = LayerMask::NameToLayer(b ? "ItemsForCameraCulling" : "NonVisibleBodyParts");
    if (layer < 0) return;
    for (const Ref<GameObject>& arm : arms)
        if (arm) arm->SetLayer(layer);
}

// The first entry of the kind decides, even if a later one of the same kind is equipped.
bool ItemsHolder::HasItemInHand(ItemName item) const {
    for (const DummyItem& model : handItems)
        if (model.itemName == item) return model.IsObjectEquipped;
    return false;
}

// Unlike the lookups, this goes on past the first match: every model of the kind is shown, and the
// level context is updated once for each.
void ItemsHolder::CheckForWearables(ItemName itemName) {
    if (itemName == ItemName::GLOVES) ToggleArmsRendering(false);
    for (DummyItem& model : handItems) {
        if (model.itemName != itemName) continue;
        if (LevelData* level = CurrentLevel()) level->UpdateContextByItem(itemName);
        model.Toggle_Object(true);
    }
}

// Leaves IsObjectEquipped untouched, so HasItemInHand does not change its answer after this call.
void ItemsHolder::ShowItem(ItemName itemName) {
    DummyItem* model = GetItemByItemName(itemName);
    if (!model) return;
    for (const Ref<GameObject>& object : model->itemObjects)
        if (object) object->SetActive(true);
}

// The pointer leads into handItems and is valid only until that vector is resized.
DummyItem* ItemsHolder::GetItemByItemName(ItemName itemName) {
    for (DummyItem& model : handItems)
        if (model.itemName == itemName) return &model;
    return nullptr;
}

DummyItem* ItemsHolder::GetItem(const InteractableItem* item) { return item ? GetItemByItemName(item->itemName) : nullptr; }

// --- apply and place ----------------------------------------------------------------------------

void ItemsHolder::ApplyItem() {
    InventoryManager* inventory = Inventory();
    // Item and placer are kept as Refs because the placer's ApplyItem runs before their later
    // uses, which test them again.
    Ref<ItemCollection> item = inventory ? inventory->currentItem.get() : nullptr;
    InteractionWithView* view = playerController ? playerController->interactionWithView() : nullptr;
    Ref<ItemPlacer> placer = view ? view->itemPlacer.get() : nullptr;
    if (!item || !placer) return;

    Vector3 target = view->observingPoint;
    Vector3 eulerAngles{0.0f};
    bool followRotation = false;
    // A placement point overrides the crosshair's position. Its rotation counts only with
    // FollowRotation; otherwise the angles stay zero.
    PlacementPoint* point = placer->GetPlacementPoint(target);
    if (point && point->point) {
        target = point->point->position();
        if (point->FollowRotation) {
            eulerAngles = point->point->localEulerAngles();
            followRotation = true;
        }
    }
    // Stays false for an item that is not reusable, so a single use spends it.
    bool isStillUsable = false;
    if (item->isReusable) item->ReduceUsability(isStillUsable);

    placer->ApplyItem(item.get(), point, true);
    if (!item) return;
    item->PlaySound(SoundType::APPLY_SOUND);
    if (placer) placer->PlaySound(SoundType::ON_APPLY_SOUND);

    // A placeable item always leaves the hands, and once spent it stays in the scene but can't be
    // interacted with. Any other item is switched off when spent; with uses left it remains in the
    // hands.
    if (item->isPlaceableItem) {
        PlaceCurrentItem(item.get(), target, eulerAngles, followRotation);
        if (!isStillUsable && item) item->isInteractable = false;
    } else if (!isStillUsable) {
        item->isInteractable = false;
        DestroyItem(item.get());
    }
}

void ItemsHolder::PlaceCurrentItem(ItemCollection* item, Vector3 placementPosition, Vector3 eulerAngles,
                                   bool FollowRotation) {
    if (!item) return;
    if (PlayerModelController* model = BodyModel()) model->DoubleHandHolding(false);
    item->DropItem(true);
    item->RestoreStartRotation();
    item->ApplyObjectOnPoint(placementPosition, 0.6f, eulerAngles, FollowRotation);
    if (DummyItem* model = GetItem(item)) model->Toggle_Object(false);
    if (InventoryManager* inventory = Inventory()) inventory->NullifyCurrentItem();
}

// The object is deactivated, not deleted, so references to it stay usable.
void ItemsHolder::DestroyItem(ItemCollection* item) {
    if (!item) return;
    if (PlayerModelController* model = BodyModel()) model->DoubleHandHolding(false);
    if (DummyItem* model = GetItem(item)) model->Toggle_Object(false);
    item->DropItem(true);
    item->gameObject().SetActive(false);
    if (InventoryManager* inventory = Inventory()) inventory->NullifyCurrentItem();
}

// --- throw and drop -----------------------------------------------------------------------------

void ItemsHolder::DropCurrentItem(bool isOnlyExcluding, float wait) {
    InventoryManager* inventory = Inventory();
    ItemCollection* item = inventory ? inventory->currentItem.get() : nullptr;
    if (!item) return;
    if (item->itemName == ItemName::LADDER) {
        // A ladder is set down where the player stands, never thrown.
        PlaceCurrentItem(item, transform().position(), Vector3{0.0f}, false);
        return;
    }
    // Without a delay the throw happens at once and no animation plays. ThrowCurrentItem passes
    // 0.2, so it takes the animated path below.
    if (wait <= 0) {
        ThrowItem(wait, item, isOnlyExcluding);
        return;
    }
    if (PlayerModelController* model = BodyModel()) {
        if (item->itemHoldingProperty == ItemHoldingType::DOUBLE_HAND) model->Throw_DoubleHanded();
        else model->Throw_SingleHanded();
    }
    StartCoroutine(ThrowWithDelay(wait, item, isOnlyExcluding));
}

void ItemsHolder::ThrowCurrentItem() { DropCurrentItem(false, 0.2f); }

Routine ItemsHolder::ThrowWithDelay(float wait, Ref<ItemCollection> item, bool isOnlyExcluding) {
    co_await WaitForSeconds{wait};
    // Only the item still in the hands flies: a second press or a new selection during the
    // throw animation must not throw it twice or empty the hands of another item.
    InventoryManager* inventory = Inventory();
    if (!item || !inventory || inventory->currentItem.get() != item.get()) co_return;
    ThrowItem(wait, item.get(), isOnlyExcluding);
}

// The delay has already passed in ThrowWithDelay, so the value is unused here. The item is moved
// to frontPoint before it is released, and the force comes last so that the flight starts from
// there.
void ItemsHolder::ThrowItem(float wait, ItemCollection* item, bool isOnlyExcluding) {
    (void)wait;
    if (!item) return;
    Ref<ItemCollection> held(item);
    AdjustItemAngle(item, false, false);
    item->Toggle_RB(true);
    item->DropItem(isOnlyExcluding);
    if (held) held->AddDropForce(ThrowDirection(), throwForce);
    if (DummyItem* model = GetItem(item)) model->Toggle_Object(false);
    if (PlayerModelController* model = BodyModel()) model->DoubleHandHolding(false);
    if (InventoryManager* inventory = Inventory()) inventory->NullifyCurrentItem();
}

// Each flag excludes the other half: OnlyRotation skips the position and OnlyPosition skips the
// rotation. Both false sets both, as a throw does; both true changes nothing.
void ItemsHolder::AdjustItemAngle(ItemCollection* item, bool OnlyRotation, bool OnlyPosition) {
    if (!item || !frontPoint) return;
    if (!OnlyRotation) item->transform().SetPosition(frontPoint->position());
    if (!OnlyPosition) item->transform().SetLocalEulerAngles(frontPoint->localEulerAngles());
}

Vector3 ItemsHolder::ThrowDirection() const {
    // The player's own camera: the scene may hold other cameras tagged as the main one.
    platform::Camera* camera = GetComponentInChildren<platform::Camera>();
    if (!camera) camera = platform::Camera::main();
    if (!camera) return transform().forward();
    // The cast comes before the halving to keep the fraction: a width of 1919 gives 959.5.
    const Ray ray = camera->ScreenPointToRay(Vector2{static_cast<float>(platform::Screen::width()) / 2,
                                                     static_cast<float>(platform::Screen::height()) / 2});
    // The result is not normalised. A ray starting 1.5 above this transform and pointing level
    // along z gives (0, 1.5, 10).
    return ray.origin + platform::Normalized(ray.direction) * 10.0f - transform().position();
}
