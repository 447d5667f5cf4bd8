// The side props of episode 1's levels 7 to 10, in the shipped levels over the shipped house: the
// intro flight each of them opens with, the effects on their pranks' paths and the props of their
// garden corners north of the house. The shipped teacher and pupil are put where a prop waits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "game_core/hints/Assistant.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelData.h"
#include "player/items/ItemHitReaction.h"
#include "level_content/AnimationOfObject.h"
#include "level_content/cinematics/CameraWaypointMovement.h"
#include "level_content/pranks/BombPlacer.h"
#include "level_content/pranks/BottleMixing.h"
#include "level_content/props/DrawStringBetweenPoints.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "player/items/ItemCollection.h"
#include "player/placers/LizardPlaceInBook.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

using platform::Vector3;

// Plays the real episode 1 levels over the shipped house, moves the shipped teacher or pupil to
// where a prop waits, and steps the clock until the prop's effect, a win or a failure must show. A
// test first calls BuildFirstVariant, then usually PastLevelStart, and only then uses Part, which
// looks paths up under the root of the level now standing. The tests check each prop's own effect
// and also that side props leave the level unwon, unless they are meant to end it. Most move the
// pupil out of the teacher's sight when she has to be left alone.
class ShippedSideProps : public LevelScene {
public:
    // Set in the constructor because googletest runs it before SetUp, so the choice is in place
    // before any scene is built.
    ShippedSideProps() { shippedHouse = true; }

    /// Builds the first variant of episode 1's `level` (its root "Ep1Level<N>(Clone)").
    void BuildFirstVariant(int n) {
        const std::string want = "Ep1Level" + std::to_string(n) + "(Clone)";
        // The variant depends on the seed, so seeds 1 to 39 are tried until the root has the
        // wanted name. Nothing is built if that level already stands. The assertion after the loop
        // only leaves this helper, which is why some callers go on to check HasFatalFailure.
        for (std::uint32_t seed = 1; seed < 40 && BuiltName() != want; ++seed) Build(1, n, seed);
        ASSERT_EQ(BuiltName(), want);
    }
    GameObject& Part(const std::string& path) {
        Transform* t = level()->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    bool On(const std::string& path) { return Part(path).activeSelf(); }
    float Alpha(const std::string& path) { return Part(path).GetComponent<platform::Image>()->color.a; }
    GameObject& Teacher() { return *hub->neighbor; }
    /// Puts her (or the pupil) inside the volume at `path` and lets the triggers see it.
    void PutTeacherAt(const std::string& path) {
        // Warp moves the navigation agent together with her body. Writing her transform directly
        // would leave the agent to pull her back to its own position.
        hub->neighbourController->NavAgent->Warp(Part(path).transform().position());
        world().StepFrames(3);
    }
    void PutPupilAt(const std::string& path) {
        hub->playerController->transform().SetPosition(Part(path).transform().position() + Vector3{0, 0.05f, 0});
        world().StepFrames(3);
    }
};

TEST_F(ShippedSideProps, EachLevelOpensWithAFlightOverTheHouseThatLastsThroughHerCutaway) {
    struct Case {
        int level;
        double cutawayEnd;  // when her opening cutaway hands the controls back
    };
    // Level 10's cutaway runs 4 s longer than the others, and the steps below are worked out from
    // this figure.
    for (const Case c : {Case{7, 7.4}, Case{8, 7.4}, Case{9, 7.4}, Case{10, 11.4}}) {
        SCOPED_TRACE(c.level);
        BuildFirstVariant(c.level);
        if (HasFatalFailure()) return;
        auto* flight = Part("IntroCamera").GetComponent<CameraWaypointMovement>();
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(hub->assistant->CineCam.get(), flight) << "the level hands its camera to the briefing";
        const Vector3 from = Part("IntroCamera").transform().position();
        world().Step(2.5);
        EXPECT_GT(platform::Distance(Part("IntroCamera").transform().position(), from), 1.0f) << "flying";
        // Together with the 2.5 s above this stops 0.1 s before the cutaway ends: for 7.4 it steps
        // 4.8 and reaches 7.3. The 0.3 s step after the checks then goes past the end, to 7.6.
        world().Step(c.cutawayEnd - 2.6);
        EXPECT_TRUE(hub->wayPointMovement->isCameraEnlarged) << "her cutaway is still on";
        EXPECT_TRUE(On("IntroCamera")) << "so the flight has not handed the HUD back";
        world().Step(0.3);
        EXPECT_FALSE(hub->wayPointMovement->isCameraEnlarged);
        // The flight may outlast the cutaway a little, so it is polled for up to 20 steps of 0.1
        // s, or 2 s.
        for (int i = 0; i < 20 && !flight->getReady; ++i) world().Step(0.1);
        EXPECT_TRUE(flight->getReady) << "the flight ends just after her cutaway";
        // Gives the end of the flight two frames to take effect: its camera and the briefing go
        // off and the joystick comes back.
        world().StepFrames(2);
        EXPECT_FALSE(On("IntroCamera"));
        EXPECT_FALSE(hub->assistant->gameObject().activeSelf());
        EXPECT_TRUE(hud->JoyStick->activeSelf());
    }
}

TEST_F(ShippedSideProps, SkippingTheOpeningEndsTheFlightToo) {
    BuildFirstVariant(8);
    // One second in, both the cutaway and the flight are still running, so skipping has to end the
    // two together.
    world().Step(1.0);
    hub->assistant->SkipCinematic();
    world().StepFrames(2);
    EXPECT_FALSE(hub->wayPointMovement->isCameraEnlarged);
    EXPECT_FALSE(On("IntroCamera"));
    EXPECT_FALSE(hub->assistant->gameObject().activeSelf());
}

TEST_F(ShippedSideProps, Level7sCakeBlastFlashesTheBorderFlingsTheShardsAndACandle) {
    BuildFirstVariant(7);
    PastLevelStart();
    // The key has to be in the inventory before the interaction, as the blast is expected from
    // this single call.
    hub->AddKeyToInventory(42);
    Part("BirthdayCake").GetComponent<BombPlacer>()->OnInteraction();
    world().StepFrames(2);
    ASSERT_TRUE(On("CakeBlast"));
    GameObject* shards = Object("Shards");
    ASSERT_NE(shards, nullptr) << "detached to the scene root";
    EXPECT_LT(platform::Distance(shards->transform().position(), Part("BirthdayCake/Cake").transform().position()), 0.01f);
    world().Step(0.5);
    EXPECT_TRUE(On("CakeBlast/BlastFlash/Border"));
    // Now 1.1 s after the blast, when the candle must have come to rest on its landing mark. The
    // 2.0 s step below makes it 3.1 s, just past the shards' 3 s.
    world().Step(0.6);
    EXPECT_LT(platform::Distance(Part("CakeBlast/Candle").transform().position(),
                                 Part("CakeBlast/CandleLanding").transform().position()),
              0.01f);
    world().Step(2.0);
    EXPECT_LT(Alpha("CakeBlast/BlastFlash/Flash"), 0.05f) << "the flash fades, the border stays";
    EXPECT_FALSE(shards->activeSelf()) << "the shards are gone 3 s after the blast";
}

TEST_F(ShippedSideProps, Level7sSprayedPathStopsHerForGood) {
    BuildFirstVariant(7);
    PastLevelStart();
    PutTeacherAt("SprayedPath/SprayedFloor");
    EXPECT_FLOAT_EQ(hub->neighbourController->NavAgent->speed, 0);
    // Her speed is read again after 1.5 s, because a stop that only lasted a moment would pass the
    // first check.
    world().Step(1.5);
    EXPECT_FLOAT_EQ(hub->neighbourController->NavAgent->speed, 0);
}

TEST_F(ShippedSideProps, Level8sBookFadesTheScreenAndItsShedHoldsTheTimedProps) {
    BuildFirstVariant(8);
    PastLevelStart();
    Part("SpiderFade").SetActive(true);
    // The shade must be almost opaque at 1.0 s and fully clear by 2.8 s, so the fade is caught
    // both near its peak and after its end.
    world().Step(1.0);
    EXPECT_GE(Alpha("SpiderFade/Shade"), 0.95f);
    world().Step(1.8);
    EXPECT_LE(Alpha("SpiderFade/Shade"), 0.0f);

    EXPECT_LT(platform::Distance(Part("GardenShed/PlayerMarker").transform().position(),
                                 hub->playerController->transform().position()),
              3.0f);
    Part("GardenShed/Tidy").SetActive(true);
    EXPECT_FALSE(On("GardenShed/LeafPile"));
    Part("GardenShed/Vase/RealVase").SetActive(true);
    EXPECT_FALSE(On("GardenShed/Vase/DummyVase"));
    auto* string = Part("GardenShed/String").GetComponent<DrawStringBetweenPoints>();
    ASSERT_FALSE(string->points.empty());
    ASSERT_NE(string->points.back().get(), nullptr);
    EXPECT_EQ(string->points.back()->gameObject().name(), "RightShoeIceSki");
    int litter = 0;
    // The copies have no parent, so they can't be found through Part and the whole world is
    // searched. The prefix match leaves out any object that merely has "Litter" later in its name.
    for (const auto& o : world().objects())
        if (!o->IsDestroyed() && o->name().rfind("Litter", 0) == 0 && !o->transform().parent()) ++litter;
    EXPECT_EQ(litter, 2);
}

TEST_F(ShippedSideProps, Level8sLizardInTheSketchbookFlapsItsCoverAndWinsNothing) {
    BuildFirstVariant(8);
    PastLevelStart();
    auto& book = *Part("GardenShed/Sketchbook").GetComponent<Pranklore_5::LizardPlaceInBook>();
    auto& lizard = *Part("GardenShed/Lizard").GetComponent<Pranklore_5::ItemCollection>();
    auto* flap = Part("GardenShed/Sketchbook").GetComponent<AnimationOfObject>();
    ASSERT_FALSE(book.placementPoints.empty());
    EXPECT_FALSE(flap->enabled());
    // Places the lizard by a direct call on the first placement point, without walking the pupil
    // there. The flap was checked to be off just before, so this call is what turns it on.
    book.ApplyItem(&lizard, &book.placementPoints[0], true);
    EXPECT_TRUE(flap->enabled());
    world().Step(0.3);
    // The cover opens to -120, which reads back as 240.
    EXPECT_NEAR(Part("GardenShed/Sketchbook/Cover").transform().localEulerAngles().z, 240, 1.0f) << "open";
    world().Step(1.0);
    const float shut = Part("GardenShed/Sketchbook/Cover").transform().localEulerAngles().z;
    // A shut cover stands near 0, and a hair below that reads as almost 360, so both ends of the
    // range are accepted.
    EXPECT_TRUE(shut < 1.0f || shut > 359.0f) << shut;
    world().Step(3);
    EXPECT_FALSE(hud->isLevelCompleted) << "her own book is the level's prank";
}

/// Level 8's chandelier corner, off her routes: the pupil tugging its rope drops the chandelier
/// (tagged "Chandler"); her walking under it once it falls wins the level.
TEST_F(ShippedSideProps, Level8sChandelierWinsWhenSheWalksUnderItsFall) {
    BuildFirstVariant(8);
    PastLevelStart();
    EXPECT_FALSE(On("ChandelierCorner/Beneath")) << "nothing to walk under before the rope is tugged";
    PutPupilAt("ChandelierCorner/Rope");
    world().Step(0.6);
    // Looked up only after the tug. The hanging chandelier and the falling one are separate
    // objects: the first is switched off while the tagged one drops under gravity.
    GameObject* chandelier = world().FindWithTag("Chandler");
    ASSERT_NE(chandelier, nullptr);
    EXPECT_TRUE(chandelier->GetComponent<platform::Rigidbody>()->useGravity()) << "it falls";
    EXPECT_FALSE(On("ChandelierCorner/HangingChandelier"));
    // By 0.6 + 1.5 = 2.1 s after the tug the body must be down. She is brought underneath only
    // after that, so she walks under it without being struck.
    world().Step(1.5);
    EXPECT_LT(chandelier->transform().position().y, 1.0f) << "it lands";
    EXPECT_FALSE(hud->isLevelCompleted);
    hub->playerController->transform().SetPosition({26, 0.05f, -26});  // out of her sight
    PutTeacherAt("ChandelierCorner/Beneath");
    world().Step(0.2);
    EXPECT_TRUE(hud->isLevelCompleted) << "she walked under the fallen chandelier";
    // Leaves time for a late blow: touching the body as it lies there must not turn the win into a
    // failure.
    world().Step(1.5);
    EXPECT_FALSE(hud->isLevelFailed) << "the fallen chandelier lies still: no blow";
}

/// Dropped on her head instead, the chandelier's body strikes hers (`Intruder`, a solid contact):
/// the prank fails; standing there before it fell, she never walked under it.
TEST_F(ShippedSideProps, Level8sChandelierDroppedOnHerFailsThePrank) {
    BuildFirstVariant(8);
    PastLevelStart();
    // Stops her routine, so that she stays where she is put until the chandelier comes down.
    hub->wayPointMovement->Deactivate();
    // Beneath is still off before the tug, so here it only supplies a position. Her standing there
    // can't count as walking under the chandelier.
    PutTeacherAt("ChandelierCorner/Beneath");
    world().Step(1);
    ASSERT_FALSE(hud->isLevelFailed);
    PutPupilAt("ChandelierCorner/Rope");
    hub->playerController->transform().SetPosition({26, 0.05f, -26});  // out of her sight
    // Steps of 0.05 s, for at most 2 s, stop soon after the blow, so the outcome is read before
    // much else can happen.
    for (int i = 0; i < 40 && !hud->isLevelFailed; ++i) world().Step(0.05);
    EXPECT_TRUE(hud->isLevelFailed) << "it struck her";
    // The reason matters as much as the failure: being caught would fail the level too, and this
    // tells the two apart.
    EXPECT_EQ(hud->levelFailCase, LevelFailCase::PrankFailed);
    EXPECT_FALSE(hud->isLevelCompleted);
}

TEST_F(ShippedSideProps, Level9sMirrorShowsHerFaceAsSheRunsToItWithDyedHair) {
    BuildFirstVariant(9);
    PastLevelStart();
    // Waits for her opening cutaway to finish, at most 200 steps of 0.1 s, or 20 s, before the
    // bottles are mixed.
    for (int i = 0; i < 200 && hub->wayPointMovement->isCameraEnlarged; ++i) world().Step(0.1);
    Part("Shampoo").GetComponent<BottleMixing>()->OnInteraction();
    world().StepFrames(2);
    ASSERT_TRUE(On("ShowerTrigger"));
    EXPECT_FALSE(On("MirrorSpot"));
    PutTeacherAt("ShowerTrigger");
    world().Step(0.1);
    ASSERT_TRUE(On("MirrorSpot")) << "the dye sends her to the mirror";
    EXPECT_FALSE(On("MirrorSpot/MirrorEye"));
    bool seen = false;
    // The eye is only on while someone stands at the mirror, so it is sampled every 0.1 s for up
    // to 4 s and the first sighting is kept. A single check at the end could miss it.
    for (int i = 0; i < 40 && !seen; ++i) {
        world().Step(0.1);
        seen = On("MirrorSpot/MirrorEye");
    }
    EXPECT_TRUE(seen) << "her face shows in the mirror once she stands before it";
}

TEST_F(ShippedSideProps, Level9sTripwireBringsHerToTheWindowTrapPastTheRake) {
    BuildFirstVariant(9);
    PastLevelStart();
    for (int i = 0; i < 200 && hub->wayPointMovement->isCameraEnlarged; ++i) world().Step(0.1);
    PutPupilAt("ReactionsYard/Tripwire");
    EXPECT_TRUE(On("ReactionsYard/RattleCheck")) << "the rattle draws her";
    EXPECT_FALSE(On("ReactionsYard/Tripwire"));
    hub->playerController->transform().SetPosition({26, 0.05f, -26});  // out of her sight
    Transform& window = Part("ReactionsYard/WindowTrap/Window").transform();
    bool opened = false;
    // She walks here by herself, with no warp, so up to 60 s is allowed. The loop ends when the
    // window has swung to -90, read back as 270.
    for (int i = 0; i < 600 && !opened; ++i) {
        world().Step(0.1);
        opened = std::abs(window.localEulerAngles().y - 270) < 1.0f;
    }
    EXPECT_TRUE(opened) << "she walks into the window trap and the window swings open";
    // Ties the opened window to the rattle: she must be near the point that drew her, not
    // somewhere else on her rounds.
    EXPECT_LT(platform::Distance(Teacher().transform().position(), Part("ReactionsYard/RattleCheck").transform().position()),
              2.5f);
    EXPECT_TRUE(Part("ReactionsYard/WindowTrap/Bucket").GetComponent<platform::Animator>()->enabled());
    EXPECT_FALSE(Part("ReactionsYard/Hurdle/Box").GetComponent<platform::Collider>()->enabled())
        << "she stumbled over the rake on her way";
    // Time for her to finish looking about. That switches on the finish line's mark but must not
    // win the level, since she has not crossed the line since then.
    world().Step(6);
    EXPECT_FALSE(hub->wayPointMovement->isDistracted) << "she goes back to her routine";
    EXPECT_TRUE(On("ReactionsYard/FinishLine/Reached")) << "her look about arms the finish line";
    EXPECT_FALSE(hud->isLevelCompleted);
}

TEST_F(ShippedSideProps, Level9sYardReactsToHer) {
    BuildFirstVariant(9);
    PastLevelStart();

    // The hurdle's box loses its collider when she meets it, a lasting trace that can be checked
    // without timing her speed.
    PutTeacherAt("ReactionsYard/Hurdle");
    EXPECT_FALSE(Part("ReactionsYard/Hurdle/Box").GetComponent<platform::Collider>()->enabled());

    PutTeacherAt("ReactionsYard/BlanketCamera");
    world().Step(0.6);
    EXPECT_FALSE(On("ReactionsYard/BlanketCamera/Camera"));

    // Has to come last: the hiding spot switches her off, and no later volume could then react to
    // her.
    PutTeacherAt("ReactionsYard/HidingSpot");
    EXPECT_FALSE(Teacher().activeSelf());
    EXPECT_TRUE(Part("ReactionsYard/HidingSpot").GetComponent<platform::Animator>()->enabled());
    // Longer than the 5 s after which the yard's blanket or finish line would win, so a win set
    // off by accident would show.
    world().Step(6);
    EXPECT_FALSE(hud->isLevelCompleted);
}

/// The yard's ends, each off her routes: the blanket, the finish line once her look about the
/// rattle has armed it (`Reached`), and the toy car's ride, whose car ("Car") drives east into
/// the drop-off. The level builder gives the blanket and the finish line the scene's HUD.
struct YardEnd {
    const char* name;
    const char* volume;
    bool armed;    // the finish line's `Reached` is on
    double winAt;  // seconds after she walks in; 0 for no win
};
// Googletest finds this by argument type and prints the case's name in failure messages; without
// it the struct would be shown as raw bytes.
void PrintTo(const YardEnd& c, std::ostream* os) { *os << c.name; }

class ShippedYardEnds : public ShippedSideProps, public ::testing::WithParamInterface<YardEnd> {};

TEST_P(ShippedYardEnds, WinTheLevelWhereSheIsBroughtToThem) {
    const YardEnd& c = GetParam();
    BuildFirstVariant(9);
    if (HasFatalFailure()) return;
    PastLevelStart();
    hub->playerController->transform().SetPosition({26, 0.05f, -26});  // out of her sight
    if (c.armed) Part("ReactionsYard/FinishLine/Reached").SetActive(true);
    // Taken before she is placed, so the frames run by PutTeacherAt and the car's extra 2 s are
    // both counted in the time already used.
    const double start = world().time();
    PutTeacherAt(c.volume);
    if (std::string(c.name) == "CarRide") {
        EXPECT_FALSE(Teacher().activeSelf()) << "she rides in the toy car";
        // The drive takes 5 / 4 = 1.25 s, so 2 s is enough for the car to reach the drop-off and
        // bring her back.
        world().Step(2);
        EXPECT_TRUE(Teacher().activeSelf()) << "the drop-off brings her back";
        EXPECT_LT(platform::Distance(Teacher().transform().position(),
                                     Part("ReactionsYard/CarReturn/DropOff").transform().position()),
                  1.0f);
    }
    // Stops 0.3 s before the win is due, counted from her entry, and the 0.6 s step below ends 0.3
    // s after it. For the blanket that is 4.7 s and 5.3 s; for the car, 10.95 s and 11.55 s, with
    // the time already spent subtracted. A case with no win uses 8 s instead, well past the 5 s an
    // armed finish line takes.
    world().Step((c.winAt > 0 ? c.winAt : 8) - 0.3 - (world().time() - start));
    EXPECT_FALSE(hud->isLevelCompleted);
    world().Step(0.6);
    EXPECT_EQ(hud->isLevelCompleted, c.winAt > 0);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters and digits. "CarRide" is also compared in the test body, so renaming it
// there or here alone would skip the ride's checks.
INSTANTIATE_TEST_SUITE_P(Level9, ShippedYardEnds,
                         ::testing::Values(YardEnd{"Blanket", "ReactionsYard/Blanket", false, 5},
                                           YardEnd{"UnarmedFinishLine", "ReactionsYard/FinishLine", false, 0},
                                           YardEnd{"FinishLine", "ReactionsYard/FinishLine", true, 5},
                                           // 5 units to the drop-off at 4 a second, then 10 s
                                           YardEnd{"CarRide", "ReactionsYard/Car", false, 5.0 / 4 + 10}),
                         [](const ::testing::TestParamInfo<YardEnd>& info) { return std::string(info.param.name); });

/// The level's throwable, flying as a throw leaves it, meets the hit zone `zone` on her body.
struct ThrowCase {
    int level;
    const char* item;
    const char* zone;
    // Whether the hit must bring her agent's speed to 0; if not, the speed must stay what it was
    // before the throw.
    bool stopsHer;
};

TEST_F(ShippedSideProps, TheLevelsThrowablesAnswerAHitOnHer) {
    for (const ThrowCase c : {ThrowCase{9, "FlowerPot", "BodyHitZone", true}, ThrowCase{10, "Egg", "FaceHitZone", false}}) {
        SCOPED_TRACE(c.item);
        BuildFirstVariant(c.level);
        if (HasFatalFailure()) return;
        PastLevelStart();
        for (int i = 0; i < 200 && hub->wayPointMovement->isCameraEnlarged; ++i) world().Step(0.1);
        auto* reaction = Part(c.item).GetComponent<ItemHitReaction>();
        ASSERT_NE(reaction, nullptr);
        auto* item = Part(c.item).GetComponent<Pranklore_5::ItemCollection>();
        // Switches the item's body on before it is given a speed. With gravity off it keeps a
        // level 8 m a second along x, so it counts as flying when the hit is reported.
        item->Toggle_RB(true);
        item->rb->SetUseGravity(false);
        item->rb->SetVelocity(Vector3{8, 0, 0});
        // The hit destroys the item, so a Ref is kept, which then tests as false. The plain
        // pointers to the reaction and the item must not be used after the call below.
        Ref<GameObject> thrown(&reaction->gameObject());
        // Read before the hit, so that the egg's case can show her pace is unchanged.
        const float walking = hub->neighbourController->NavAgent->speed;
        // Calls the handler directly with the chosen zone's collider. A real flight might meet
        // another part of her body first and change the result.
        reaction->OnTriggerEnter(*Object(std::string("Neighbour/Body/") + c.zone)->GetComponent<platform::Collider>());
        EXPECT_FALSE(thrown) << "used up";
        EXPECT_TRUE(hub->neighbourController->lipSyncReference->isPlaying()) << "she answers";
        world().StepFrames(2);
        if (c.stopsHer)
            EXPECT_FLOAT_EQ(hub->neighbourController->NavAgent->speed, 0);
        else
            EXPECT_FLOAT_EQ(hub->neighbourController->NavAgent->speed, walking) << "a small hit never stops her";
    }
}

TEST_F(ShippedSideProps, Level10sBackGardenAnswersThePupilAndTheSawSoundsItsWork) {
    BuildFirstVariant(10);
    PastLevelStart();
    PutPupilAt("BackGarden/Actions");
    // The lamp answers after a delay, so the clock is run on for 1.1 s; the trap reaction and the
    // lab are checked right after the pupil arrives.
    world().Step(1.1);
    EXPECT_TRUE(On("BackGarden/Actions/Lamp"));
    PutPupilAt("BackGarden/TrapReaction");
    EXPECT_TRUE(On("BackGarden/TrapReactionPoint")) << "the distraction point comes on";
    PutPupilAt("BackGarden/Lab");
    EXPECT_TRUE(On("BackGarden/LabProps/Card1"));
    PutPupilAt("BackGarden/Grave");
    EXPECT_FALSE(On("BackGarden/GraveSound"));
    PutPupilAt("BackGarden/Exit");
    EXPECT_TRUE(On("BackGarden/Entrance"));
    // The switch and the radio set are separate objects: turning the first on must start the sound
    // on the other.
    Part("BackGarden/RadioStand/Base/RadioSwitch").SetActive(true);
    EXPECT_TRUE(Part("BackGarden/RadioSet").GetComponent<platform::AudioSource>()->isPlaying());

    auto* saw = Part("SunLounger/CuttingSaw").GetComponent<platform::AudioSource>();
    EXPECT_FALSE(saw->isPlaying());
    Part("SunLounger/CuttingSaw").SetActive(true);
    // The sound comes from an event inside the saw's animation, so the clip needs a moment to
    // reach it after the object is switched on.
    world().Step(0.3);
    EXPECT_TRUE(saw->isPlaying()) << "the clip's event plays the saw's work";

    EXPECT_FALSE(hud->isLevelCompleted);
    // Find returns null once the squad is no longer under the level's root, so this shows it was
    // removed and not just hidden.
    world().Step(15);
    EXPECT_EQ(level()->transform().Find("Squad"), nullptr) << "the squad has marched by";
}

}  // namespace
