/*
 * Sets up the player module for the platform and clears its static state. RegisterPlayerTypes
 * hands over the component types, then adds content rules, each made of a label, a component type
 * and a check. A check reads a const component and appends a finding for each problem it meets, so
 * an unchanged list means the component passed. Some checks are written here as lambdas, others
 * are functions of the component classes, and a few requirements name a template field and the
 * component its template must carry. ResetPlayerState is the counterpart for data that lives
 * outside the scene objects.
 */
#include "player/PlayerSubsystem.h"

#include <cctype>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "player/cameras/CameraAngleChange.h"
#include "player/cameras/CameraMovement.h"
#include "player/cameras/CameraOrbit.h"
#include "player/cameras/FullScreenCameraActions.h"
#include "player/cameras/LookToTarget.h"
#include "player/cameras/SecondaryCam.h"
#include "player/doors/AddKeyForDoorOpen.h"
#include "player/doors/ClosetDoorsOpen.h"
#include "player/doors/CommodeInteraction.h"
#include "player/doors/DisableDoor.h"
#include "player/doors/DoorBellRang.h"
#include "player/doors/DoorManual.h"
#include "player/doors/DoorManualScript.h"
#include "player/items/ItemGroundRule.h"
#include "player/legacy/ButtonReachRules.h"
#include "player/locks/LockKeysRule.h"
#include "player/doors/DoorMatInteraction.h"
#include "player/doors/InteractableDoor.h"
#include "player/doors/InteractableDrawer.h"
#include "player/doors/KnockableDoor.h"
#include "player/doors/OpenWindowsByTeacher.h"
#include "player/doors/OppositeSideDoorOpen.h"
#include "player/energy/EnergyExtensive.h"
#include "player/energy/EnergyManager.h"
#include "player/energy/EnergyMeter.h"
#include "player/energy/PerkCollectible.h"
#include "player/energy/PlayerEnergyHandler.h"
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
#include "player/items/DropScript.h"
#include "player/items/FixedPointItem.h"
#include "player/items/GiftCollection.h"
#include "player/items/InteractableItem.h"
#include "player/items/InteractionWithView.h"
#include "player/items/Item.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemHitReaction.h"
#include "player/items/ItemRefs.h"
#include "player/items/ItemsHolder.h"
#include "player/items/ObservableItem.h"
#include "player/legacy/Apply_Interactable.h"
#include "player/legacy/CardPopUp.h"
#include "player/legacy/CardState.h"
#include "player/legacy/Chokey.h"
#include "player/legacy/CollectAbleObjects.h"
#include "player/legacy/Collectable.h"
#include "player/legacy/ColliderCheck.h"
#include "player/legacy/ControlTerminal.h"
#include "player/legacy/FreeCat.h"
#include "player/legacy/Interactable.h"
#include "player/legacy/LockedDoor.h"
#include "player/legacy/InteractableAsDoor.h"
#include "player/legacy/LightInteraction.h"
#include "player/legacy/LightOnOFF.h"
#include "player/legacy/PickObject.h"
#include "player/legacy/SecretObject.h"
#include "player/legacy/SwapPictures.h"
#include "player/legacydoors/CallbackDoor.h"
#include "player/legacydoors/DoorController.h"
#include "player/legacydoors/DoorKnock.h"
#include "player/legacydoors/DoorLiver.h"
#include "player/legacydoors/DoorLock.h"
#include "player/legacydoors/DoorLocks.h"
#include "player/legacydoors/DoorOpenByCrowBar.h"
#include "player/legacydoors/DoorOpenTutorial.h"
#include "player/legacydoors/DoorState.h"
#include "player/legacydoors/DoorsManipulator.h"
#include "player/legacydoors/JamWindow.h"
#include "player/legacydoors/KeyBeneathDoorMat.h"
#include "player/legacydoors/LegacyDoorRules.h"
#include "player/legacydoors/LockerDoor.h"
#include "player/legacydoors/OpenBasementDoor.h"
#include "player/legacydoors/OpenDoor.h"
#include "player/legacydoors/OpenDoorBasement.h"
#include "player/legacydoors/door_op.h"
#include "player/locks/CageLock.h"
#include "player/locks/ChockeyLockManager.h"
#include "player/locks/ChockeyLocked.h"
#include "player/locks/DoorLockManager.h"
#include "player/locks/DoorLocked.h"
#include "player/locks/PlankManager.h"
#include "player/locks/WindowLockManager.h"
#include "player/locks/WindowLocked.h"
#include "player/placers/ActionBasedItemPlacer.h"
#include "player/placers/AnimatedItemPlacer.h"
#include "player/placers/BreakfastLvlManager.h"
#include "player/placers/ItemPlacer.h"
#include "player/placers/LevelBasedItemPlacer.h"
#include "player/placers/LizardPlaceInBook.h"
#include "player/placers/NotificationBasedItemPlacer.h"
#include "player/placers/PlayerTaskManager.h"
#include "player/props/DependencyBasedEnvironmentInteractable.h"
#include "player/props/DriveToyCar.h"
#include "player/props/EnvironmentInteractable.h"
#include "player/props/FixedItemsInteractable.h"
#include "player/props/GongStrike.h"
#include "player/props/InteractWithPictures.h"
#include "player/props/InteractWithTV.h"
#include "player/props/PendulumMovement.h"
#include "player/props/PianoPlay.h"
#include "player/props/RadioOperator.h"
#include "player/props/ToyHorseMovement.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/CharacterIK.h"
#include "player/pupil/CharacterSelector.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerAnimationEvents.h"
#include "player/pupil/PlayerCheck.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerModelController.h"
#include "player/pupil/PlayerRunPoint.h"
#include "player/pupil/PlayerSoundsHaandler.h"
#include "player/pupil/PlayerStateChange.h"
#include "player/pupil/Sprint.h"
#include "player/pupil/StunnModule.h"
#include "player/variants/ActionOnObjectThrow.h"
#include "player/variants/AutomaticTargetCollectors.h"
#include "player/variants/DependancyBasedItemCollection.h"
#include "player/variants/DependencyBasedItemCollectionExtended.h"
#include "player/variants/DropRestrictionObjects.h"
#include "player/variants/ItemAnimatorHelper.h"
#include "player/variants/Ladder.h"
#include "player/variants/LevelBasedItemCollection.h"
#include "player/variants/LevelBasedItemCollectionUnParent.h"
#include "player/variants/NecklaceCollection.h"
#include "player/variants/SimpleAppliers.h"
#include "player/variants/ToolCollection.h"
#include "player/variants/ToolCollectionTutorial.h"
#include "player/variants/ToolPlacer.h"

// Types and rules are set up in this one call. The rules refer to their types through
// StaticType(), and they only report: the components reach them as const references, so authored
// values stay as they are.
void RegisterPlayerTypes() {
    // A type named here must be declared by one of the headers above, so a new component needs
    // both an include and an entry. Entries are sorted by character code over the full name,
    // capitals before small letters: that puts the Pranklore_5 types between PlayerStateChange and
    // SecondaryCam, and door_op at the very end. The qualifier is part of the type's name and
    // can't be dropped.
    platform::RegisterTypes<
        AddItemToInventory,
        AddKeyForDoorOpen,
        Apply_Interactable,
        BreakfastLvlManager,
        CallbackDoor,
        CameraAngleChange,
        CameraFollowExample,
        CameraMovement,
        CameraOrbit,
        CardPopUp,
        CardState,
        CharacterIK,
        CharacterSelector,
        ChockeyLockManager,
        Chokey,
        CollectAbleObjects,
        Collectable,
        ColliderCheck,
        ControlTerminal,
        Controller3DExample,
        CopyUtility,
        DisableDoor,
        DoorController,
        DoorKnock,
        DoorLiver,
        DoorLock,
        DoorLockManager,
        DoorLocks,
        DoorManual,
        DoorOpenByCrowBar,
        DoorOpenTutorial,
        DoorState,
        DoorsManipulator,
        DropRestrictionObjects,
        DropScript,
        EnergyExtensive,
        EnergyManager,
        EnergyMeter,
        FreeCat,
        FullScreenCameraActions,
        GameplayStockInventory,
        GameplayStockInventoryCell,
        GameplayStockInventoryCellsGenerator,
        Interactable,
        InteractableAsDoor,
        InteractionWithView,
        InventoryCellsGenerator,
        InventoryList,
        InventoryManager,
        InventoryMenuCell,
        InventoryTrayCanvas,
        ItemAnimatorHelper,
        ItemHitReaction,
        ItemRefs,
        ItemsHolder,
        JamWindow,
        KeyBeneathDoorMat,
        KnockableDoor,
        LightInteraction,
        LightOnOFF,
        LockedDoor,
        LockerDoor,
        LookToTarget,
        NecklaceCollection,
        OpenBasementDoor,
        OpenDoor,
        OpenDoorBasement,
        OppositeSideDoorOpen,
        PickObject,
        PlayerAnimationEvents,
        PlayerCheck,
        PlayerController,
        PlayerEnergyHandler,
        PlayerModelController,
        PlayerRunPoint,
        PlayerStateChange,
        Pranklore_5::ActionBasedItemPlacer,
        Pranklore_5::ActionOnObjectThrow,
        Pranklore_5::AnimatedItemPlacer,
        Pranklore_5::AutomaticTargetCollectors,
        Pranklore_5::CageLock,
        Pranklore_5::ChockeyLocked,
        Pranklore_5::ClosetDoorsOpen,
        Pranklore_5::CommodeInteraction,
        Pranklore_5::DependancyBasedItemCollection,
        Pranklore_5::DependencyBasedEnvironmentInteractable,
        Pranklore_5::DependencyBasedItemCollectionExtended,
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
        Pranklore_5::Ladder,
        Pranklore_5::LevelBasedItemCollection,
        Pranklore_5::LevelBasedItemCollectionUnParent,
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
        Pranklore_5::SimpleAppliers,
        Pranklore_5::ToyHorseMovement,
        Pranklore_5::WindowLockManager,
        Pranklore_5::WindowLocked,
        SecondaryCam,
        SecretObject,
        Sprint,
        StockInventoyMenu,
        StunnModule,
        SwapPictures,
        ToolCollection,
        ToolCollectionTutorial,
        ToolPlacer,
        door_op>();
    // These four come from the rule headers included above and take no arguments, so what they add
    // is decided in their own modules. Dropping a call here drops that module's part without a
    // compile error.
    AddLegacyDoorRules();
    AddItemsOverGroundRule();
    AddLockKeysRule();
    AddButtonReachRules();
    // A tooltip is read by the player: a name run together in the code's way ("LivingRoomStar")
    // is an object's name left in its place.
    platform::AddContentRule("tooltips a player reads", Pranklore_5::InteractableItem::StaticType(),
                             [](const platform::Component& c, std::vector<platform::RuleFinding>& findings) {
                                 // The cast is unchecked: it relies on the rule being given only
                                 // components of the type it was added for. The StaticType()
                                 // argument and the type in the cast must therefore change
                                 // together.
                                 const auto& item = static_cast<const Pranklore_5::InteractableItem&>(c);
                                 // Text left in an item whose tooltip is switched off is not
                                 // reported, since the flag is tested before the text is read.
                                 if (!item.hasToolTip) return;
                                 // Bound by reference, so the component's own string is read
                                 // without a copy.
                                 const std::string& text = item.toolTipTex;
                                 // One underscore anywhere is enough, so "Living_Room" is reported
                                 // whatever its capitals.
                                 bool runTogether = text.find('_') != std::string::npos;
                                 // Looks for a small letter directly followed by a capital. In
                                 // "LivingRoomStar" the pairs "gR" and "mS" match, while in
                                 // "Living Room" a space stands before the R and nothing matches.
                                 // Starting at 1 keeps i - 1 inside the string, and an empty or
                                 // one-letter text skips the loop. The casts to unsigned char are
                                 // needed because islower and isupper are undefined for negative
                                 // values, which bytes outside ASCII can have where char is
                                 // signed.
                                 for (std::size_t i = 1; i < text.size(); ++i)
                                     runTogether = runTogether || (std::islower(static_cast<unsigned char>(text[i - 1])) &&
                                                                   std::isupper(static_cast<unsigned char>(text[i])));
                                 // The flag gathers both tests, so an item gives one finding at
                                 // most, however many joined words its tooltip holds. The text is
                                 // quoted in the message so that the item can be recognised.
                                 if (runTogether)
                                     findings.push_back({"InteractableItem.toolTipTex",
                                                         "the tooltip \"" + text +
                                                             "\" is a name in the code's way, not a text for a player"});
                             });

    // From here to the target collectors the check is the class's own CheckAuthoredValues, passed
    // by address. That keeps each test beside the fields it concerns, and only the label and the
    // pairing of type and check are decided here.
    platform::AddContentRule("legacy interactable delays", Interactable::StaticType(), &Interactable::CheckAuthoredValues);
    // The type and the check in one call must name the same class. Several of these calls look
    // alike, and a mismatched pair would apply one class's check to another class's components.
    platform::AddContentRule("legacy doors", InteractableAsDoor::StaticType(), &InteractableAsDoor::CheckAuthoredValues);
    platform::AddContentRule("legacy apply buttons", Apply_Interactable::StaticType(),
                             &Apply_Interactable::CheckAuthoredValues);
    platform::AddContentRule("legacy cupboards", Chokey::StaticType(), &Chokey::CheckAuthoredValues);
    platform::AddContentRule("legacy tools", ToolCollection::StaticType(), &ToolCollection::CheckAuthoredValues);
    // The label is free text that tells the rules apart, so it may differ from the class name, as
    // "throw lists" does for ActionOnObjectThrow.
    platform::AddContentRule("throw lists", Pranklore_5::ActionOnObjectThrow::StaticType(),
                             &Pranklore_5::ActionOnObjectThrow::CheckAuthoredValues);
    platform::AddContentRule("drop lists", DropRestrictionObjects::StaticType(),
                             &DropRestrictionObjects::CheckAuthoredValues);
    platform::AddContentRule("dependency collectables", Pranklore_5::DependancyBasedItemCollection::StaticType(),
                             &Pranklore_5::DependancyBasedItemCollection::CheckAuthoredValues);
    platform::AddContentRule("dependency lists", Pranklore_5::DependencyBasedItemCollectionExtended::StaticType(),
                             &Pranklore_5::DependencyBasedItemCollectionExtended::CheckAuthoredValues);
    platform::AddContentRule("target collectors", Pranklore_5::AutomaticTargetCollectors::StaticType(),
                             &Pranklore_5::AutomaticTargetCollectors::CheckAuthoredValues);
    // Templates the code copies and then looks into.
    platform::RequireTemplateComponent(InventoryCellsGenerator::StaticType(), "itemCellPrefab",
                                       InventoryMenuCell::StaticType());
    // Both lock fields of DoorLockManager carry the same requirement, so the loop makes one call
    // for each. The fields are named by strings, which the compiler can't compare with the class:
    // renaming a field means changing it here too.
    for (const char* lock : {"LockObjectToInstantiate", "MainDoorLockObjectToInstantiate"})
        platform::RequireTemplateComponent(DoorLockManager::StaticType(), lock, Pranklore_5::DoorLocked::StaticType());
    // The auto parameter makes this a generic lambda, which takes its findings type from the
    // caller. It lets the rule leave out the vector type that the tooltip rule spells out.
    platform::AddContentRule("catalog items", InventoryList::StaticType(), [](const platform::Component& c, auto& findings) {
        const auto& catalog = static_cast<const InventoryList&>(c);
        // The index is kept because it goes into the finding: a bad third entry is reported as
        // "InventoryList.inventoryItems[2]". An empty catalog gives no findings, and one bad entry
        // does not stop the check of those after it.
        for (std::size_t i = 0; i < catalog.inventoryItems.size(); ++i) {
            // Declared inside the loop so that each entry starts with an empty text and can't show
            // the problem of the entry before.
            std::string problem;
            // The template is looked up in the content of the world that the catalog belongs to,
            // under the path the entry itself gives. A false result means the required
            // ItemCollection was not confirmed, and the text in problem then becomes the finding's
            // message.
            if (!platform::TemplateRootHas(c.world().content(), catalog.inventoryItems[i].PathToPrefab(),
                                           Pranklore_5::ItemCollection::StaticType(), problem))
                findings.push_back({"InventoryList.inventoryItems[" + std::to_string(i) + "]", problem});
        }
    });
    // The selector's own fields are not read; it only gives access to the world's content. Its
    // presence is what ties the two character templates to this rule.
    platform::AddContentRule("characters", CharacterSelector::StaticType(), [](const platform::Component& c, auto& findings) {
        // The paths are fixed here, not taken from the selector, so a further character template
        // is checked only once its path is added. Both are tried even if the first fails, which
        // gives up to two findings for one selector.
        for (const char* path : {"Player/Player0", "Player/Player1"}) {
            std::string problem;
            // Passes only if the template's root is reported to have a PlayerController.
            if (!platform::TemplateRootHas(c.world().content(), path, PlayerController::StaticType(), problem))
                findings.push_back({"CharacterSelector", problem});
        }
    });
}

// Static members last as long as the program, so they outlive the objects of a scene and have to
// be cleared by hand. A static that is not named here keeps its value across this call.
void ResetPlayerState() {
    // The event is shared by the whole class. Without this, listeners added earlier would remain
    // attached and be called along with those added later.
    Apply_Interactable::TargetPlaced.RemoveAllListeners();
    // This and the three lines below clear the shared access points of single components, so that
    // code running afterwards does not go on using the ones set before.
    EnergyManager::Instance.Reset();
    InventoryList::instance.Reset();
    ItemRefs::instance.Reset();
    Pranklore_5::PlayerTaskManager::Instance.Reset();
}
