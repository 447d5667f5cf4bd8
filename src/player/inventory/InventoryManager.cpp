/*
 * Keeps what the player carries: the slots, the item in the hands and the indexes that tie them to
 * the HUD tray. GetItemFromStock creates the object, takes the unit off the stored count and
 * passes the item to AddToInventory, which fills a slot and, unless it is a purchase, selects the
 * item. Selecting hides the former item if it has a slot and drops it if it has none. Items from
 * the stock are marked persistent, and those still in a slot at the level's end are counted back
 * into the stock.
 */
#include "player/inventory/InventoryManager.h"

#include "platform/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "player/energy/EnergyManager.h"

#include <map>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/PreferenceManager.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Renderer.h"
#include "player/energy/EnergyManager.h"
#include "player/inventory/InventoryList.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemsHolder.h"
#include "player/variants/DependancyBasedItemCollection.h"
#include "player/placers/ItemPlacer.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerModelController.h"

PL_REGISTER(InventoryManager)

using Pranklore_5::ItemCollection;

namespace {


using level_hub::Hud;

using level_hub::Player;

using level_hub::Hands;

PlayerModelController* BodyModel() {
    PlayerController* player = Player();
    return player ? player->playerModelController.get() : nullptr;
}

using level_hub::CurrentLevel;

// --- copying a level object for the stock ---------------------------------------------------

using ObjectMap = std::map<const GameObject*, GameObject*>;

// Copies depth first and records each source object with its copy in map. References inside the
// copied fields are not redirected here; Remap does that once map holds the whole tree.
GameObject* CopyTree(platform::World& world, const GameObject& source, Transform* parent, ObjectMap& map) {
    GameObject* copy = world.CreateGameObject(source.name(), parent);
    // Kept inactive until every field is in, so nothing wakes half-copied.
    copy->SetActive(false);
    copy->SetTag(source.tag());
    copy->SetLayer(source.layer());
    copy->transform().SetLocalPosition(source.transform().localPosition());
    copy->transform().SetLocalRotation(source.transform().localRotation());
    copy->transform().SetLocalScale(source.transform().localScale());
    map[&source] = copy;
    for (Component* component : source.components()) {
        // The new object already has its transform, and the local values were copied above.
        if (component == &source.transform()) continue;
        if (Component* added = copy->AddComponent(component->GetType())) platform::CopyFields(*component, *added);
    }
    for (Transform* child : source.transform().children()) CopyTree(world, child->gameObject(), &copy->transform(), map);
    return copy;
}

/// Points a reference into the copied tree at the copy's counterpart; references outside it stay.
template <typename T>
void Remap(Ref<T>& ref, const ObjectMap& map) {
    if (!ref) return;
    auto it = map.find(&ref->gameObject());
    if (it == map.end()) return;
    // The lookup uses the runtime type of the old target, so a field declared as a base class
    // still finds the matching derived component.
    ref = dynamic_cast<T*>(it->second->GetComponent(ref->GetType()));
}

void Remap(Ref<GameObject>& ref, const ObjectMap& map) {
    if (!ref) return;
    auto it = map.find(ref.get());
    if (it != map.end()) ref = it->second;
}

// Children are set before their parent, so an object comes up only when everything beneath it has
// its final state. CopyTree has entered the whole source tree, which is why map.at finds each
// object.
void RestoreActive(const GameObject& source, const ObjectMap& map) {
    for (Transform* child : source.transform().children()) RestoreActive(child->gameObject(), map);
    map.at(&source)->SetActive(source.activeSelf());
}

/// A copy of a level collectable at the origin, its own references pointing into the copy.
GameObject* CopyLevelObject(const GameObject& source) {
    ObjectMap map;
    GameObject* copy = CopyTree(source.world(), source, nullptr, map);
    copy->SetName(source.name() + "(Clone)");
    copy->transform().SetPositionAndRotation(Vector3{0.0f}, Quaternion{});
    // The copy is still inactive, so the search must include inactive objects. Remapping has to
    // finish before activation, or components would wake with references into the level's
    // original.
    for (ItemCollection* item : copy->GetComponentsInChildren<ItemCollection>(true)) {
        Remap(item->objectCollider, map);
        Remap(item->_audioSource, map);
        Remap(item->soundRangeCollider, map);
        Remap(item->rb, map);
        Remap(item->itemPlacer, map);
        Remap(item->meshRenderer, map);
        Remap(item->perishedMesh, map);
        Remap(item->parentPlacer, map);
    }
    // The root comes up active: the hands switch it off when they take it.
    for (Transform* child : source.transform().children()) RestoreActive(child->gameObject(), map);
    copy->SetActive(true);
    return copy;
}

}  // namespace

void InventoryManager::Start() {
    inventoryItems = {};
    currentItem.Reset();
    previousItem.Reset();
    selectedItemIndex = 0;
    currentIndex = 0;
    isSwap = false;
    // Left true, it would make CheckForPersistentItemsOnLevelEnd return at once and the carried
    // stock items would not be counted back.
    persistentItemsReturned_ = false;
}

// --- add, select, remove ----------------------------------------------------------------------

void InventoryManager::AddToInventory(ItemCollection* item, bool isPurchase) {
    if (!item) return;
    if (LevelData* level = CurrentLevel()) level->UpdateContextByItem(item->itemName);
    if (IsInventoryFull()) {
        // While this is true RemoveItem leaves both indexes alone, so it has to be cleared again
        // right after the drop.
        isSwap = true;
        if (CentralVariables::SinglePlay())
            if (ItemsHolder* hands = Hands()) hands->DropCurrentItem(true, 0);
        isSwap = false;
    }
    // Searched afresh after the drop, because any slot may be the free one: if slot 2 was emptied,
    // the item goes there and both indexes become 2.
    int slot = -1;
    for (int i = 0; i < SlotCount; ++i)
        if (!inventoryItems[static_cast<std::size_t>(i)]) {
            slot = i;
            break;
        }
    if (slot < 0) {
        // No slot freed (online nothing is dropped; a held item without a slot frees none).
        platform::Log::Warning("Inventory full: " + platform::EnumName(item->itemName) + " stays in the world");
        // An item already attached to the player's camera is detached with its world pose kept;
        // otherwise it would go on following the camera without owning a slot.
        GameManager* hub = GameManager::Instance.get();
        if (hub && hub->playerCam && item->transform().parent() == &hub->playerCam->transform())
            item->transform().SetParent(nullptr, true);
        item->gameObject().SetActive(true);
        return;
    }
    inventoryItems[static_cast<std::size_t>(slot)] = item;
    currentIndex = slot;
    selectedItemIndex = slot;
    if (HUD* hud = Hud()) {
        const InventoryList* catalog = InventoryList::instance.get();
        hud->AddItemToHud(currentIndex, catalog ? catalog->GetItemImage(item->itemName) : platform::Sprite{}, false);
    }
    if (!isPurchase) {
        SelectItem(item);
        // Moves the fill index past the new item but no further than the last slot: an item in
        // slot 1 leaves 2, one in slot 3 leaves 3. A purchase keeps it at the item's own slot.
        if (currentIndex < 3) ++currentIndex;
    }
}

void InventoryManager::SelectItem(ItemCollection* item) {
    if (!item) return;
    // The former item has to leave the hands first. One with a slot can be fetched again, so it is
    // only hidden; one without a slot would be out of reach once hidden, so it is dropped.
    if (ItemCollection* held = currentItem.get()) {
        if (IsItemInInventory(held)) {
            held->Hide();
            previousItem = held;
        } else if (ItemsHolder* hands = Hands()) {
            hands->DropCurrentItem(true, 0);
        }
        if (PlayerModelController* model = BodyModel()) model->DoubleHandHolding(false);
    }
    currentItem = item;
    item->Select();
    // Selecting the item already held has just stored it as previousItem; clearing that keeps it
    // from being both current and previous.
    if (previousItem.get() == item) previousItem.Reset();
    if (PlayerModelController* model = BodyModel()) {
        if (item->itemHoldingProperty == ItemHoldingType::DOUBLE_HAND) model->DoubleHandHolding(true);
        else model->SingleHandHolding(true);
    }
    // The drop button belongs to the HUD in single play and to the match's own controller in a
    // multiplayer game.
    if (CentralVariables::SinglePlay()) {
        if (HUD* hud = Hud()) hud->Toggle_DropBtn(item->isDroppable);
    } else if (CentralVariables::GAME_TYPE == CentralVariables::gType::multi) {
        GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get();
        if (match && match->mUIControllerMultiplayer) match->mUIControllerMultiplayer->Toggle_DropBtn(item->isDroppable);
    }
}

// An empty slot or an index out of range changes nothing. The overload taking an item does not
// touch selectedItemIndex, so it is set here; callers of that overload must keep the index right
// themselves.
void InventoryManager::SelectItem(int Index) {
    ItemCollection* item = GetItemAtIndex(Index);
    if (!item) return;
    SelectItem(item);
    selectedItemIndex = Index;
}

void InventoryManager::RemoveItem(ItemCollection* item, int index) {
    // An index of -1 stands for the selected slot. Slots are cleared by item but the HUD by index,
    // so a caller passing both must make them name the same slot.
    if (index == -1) index = selectedItemIndex;
    if (item)
        for (Ref<ItemCollection>& slot : inventoryItems)
            if (slot.get() == item) slot.Reset();
    HUD* hud = Hud();
    if (hud) hud->RemoveItemFromHud(index);
    // Outside a swap the selection steps back one slot. Selected 2 with fill index 3 becomes 1 and
    // 2; selected 1 becomes 0 and leaves the fill index as it was, since the second test sees the
    // lowered value.
    if (!isSwap && selectedItemIndex > 0) {
        --selectedItemIndex;
        if (selectedItemIndex > 0) --currentIndex;
    }
    if (hud) hud->Toggle_DropBtn(false);
}

void InventoryManager::RemoveItem(int index) { RemoveItem(GetItemAtIndex(index), index); }

// --- queries ----------------------------------------------------------------------------------

bool InventoryManager::IsInventoryFull() const {
    for (const Ref<ItemCollection>& slot : inventoryItems)
        if (!slot) return false;
    return true;
}

bool InventoryManager::IsItemInInventory(const ItemCollection* item) const {
    if (!item) return false;
    for (const Ref<ItemCollection>& slot : inventoryItems)
        if (slot.get() == item) return true;
    return false;
}

// The ID is the numeric value of an ItemName, so this asks for the kind, while the pointer
// overload asks for that very object.
bool InventoryManager::IsItemInInventory(int itemID) const {
    for (const Ref<ItemCollection>& slot : inventoryItems)
        if (slot && static_cast<int>(slot->itemName) == itemID) return true;
    return false;
}

ItemCollection* InventoryManager::GetItemAtIndex(int index) const {
    // SelectItem and RemoveItem pass their index on unchecked and rely on this test to get null
    // instead of reading outside the array.
    if (index < 0 || index >= SlotCount) return nullptr;
    return inventoryItems[static_cast<std::size_t>(index)].get();
}

// Reads the selected slot, not currentItem: after NullifyCurrentItem the hands count as empty
// while this can still return the slot's item.
ItemCollection* InventoryManager::GetCurrentItem() const { return GetItemAtIndex(selectedItemIndex); }

void InventoryManager::NullifyCurrentItem() { currentItem.Reset(); }

// --- stock ------------------------------------------------------------------------------------

bool InventoryManager::GetItemFromStock(ItemName itemName) {
    if (itemName == ItemName::ENERGY_DRINK) {
        // The drink refills energy and takes no slot.
        EnergyManager* energy = EnergyManager::Instance.get();
        if (energy) energy->RefillEnergyByDrink(true);
        return energy != nullptr;
    }
    // Gloves go to the wearables check and take no slot, so nothing is created for them below.
    if (itemName == ItemName::GLOVES) {
        PreferenceManager::SetItemCountInStock(ItemName::GLOVES, PreferenceManager::GetItemCount(ItemName::GLOVES) - 1);
        if (ItemsHolder* hands = Hands()) hands->CheckForWearables(ItemName::GLOVES);
        return true;
    }
    LevelData* level = CurrentLevel();
    ItemCollection* levelItem = level ? level->CheckForLevelBasedItem(itemName) : nullptr;
    const InventoryList* catalog = InventoryList::instance.get();
    const std::string path = catalog ? catalog->GetItemPath(itemName) : std::string();
    // The path is required even when the level supplies its own object, so a kind the catalog
    // lacks is refused before anything is created or counted.
    if (path.empty()) return false;

    GameObject* created = levelItem ? CopyLevelObject(levelItem->gameObject())
                                    : world().Instantiate(path, Vector3{0.0f}, Quaternion{});
    ItemCollection* item = created ? created->GetComponent<ItemCollection>() : nullptr;
    if (!item) {
        // Nothing to carry: the unit stays in the stock.
        platform::Log::Error("No collectable at " + path);
        if (created) world().Destroy(created);
        return false;
    }
    // The unit leaves the stock only now that a collectable exists, so the failed returns above
    // cost the player nothing.
    PreferenceManager::SetItemCountInStock(itemName, PreferenceManager::GetItemCount(itemName) - 1);
    if (auto* dependant = created->GetComponent<Pranklore_5::DependancyBasedItemCollection>()) {
        // Without the required worn prop the player suffers at once.
        bool isEffected = false;
        dependant->CheckStateForItem(isEffected);
    }
    if (levelItem) {
        // These run on the level's original object, not on the copy the player receives.
        levelItem->SimpleManipulateActivationObjects();
        levelItem->SimpleManipulateDeActivationObjects();
    }
    item->SetChildToPlayer();
    // This mark is what makes CheckForPersistentItemsOnLevelEnd count the item back into the
    // stock.
    item->isPersistentItem = true;
    AddToInventory(item, false);
    // AddToInventory returns nothing and can refuse the item, so the result is read from the slots
    // and the hands.
    return IsItemInInventory(item) || currentItem.get() == item;
}

void InventoryManager::CheckForPersistentItemsOnLevelEnd() {
    if (persistentItemsReturned_) return;
    persistentItemsReturned_ = true;
    // The count is read anew for each slot, so two carried units of one kind raise a stock of 1 to
    // 3. An item held without a slot is not counted.
    for (const Ref<ItemCollection>& slot : inventoryItems)
        if (slot && slot->isPersistentItem)
            PreferenceManager::SetItemCountInStock(slot->itemName, PreferenceManager::GetItemCount(slot->itemName) + 1);
}

// --- buttons ----------------------------------------------------------------------------------

void InventoryManager::ChangeDropBtnState(bool Toggle) {
    if (HUD* hud = Hud()) hud->Toggle_DropBtn(Toggle);
}

void InventoryManager::DropItemForSwap() {
    if (ItemsHolder* hands = Hands()) hands->DropCurrentItem(true, 0);
}

void InventoryManager::ResortInventory() {
    // Closes a single gap in one pass: in {A, empty, B, C}, B moves at i = 1 and C at i = 2,
    // giving {A, B, C, empty}. The bound keeps i + 1 inside the array. The indexes and the HUD
    // tray are not updated here.
    for (std::size_t i = 0; i + 1 < SlotCount; ++i) {
        if (!inventoryItems[i]) {
            inventoryItems[i] = inventoryItems[i + 1];
            inventoryItems[i + 1].Reset();
        }
    }
}
