#include "level_content/LevelContentSubsystem.h"

#include "level_content/AnimationOfObject.h"
#include "level_content/BigItemsHitReaction.h"
#include "level_content/CakeHitReaction.h"
#include "level_content/LinkEnvironmentUtility.h"
#include "level_content/SimpleShoot.h"
#include "level_content/SmallItemsHitReaction.h"
#include "level_content/TrapPlacement.h"
#include "level_content/triggers/ActionsOnPlayerInteraction.h"
#include "level_content/triggers/CoffeeDrink.h"
#include "level_content/triggers/ExitCollider.h"
#include "level_content/triggers/Grave.h"
#include "level_content/triggers/GraveSoundEffect.h"
#include "level_content/triggers/LabObjects.h"
#include "level_content/triggers/OnMouseTrap.h"
#include "level_content/triggers/PlayerTriggerRules.h"
#include "level_content/triggers/TriggerForTrapReaction.h"
#include "level_content/triggers/TurnRadioOn.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

void RegisterLevelContentTypes() {
    platform::RegisterTypes<
        AnimationOfObject,
        BigItemsHitReaction,
        CakeHitReaction,
        LinkEnvironmentUtility,
        SimpleShoot,
        SmallItemsHitReaction,
        Pranklore_5::TrapPlacement,
        ActionsOnPlayerInteraction,
        CoffeeDrink,
        ExitCollider,
        Grave,
        GraveSoundEffect,
        LabObjects,
        OnMouseTrap,
        TriggerForTrapReaction,
        TurnRadioOn>();
    AddPlayerTriggerRules();
}

void ResetLevelContentState() {
    LabObjects::oneCheck = false;
    OnMouseTrap::OnMouseTrapEnable.RemoveAllListeners();
}
