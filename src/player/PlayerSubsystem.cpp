#include "player/PlayerSubsystem.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/AnimatedProps.h"
#include "player/AuxiliaryCameras.h"
#include "player/CameraFollowExample.h"
#include "player/CharacterSelector.h"
#include "player/ChockeyLockManager.h"
#include "player/ClosetDoorsOpen.h"
#include "player/Controller3DExample.h"
#include "player/DoorCompanions.h"
#include "player/DoorLockManager.h"
#include "player/DoorManual.h"
#include "player/EnergyManager.h"
#include "player/EnergyMeter.h"
#include "player/EnvironmentInteractable.h"
#include "player/InteractableDoor.h"
#include "player/LockPlacers.h"
#include "player/OpeningProps.h"
#include "player/PerkCollectible.h"
#include "player/PlayerController.h"
#include "player/PlayerEnergyHandler.h"
#include "player/PlayerModelController.h"
#include "player/PlayerSceneComponents.h"
#include "player/PlayerSoundsHaandler.h"
#include "player/Sprint.h"
#include "player/StunnModule.h"
#include "player/WindowLockManager.h"
#include "player/inventory/AddItemToInventory.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/inventory/GameplayStockInventoryCell.h"
#include "player/inventory/GameplayStockInventoryCellsGenerator.h"
#include "player/inventory/InventoryCellsGenerator.h"
#include "player/inventory/InventoryList.h"
#include "player/inventory/InventoryManager.h"
#include "player/inventory/InventoryMenuCell.h"
#include "player/inventory/InventoryTrayCanvas.h"
#include "player/inventory/StockInventoyMenu.h"
#include "player/items/CopyUtility.h"
#include "player/items/FixedPointItem.h"
#include "player/items/GiftCollection.h"
#include "player/items/InteractableItem.h"
#include "player/items/InteractionWithView.h"
#include "player/items/Item.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemHitReaction.h"
#include "player/items/ItemRefs.h"
#include "player/items/ItemsHolder.h"
#include "player/placers/ActionBasedItemPlacer.h"
#include "player/placers/AnimatedItemPlacer.h"
#include "player/placers/BreakfastLvlManager.h"
#include "player/placers/ItemPlacer.h"
#include "player/placers/LevelBasedItemPlacer.h"
#include "player/placers/LizardPlaceInBook.h"
#include "player/placers/NotificationBasedItemPlacer.h"
#include "player/placers/PlayerTaskManager.h"

void RegisterPlayerTypes() {
    platform::RegisterTypes<
        AddItemToInventory,
        AddKeyForDoorOpen,
        BreakfastLvlManager,
        CameraAngleChange,
        CameraFollowExample,
        CameraMovement,
        CameraOrbit,
        CharacterIK,
        CharacterSelector,
        ChockeyLockManager,
        Controller3DExample,
        CopyUtility,
        DisableDoor,
        DoorLockManager,
        DoorManual,
        EnergyExtensive,
        EnergyManager,
        EnergyMeter,
        FullScreenCameraActions,
        GameplayStockInventory,
        GameplayStockInventoryCell,
        GameplayStockInventoryCellsGenerator,
        InteractionWithView,
        InventoryCellsGenerator,
        InventoryList,
        InventoryManager,
        InventoryMenuCell,
        InventoryTrayCanvas,
        ItemHitReaction,
        ItemRefs,
        ItemsHolder,
        KnockableDoor,
        LookToTarget,
        OppositeSideDoorOpen,
        PlayerAnimationEvents,
        PlayerCheck,
        PlayerController,
        PlayerEnergyHandler,
        PlayerModelController,
        PlayerRunPoint,
        PlayerStateChange,
        Pranklore_5::ActionBasedItemPlacer,
        Pranklore_5::AnimatedItemPlacer,
        Pranklore_5::CageLock,
        Pranklore_5::ChockeyLocked,
        Pranklore_5::ClosetDoorsOpen,
        Pranklore_5::CommodeInteraction,
        Pranklore_5::DependencyBasedEnvironmentInteractable,
        Pranklore_5::DoorBellRang,
        Pranklore_5::DoorLocked,
        Pranklore_5::DoorManualScript,
        Pranklore_5::DoorMatInteraction,
        Pranklore_5::DriveToyCar,
        Pranklore_5::EnvironmentInteractable,
        Pranklore_5::FixedItemsInteractable,
        Pranklore_5::FixedPointItem,
        Pranklore_5::GiftCollection,
        Pranklore_5::GongStrike,
        Pranklore_5::InteractWithPictures,
        Pranklore_5::InteractWithTV,
        Pranklore_5::InteractableDoor,
        Pranklore_5::InteractableDrawer,
        Pranklore_5::InteractableItem,
        Pranklore_5::Item,
        Pranklore_5::ItemCollection,
        Pranklore_5::ItemPlacer,
        Pranklore_5::LevelBasedItemPlacer,
        Pranklore_5::LizardPlaceInBook,
        Pranklore_5::NotificationBasedItemPlacer,
        Pranklore_5::ObservableItem,
        Pranklore_5::OpenWindowsByTeacher,
        Pranklore_5::PendulumMovement,
        Pranklore_5::PerkCollectible,
        Pranklore_5::PianoPlay,
        Pranklore_5::PlankManager,
        Pranklore_5::PlayerSoundsHaandler,
        Pranklore_5::PlayerTaskManager,
        Pranklore_5::RadioOperator,
        Pranklore_5::ToyHorseMovement,
        Pranklore_5::WindowLockManager,
        Pranklore_5::WindowLocked,
        SecondaryCam,
        Sprint,
        StockInventoyMenu,
        StunnModule>();
}

void ResetPlayerState() {
    EnergyManager::Instance.Reset();
    InventoryList::instance.Reset();
    ItemRefs::instance.Reset();
    Pranklore_5::PlayerTaskManager::Instance.Reset();
}
