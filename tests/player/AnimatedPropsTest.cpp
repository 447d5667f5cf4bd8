/*
 * Uses household props directly through OnInteraction, steps the world by set times and checks
 * their poses, sounds and flags. The Prop helper builds each one on a turned stand and runs a
 * frame so that it has started before the test fills in its fields. Sounds are counted in the
 * audio log, which a test clears just before the uses it wants to count. Steps are chosen to land
 * in the middle of a motion or on either side of a deadline, so changing a prop's timing also
 * means changing the steps here. The last test does the same with props found in the shipped
 * house.
 */
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/tween/Tween.h"
#include "player/PlayerScene.h"
#include "player/items/ItemsHolder.h"
#include "player/props/DependencyBasedEnvironmentInteractable.h"
#include "player/props/DriveToyCar.h"
#include "player/props/GongStrike.h"
#include "player/props/InteractWithPictures.h"
#include "player/props/InteractWithTV.h"
#include "player/props/PendulumMovement.h"
#include "player/props/PianoPlay.h"
#include "player/props/RadioOperator.h"
#include "player/props/ToyHorseMovement.h"

namespace {

using namespace Pranklore_5;
using platform::AudioOperation;

/// Props far from the player, with the crosshair scanner off so only the test uses them.
class AnimatedProps : public PlayerScene {
protected:
    void SetUp() override {
        PlayerScene::SetUp();
        scanner->Toggle_CheckingWith_View(false);
    }

    /// A prop under a turned and shifted parent, so that local and world poses differ; started.
    template <typename T>
    T* Prop(const std::string& name, Vector3 localPosition = {1, 0, 2}, Vector3 localEuler = {0, 0, 0}) {
        // The stand is off the origin and turned by 90 degrees, so a prop that mixes up local and
        // world values ends in a visibly wrong place.
        GameObject* parent = world().CreateGameObject(name + "Stand");
        parent->transform().SetPosition(Vector3{-40, 1, 0});
        parent->transform().SetEulerAngles(Vector3{0, 90, 0});
        GameObject* o = Box(name, Vector3{0, 0, 0}, Vector3{1, 1, 1});
        o->transform().SetParent(&parent->transform(), false);
        o->transform().SetLocalPosition(localPosition);
        o->transform().SetLocalEulerAngles(localEuler);
        // Added after the pose is set, because several props record their starting position or
        // angles and tests compare those with the values given here.
        auto* prop = o->AddComponent<T>();
        prop->objectCollider = o->GetComponent<platform::Collider>();
        // Lets the prop start. Fields that a test sets on the returned pointer come after this, so
        // they must be ones the prop reads when it is used.
        Frames(1);
        return prop;
    }
    AudioSource* Source(GameObject& on, const std::string& clip = "") {
        auto* source = on.AddComponent<AudioSource>();
        // Keeps the source from starting by itself, so that a counted play comes from the prop.
        source->playOnAwake = false;
        // Left unset for props that pick the clip themselves, such as the piano and the radio.
        if (!clip.empty()) source->clip = AudioClip{clip};
        return source;
    }
    GameObject* Marker(const std::string& name, bool active) {
        GameObject* o = world().CreateGameObject(name);
        o->SetActive(active);
        return o;
    }
    std::size_t Plays(const std::string& clip) { return audio->log().Count(AudioOperation::Play, clip); }

    // Turns an angle read as 0..360 into one around zero: 348 becomes -12, while 180 stays 180.
    static float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
    // Compares component by component and does not wrap angles, so 360 and 0 count as different.
    static void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
    }
};

TEST_F(AnimatedProps, APictureAlternatesBetweenItsTiltAndItsStartAngles) {
    auto* picture = Prop<InteractWithPictures>("Picture", {1, 0, 2}, {0, 30, 0});
    picture->Sound = Source(picture->gameObject(), "PictureTilt");
    picture->PictureRotationValue = {0, 30, 15};
    ExpectNear(picture->PreviousRotationOfPicture, {0, 30, 0}, "the start angles are recorded");

    audio->log().Clear();
    for (int use = 1; use <= 3; ++use) {
        picture->OnInteraction();
        // Long enough for the turn to finish, since the final angles are then compared closely.
        world().Step(1.1);
        // Uses 1 and 3 leave the picture tilted, use 2 brings it back.
        const bool tilted = use % 2 == 1;
        EXPECT_EQ(picture->isPictureTilt, tilted) << "use " << use;
        ExpectNear(picture->transform().localEulerAngles(), tilted ? Vector3{0, 30, 15} : Vector3{0, 30, 0},
                   "the local angles after a use");
    }
    EXPECT_EQ(Plays("PictureTilt"), 3u);
    // The collider must be on again after the turn, or the player could not use the picture a
    // second time.
    EXPECT_TRUE(picture->objectCollider->enabled());
}

TEST_F(AnimatedProps, APendulumClockStopsWhereItIsAndStartsAgain) {
    auto* clock = Prop<PendulumMovement>("Clock");
    GameObject* pendulum = world().CreateGameObject("Pendulum");
    pendulum->transform().SetParent(&clock->transform(), false);
    clock->Pendulum = pendulum;
    clock->pendulumMoveValue = {0, 0, 20};
    clock->isIterative = false;

    clock->OnInteraction();
    EXPECT_TRUE(clock->isClockStarted);
    EXPECT_TRUE(clock->objectCollider->enabled()) << "the clock stays usable even when not iterative";
    world().Step(0.5);
    const float swing = pendulum->transform().localEulerAngles().z;
    EXPECT_NEAR(swing, 10, 0.5f) << "a linear swing is halfway after half its time";
    // Now 1.5 s in: the swing reached 20 degrees after 1 s and is halfway back, so it reads 10
    // again.
    world().Step(1.0);
    EXPECT_NEAR(pendulum->transform().localEulerAngles().z, 10, 0.5f) << "and swings back";
    EXPECT_TRUE(platform::Tween::IsTweening(*pendulum)) << "the swing loops";

    clock->OnInteraction();
    EXPECT_FALSE(clock->isClockStarted);
    // Taken right after the stop, so the comparison shows that the pendulum neither swings on nor
    // returns to rest.
    const Vector3 held = pendulum->transform().localEulerAngles();
    world().Step(0.7);
    ExpectNear(pendulum->transform().localEulerAngles(), held, "a stopped pendulum stays where it is");

    clock->OnInteraction();
    EXPECT_TRUE(clock->isClockStarted);
    world().Step(0.2);
    // It was stopped on its way back, so a larger angle shows that the new swing sets out towards
    // 20 again instead of finishing the old one.
    EXPECT_GT(pendulum->transform().localEulerAngles().z, held.z + 0.5f) << "a third use starts it again";
}

TEST_F(AnimatedProps, AToyCarDrivesOutAndBackInItsParentsSpace) {
    auto* car = Prop<DriveToyCar>("ToyCar", {1, 0, 2});
    car->CarMovementValue = {3, 0, 2};
    ExpectNear(car->PreviousPositionOfCar, {1, 0, 2}, "the start position is the local one");
    // Kept as well as the local position, to show that the return trip is right in both spaces.
    const Vector3 startWorld = car->transform().position();

    car->OnInteraction();
    // Half of the 1.5 s drive. The bounds are wide on purpose: they show the car is between 1 and
    // 3 without fixing how it speeds up or slows down.
    world().Step(0.75);
    EXPECT_GT(car->transform().localPosition().x, 1.2f);
    EXPECT_LT(car->transform().localPosition().x, 2.9f) << "the drive takes 1.5 s";
    // Makes 1.55 s in total, just past the end of the drive.
    world().Step(0.8);
    EXPECT_TRUE(car->isCarMoved);
    ExpectNear(car->transform().localPosition(), {3, 0, 2}, "out");

    car->OnInteraction();
    world().Step(1.6);
    EXPECT_FALSE(car->isCarMoved);
    ExpectNear(car->transform().localPosition(), {1, 0, 2}, "back");
    ExpectNear(car->transform().position(), startWorld, "back where it stood in the world");
}

TEST_F(AnimatedProps, APianoPieceIsCutWhenItsTimeIsUpEvenWhenTheClipIsLonger) {
    struct Case {
        AudioPlayType type;
        // The time that does not apply to the play type is set to 9, so a piano reading the wrong
        // field would still be playing when the cut is checked.
        float oneShotTime, loopTime, cutAt;
    };
    for (const Case& c : {Case{AudioPlayType::PLAY_ONE_SHOT, 2, 9, 2}, Case{AudioPlayType::LOOP_SOUND, 9, 3, 3}}) {
        SCOPED_TRACE(platform::EnumName(c.type));
        auto* piano = Prop<PianoPlay>("Piano");
        AudioSource* source = Source(piano->gameObject());
        piano->_audioSource = source;
        // With a single piece, the one chosen is known whatever way the piano picks.
        piano->PianoSounds = {AudioClip{"PianoTune"}};
        piano->audioType = c.type;
        piano->TimeToDisableSoundRange = c.oneShotTime;
        piano->LoopDisableSoundRange = c.loopTime;
        // Rules out that the sound stops because the clip ran out: both cuts, at 2 and 3 s, fall
        // well inside it.
        ASSERT_GT(platform::ClipLength(AudioClip{"PianoTune"}), 4) << "the piece outlasts both cuts";

        piano->OnInteraction();
        EXPECT_EQ(source->clip, AudioClip{"PianoTune"});
        EXPECT_EQ(source->loop, c.type == AudioPlayType::LOOP_SOUND);
        EXPECT_TRUE(source->isPlaying());
        // The two steps stop 0.2 s before the cut and 0.1 s after it, for example at 1.8 and 2.1 s
        // for the one-shot case.
        world().Step(c.cutAt - 0.2);
        EXPECT_TRUE(source->isPlaying());
        world().Step(0.3);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FALSE(source->enabled());
        // Switches off the whole stand, so this pass's piano is out of the way when the next is
        // built at the same place.
        piano->gameObject().transform().parent()->gameObject().SetActive(false);
    }
}

TEST_F(AnimatedProps, TheDependencyPropWorksHurtsOrJustInteractsByWhatThePlayerWears) {
    struct Case {
        const char* name;
        bool wearing;
        PlayerState hazard;
        // baseRuns is the prop's ordinary interaction, listsRun the extra objects switched when
        // the needed item is worn. Only the hazard case stops both.
        bool baseRuns, listsRun;
        PlayerState after;
    };
    const PlayerState start = player->playerState();
    // The order matters: the hazard case changes the player's state and nothing here resets it, so
    // it comes last, after the cases that expect the starting state.
    for (const Case& c : {
             Case{"worn", true, PlayerState::ELECTRIC_SHOCK, true, true, start},
             Case{"not worn, harmless", false, PlayerState::NONE, true, false, start},
             Case{"not worn, a hazard", false, PlayerState::ELECTRIC_SHOCK, false, false, PlayerState::ELECTRIC_SHOCK},
         }) {
        SCOPED_TRACE(c.name);
        player->itemsHolder->GetItemByItemName(ItemName::GLOVES)->IsObjectEquipped = c.wearing;
        auto* socket = Prop<DependencyBasedEnvironmentInteractable>("Socket");
        // Makes the ordinary interaction leave a mark: a prop used this way is no longer
        // interactable, which is compared with baseRuns below.
        socket->isIterative = false;
        socket->dependencyObject = {ItemName::GLOVES, c.hazard};
        GameObject* byBase = Marker("ByBase", false);
        GameObject* lit = Marker("Lit", false);
        GameObject* dark = Marker("Dark", true);
        socket->objectsToEnable = {byBase};
        // The delays are matched to the objects by index, 0.5 s for Lit and 0 for the empty entry,
        // which must be passed over without trouble.
        socket->objectsToEnableOnDependencyMet = {lit, nullptr};
        socket->timeForObjectsToEnableOnDependencyMet = {0.5f, 0};
        socket->objectsToDisableOnDependencyMet = {dark};
        socket->timeForObjectsToDisableOnDependencyMet = {1.0f};

        socket->OnInteraction();
        // At 0.6 s Lit's delay of 0.5 has passed and Dark's delay of 1.0 has not. The second step
        // reaches 1.1 s, past both.
        world().Step(0.6);
        EXPECT_EQ(lit->activeSelf(), c.listsRun);
        EXPECT_TRUE(dark->activeSelf()) << "each switch waits for its own delay";
        world().Step(0.5);
        EXPECT_EQ(byBase->activeSelf(), c.baseRuns);
        // A prop that hurt the player instead of working stays interactable, so it can be tried
        // again.
        EXPECT_EQ(socket->isInteractable, !c.baseRuns);
        EXPECT_EQ(dark->activeSelf(), !c.listsRun);
        EXPECT_EQ(player->playerState(), c.after);
        socket->gameObject().SetActive(false);
    }
}

TEST_F(AnimatedProps, ALevelCopyOfADependencyPropHandsOverItsRecordAndLists) {
    auto* socket = Prop<DependencyBasedEnvironmentInteractable>("Socket");
    auto* copy = Prop<DependencyBasedEnvironmentInteractable>("SocketCopy");
    GameObject* lit = Marker("Lit", false);
    copy->isLevelObject = true;
    copy->hintIndex = 7;
    copy->dependencyObject = {ItemName::GLOVES, PlayerState::ELECTRIC_SHOCK};
    copy->objectsToEnableOnDependencyMet = {lit};
    copy->timeForObjectsToEnableOnDependencyMet = {0.25f};

    // Called first, while both props are still active: a level copy that touches the real prop
    // must not take anything or switch it off.
    copy->OnTriggerEnter(*socket->objectCollider);
    EXPECT_TRUE(copy->gameObject().activeSelf()) << "a level copy takes nothing";
    // The other direction does the work: the real prop takes over the item, the hazard, the timed
    // list and the hint number, and the copy is switched off.
    socket->OnTriggerEnter(*copy->objectCollider);
    EXPECT_FALSE(copy->gameObject().activeSelf());
    EXPECT_EQ(socket->dependencyObject.dependancyToCollect, ItemName::GLOVES);
    EXPECT_EQ(socket->dependencyObject.changePlayerState, PlayerState::ELECTRIC_SHOCK);
    EXPECT_EQ(socket->objectsToEnableOnDependencyMet.size(), 1u);
    EXPECT_EQ(socket->timeForObjectsToEnableOnDependencyMet, std::vector<float>{0.25f});
    EXPECT_EQ(socket->hintIndex, 7);
    // The copy keeps a reference to the prop that took its data, so whoever holds the copy can
    // still find the real one.
    EXPECT_EQ(copy->referringGameObject.get(), &socket->transform());
}

TEST_F(AnimatedProps, ATelevisionSwitchesItsPictureAndSoundsOnlyWhenItGoesOn) {
    auto* tv = Prop<InteractWithTV>("TV");
    tv->Sound = Source(tv->gameObject(), "TVNoise");
    GameObject* screen = Marker("Screen", false);
    tv->EnabledObject = screen;
    audio->log().Clear();
    tv->OnInteraction();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(tv->isTVEnabled);
    tv->OnInteraction();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(tv->isTVEnabled);
    EXPECT_EQ(Plays("TVNoise"), 1u) << "only switching on plays";

    // The television is off at this point, so this use switches it on. The play count stays at 1
    // because the sound goes together with the picture.
    tv->EnabledObject.Reset();
    tv->OnInteraction();
    EXPECT_TRUE(tv->isTVEnabled) << "without a picture the flag still flips";
    EXPECT_EQ(Plays("TVNoise"), 1u) << "but nothing plays";
}

TEST_F(AnimatedProps, AGongShakesItsFirstChildAndPutsItBack) {
    auto* gong = Prop<GongStrike>("Gong");
    gong->Sound = Source(gong->gameObject(), "GongStrike");
    GameObject* disc = world().CreateGameObject("Disc");
    // The gong shakes its first child, so the disc has to be parented before the gong is used.
    disc->transform().SetParent(&gong->transform(), false);
    audio->log().Clear();
    gong->OnInteraction();
    EXPECT_EQ(Plays("GongStrike"), 1u);
    // The shake is still running at 0.4 s and over by 1.6 s.
    world().Step(0.4);
    EXPECT_TRUE(platform::Tween::IsTweening(*disc));
    world().Step(1.2);
    EXPECT_FALSE(platform::Tween::IsTweening(*disc));
    ExpectNear(disc->transform().localEulerAngles(), {0, 0, 0}, "the shake ends where it began");

    auto* bare = Prop<GongStrike>("BareGong");
    bare->OnInteraction();  // no child and no sound: nothing to shake or play
    EXPECT_TRUE(bare->objectCollider->enabled());
}

TEST_F(AnimatedProps, ARadioPlaysAStationAndItsFlagFlipsAgainWhenTheStationEnds) {
    auto* radio = Prop<RadioOperator>("Radio");
    AudioSource* speaker = Source(radio->gameObject());
    radio->Sound = speaker;
    radio->EnabledObjectSounds = {AudioClip{"RadioNews"}};
    radio->isSoundLoop = true;

    radio->OnInteraction();
    EXPECT_TRUE(radio->isRadioOn);
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_TRUE(speaker->loop);
    EXPECT_EQ(speaker->clip, AudioClip{"RadioNews"});
    // The flag is flipped once the clip's length has passed since the use, whether or not the
    // speaker has stopped. A looping speaker therefore goes on while the flag reads off.
    world().Step(platform::ClipLength(AudioClip{"RadioNews"}) + 0.1);
    EXPECT_FALSE(radio->isRadioOn) << "the station's length has passed";
    EXPECT_TRUE(speaker->isPlaying()) << "a looping station plays on";

    // Starts a second wait of one clip length, which the next use does not cancel.
    radio->OnInteraction();  // reads as off, so it plays again
    EXPECT_TRUE(radio->isRadioOn);
    radio->OnInteraction();
    EXPECT_FALSE(radio->isRadioOn);
    EXPECT_FALSE(speaker->isPlaying());
    // No time has passed since the second start, so one clip length is enough to reach its flip,
    // which turns the cleared flag back on.
    world().Step(platform::ClipLength(AudioClip{"RadioNews"}));
    EXPECT_TRUE(radio->isRadioOn) << "a radio switched off early still has its flag flipped";
    // Because the flag reads on, this use takes the switching-off path and the speaker stays
    // silent.
    radio->OnInteraction();
    EXPECT_FALSE(radio->isRadioOn) << "so the next use only clears it";
    EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AnimatedProps, ARockingHorseRocksWithEachUseUnlessAuthoredToHold) {
    auto* horse = Prop<ToyHorseMovement>("Horse", {1, 0, 2}, {0, 10, 0});
    horse->HorseRotationValue = {0, 10, 12};
    horse->HorseRotationValue2 = {0, 10, -12};
    ExpectNear(horse->PreviousRotationOfHorse, {0, 10, 0}, "the start angles are recorded");
    horse->OnInteraction();
    // Halfway through the first rocking, from 0 to 12 degrees, so z reads about 6.
    world().Step(0.5);
    EXPECT_NEAR(horse->transform().localEulerAngles().z, 6, 0.5f);
    EXPECT_TRUE(platform::Tween::IsTweening(horse->gameObject()));

    // Called directly here, it starts the rocking towards HorseRotationValue2. Its -12 degrees may
    // be read back as 348, hence Signed.
    horse->BackToOrignalRotation();
    world().Step(1.0);
    EXPECT_NEAR(Signed(horse->transform().localEulerAngles().z), -12, 0.5f)
        << "the second rocking runs to the other side";

    // With the flag set beforehand, a use ends the running motion and does not begin a new one.
    horse->isHorseMove = true;
    horse->OnInteraction();
    EXPECT_FALSE(platform::Tween::IsTweening(horse->gameObject())) << "an authored hold stops it";
}

/// The house as shipped, for the test whose point is that its living-room props are wired.
class ShippedLivingRoom : public AnimatedProps {
public:
    // Set in the constructor because the test framework calls SetUp only after construction, and
    // the flag has to be in place before the scene is set up.
    ShippedLivingRoom() { shippedHouse = true; }
};

TEST_F(ShippedLivingRoom, TheLivingRoomPropsAreWiredInTheShippedHouse) {
    GameObject* clockObject = Object("House/LivingRoomClock");
    GameObject* pictureObject = Object("House/LivingRoomPicture");
    GameObject* pianoObject = Object("House/LivingRoomPiano");
    // Asserted before use, so that a renamed or removed object ends the test here instead of
    // crashing it below.
    ASSERT_NE(clockObject, nullptr);
    ASSERT_NE(pictureObject, nullptr);
    ASSERT_NE(pianoObject, nullptr);

    auto* clock = clockObject->GetComponent<PendulumMovement>();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(clock->Pendulum);
    // The shipped rest angles are not assumed to be zero, so the swing is measured as a change
    // from them.
    const Vector3 rest = clock->Pendulum->transform().localEulerAngles();
    audio->log().Clear();
    clock->OnInteraction();
    world().Step(0.5);
    // Asks only for more than 1 degree of change in some direction, so the shipped swing can be
    // tuned without touching this test.
    EXPECT_GT(platform::Magnitude(clock->Pendulum->transform().localEulerAngles() - rest), 1.0f);
    EXPECT_EQ(Plays("ClockTick"), 1u);

    auto* picture = pictureObject->GetComponent<InteractWithPictures>();
    ASSERT_NE(picture, nullptr);
    picture->OnInteraction();
    world().Step(1.1);
    EXPECT_TRUE(picture->isPictureTilt);

    auto* piano = pianoObject->GetComponent<PianoPlay>();
    ASSERT_NE(piano, nullptr);
    // Must be set before the piano is used, since the lines below read its playing state through
    // it.
    ASSERT_TRUE(piano->_audioSource) << "the piano finds its own source";
    piano->OnInteraction();
    EXPECT_TRUE(piano->_audioSource->isPlaying());
    // Each listed piece must have a length above zero, so an entry naming a clip of no length is
    // caught here by name.
    for (const AudioClip& piece : piano->PianoSounds) EXPECT_GT(platform::ClipLength(piece), 0) << piece.name;
    // Uses the piano's own shipped time plus a margin, so the check follows when that time is
    // changed.
    world().Step(piano->TimeToDisableSoundRange + 0.1);
    EXPECT_FALSE(piano->_audioSource->isPlaying());
}

}  // namespace
