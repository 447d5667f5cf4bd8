// The level's trigger, switch, random and spawner components, as the sample templates
// "Samples/LevelTriggers" and "Samples/LevelSwitches" place them in the gameplay scene. Bodies
// that walk into the volumes are probes with the tag of the player or the teacher, so the
// shipped pupil and teacher stay where the scene put them.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/screens/LevelFailCaseManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/triggers/EnableObjectAfterDelay.h"
#include "game_core/triggers/EnableObjectOnTrigger.h"
#include "game_core/triggers/SpawnRandomObjects.h"
#include "platform/Engine.h"
#include "platform/core/Validate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/doors/DoorManual.h"
#include "support/GamePlayScene.h"
#include "support/LevelScene.h"
#include "support/TestWorld.h"

namespace {

using platform::Vector3;

/// The samples stand at (0, 0, 40), in the open beside the fixture house; its volumes are 2 m
/// boxes along x (the win volume at x 0, the check point at 4, the teacher's win at 8, the
/// chandelier's end at 12, the intruder alarm at 16, the teacher's switch at 20).
class LevelTriggers : public GamePlayScene {
public:
    // Place puts both samples at this depth, and Probe and MoveTo use it too, so a probe needs
    // only the x of a volume to enter it.
    static constexpr float kZ = 40;

    /// Both samples, at the same spot: the win and fail volumes and the switches.
    void Place() {
        // Removing the previous pair lets a test call Place repeatedly, with lookups by path
        // finding the new samples. Objects that a sample has put elsewhere in the world are not
        // touched.
        for (GameObject* old : {sample, switches})
            if (old) platform::Destroy(old);
        sample = world().Instantiate("Samples/LevelTriggers", Vector3{0, 0, kZ}, platform::Quat::identity);
        switches = world().Instantiate("Samples/LevelSwitches", Vector3{0, 0, kZ}, platform::Quat::identity);
        // A failed assertion leaves Place at once, so the renaming below never runs on a null
        // pointer.
        ASSERT_NE(sample, nullptr);
        ASSERT_NE(switches, nullptr);
        // Part looks under exactly these two names, so the renaming has to come before any lookup.
        sample->SetName("LevelTriggers");
        switches->SetName("LevelSwitches");
    }
    // Searches the trigger sample first and the switch sample second, so a path present in both
    // gives the object in the first. Returns null if neither has it.
    GameObject* Part(const std::string& path) {
        GameObject* o = Object("LevelTriggers/" + path);
        return o ? o : Object("LevelSwitches/" + path);
    }
    // Reads the object's own switch and not that of its parents. A path that does not exist also
    // counts as off.
    bool On(const std::string& path) {
        GameObject* o = Part(path);
        return o && o->activeSelf();
    }
    /// A small solid box with `tag`, out of every volume until moved.
    GameObject* Probe(const std::string& tag) {
        GameObject* o = world().CreateGameObject("Probe" + tag);
        o->SetTag(tag);
        o->transform().SetPosition({-30, 1, kZ});
        o->AddComponent<platform::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        return o;
    }
    // Sets the probe down at the new place without crossing the space between, so it enters no
    // volume on the way. The two frames let the enter callbacks arrive before the caller checks
    // anything.
    void MoveTo(GameObject* probe, float x) {
        probe->transform().SetPosition({x, 1, kZ});
        Frames(2);
    }
    std::size_t WinScreens() { return Object("HUD/LevelCompleteParentCanvas")->transform().children().size(); }
    std::size_t FailScreens() { return Object("HUD/LevelFailedParentCanvas")->transform().children().size(); }
    // Counts events that are both progression events and completions, so a level start or a
    // failure does not add to the number.
    int Completions() {
        int n = 0;
        for (const auto& e : events())
            n += e.kind == platform::sdk::AnalyticsEventKind::Progression &&
                 e.status == platform::sdk::ProgressionStatus::Complete;
        return n;
    }

    // The pair from the latest Place, kept so that the next call can destroy it.
    GameObject* sample = nullptr;
    GameObject* switches = nullptr;
};

TEST_F(LevelTriggers, ThePlayerWalkingIntoTheWinVolumeWinsAndSwitchesItOff) {
    Place();
    Frames(2);
    GameObject* teacher = Probe("Enemy");
    MoveTo(teacher, 0);
    EXPECT_FALSE(hud->isLevelCompleted) << "only the player's tag counts";
    GameObject* player = Probe("Player");
    // The teacher's probe is still standing in the volume, so the win has to come from this second
    // entry.
    MoveTo(player, 0);
    EXPECT_TRUE(hud->isLevelCompleted);
    EXPECT_EQ(WinScreens(), 1u);
    EXPECT_FALSE(On("WinVolume"));
}

TEST_F(LevelTriggers, TheCheckPointWinsAtOnceReactsOnceAndShowsItsFlashCameraASecondLater) {
    Place();
    Frames(2);
    GameObject* player = Probe("Player");
    MoveTo(player, 4);
    EXPECT_TRUE(hud->isLevelCompleted);
    // The collider goes off together with the win, which is what keeps a second entry from being
    // noticed.
    EXPECT_FALSE(Part("CheckPoint")->GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_FALSE(On("CheckPoint/FlashCam"));
    // The flash camera is bracketed: still off after 0.9 s and on after 1.1 s, apart from the few
    // frames of the move.
    world().Step(0.9);
    EXPECT_FALSE(On("CheckPoint/FlashCam"));
    world().Step(0.2);
    EXPECT_TRUE(On("CheckPoint/FlashCam"));
}

TEST_F(LevelTriggers, TheTeacherEnteringTheLevelEndTwiceEndsTheLevelOnceAfterItsDelay) {
    Place();
    Frames(2);
    GameObject* teacher = Probe("Enemy");
    MoveTo(teacher, 8);
    MoveTo(teacher, -30);
    // Leaving and coming back makes a second entry, which schedules a second win a few frames
    // after the first.
    MoveTo(teacher, 8);
    // At 60 frames a second, the three moves take at most 0.1 s, so no more than 1.9 s of the 2 s
    // delay have passed after this step. The next step carries both scheduled wins past their
    // time.
    world().Step(1.8);
    EXPECT_FALSE(hud->isLevelCompleted) << "the sample's delay is 2 s";
    world().Step(0.5);
    EXPECT_TRUE(hud->isLevelCompleted);
    world().Step(1);
    EXPECT_EQ(WinScreens(), 1u) << "two scheduled wins, one level end";
    EXPECT_EQ(Completions(), 1);
}

TEST_F(LevelTriggers, TheChandelierEndWinsOnlyForTheNeighborOnceTheChandelierFalls) {
    Place();
    Frames(2);
    GameObject* teacher = Probe("Enemy");
    // Probe names its object after the tag, here "ProbeEnemy", so the name this volume looks for
    // has to be set by hand.
    teacher->SetName("Neighbor");
    MoveTo(teacher, 12);
    EXPECT_FALSE(hud->isLevelCompleted) << "the chandelier still hangs";
    // The teacher leaves while the chandelier still hangs, so that coming back later counts as a
    // new entry.
    MoveTo(teacher, -30);
    auto* chandelier = Part("ChandelierEnd/Chandelier")->GetComponent<platform::Rigidbody>();
    // Gravity on the chandelier's body is what the volume takes as falling; the test need not wait
    // for it to drop.
    chandelier->SetUseGravity(true);
    // Has the teacher's tag but keeps the name "ProbeEnemy", so this entry differs from the
    // winning one in its name alone.
    GameObject* stranger = Probe("Enemy");
    MoveTo(stranger, 12);
    EXPECT_FALSE(hud->isLevelCompleted) << "another name does not count";
    MoveTo(teacher, 12);
    EXPECT_TRUE(hud->isLevelCompleted);
}

TEST_F(LevelTriggers, TheTeacherTouchingTheIntruderAlarmFailsTheLevelOneSecondLater) {
    Place();
    Frames(2);
    // A body tagged as the teacher drops onto the alarm's solid box.
    GameObject* body = world().CreateGameObject("FallingTeacher");
    body->SetTag("Enemy");
    body->transform().SetPosition({16, 1.6f, kZ});
    body->AddComponent<platform::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    body->AddComponent<platform::Rigidbody>();
    int frames = 0;
    // Runs frame by frame and stops at the first contact, so the 1 s delay below is measured from
    // the touch and not from the start of the drop. The limit of 120 frames keeps a missed contact
    // from looping forever.
    while (!hud->isLevelFailed && frames < 120) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(hud->isLevelFailed) << "no contact within 2 s";
    EXPECT_EQ(hud->levelFailCase, LevelFailCase::PrankFailed);
    // The failure is flagged on contact, but its screen follows later: none after 0.9 s, one after
    // 1.1 s.
    world().Step(0.9);
    EXPECT_EQ(FailScreens(), 0u);
    world().Step(0.2);
    EXPECT_EQ(FailScreens(), 1u);
}

TEST_F(LevelTriggers, TimedSwitchesActAtTheirDelaysFromTheStart) {
    Place();
    struct Step {
        // Seconds since Place, not since the previous row; the loop steps by the difference, for
        // example 0.2 s from 1.4 to 1.6.
        double at;
        bool early, late, gone;
    };
    double now = 0;
    // Each row lies just before or after a change. Early comes on between 1.4 and 1.6 s, Gone goes
    // off between 1.6 and 2.1 s, and Late comes on between 2.1 and 3.1 s.
    for (const Step& s : {Step{1.4, false, false, true}, {1.6, true, false, true}, {2.1, true, false, false},
                          {3.1, true, true, false}}) {
        world().Step(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(On("TimedSwitches/Early"), s.early);
        EXPECT_EQ(On("TimedSwitches/Late"), s.late);
        EXPECT_EQ(On("TimedSwitches/Gone"), s.gone);
    }
}

TEST_F(LevelTriggers, OtherTimedSwitchesOfTheSample) {
    Place();
    auto* poster = Part("LevelObject/SampleHiddenPoster")->GetComponent<platform::MeshRenderer>();
    // The steps add up to 0.9, 1.1, 2.1, 2.6 and 4.2 s after Place, and each check relies on that
    // running total. A step added in between would shift all the later ones.
    world().Step(0.9);
    EXPECT_FALSE(poster->enabled());
    EXPECT_FALSE(On("DelayedCall/Banner"));
    EXPECT_TRUE(On("MessageCanvas/Message"));
    world().Step(0.2);
    EXPECT_TRUE(poster->enabled()) << "the level object's mesh after 1 s";
    world().Step(1.0);
    EXPECT_FALSE(On("MessageCanvas/Message")) << "the message hides after 2 s";
    world().Step(0.5);
    EXPECT_TRUE(On("DelayedCall/Banner")) << "the delayed call after 2.5 s";
    EXPECT_TRUE(On("ShortLived"));
    world().Step(1.6);
    EXPECT_FALSE(On("ShortLived")) << "switched off 4 s after it was enabled";
}

TEST_F(LevelTriggers, TheTeachersSwitchShowsItsObjectAfterItsWaitAndReactsOnce) {
    Place();
    Frames(2);
    GameObject* teacher = Probe("Enemy");
    GameObject* player = Probe("Player");
    MoveTo(player, 20);
    // A full second is longer than the switch's wait, so the surprise stays hidden because of the
    // tag and not because the delay is still running.
    world().Step(1);
    EXPECT_FALSE(On("TeacherSwitch/Surprise")) << "only the teacher counts";
    // The entry switches the detector off within these two frames, while the object appears only
    // after the wait. The two effects are therefore checked separately.
    MoveTo(teacher, 20);
    EXPECT_FALSE(Part("TeacherSwitch")->GetComponent<platform::BoxCollider>()->enabled()) << "it reacts once";
    EXPECT_FALSE(On("TeacherSwitch/Surprise"));
    world().Step(0.5);
    EXPECT_TRUE(On("TeacherSwitch/Surprise"));
}

TEST_F(LevelTriggers, VolumesForCamerasSecretPassagesAndTheCake) {
    Place();
    Frames(2);
    // The cake's volume stays off while the sample fridge is shut.
    auto* cake = Part("Cake")->GetComponent<platform::SphereCollider>();
    EXPECT_FALSE(cake->enabled());
    // The flag is set directly, without playing the door's opening, because the cake's volume
    // follows this flag alone.
    Part("Cake/SampleFridge")->GetComponent<DoorManual>()->isOpen = true;
    Frames(1);
    EXPECT_TRUE(cake->enabled());
    Part("Cake/SampleFridge")->GetComponent<DoorManual>()->isOpen = false;
    Frames(1);
    EXPECT_TRUE(cake->enabled()) << "never switched off again";

    GameObject* player = Probe("Player");
    MoveTo(player, 24);
    EXPECT_TRUE(On("CameraSwitch/WatchCamera")) << "only the teacher switches the camera";
    // The player's probe stays in the volume, so the camera changes through the teacher's entry.
    GameObject* teacher = Probe("Enemy");
    MoveTo(teacher, 24);
    EXPECT_FALSE(On("CameraSwitch/WatchCamera"));

    MoveTo(teacher, 28);
    EXPECT_TRUE(teacher->activeSelf()) << "another name passes";
    teacher->SetName("SecretPassage");
    // The new name alone triggers nothing for a body already inside. It has to leave and enter
    // again for the volume to look at it.
    MoveTo(teacher, -30);
    MoveTo(teacher, 28);
    EXPECT_FALSE(teacher->activeSelf());
}

TEST_F(LevelTriggers, LevelSwitchesFollowTheLevelAndOnlyTheNextButtonTheEpisode) {
    struct Case {
        int episode, level;
        std::vector<std::string> off;
    };
    // `off` names the switches that must be off; every other name in `all` must be on. Rows with
    // the same level and different episodes separate the two influences: level 5 turns
    // SecretDoorOutsideLevel5 off in each episode listed, but NextButton is off in episodes 2 and
    // 3 and on in 1 and 4.
    const std::vector<Case> cases{
        {1, 1, {}},
        {1, 2, {"OnlyOutsideLevel2"}},
        {1, 3, {"Window"}},
        {2, 3, {"Window"}},
        {3, 5, {"SecretDoorOutsideLevel5", "NextButton"}},
        {1, 5, {"SecretDoorOutsideLevel5"}},
        {1, 6, {"Closet"}},
        {1, 8, {"DoorMat"}},
        {1, 9, {"Picture"}},
        {1, 10, {"Freezer"}},
        {1, 14, {"NextButton"}},
        {2, 14, {}},
        {2, 5, {"SecretDoorOutsideLevel5", "NextButton"}},
        {0, 1, {"NextButton"}},
        {4, 5, {"SecretDoorOutsideLevel5"}},
    };
    const std::vector<std::string> all{"OnlyOutsideLevel2", "Window", "SecretDoorOutsideLevel5", "Closet",
                                       "DoorMat", "Picture", "Freezer", "NextButton"};
    for (const Case& c : cases) {
        SCOPED_TRACE("episode " + std::to_string(c.episode) + " level " + std::to_string(c.level));
        // Episode and level are set before Place, so the new switches already find this case's
        // values when they start.
        Constant::currentEpisode = c.episode;
        Constant::CurrLevel = c.level;
        Place();
        Frames(1);
        for (const std::string& name : all) {
            // Checking both directions also catches a switch that goes off in a level where it
            // should stay on.
            const bool off = std::find(c.off.begin(), c.off.end(), name) != c.off.end();
            EXPECT_EQ(On("ByLevel/" + name), !off) << name;
        }
    }
}

TEST_F(LevelTriggers, RandomPicksShuffledChildrenAndTheFollower) {
    std::set<std::string> picked;
    // One run cannot show that every object can be picked. If both picks are even over the three
    // objects, a given one is missed in 4 of 9 runs, and missed in all 30 about 3 times in 100
    // billion.
    for (int run = 0; run < 30; ++run) {
        Place();
        Frames(1);
        int on = 0;
        for (const char* name : {"Vase", "Lamp", "Book"}) {
            if (On(std::string("RandomPicks/") + name)) {
                ++on;
                picked.insert(name);
            }
        }
        EXPECT_GE(on, 1);
        EXPECT_LE(on, 2) << "two picks, which may repeat";
        // The two bools add up as integers, so 0 would mean that neither is on and 2 that both
        // are.
        EXPECT_EQ(On("RandomPick/Red") + On("RandomPick/Blue"), 1) << "exactly one of the pair";

        // A multiset ignores which child stands where but keeps repeated values, so two children
        // on one spot would show up as, say, {-2, -2, 2}.
        std::multiset<float> xs;
        for (const char* name : {"First", "Second", "Third"})
            xs.insert(Part(std::string("Shuffled/") + name)->transform().localPosition().x);
        EXPECT_EQ(xs, (std::multiset<float>{-2, 0, 2})) << "the children swap places, none is lost";
        // The follower is compared with wherever the shuffle left Second, so this holds in each
        // run whatever the order. It also needs the follower to move after the shuffle.
        EXPECT_NEAR(Part("Follower")->transform().position().x, Part("Shuffled/Second")->transform().position().x,
                    1e-4f);
    }
    EXPECT_EQ(picked.size(), 3u) << "every object can be picked";
}

TEST_F(LevelTriggers, ThePlayerSpotPutsThePlayerOnItsMarkerAndHidesTheMarker) {
    Place();
    Frames(1);
    // No probe exists in this test, so the tag finds the scene's own pupil, whose controller
    // matters for the last checks.
    GameObject* player = world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    // The player is moved during this call: the checks below come before any further frame runs.
    Part("PlayerSpot")->SetActive(true);
    EXPECT_NEAR(player->transform().position().x, 4, 1e-4f);
    EXPECT_NEAR(player->transform().position().z, kZ + 6, 1e-4f);
    EXPECT_FALSE(On("PlayerSpot/Marker"));
    // Further frames let the controller run, which could pull the pupil back to a position it
    // remembers. The wider tolerance of 0.05 leaves room for its small corrections.
    Frames(3);
    EXPECT_NEAR(player->transform().position().x, 4, 0.05f) << "the pupil's controller keeps the new place";
    EXPECT_NEAR(player->transform().position().z, kZ + 6, 0.05f);
}

TEST_F(LevelTriggers, TheSpawnerPlacesItsTemplateOnItsPointsInSinglePlayOnly) {
    // Counts living objects whose name begins with "Egg" and that stand within a millimetre of the
    // given x and of the spawn row's z. Height is left out, and destroyed objects are skipped
    // because the world's list can still hold them.
    auto eggsAt = [&](float x) {
        int n = 0;
        for (const auto& o : world().objects())
            if (!o->IsDestroyed() && o->name().rfind("Egg", 0) == 0 && std::abs(o->transform().position().x - x) < 1e-3f &&
                std::abs(o->transform().position().z - (kZ + 6)) < 1e-3f)
                ++n;
        return n;
    };
    Place();
    // The first check is at 0.1 s and the second at 0.25 s, on either side of the 0.2 s delay.
    world().Step(0.1);
    EXPECT_EQ(eggsAt(8), 0) << "0.2 s after the start";
    world().Step(0.15);
    EXPECT_EQ(eggsAt(8), 1);
    EXPECT_EQ(eggsAt(10), 1);

    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    Place();
    world().Step(0.5);
    // This one egg is left from the single-player round, since Place destroys the sample but not
    // the copies it made. A copy made in the match would raise the count to 2.
    EXPECT_EQ(eggsAt(8), 1) << "no copies in a match";
}

TEST_F(LevelTriggers, ASpawnerThatCannotMakeACopyLogsItAndGoesOnWithTheNextPoint) {
    GameObject* o = world().CreateGameObject("BrokenSpawner");
    auto* spawner = o->AddComponent<SpawnRandomObjects>();
    spawner->objectToSpawnItem = "ItemsToSpawn\\NoSuchItem";
    // Three copies are asked for but only one point is given below, so the second and third have
    // nowhere to go.
    spawner->numberOfObjectsToSpwn = 3;
    spawner->pointsToSpawnOn = {&world().CreateGameObject("P1")->transform()};
    // Clears earlier lines, so that the count below covers just this one call.
    platform::Log::Clear();
    spawner->SpawnObjects();
    int lines = 0;
    for (const platform::LogLine& line : platform::Log::Lines())
        lines += line.level == platform::LogLevel::Error && line.text == "Error Spawning: BrokenSpawner";
    EXPECT_EQ(lines, 3) << "a missing template and two missing points";

    spawner->objectToSpawnItem = "ItemsToSpawn\\Egg";
    // With a template that exists, the first point gets its egg and the two missing points fail as
    // before.
    spawner->SpawnObjects();
    int eggs = 0;
    for (const auto& obj : world().objects()) eggs += !obj->IsDestroyed() && obj->name().rfind("Egg", 0) == 0;
    EXPECT_EQ(eggs, 1) << "the point that exists still gets its copy";
}

TEST_F(LevelTriggers, TheClosedDoorsFollowTheStoredLevelOfEpisodeOne) {
    // The stored level and the played level are kept apart on purpose. Stored 1 with played 2
    // leaves both doors closed, while stored 2 with played 1 opens the attic, so the stored one
    // decides. In episode 2 neither door is closed, even at stored level 1.
    struct Case {
        int episode, storedLevel, playedLevel;
        bool attic, cellar;
    };
    for (const Case& c : {Case{1, 1, 1, true, true}, {1, 2, 1, false, true}, {1, 1, 2, true, true},
                          {1, 5, 1, false, false}, {2, 1, 1, false, false}}) {
        SCOPED_TRACE("episode " + std::to_string(c.episode) + " stored " + std::to_string(c.storedLevel));
        Constant::currentEpisode = c.episode;
        Constant::CurrLevel = c.playedLevel;
        // Has to be stored before Place, because the doors' state is set when the new sample
        // starts up.
        PreferenceManager::setCurrentLevel(c.storedLevel);
        Place();
        Frames(1);
        EXPECT_EQ(Part("ClosedDoors/Attic")->GetComponent<DoorManual>()->isClosedDoor, c.attic);
        EXPECT_EQ(Part("ClosedDoors/Cellar")->GetComponent<DoorManual>()->isClosedDoor, c.cellar);
    }
}

/// Level 2 of episode 1 (its first variant) over the shipped house: the yard north of the house
/// holds the sample of the switches.
class ShippedLevelSwitchesYard : public LevelScene {
public:
    // The fixture is constructed before SetUp runs, so the base class already sees this flag when
    // it prepares the scene.
    ShippedLevelSwitchesYard() { shippedHouse = true; }

    void SetUp() override {
        LevelScene::SetUp();
        // The seed decides which variant of the level is built, so seeds from 1 to 39 are tried
        // until the wanted one comes up. The assertion afterwards stops the test if none of them
        // gave it.
        for (std::uint32_t seed = 1; seed < 40 && BuiltName() != "Ep1Level2(Clone)"; ++seed) Build(1, 2, seed);
        ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
    }
    GameObject& Yard(const std::string& path) {
        Transform* t = level()->transform().Find("LevelSwitchesYard/" + path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
};

TEST_F(ShippedLevelSwitchesYard, TheYardFollowsTheLevelAndItsTimersAndSpawnsItsEggs) {
    EXPECT_FALSE(Yard("ByLevel/OnlyOutsideLevel2").activeSelf()) << "level 2";
    EXPECT_TRUE(Yard("ByLevel/Window").activeSelf());
    world().Step(3.2);
    EXPECT_TRUE(Yard("TimedSwitches/Late").activeSelf());
    EXPECT_FALSE(Yard("TimedSwitches/Gone").activeSelf());
    int eggs = 0;
    // Read from the scene instead of being written as numbers, because the yard stands wherever
    // the level puts it. The eggs are compared in x and z alone, as their height may differ from
    // the shelf's.
    const Vector3 shelf = Yard("EggSpawner/Shelf").transform().position();
    for (const auto& o : world().objects())
        if (!o->IsDestroyed() && o->name().rfind("Egg", 0) == 0) {
            const Vector3 at = o->transform().position();
            eggs += std::abs(at.x - shelf.x) < 1e-3f && std::abs(at.z - shelf.z) < 1e-3f;
        }
    EXPECT_EQ(eggs, 1) << "a copy on the shelf";
}

// --- in a plain world --------------------------------------------------------------------

TEST(EnableObjectAfterDelay, AShortDelayListSwitchesTheEntriesWithoutADelayAtOnceAndSaysSo) {
    testing_support::TestWorld w;
    GameObject* a = w->CreateGameObject("A");
    GameObject* b = w->CreateGameObject("B");
    GameObject* c = w->CreateGameObject("C");
    a->SetActive(false);
    b->SetActive(false);
    auto* timer = w->CreateGameObject("Timer")->AddComponent<EnableObjectAfterDelay>();
    // A is listed twice: both of its switches take the delay of its first position.
    timer->ObjectsToEnable = {a, b, a};
    // One delay for three entries: A at index 0 waits 1 s and B at index 1 has none. If the second
    // A took its delay from index 2, it would switch on at once and the first check on A would
    // fail.
    timer->timeToEnable = {1.0f};
    timer->ObjectsToDisable = {c};
    w.Frame(2);  // a wait of 0 s resumes in the next frame
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf()) << "no delay for B: it switches at once";
    EXPECT_FALSE(c->activeSelf()) << "an empty delay list: C switches off at once";
    EXPECT_TRUE(platform::Log::Contains("no delay for entry 1 in timeToEnable"));
    EXPECT_TRUE(platform::Log::Contains("no delay for entry 0 in timeToDisable"));
    // A is still off after 0.9 s and two frames, and on 0.2 s later, which places its switch at
    // the 1 s of its first entry.
    w->Step(0.9);
    EXPECT_FALSE(a->activeSelf());
    w->Step(0.2);
    EXPECT_TRUE(a->activeSelf());
}

TEST(EnableObjectOnTrigger, WithoutAnObjectItStillSwitchesItsDetectorOffUnlessRepetitive) {
    testing_support::TestWorld w;
    for (const bool repetitive : {false, true}) {
        SCOPED_TRACE(repetitive);
        GameObject* o = w->CreateGameObject("Switch");
        auto* box = o->AddComponent<platform::BoxCollider>();
        box->SetIsTrigger(true);
        auto* sw = o->AddComponent<EnableObjectOnTrigger>();
        // The object to switch on is left unset on purpose; the detector has to be handled all the
        // same.
        sw->ColliderToDetect = box;
        sw->IsRepititive = repetitive;
        GameObject* teacher = w->CreateGameObject("Teacher");
        teacher->SetTag("Enemy");
        // Starts well outside the box at the origin, so that the later move there counts as an
        // entry.
        teacher->transform().SetPosition({10, 0, 0});
        teacher->AddComponent<platform::BoxCollider>();
        w.Frame(2);
        teacher->transform().SetPosition({0, 0, 0});
        w.Frame(2);
        // After the entry the box stays on if the switch is repetitive and is off if it is not, so
        // the flag itself is the expected value.
        EXPECT_EQ(box->enabled(), repetitive);
        // Both objects stand at the origin by now. Removing them and running a frame keeps them
        // from touching the switch of the next round.
        platform::Destroy(o);
        platform::Destroy(teacher);
        w.Frame();
    }
}

TEST(LevelTriggerRules, ValidationReportsMissingReferencesAndShortDelayLists) {
    testing_support::TestWorld w;
    // Most children carry a mistake for the validator to find. Timer has two: a null entry, and
    // one delay for two objects; its disable list matches and must stay unreported. Spawner also
    // has two: an unknown template, and one point for two copies. Lamp has no components, so it
    // cannot serve as a door. Fine names no object to switch on, which is allowed.
    w.content->AddTemplate("Levels/Switches", R"({"object": {"name": "Level", "children": [
      {"name": "Lamp"},
      {"name": "Timer", "components": [{"type": "EnableObjectAfterDelay",
         "ObjectsToEnable": [{"ref": "Level/Lamp"}, null], "timeToEnable": [1],
         "ObjectsToDisable": [{"ref": "Level/Lamp"}], "timeToDisable": [2]}]},
      {"name": "Camera", "components": [{"type": "DisableCamera"}]},
      {"name": "Picks", "components": [{"type": "EnableRandomObject"}]},
      {"name": "Spawner", "components": [{"type": "SpawnRandomObjects", "objectToSpawnItem": "ItemsToSpawn\\Nothing",
         "numberOfObjectsToSpwn": 2, "pointsToSpawnOn": [{"ref": "Level/Lamp"}]}]},
      {"name": "Doors", "components": [{"type": "LevelBoundedArea", "doorsGameObjects3": [{"ref": "Level/Lamp"}]}]},
      {"name": "Fine", "components": [{"type": "EnableObjectOnTrigger", "IsRepititive": true}]}
    ]}})");
    const platform::ValidationReport report = platform::ValidateContent(w.content);
    std::vector<std::string> found;
    for (const platform::LoadError& e : report.errors) found.push_back(e.object + " " + e.field);
    // The comparison includes the order: children as they stand in the template, and within one
    // component the object list before its delays.
    const std::vector<std::string> expected{
        "Level/Timer EnableObjectAfterDelay.ObjectsToEnable",
        "Level/Timer EnableObjectAfterDelay.timeToEnable",
        "Level/Camera DisableCamera.CameraReference",
        "Level/Picks EnableRandomObject.AllObjects",
        "Level/Spawner SpawnRandomObjects.objectToSpawnItem",
        "Level/Spawner SpawnRandomObjects.pointsToSpawnOn",
        "Level/Doors LevelBoundedArea.doorsGameObjects3",
    };
    EXPECT_EQ(found, expected);
    // Each error also has to name the template it came from, so that an author can find the right
    // file.
    for (const platform::LoadError& e : report.errors) EXPECT_NE(e.file.find("Switches"), std::string::npos) << e.ToString();
}

}  // namespace
