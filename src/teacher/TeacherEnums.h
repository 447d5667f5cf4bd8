#pragma once

// The enumerations every teacher record uses. The numbers are written into the teacher's
// animator parameters and stored in authored records, so values and names must not change.

#include "platform/core/Enum.h"

/// The teacher's body animation, the value of the animator integer "State". 121 to 129 are unused.
PL_ENUM(Enemy_States,
    Idle, Walk, Run, Work, Attack, Sit, LookAround, HandStuckInMouseTrap, Yawn, BowlPrankDetected,
    BowlPankSuccessful, TvBreakReaction, GrabItemGroundSingleHand, GrabItemGroundBothHands,
    GrabItemStandingSingleHand, GrabItemStandingBothHands, GrabItemSitSingleHand, GrabItemSitBothHands,
    PlaceItemOnGroundSingleHand, PlaceItemOnGroundBothHands, PlaceItemStandingSingleHand,
    PlaceItemStandingBothHands, PlaceItemSitSingleHand, PlaceItemSitBothHands, SitOnPinReaction, Yelling,
    SitForBlownCandle, DetectPrankStanding, EatCakeStanding, WatchPortrait, SeeingNails, LookIntoMirror,
    ReactionOnSpiderAttack, SitAndReadBook, GangamDance, SnakeDance, HeadSpinDance, HappyToWatchTV,
    SadToWatchTV, FootStepInAnimalTrap, EatWhileStanding, Excercise, OilSlip, MakeUp, SitAndShievering,
    SitAndSleep, BrushHair, SetHair, FallFromPoolChair, RelaxOnPoolChair, TurnOnTvForceFully, FixTV,
    SitDrinkTeaAndPlaceCup, SitGrabCupAndDrinkTea, Dusting, CakeHitOnFaceReaction, CakeHitOnBodyReaction,
    ItemHitInBelly, HappyOnNewHairColor, ReactioOnBaldy, ReactionForGumInHair, TakeBath, PoolSideFall,
    SitOnPoolChair, OpenShower, ShiveringSit, LightFireExplosion, LightFireSimple,
    JelloDetectionWhileStanding, StuckInJello, SitAndRelaxInSauna, SenseBadSmell, BeatingDoor, Coughing,
    SmellMeal, Cooking, SitAndReadNewspaper, Drinking, LittleCurrentShockWithMic, HugeCurrentShock,
    BeesBitten, BeesDetection, PlayingDrumWhileSittingLoop, PlayDrumToBlast, Singing, Sit_W_Holding_Stirr,
    Sit_W_Holding_Pan_Bottle, Sit_W_Holding_Pan_Box, OpenFridge_CollectItem, OpenDrawer_CollectItem,
    ReactionOnSeeingRats, ReactionOnScareFromRats, CallingForParcel, SitAndUseLaptop, CallBoyFriend,
    SeeWormsAndShock, CookedChowminGood, BellReaction, DrinkTeaDizzyAndSleep, ReactionForCreditCardPrank,
    FindingCreditCard, ReactionOnChowmin, TakeHotCompliments, ApplyFaceMaskToFace, RemoveMaskSmoothly,
    RemoveMaskHarshly, ApplyFoundationOnFace, WellComeBoyFriend, SeeMirrorAfterBantaRanAway,
    ApplyTannicFoundationOnFace, MakeMindForIceSki, FindSomethingInChest, PrepareChristmasTree,
    BlastBombsOnTree, DrinkEggNogLevelComplete, DrinkEggNogLevelFail, SmellEggNogLevelFail, SkiAndFall,
    RunWithHandsOnBack, MakeBlenderInStart, SeeFireWorks, LitRocket = 130, LitARocketAndFly,
    OpenWindowAndSneeze, GrabAndWearJacket, IchingVeryBadly, ShieveringWithBlanket, ItchingWalk)

/// The teacher's face, the value of the animator integer "FaceState".
PL_ENUM(Enemy_Face_States, IdleFace, AngryFace, HappyFace, ScaredFace, ShockedFace, PainFace, LowHitOnFace, Sleep)

/// The two-hand holding pose, the value of the animator integer "HoldItemTwoHandsState".
PL_ENUM(Enemy_Hold_Item_WithTwoHands, OneItem, TwoItems)

/// The teacher animator's layers by index; only 1 to 4 change weight.
PL_ENUM(AnimationLayerNames, MainLayer, OneArmLayer, TwoArmLayer, FaceLayer, LeftArmLayer)

/// Props and effects on the teacher's body: the index into the animation events' held-prop list.
PL_ENUM(EnemyHoldingItems,
    newsPaper, mouseTrap, swellFingers, bowlWithCereals, MatchBox, MatchStick, FireCracker, CakePiece,
    OpenBook, bowlWithCereals2, pin, Dress1, Dress2, Dress, HairBrush, MakeUpBase, MakeUpStick, Spoon,
    StarsOnHead, BowlToDrop, RedCandleCake, BlueCandleCake, GreenCandleCake, CupInHand, spider, spiderOnFace,
    DustingCloth, BearTrapInFoot, BowlWithKetchup, OpenBookToDrop, TearsInEyes, Puke, SmokeFromEars,
    SnoringParticles, BrokenChair, BlueFireCracker, GreenFireCracker, PurpleFireCracker, BrownFireCracker,
    GlassOfWater, SwellFace, BeesAroundFace, CellPhone, CakePan, Stirrer, GreenBoxIngredient,
    WhiteBoxIngredient, GreenBottleIngredient, WhiteBottleIngrdient, ReciepeBook, BeeHive, RightHandStick,
    LeftHandStick, MicrophoneForLevelComplete, MicrophoneForLevelFail, NewspaperWithMusicPicture,
    StirrerForMixing, ElectricEffectOnBody, Gun, CakePanForDrop, RunningRats, ElectricShockOnRightHand,
    ForkInLeftHand, HandMirrorRightHand, FaceMask, FaceMaskForSmoothPeel, FaceMaskForRoughPeel, Flowers,
    BrushForFaceMask, Foundation, StirrerForCookingDish, ChowminInLeftHand, ChowminDishCoverInLeftHand,
    ChowminDishCoverInRightHand, CreditCard, ChowminOnHead, ChowminForFlyOnHead, FoundationSprayOnFace,
    SprayEffectOnFace, SprinklingOnFace, LeftShoeIceSki, RightShoeIceSki, Blender, WireInRightHand,
    WireInLeftHand, SmokeFromMouth, JacketInHand, JacketWeared)

/// The teacher's routine tasks; each name is also the name of a template under "Tasks/".
PL_ENUM(TaskName,
    HappyToWatchTv, SadToWatchTv, SitOnSofa1, SitOnSofa2, SitOnSofa3, SitOnSofa4, SitAndSleepOnChair1,
    SitAndSleepOnChair2, GrabNewsPaperFromGroundLevel, PlaceNewsPaperOnTableLevel, yawn,
    GrabBowlFromStoveTable, PlaceBowlOnKitchenLowerTable, SitOnSofa5, WatchPortrait1, WatchPortrait2,
    StandAndCheckHerNails1, StandAndCheckHerNails2, StandAndCheckHerNails3, StandAndCheckHerNails4,
    StandAndCheckHerNails5, LookIntoMirror1, LookIntoMirror2, SitAndReadBook1, SitAndReadBook2,
    SitAndReadBook3, SitAndReadBook4, SitAndReadBook5, GangamDance, SnakeDance, HeadSpinDance, BrushHair1,
    BrushHair2, SetHair1, SetHair2, MakeUp1, MakeUp2, DoExercise1, DoExercise2, DoExercise3, DoExercise4,
    RelaxingOnPoolChair1, RelaxingOnPoolChair2, RelaxingOnPoolChair3, RelaxingOnPoolChair4,
    GrabCakeFromKitchen1, GrabCakeFromKitchen2, GrabCakeFromKitchen3, GrabCakeFromKitchen4,
    PlaceBlueCandleCakeOnTable, PlaceRedCandleCakeOnTable, PlaceGreenCandleCakeOnTable,
    HappyToWatchTvLessTime, SitDrinkTeaAndPlaceCup1, SitDrinkTeaAndPlaceCup2, SitDrinkTeaAndPlaceCup3,
    IdleForPinLevel, IdleForCatLevel, SitGrabCupAndDrinkTea1, DustingForCatLevel, OpenShower1,
    SitOnSofaForBreakfastLevel, SitInFrontOfFire, SmellMeal, Cooking, SitAndReadNewspaper5, Drinking,
    GiftDropOnDoor, CallingOnCellPhone, PlaceCakePanAndStirr, PickCakePanFromTable,
    PlaceCakePanAndMixWhiteBoxIngredients, PlaceCakePanAndMixGreenBoxIngredients,
    PlaceCakePanAndMixWhiteBottleIngredients, PlaceCakePanAndMixGreenBottleIngredients, IdleForRatLevel,
    WatchingDrumCompetitionOnTV, GrabWhiteCerealBoxFromFridge, GrabGreenCerealBoxFromTable,
    GrabGreenBottleFromFridge, GrabWhiteBottleFromTable, SitAndUseLaptop1, SitAndUseLaptop2, CallBoyFriend,
    SeeWormsAndShock, CookingChowmein1, CookedChowminGood1, CookingChowmein2, CookedChowminGood2,
    CallBoyFriendForDate1, CallBoyFriendForDate2, MakeMindForIceSki1, MakeMindForIceSki2,
    OpenChest1AndFindItemsPart1, OpenChest1AndFindItemsPart2, PrepareChristmasTree1, PrepareChristmasTree2,
    MakeBlenderShakeInStart1, MakeBlenderShakeInStart2, None, SeeFireworks1, SeeFireworks2,
    OpenWindowAndShiever1, OpenWindowAndShiever2, OpenShower2)
