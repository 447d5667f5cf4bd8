/*
 * Drives the teacher's voice components and the scene's hooks in the loaded gameplay scene, and
 * checks what they leave behind: a clip on her lips or a source, a turned leaf, a destination, a
 * chase flag. Her navigation is off unless a test turns it on, so she enters a trigger only when a
 * test places her there and runs frames for physics to report it. Most delays are checked by
 * stepping the world just short of them and then past them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "player/doors/DoorManual.h"
#include "player/legacydoors/CallbackDoor.h"
#include "support/GamePlayScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/hooks/DisableContinuousChaseOfNeighbour.h"
#include "teacher/hooks/DisableDetection.h"
#include "teacher/hooks/EnableTeacherChase.h"
#include "teacher/hooks/EnemyDoorInteraction.h"
#include "teacher/hooks/HitVexa.h"
#include "teacher/hooks/InteractAsDoorOnNeighbour.h"
#include "teacher/hooks/MakeHumanBodyLookAtMe.h"
#include "teacher/hooks/RotateHumanBodyToLook.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/voice/DialoguePlayer.h"
#include "teacher/voice/PlaySoundAtPoint.h"
#include "teacher/voice/RandomSounds.h"
#include "teacher/voice/SituationSounds.h"

namespace {

using platform::Vector3;

/// The gameplay scene with the shipped teacher and the house's ambience, which the lines lower.
class TeacherSceneHooks : public GamePlayScene {
public:
    void SetUp() override {
        GamePlayScene::SetUp();
        // A failed assertion in the base set-up returns only from that function; without this
        // check the lines below would use a scene that may not have loaded.
        if (HasFatalFailure()) return;
        GameObject* ambience = world().Find("Ambience Sound");
        ASSERT_NE(ambience, nullptr) << "the gameplay scene holds the house's ambience";
        ambienceSource = ambience->GetComponent<platform::AudioSource>();
        ASSERT_NE(ambienceSource, nullptr);
        ambienceSource->volume = 0.8f;
        // The tests place her by hand; her routine stays put and the pupil stays out of her sight.
        teacher().GetComponent<platform::NavMeshAgent>()->SetEnabled(false);
        if (hub->player) hub->player->transform().SetPosition({-25, 0, -25});
    }
    GameObject& teacher() { return hub->neighbourController->gameObject(); }
    platform::LipSync& lips() { return *teacher().GetComponent<platform::LipSync>(); }
    /// A trigger box at `x` on the floor.
    GameObject* Trigger(const std::string& name, float x) {
        GameObject* o = world().CreateGameObject(name);
        // Triggers stand on the line z = 30, where TeacherTo also puts her, so x alone decides
        // whether they meet. The box reaches half a unit to each side and from the floor up to 2.
        o->transform().SetPosition({x, 1, 30});
        auto* box = o->AddComponent<platform::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({1, 2, 1});
        return o;
    }
    /// Puts her at `x` (in the open, beside the house) and lets physics see it.
    void TeacherTo(float x) {
        teacher().transform().SetPosition({x, 0, 30});
        Frames(2);
    }

    platform::AudioSource* ambienceSource = nullptr;
};

TEST_F(TeacherSceneHooks, SituationLinesGoThroughHerLipsOrHerOwnSourceAndLowerTheAmbience) {
    auto* sounds = teacher().AddComponent<SituationSounds>();
    ASSERT_EQ(sounds->lipSyncReference.get(), &lips()) << "found when created";
    sounds->mAudioSource = teacher().AddComponent<platform::AudioSource>();
    // The clip field and the method that speaks it are given as pointers to members, so one loop
    // can run all the lines.
    struct Case {
        const char* name;
        AudioClip SituationSounds::*clip;
        void (SituationSounds::*play)();
        int episode;
        bool lips;     // through the lip sync, else its own source
        bool lowered;  // the ambience fades for the line
    };
    // The pin and the scream appear twice because the episode picks their route: in episode 5 they
    // leave her lips for her own source, and the scream then no longer lowers the ambience.
    const std::vector<Case> cases{
        {"pin", &SituationSounds::pinReaction, &SituationSounds::playPinReaction, 1, true, false},
        {"pin in episode 5", &SituationSounds::pinReaction, &SituationSounds::playPinReaction, 5, false, false},
        {"shout before leaving", &SituationSounds::shoutBeforeLeave, &SituationSounds::ShoutBeforeleave, 1, true, true},
        {"fear", &SituationSounds::shoutInFear, &SituationSounds::ShoutInFear, 1, false, false},
        {"snoring", &SituationSounds::snoring, &SituationSounds::Snoring, 1, false, false},
        {"scream", &SituationSounds::vexaScreem, &SituationSounds::VexaScreem, 1, true, true},
        {"scream in episode 5", &SituationSounds::vexaScreem, &SituationSounds::VexaScreem, 5, false, false},
        {"mouse trap", &SituationSounds::mouseTrap, &SituationSounds::MouseTrap, 1, true, true},
        {"anger", &SituationSounds::angerDialogue, &SituationSounds::AngerSound, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Constant::currentEpisode = c.episode;
        ambienceSource->volume = 0.8f;
        // Both outputs are emptied because the cases share one clip name; a line left over from
        // the last case would otherwise pass for this one.
        lips().Play(AudioClip{});
        sounds->mAudioSource->clip = AudioClip{};
        sounds->*c.clip = AudioClip{"TeacherSigh"};
        (sounds->*c.play)();
        // Comparing with the flag tests both directions: the line must be on the expected output,
        // and the next check demands that the other one stayed empty.
        EXPECT_EQ(lips().currentClip() == AudioClip{"TeacherSigh"}, c.lips);
        EXPECT_EQ(sounds->mAudioSource->clip == AudioClip{"TeacherSigh"}, !c.lips);
        world().Step(0.5);
        // The ambience starts at 0.8, so half a second into the line a fade must have taken it
        // below 0.75, while an untouched source is still above.
        EXPECT_EQ(ambienceSource->volume < 0.75f, c.lowered) << ambienceSource->volume;
        world().Step(3);  // the line is over and the ambience back
        // Ends whatever the line left running, so that a late fade cannot change the volume set
        // for the next case.
        sounds->StopAllCoroutines();
    }
}

TEST_F(TeacherSceneHooks, TheScreamDropsHerArmLayerAndPlaysOnTheSoundManager) {
    // The scream goes out through the shared SoundManager instance. One is made only where the
    // scene has none, and the assertion below confirms that it registered itself.
    if (!SoundManager::instance) {
        GameObject* manager = world().CreateGameObject("SoundManager");
        manager->AddComponent<SoundManager>()->efxSource = manager->AddComponent<platform::AudioSource>();
    }
    ASSERT_TRUE(SoundManager::instance && SoundManager::instance->efxSource);
    auto* sounds = teacher().AddComponent<SituationSounds>();
    auto* animator = teacher().GetComponent<platform::Animator>();
    // The arm layer is raised first; at a weight of 0 from the start, the drop would prove
    // nothing.
    animator->SetLayerWeight(1, 1);
    sounds->screamSound = AudioClip{"Scream"};
    sounds->ScreamSound();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
    const auto& log = world().GetOrAddSystem<platform::AudioSystem>().log();
    EXPECT_EQ(log.Count(platform::AudioOperation::Play, "Scream"), 1u);
}

TEST_F(TeacherSceneHooks, SoundPointsPlayOnHerEntryOnceOrEveryTime) {
    struct Case {
        const char* name;
        bool repeating;
        const char* clip;
        int linesAfterTwoEntries;
    };
    // The third case has no clip: nothing is heard, yet its box must still be switched off by the
    // first entry.
    for (const Case& c : {Case{"once", false, "TeacherHum", 1}, Case{"every time", true, "TeacherHum", 2},
                          Case{"once, without a clip", false, "", 0}}) {
        SCOPED_TRACE(c.name);
        // She has to start outside the box, since the point reacts to her coming in.
        TeacherTo(0);
        GameObject* o = Trigger(std::string("SoundPoint ") + c.name, 10);
        auto* point = o->AddComponent<PlaySoundAtPoint>();
        point->ColliderToDetect = o->GetComponent<platform::BoxCollider>();
        point->IsRepititive = c.repeating;
        point->WaitToPlayDialogue = 0.5f;
        point->audioToPlay = AudioClip{c.clip};
        int lines = 0;
        for (int entry = 0; entry < 2; ++entry) {
            // Clears her lips before each entry, so that a clip found afterwards can only come
            // from this one.
            lips().Play(AudioClip{});
            TeacherTo(10);
            EXPECT_TRUE(lips().currentClip().empty()) << "not before its delay";
            // The delay is 0.5 s, so 0.6 s is enough for the line to start. The comparison below
            // adds 1 if it did and 0 if not.
            world().Step(0.6);
            lines += !lips().currentClip().empty();
            // She must leave before she can enter a second time.
            TeacherTo(0);
        }
        EXPECT_EQ(lines, c.linesAfterTwoEntries);
        EXPECT_EQ(o->GetComponent<platform::BoxCollider>()->enabled(), c.repeating) << "spent after one entry";
        // All three cases use the same place, so a repeating point left active would speak during
        // the next case.
        o->SetActive(false);
    }
}

TEST_F(TeacherSceneHooks, ADialoguePlayerSpeaksEachTimeItIsSwitchedOn) {
    GameObject* o = world().CreateGameObject("Line");
    // Held inactive until the clip is set, because the line is spoken at the moment the object is
    // switched on.
    o->SetActive(false);
    o->AddComponent<DialoguePlayer>()->dialogueToPlay = AudioClip{"TeacherLaugh"};
    ASSERT_TRUE(hub->neighbourController->lipSyncReference);
    platform::LipSync& hubLips = *hub->neighbourController->lipSyncReference;
    for (int i = 0; i < 2; ++i) {
        // Emptied before each switch-on; otherwise the second round would pass on the clip left by
        // the first.
        hubLips.Play(AudioClip{});
        o->SetActive(true);
        EXPECT_EQ(hubLips.currentClip(), AudioClip{"TeacherLaugh"});
        o->SetActive(false);
    }
}

TEST_F(TeacherSceneHooks, PatrolSoundsCountOnlyAwayFromTheirTarget) {
    GameObject* o = world().CreateGameObject("Patrol");
    auto* sounds = o->AddComponent<RandomSounds>();
    sounds->duringPatroling = {AudioClip{"TVNoise"}, AudioClip{"ClockTick"}, AudioClip{"RadioNews"}};
    GameObject* target = world().CreateGameObject("PatrolTarget");
    sounds->Target = target;
    // Adds up the plays of all three clips, since which one is picked is left to chance.
    auto played = [&] {
        const auto& log = world().GetOrAddSystem<platform::AudioSystem>().log();
        std::size_t n = 0;
        for (const char* clip : {"TVNoise", "ClockTick", "RadioNews"})
            n += log.Count(platform::AudioOperation::PlayOneShot, clip);
        return n;
    };
    // Near the target nothing counts.
    world().Step(20);
    EXPECT_EQ(played(), 0u);
    EXPECT_FLOAT_EQ(sounds->timeCounter, 0);
    target->transform().SetPosition({10, 0, 0});
    world().Step(11.9);
    EXPECT_EQ(played(), 0u) << "the first interval is 12 s";
    // 11.9 + 0.3 = 12.2 s, just past the first interval. The sound then draws the next interval,
    // which must lie between 6 and 18 s.
    world().Step(0.3);
    EXPECT_EQ(played(), 1u);
    EXPECT_GE(sounds->randomTime, 6);
    EXPECT_LE(sounds->randomTime, 18);

    // The picks still range over more places than the list now has, so ChooseMusic must check a
    // pick before using it. Twenty calls make it likely that a missing one comes up.
    sounds->duringPatroling.resize(1);
    for (int i = 0; i < 20; ++i) sounds->ChooseMusic();  // a short list plays nothing at the missing picks
}

TEST_F(TeacherSceneHooks, TeacherDoorsSwingByKindAndShareTheDoorsOpenState) {
    struct Case {
        const char* name;
        bool fridge, slider, startsOpen;
        Vector3 openRotation, openPosition;
        bool moves;
    };
    // The last two rows both start open but differ: the fridge swings all the same, while a hinged
    // door already marked open is left where it is.
    const std::vector<Case> cases{
        {"hinged", false, false, false, {0, 90, 0}, {0, 0, 0}, true},
        {"sliding", false, true, false, {0, 0, 0}, {-1.3f, 0, 0}, true},
        {"fridge", true, false, true, {0, 0, -90}, {0, 0, 0}, true},
        {"hinged, already open", false, false, true, {0, 0, 0}, {0, 0, 0}, false},
    };
    float x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TeacherTo(0);
        GameObject* o = Trigger(std::string("TeacherDoor ") + c.name, x);
        GameObject* leaf = world().CreateGameObject("Leaf", &o->transform());
        // The player's door component stands apart: its own trigger would open the door first.
        auto* door = world().CreateGameObject("PlayersDoor")->AddComponent<DoorManual>();
        door->isOpen = c.startsOpen;
        auto* hook = o->AddComponent<EnemyDoorInteraction>();
        hook->doorObj = door;
        hook->doorPivot2 = leaf;  // the sliding door's moving leaf, the hinged door's second one
        // Trigger doors other than the slider turn doorPivot, so the leaf moves there and the
        // second pivot is emptied; the slider keeps its leaf in doorPivot2.
        if (!c.slider) {
            hook->doorPivot = leaf;
            hook->doorPivot2.Reset();
        }
        hook->isFridge = c.fridge;
        hook->isSlider = c.slider;
        TeacherTo(x);
        world().Step(1.2);
        const Vector3 angles = leaf->transform().localEulerAngles();
        const Vector3 at = leaf->transform().localPosition();
        const Vector3 wantAngles = c.moves ? c.openRotation : Vector3{0.0f};
        // DeltaAngle measures the shortest way round, so a leaf read back at 270 degrees still
        // counts as being at -90.
        EXPECT_NEAR(platform::Mathf::DeltaAngle(angles.y, wantAngles.y), 0, 0.5f);
        EXPECT_NEAR(platform::Mathf::DeltaAngle(angles.z, wantAngles.z), 0, 0.5f);
        EXPECT_NEAR(at.x, c.moves ? c.openPosition.x : 0, 0.01f);
        // The fridge leaves the shared open state out of account, so its flag is checked neither
        // here nor after the exit.
        if (!c.fridge) {
            EXPECT_TRUE(door->isOpen);
        }
        // Her exit shuts the door: the leaf returns to rest and the shared flag is cleared, even
        // for the hinged door that was open before she came and never swung.
        TeacherTo(x + 20);
        world().Step(1.2);
        EXPECT_NEAR(leaf->transform().localPosition().x, 0, 0.01f);
        EXPECT_NEAR(platform::Mathf::DeltaAngle(leaf->transform().localEulerAngles().y, 0), 0, 0.5f);
        if (!c.fridge) {
            EXPECT_FALSE(door->isOpen);
        }
        // The earlier triggers stay in the scene. Four units between boxes one unit wide keep her
        // from touching two at once.
        x += 4;
    }
}

// The hinged leaf's closing gives its collider back through the leaf's own CallbackDoor; the
// trigger's own enableDoorCollider, called by that name, changes nothing.
TEST_F(TeacherSceneHooks, AHingedLeafGetsItsColliderBackWhenShutAndTheTriggersOwnCallDoesNothing) {
    TeacherTo(0);
    GameObject* o = Trigger("TeacherDoor", 10);
    GameObject* leaf = world().CreateGameObject("Leaf", &o->transform());
    auto* leafBox = leaf->AddComponent<platform::BoxCollider>();
    leaf->AddComponent<CallbackDoor>();
    auto* door = world().CreateGameObject("PlayersDoor")->AddComponent<DoorManual>();
    auto* hook = o->AddComponent<EnemyDoorInteraction>();
    hook->doorObj = door;
    hook->doorPivot = leaf;

    // The hook's method is looked up by name, the way a message would reach it. Calling it must
    // leave both the leaf's collider and the door's state as they were.
    const platform::MethodInfo* own = hook->GetType().FindMethod("enableDoorCollider");
    ASSERT_NE(own, nullptr) << "the trigger answers the closing's message";
    // The collider is switched off by hand, so finding it on at the end shows that the closing
    // gave it back.
    leafBox->SetEnabled(false);
    own->call(hook, {});
    EXPECT_FALSE(leafBox->enabled());
    EXPECT_FALSE(door->isOpen);

    TeacherTo(10);
    world().Step(1.2);
    ASSERT_TRUE(door->isOpen);
    TeacherTo(30);
    // Half a second is too short for the leaf to shut; with the 0.7 s that follow, the closing has
    // 1.2 s, which is enough.
    world().Step(0.5);
    EXPECT_FALSE(leafBox->enabled()) << "not before the leaf is shut";
    world().Step(0.7);
    EXPECT_TRUE(leafBox->enabled());
}

TEST_F(TeacherSceneHooks, ALeafOnAnotherLevelNeverOpensButStillShutsAfterHerExit) {
    Constant::CurrLevel = 2;
    // The current level is 2: a list holding 2 lets the leaf open and a list with only 3 does not.
    // The list governs the opening alone, so both leaves must shut.
    for (const auto& [levels, opens] : {std::pair{std::vector<int>{2, 5}, true}, {std::vector<int>{3}, false}}) {
        TeacherTo(0);
        GameObject* leaf = Trigger("Leaf", 10);
        auto* hook = leaf->AddComponent<InteractAsDoorOnNeighbour>();
        hook->levelsForActivation = levels;
        hook->openValue = {0, 80, 0};
        // Shutting goes to 10 degrees rather than 0, so that a leaf that never opened still shows
        // whether it was shut: it turns from 0 to 10.
        hook->closeValue = {0, 10, 0};
        hook->openTime = 0.5f;
        hook->closeTime = 0.5f;
        TeacherTo(10);
        world().Step(0.7);
        EXPECT_NEAR(leaf->transform().localEulerAngles().y, 0, 0.5f) << "0.8 s before it moves";
        // 0.7 + 0.8 = 1.5 s, past the wait of 0.8 s plus the opening time of 0.5 s.
        world().Step(0.8);
        EXPECT_NEAR(leaf->transform().localEulerAngles().y, opens ? 80 : 0, 0.5f);
        TeacherTo(0);
        world().Step(0.9);
        world().Step(0.7);
        EXPECT_NEAR(leaf->transform().localEulerAngles().y, 10, 0.5f);
        // The second leaf is made at the same place, so the first must be gone before she enters
        // again.
        leaf->SetActive(false);
    }
}

TEST_F(TeacherSceneHooks, HitVexaSendsHerOnToItsFinalPoint) {
    // The set-up switched her agent off; it is needed here because the result is read from its
    // destination.
    teacher().GetComponent<platform::NavMeshAgent>()->SetEnabled(true);
    GameObject* finalPoint = world().CreateGameObject("FinalPoint");
    finalPoint->transform().SetPosition({-5, 0, 5});
    GameObject* trigger = Trigger("HitVexa", 4);
    // Moves the box off the usual line at z = 30, which is why she is then placed by hand instead
    // of with TeacherTo.
    trigger->transform().SetPosition({4, 1, 6});
    trigger->AddComponent<HitVexa>()->FinalPoint = finalPoint;
    teacher().transform().SetPosition({4, 0, 6});
    Frames(2);
    auto* agent = teacher().GetComponent<platform::NavMeshAgent>();
    // Only x and z are compared; the height of the destination is left open.
    EXPECT_NEAR(agent->destination().x, -5, 0.05f);
    EXPECT_NEAR(agent->destination().z, 5, 0.05f);
}

TEST_F(TeacherSceneHooks, ChaseSwitchesStartOneContinuousChaseAndEndIt) {
    NeighbourController& her = *hub->neighbourController;
    GameObject* start = world().CreateGameObject("StartChase");
    // The switch acts when its object becomes active, so the object is held inactive until the
    // component is on it.
    start->SetActive(false);
    start->AddComponent<EnableTeacherChase>();
    start->SetActive(true);
    EXPECT_TRUE(her.isAlert);
    EXPECT_TRUE(her.continuousChase);
    EXPECT_EQ(her.target.get(), hub->player.get());
    // Switched on again while she chases: no second chase.
    start->SetActive(false);
    // Clears this flag but leaves isAlert set. If the switch acted on a teacher already alert, the
    // flag would come back.
    her.continuousChase = false;
    start->SetActive(true);
    EXPECT_FALSE(her.continuousChase) << "an alert teacher takes no new chase";

    GameObject* stop = world().CreateGameObject("StopChase");
    stop->SetActive(false);
    stop->AddComponent<DisableContinuousChaseOfNeighbour>();
    // Set again by hand, since the step above cleared it and the stop switch needs a chase to end.
    her.continuousChase = true;
    stop->SetActive(true);
    EXPECT_FALSE(her.isAlert);
    EXPECT_FALSE(her.continuousChase);
}

TEST_F(TeacherSceneHooks, DetectionSwitchesListenToHerArrivalsUntilSwitchedOff) {
    WayPointMovement& navigator = *hub->wayPointMovement;
    // The scene may already have listeners on this event, so the test compares with the count
    // found here rather than with 0.
    const std::size_t before = navigator.OnWayPointReached.listenerCount();
    GameObject* o = world().CreateGameObject("Detection");
    auto* off = o->AddComponent<DisableDetection>();
    off->BindEvent();
    EXPECT_EQ(off->CineCam.get(), &navigator);
    EXPECT_EQ(navigator.OnWayPointReached.listenerCount(), before + 1);
    navigator.OnWayPointReached.Invoke();  // the handler has no effect
    // Switching the component off must take its listener away again, or her arrivals would go on
    // calling a hook that is no longer in use.
    off->SetEnabled(false);
    EXPECT_EQ(navigator.OnWayPointReached.listenerCount(), before);
}

TEST_F(TeacherSceneHooks, ALookAtTurnsHerBoneForItsTimeAndKeepsTheFirstBone) {
    GameObject* chest = world().CreateGameObject("Chest", &teacher().transform());
    // The chest is at the target's height and at the same z, with the target 5 units along x. The
    // look therefore points straight along x, and a forward x close to 1 shows that it was
    // reached.
    chest->transform().SetLocalPosition({0, 1.3f, 0});
    GameObject* head = world().CreateGameObject("Head", &teacher().transform());
    auto* animator = teacher().GetComponent<platform::Animator>();
    animator->bones = {{platform::HumanBodyBones::Chest, &chest->transform()},
                       {platform::HumanBodyBones::Head, &head->transform()}};
    auto* driver = teacher().AddComponent<RotateHumanBodyToLook>();
    // The driver starts disabled, so finding it enabled later shows that a look switched it on.
    driver->SetEnabled(false);
    hub->neighbourController->myBodyForRotation = driver;
    TeacherTo(0);
    GameObject* target = world().CreateGameObject("LookTarget");
    target->transform().SetPosition({5, 1.3f, 30});

    // Makes a look request, filling in its bone, target and time before the object is switched on,
    // because the request is made at that moment.
    auto look = [&](platform::HumanBodyBones bone, float seconds) {
        GameObject* o = world().CreateGameObject("LookAtMe");
        o->SetActive(false);
        auto* me = o->AddComponent<MakeHumanBodyLookAtMe>();
        me->bodyPartToRotate = bone;
        me->target = &target->transform();
        me->timeForLookAtMe = seconds;
        o->SetActive(true);
        return me;
    };
    look(platform::HumanBodyBones::Chest, 2);
    Frames(1);
    EXPECT_TRUE(driver->enabled());
    EXPECT_GT(chest->transform().forward().x, 0.99f) << "the chest looks at the target";
    // A second request while the first still runs: both share the one driver, whose bone is
    // already resolved, so asking for the head leaves it on the chest.
    look(platform::HumanBodyBones::Head, 5);
    Frames(1);
    EXPECT_EQ(driver->part.get(), &chest->transform()) << "the bone resolved first stays";
    // The first request's 2 s are over but the second's 5 s are not. The first to run out switches
    // the shared driver off for both.
    world().Step(2.1);
    EXPECT_FALSE(driver->enabled()) << "the first release ends both";
}

}  // namespace
