#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CodeTags.h"
#include "platform/core/Math.h"
#include "platform/sdk/Analytics.h"

/// Game-wide constants (tags, layers, scene names, rewards, analytics vocabulary, level
/// objectives), the current single-player play state and the analytics helpers.
/// Plain static data: every application start begins from the values below.
class Constant {
public:
    Constant() = delete;

    /// Puts every changeable field back to its initial value (tests and a fresh start).
    static void Reset();

    // --- play state ---------------------------------------------------------------------
    /// Current level of the episode in play, counted from 1.
    static int CurrLevel;
    /// Episode in play: 1 to 3 main episodes, 0 the special one; 4 and 5 are tested by rules too.
    static int currentEpisode;
    /// Never written; builds the older "LevelLocked" key.
    static int CurrEP;
    /// Level to rebuild on the next gameplay load; 0 when none.
    static int ReplayLevel;
    static int levelValue;
    static int HintCount;
    static int InstructionsCount;
    static int previousInstructionIndex;
    static bool isCinematicEnd;
    static bool LevelWinFailDone;
    static int objectsCounter;
    static int playIteration;
    /// One of EnterTeaserModeByRad or EnterTeaserModeByCoins, or empty.
    static std::string teaserModeEnterance;
    static bool ShouldInitializeGA;
    /// Gates Logger; nothing sets it.
    static bool canLog;
    /// Alternative-store build: the analytics helpers send nothing while it is set.
    static bool isAmazonBuild;

    // --- match state --------------------------------------------------------------------
    static std::array<int, 3> GiftBoxLocationIndex;
    static int GiftBoxLocationIndexForTutorialLevel1;
    static bool IsGiftBoxAlreadyCollected;
    static bool IsSilverBoxCollected;
    static bool IsGoldBoxCollected;
    static bool IsPlatinumBoxCollected;

    // --- game values ----------------------------------------------------------------------
    static constexpr float initialEnergy = 100.0f;
    static constexpr int totalNumberOfLevels = 23;
    static constexpr int MultiplayerWinRewardForTeacher = 70;
    static constexpr int MultiplayerWinRewardForTheif = 100;
    static constexpr int MultiplayerWinRewardForTheifSilverBox = 100;
    static constexpr int MultiplayerWinRewardForTheifGoldBox = 100;
    static constexpr int MultiplayerWinRewardForTheifPlatinumBox = 100;

    class Items {
    public:
        /// Energy one drink restores.
        static constexpr float energyDrinkReplinish = 30.0f;
    };

    class REWARDS {
    public:
        static constexpr int LEVELCOMPLETECOINS = 50;
    };

    /// The scale that placed and shown objects are reset to.
    static platform::Vector3 unitVector() { return {1, 1, 1}; }

    // --- analytics vocabulary and amounts -------------------------------------------------
    static inline const std::string World = "Neighbour";
    static inline const std::string Point = "Episode";
    static inline const std::string Phase = "Mission";
    /// Declared only: resource events name the coin currency "金币".
    static inline const std::string Currency = "Coins";
    static inline const std::string Currency_Star = "Stars";
    static inline const std::string RewardedVid = "RewardedVid";
    static inline const std::string StarInGameplay = "StarInGameplay";
    static inline const std::string LevelUnlock = "LevelUnlock";
    static inline const std::string HintReveal = "HintReveal";
    static inline const std::string MultiplayerFee = "MultiplayerFees";
    static inline const std::string TeaserModeFee = "TeaserModeFee";
    static inline const std::string TeaserItem = "TeaserItem";
    static inline const std::string InventoryItem = "InventoryItem";
    static inline const std::string MultiplayerRewardForTeacher = "MultiplayerRewardForTeacher";
    static inline const std::string MultiplayerRewardForTheif = "MultiplayerRewardForTheif";
    static inline const std::string LevelComplete = "LevelComplete";
    static inline const std::string LevelComplete_rAd = "LevelComplete_rAd";
    static inline const std::string Store = "Store";
    static inline const std::string Tutorial = "Tutorial";
    static constexpr int RewardedforVid = 50;
    static constexpr int Rewarded_StarforVid = 1;
    static constexpr int StarCollectGameplay = 1;
    static constexpr int MultiplayerFees = 50;
    static constexpr int TeaserModeFees = 100;
    static constexpr int SilverBoxId = 1;
    static constexpr int GoldBoxId = 2;
    static constexpr int PlatinumBoxId = 3;
    static inline const std::string EnterTeaserModeByRad = "EnterTeaserModeByRad";
    static inline const std::string EnterTeaserModeByCoins = "EnterTeaserModeByCoins";
    static constexpr int isTestBuild = 0;

    // --- scene vocabulary -----------------------------------------------------------------
    /// Object tags of the scenes, each listed for validation (platform::CodeTag).
    class TAG {
    public:
        static inline const std::string PLAYER = platform::CodeTag("Player");
        static inline const std::string ENEMY = platform::CodeTag("Enemy");
        static inline const std::string POOL_HANDLER = platform::CodeTag("PoolHandler");
        static inline const std::string HUD = platform::CodeTag("HUD");
        static inline const std::string WayPoint = platform::CodeTag("WayPoint");
        static inline const std::string CineCam = platform::CodeTag("CineCam");
        static inline const std::string COLLECTABLE = platform::CodeTag("Collectable");
        static inline const std::string DOOR = platform::CodeTag("Door");
        static inline const std::string KEYUNLOCKDOOR = platform::CodeTag("KeyUnlockDoor");
        static inline const std::string HIDE_COl = platform::CodeTag("HideCollider");
        static inline const std::string PLAYER_CAM = platform::CodeTag("PlayerCam");
        static inline const std::string MANAGER = platform::CodeTag("Manager");
        static inline const std::string PlayerTrigger = platform::CodeTag("PlayerTrigger");
        static inline const std::string FACE = platform::CodeTag("Face");
        static inline const std::string LADDER = platform::CodeTag("Ladder");
        static inline const std::string LEFTLEG = platform::CodeTag("LeftLeg");
        static inline const std::string RIGHTLEG = platform::CodeTag("RightLeg");
        static inline const std::string LEFTSLAP = platform::CodeTag("LeftSlap");
        static inline const std::string RIGHTSLAP = platform::CodeTag("RightSlap");
        static inline const std::string ItemObservingPoint = platform::CodeTag("ItemObservingPoint");
        static inline const std::string SOUNDRANGE = platform::CodeTag("SoundRange");
        static inline const std::string TRAP = platform::CodeTag("TRAP");
        static inline const std::string BODY = platform::CodeTag("Body");
        static inline const std::string NeighbourSecondaryCam = platform::CodeTag("NeighbourSecondaryCamera");
        static inline const std::string ThiefSecondaryCam = platform::CodeTag("ThiefSecondaryCamera");
        static inline const std::string MOWING_MACHINE = platform::CodeTag("MowingMachine");
        static inline const std::string RESPAWN = platform::CodeTag("Respawn");
        static inline const std::string TRAP_WINDOW = platform::CodeTag("Trap_window");
        static inline const std::string THROWN_BLANKET = platform::CodeTag("ThrownBlanket");
        static inline const std::string VEXA_BODY = platform::CodeTag("VexaBody");
        static inline const std::string STORE = platform::CodeTag("Store");
        static inline const std::string NORMAL_FACE = platform::CodeTag("NormalFace");
        static inline const std::string INTRUDER_CAMERA = platform::CodeTag("IntruderCamera");
        static inline const std::string GIFT_BOX_IN_THIEF_HAND = platform::CodeTag("GiftBoxInTheifHand");
        static inline const std::string GLASS_ON_TABLE = platform::CodeTag("GlassOnTable");
        static inline const std::string TAP_WATER = platform::CodeTag("TapWater");
        static inline const std::string SLEEPING_BUBBLES = platform::CodeTag("SleepingBubbles");
        static inline const std::string COLLECTABLE_CANVAS = platform::CodeTag("CollectableCanvas");
        static inline const std::string LOCKER = platform::CodeTag("locker");
        static inline const std::string PUPPET = platform::CodeTag("puppet");
        static inline const std::string DESTRUCTABLE = platform::CodeTag("Destructable");
        static inline const std::string PIN_OBJECT = platform::CodeTag("pinObject");
        static inline const std::string FRIDGE = platform::CodeTag("Fridge");
        static inline const std::string CHANDLER = platform::CodeTag("Chandler");
        static inline const std::string ENABLED_IMG = platform::CodeTag("EnabledImg");
        static inline const std::string KEY_UNLOCK_BASEMENT = platform::CodeTag("KeyUnlockBasement");
        static inline const std::string NECKLACE = platform::CodeTag("Necklace");
        static inline const std::string FORWARD_TUTORIAL = platform::CodeTag("ForwardTutorial");
        static inline const std::string HIDE_FORWARD_TUTORIAL = platform::CodeTag("HideForwardTutorial");
        static inline const std::string HEAD = platform::CodeTag("Head");
        static inline const std::string RIGHT_HAND = platform::CodeTag("RightHand");
        static inline const std::string MAIN_CAMERA = platform::CodeTag("MainCamera");
    };

    /// Layer names.
    class LAYER {
    public:
        static inline const std::string INTERACTABLE = "interactable";
        static inline const std::string INTERACTABLEWITHVIEW = "InteractableWithView";
        static inline const std::string DUMMYITEMS = "DummyItems";
        static inline const std::string SOUNDRANGE = "SoundRange";
        static inline const std::string DOOR = "Door";
        /// The player's hands move an item between these two while it is held.
        static inline const std::string PLAYERVISIBLELAYER = "ItemsForCameraCulling";
        static inline const std::string PLAYERNOTVISIBLELAYER = "NonVisibleBodyParts";
    };

    class Layers {};

    class SCENE {
    public:
        static inline const std::string MAIN_MENU = "Menu";
        static inline const std::string GAME_PLAY = "GamePlay";
        static inline const std::string GAME_PLAYEpisode4 = "GamePlay";
        static inline const std::string GamePlayEpisode3 = "Episode3_GamePlay";
        static inline const std::string GAME_PLAY_SCIENTIST = "GizmoorGamePlay";
        static inline const std::string MULTIPLAYER = "GamePlayMulti";
        static inline const std::string GAMEPLAY_TEASERMODE = "GamePlayTeaserMode";
    };

    /// Keys of tween argument tables.
    class PRIMITIVES {
    public:
        static inline const std::string POSITION = "position";
        static inline const std::string ROTATION = "rotation";
        static inline const std::string SCALE = "scale";
        static inline const std::string TIME = "time";
    };

    /// The level objectives typed on the loading screen; entry `CurrLevel - 1` of the episode's list.
    class Levels {
    public:
        static const std::vector<std::string> levelObjectivesEP1;
        static const std::vector<std::string> levelObjectivesEP2;
        static const std::vector<std::string> levelObjectivesEP3;
        static const std::vector<std::string> levelObjectivesEP0;
        /// The list of episodes 1, 2, 3 and 0; nullptr for any other episode (no objective).
        static const std::vector<std::string>* ObjectivesOfEpisode(int episode);
    };

    // --- fields nothing uses --------------------------------------------------------------
    static bool allLevelsUnlocked;
    static bool allEpisodesUnlocked;
    static float storeTutorialOffset;
    static int totalEpisodes;
    static int Count;
    static int level_demo;
    static int DailyReward;
    static int levelValueEP2;

    // --- analytics helpers ----------------------------------------------------------------
    /// Debug line "event Is:: " + name, then a design event with the name as its id.
    static void LogDesignEvent(std::string_view eventName);
    /// Debug line "resource:: flow::currency:amount:itemType:itemId", then a resource event.
    static void LogResourceEvent(platform::sdk::ResourceFlow flow, std::string_view currency, float amount,
                                 std::string_view itemType, std::string_view itemId);
    /// Debug line "Prog:: status:point<currentEpisode>:phase", then a progression event whose
    /// point has currentEpisode appended.
    static void LogProgressionEvent(platform::sdk::ProgressionStatus status, std::string_view world,
                                    std::string_view point, std::string_view phase, int prize);
};
