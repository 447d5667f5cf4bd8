#include "game/Game.h"

#include "game_core/GameCoreSubsystem.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelSpawner.h"
#include "level_content/LevelContentSubsystem.h"
#include "menus/MenusSubsystem.h"
#include "menus/rewards/GlobalInventory.h"
#include "multiplayer/GameModeController.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "platform/Engine.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Register.h"
#include "player/PlayerSubsystem.h"
#include "player/pupil/CharacterSelector.h"
#include "services/AdmobAdsManager.h"
#include "services/ServicesSubsystem.h"
#include "services/TapdaqManager.h"
#include "teacher/TeacherSubsystem.h"
#include "teaser/TeaserInventoryManager.h"
#include "teaser/TeaserSubsystem.h"

namespace {

/// Every execution order of the game, in one place. Within one batch of Awakes and Starts,
/// lower runs first; unlisted types run at 0, in scene order.
///  - the object sets of the game mode are switched before the hub and the level wake;
///  - the hub wakes and starts before the level spawner;
///  - the spawner builds the level before the character selector wakes and the HUD starts,
///    so both find the player in place;
///  - the ad providers start (start the network, make their ad units) before any screen asks
///    them for a video, even when the first scene and a level start in one frame;
///  - the reward merge stores the authored teaser stock, when none is stored, before the teaser
///    scene's inventory reads it.
void SetExecutionOrders() {
    using platform::SetExecutionOrder;
    SetExecutionOrder<AdmobAdsManager>(-500);
    SetExecutionOrder<TapdaqManager>(-500);
    SetExecutionOrder<GameModeController>(-400);
    SetExecutionOrder<GameManager>(-300);
    SetExecutionOrder<LevelSpawner>(-250);
    SetExecutionOrder<CharacterSelector>(-200);
    SetExecutionOrder<HUD>(-100);
    SetExecutionOrder<GlobalInventory>(-50);
    SetExecutionOrder<TeaserInventoryManager>(-40);
}

}  // namespace

void RegisterGameTypes() {
    platform::RegisterPlatformTypes();
    RegisterGameCoreTypes();
    RegisterPlayerTypes();
    RegisterTeacherTypes();
    RegisterLevelContentTypes();
    RegisterServicesTypes();
    RegisterMenusTypes();
    RegisterTeaserTypes();
    RegisterMultiplayerTypes();
    SetExecutionOrders();
}

void ResetGameStatics() {
    ResetGameCoreState();
    ResetPlayerState();
    ResetTeacherState();
    ResetLevelContentState();
    ResetMenusState();
    ResetTeaserState();
    ResetMultiplayerState();
    ResetServicesState();
}
