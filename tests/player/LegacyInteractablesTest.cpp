/*
 * Steps a small scene frame by frame and checks how the older interactables show a shared HUD
 * button, bind to it, act on its press and unbind again. The usual path is to build a trigger
 * around a component, move the pupil into it, invoke the button's click event, and let enough
 * frames pass for the delayed effects before reading the result. Objects start in the state
 * opposite to the expected one, so a change proves that the component acted. Delays are counted at
 * 60 frames a second and read a few frames before or after they fall due. Components that read
 * their fields at start-up need those fields set before the first frame is stepped.
 */
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/sound/SoundManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "player/PlayerScene.h"
#include "player/legacy/Apply_Interactable.h"
#include "player/legacy/Chokey.h"
#include "platform/navigation/NavMeshAgent.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPoint.h"
#include "player/legacy/Interactable.h"
#include "player/legacy/InteractableAsDoor.h"
#include "player/legacy/LightOnOFF.h"
#include "player/legacy/PickObject.h"
#include "player/legacy/SecretObject.h"
#include "player/legacy/CardState.h"
#include "player/legacy/Collectable.h"
#include "player/legacy/LightInteraction.h"
#include "player/pupil/Controller3DExample.h"
#include "player/variants/ToolCollectionTutorial.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "game_core/level/GameManager.h"

/// Counts its interactions; otherwise the base.
class CountingInteractable : public Interactable {
    PL_COMPONENT(CountingInteractable, Interactable)
    int interactions = 0;
    void OnInteraction() override {
        ++interactions;
        Interactable::OnInteraction();
    }
};
PL_REGISTER(CountingInteractable)

namespace {

/// A legacy interactable 6 units east of the pupil: a 2 x 3 x 2 trigger at his camera's height
/// with a small solid part on the floor, and its own button on the HUD canvas. The crosshair is off.
class LegacyInteractables : public PlayerScene {
protected:
    void SetUp() override {
        PlayerScene::SetUp();
        scanner->Toggle_CheckingWith_View(false);
        FloorUnderPlayer(0);
        PlacePlayer(Vector3{6.7f, 0.05f, 10.8f});
        // Read back after the placement, so that Leave returns him to where he really stood. The
        // trigger is 2 wide and centred 6 units east, so its near face is 5 units from here.
        home = PlayerPosition();
        spot = home + Vector3{6, 0, 0};
        button = world().CreateGameObject("LegacyButton", &hud->transform());
        button->AddComponent<platform::Button>();
        // Starts hidden, so a visible button later shows that an interactable switched it on.
        button->SetActive(false);
    }

    // Builds the trigger and its solid part, puts a T on the trigger and steps one frame so that
    // its start-up is over on return. Fields a test sets on the result therefore come after
    // start-up; a component that records something there has to be built by hand, as the door is.
    // Repeated calls put their volumes in the same place and share the one button.
    template <typename T = CountingInteractable>
    T* Make(const std::string& name) {
        GameObject* o = Box(name, spot + Vector3{0, 1.5f, 0}, Vector3{2, 3, 2}, true);
        // The solid part lies on the floor, away from the camera, so switching it off ends no overlap.
        GameObject* part = Box(name + "Body", spot + Vector3{0.8f, 0.25f, 0.8f}, Vector3{0.3f, 0.3f, 0.3f});
        part->transform().SetParent(&o->transform(), true);
        auto* own = part->GetComponent<platform::BoxCollider>();
        auto* legacy = o->AddComponent<T>();
        legacy->objCol = own;
        legacy->interactionBtn = button;
        Frames(1);
        return legacy;
    }
    // The tests read the button straight after this, so they count on PlacePlayer having delivered
    // the trigger events by the time it returns.
    void Enter() { PlacePlayer(spot); }
    void Leave() { PlacePlayer(home); }
    // Raises the click event directly, so it reaches the bound listeners even while the button is
    // hidden. That lets a test tell a removed binding from a button that is merely switched off.
    void Press() { button->GetComponent<platform::Button>()->onClick.Invoke(); }
    std::size_t Listeners() { return button->GetComponent<platform::Button>()->onClick.listenerCount(); }
    // The collider whose entry the volumes react to, for tests that hand in an entry themselves.
    platform::Collider& CameraCollider() { return *look->GetComponent<platform::Collider>(); }
    // A bare object whose active flag or pose records what a component did to it.
    GameObject* Marker(const std::string& name, bool active) {
        GameObject* o = world().CreateGameObject(name);
        o->SetActive(active);
        return o;
    }
    // Brings an angle read back as 0 to 360 into the range the checks are written in: 322 becomes
    // -38, while 20 and 180 stay as they are.
    static float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

    Vector3 home{0.0f}, spot{0.0f};
    GameObject* button = nullptr;
};

TEST_F(LegacyInteractables, TheCameraInTheVolumeShowsAndBindsTheButtonAndThePressRunsTheInteraction) {
    auto* legacy = Make("Vase");
    Enter();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(legacy->IsBound());
    EXPECT_TRUE(legacy->gameManager) << "the hub is found by its tag";

    Press();
    EXPECT_EQ(legacy->interactions, 1);
    // This is the small floor part and not the trigger, so the volume can still report the camera
    // leaving.
    EXPECT_FALSE(legacy->objCol->enabled());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(legacy->IsBound()) << "hidden only: the binding stays until the camera leaves";
}

TEST_F(LegacyInteractables, TheCameraLeavingBeforeThePressRemovesTheBinding) {
    auto* legacy = Make("Vase");
    // Later counts are compared with this one, so listeners that the button already had do not
    // matter.
    const std::size_t before = Listeners();
    Enter();
    EXPECT_EQ(Listeners(), before + 1);
    Leave();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(legacy->IsBound());
    EXPECT_EQ(Listeners(), before);

    // The button is hidden by now, yet the event would still reach a binding left behind; the
    // count of 0 shows that there is none.
    Press();
    EXPECT_EQ(legacy->interactions, 0);
    EXPECT_TRUE(legacy->objCol->enabled());
}

TEST_F(LegacyInteractables, ItIsBoundOnceHoweverOftenTheCameraEnters) {
    auto* legacy = Make("Vase");
    const std::size_t before = Listeners();
    Enter();
    legacy->OnTriggerEnter(CameraCollider());  // a second entry without a exit between
    EXPECT_EQ(Listeners(), before + 1);
    for (int i = 0; i < 3; ++i) {
        Leave();
        Enter();
    }
    // Each round takes the binding off and adds it again, so the count ends where it was. One left
    // behind per round would make it before + 4, and the press below would count more than one
    // interaction.
    EXPECT_EQ(Listeners(), before + 1);
    Press();
    EXPECT_EQ(legacy->interactions, 1);
}

// Both volumes fill the same space, so one entry binds both. Whichever interaction runs first
// hides the shared button, and the same click must still reach the other listener.
TEST_F(LegacyInteractables, TwoInteractablesOnOneButtonEachAddTheirOwnBinding) {
    auto* first = Make("First");
    auto* second = Make("Second");
    Enter();
    Press();
    EXPECT_EQ(first->interactions, 1);
    EXPECT_EQ(second->interactions, 1);
}

TEST_F(LegacyInteractables, OtherCollidersAreIgnored) {
    auto* legacy = Make("Vase");
    GameObject* stranger = Box("Stranger", spot + Vector3{0, 1.5f, 0}, Vector3{0.2f, 0.2f, 0.2f});
    // Handed in directly, so the result rests on the component's own test of the collider and not
    // on whether the physics reports this pair.
    legacy->OnTriggerEnter(*stranger->GetComponent<platform::Collider>());
    EXPECT_FALSE(legacy->IsBound());
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(LegacyInteractables, TheTimedListsSwitchEachObjectAtItsDelay) {
    auto* legacy = Make("Vase");
    std::vector<GameObject*> on{Marker("On0", false), Marker("On1", false), Marker("On2", false)};
    GameObject* off = Marker("Off", true);
    legacy->objectsToEnable = {on[0], on[1], on[2]};
    legacy->objectsEnableTime = {0.5f, 1, 2};
    legacy->objectsToDisable = {off};
    legacy->objectsDisableTime = {1.5f};
    // Called without an entry or a press: the delays run from this call, which is frame 0 of the
    // table below.
    legacy->OnInteraction();

    struct Check {
        int frames;  // since the press, at 60 frames a second
        bool on0, on1, on2, offStill;
    };
    // The 0.5 s entry falls due at frame 30 and is read at 29 and 31. The 1 s entry is read at 61,
    // the one to disable at 91 (due at 90), and the 2 s entry at 119 and 121. Staying a frame off
    // the due time keeps rounding in the timers from deciding the result.
    const Check checks[] = {{29, false, false, false, true},
                            {31, true, false, false, true},
                            {61, true, true, false, true},
                            {91, true, true, false, false},
                            {119, true, true, false, false},
                            {121, true, true, true, false}};
    int at = 0;
    for (const Check& c : checks) {
        // The table counts from the press, so each row steps just the difference: 29, 2, 30, 30,
        // 28 and 2 frames.
        Frames(c.frames - at);
        at = c.frames;
        EXPECT_EQ(on[0]->activeSelf(), c.on0) << c.frames;
        EXPECT_EQ(on[1]->activeSelf(), c.on1) << c.frames;
        EXPECT_EQ(on[2]->activeSelf(), c.on2) << c.frames;
        EXPECT_EQ(off->activeSelf(), c.offStill) << c.frames;
    }
}

TEST_F(LegacyInteractables, AShortDelayListSwitchesTheRestAtOnceAndSaysSo) {
    auto* legacy = Make("Vase");
    GameObject* timed = Marker("Timed", false);
    GameObject* undelayed = Marker("Undelayed", false);
    legacy->objectsToEnable = {timed, undelayed};
    // One delay for two objects: index 0 waits a second, and index 1 has no partner and must not
    // be lost.
    legacy->objectsEnableTime = {1};
    // Cleared first, so that the message found below comes from this interaction.
    platform::Log::Clear();
    legacy->OnInteraction();
    Frames(1);
    EXPECT_TRUE(undelayed->activeSelf());
    EXPECT_FALSE(timed->activeSelf());
    EXPECT_TRUE(platform::Log::Contains("No delay for entry 1 of objectsEnableTime"));
    // With the frame already stepped this makes 61, one past the second that the first object
    // waits.
    Frames(60);
    EXPECT_TRUE(timed->activeSelf());
}

TEST_F(LegacyInteractables, TheLevelWinComesAtItsDelayAfterThePress) {
    auto* legacy = Make("Vase");
    legacy->showLevelComplete = true;
    // Three seconds are 180 frames; the flag is read at 175 and again at 185.
    legacy->waitForLevelComplete = 3;
    Enter();
    Press();
    Frames(175);
    EXPECT_FALSE(hud->isLevelCompleted);
    Frames(10);
    EXPECT_TRUE(hud->isLevelCompleted);
}

TEST_F(LegacyInteractables, ADoorPressedTwiceOpensThenClosesBackToItsRecordedPose) {
    for (const char* clip : {"open", "close"}) audio->AddClip(clip, 0.3f);
    GameObject* soundObject = world().CreateGameObject("Sound");
    auto* sounds = soundObject->AddComponent<SoundManager>();
    sounds->efxSource = world().CreateGameObject("Efx")->AddComponent<AudioSource>();
    sounds->efxSource->playOnAwake = false;

    GameObject* leaf = world().CreateGameObject("Leaf");
    // The closed pose is 20 degrees and not 0, so closing to the recorded pose can be told from
    // closing to zero.
    leaf->transform().SetLocalEulerAngles(Vector3{0, 20, 0});
    // Built by hand because the leaf must be in the door's list before the first frame, when the
    // start-up records its closed angles. Here objCol is the trigger itself, and it has to stay
    // enabled for the second press.
    GameObject* o = Box("LegacyDoor", spot + Vector3{0, 1.5f, 0}, Vector3{2, 3, 2}, true);
    auto* door = o->AddComponent<InteractableAsDoor>();
    door->objCol = o->GetComponent<platform::Collider>();
    door->interactionBtn = button;
    door->door = {leaf};
    door->doorOpenValue = {Vector3{0, 110, 0}};
    door->openDoorSound = AudioClip{"open"};
    door->closeDoorSound = AudioClip{"close"};
    door->isIterative = true;
    Frames(1);
    ASSERT_EQ(door->doorCloseValue.size(), 1u);
    EXPECT_NEAR(door->doorCloseValue[0].y, 20, 0.01f);

    Enter();
    Press();
    EXPECT_TRUE(button->activeSelf()) << "an iterative door keeps its button";
    EXPECT_TRUE(door->objCol->enabled());
    // A little over a second, enough for the swing to end before the pose and isDoorOpen are read.
    Frames(65);
    EXPECT_NEAR(Signed(leaf->transform().localEulerAngles().y), 110, 0.5f);
    EXPECT_TRUE(door->isDoorOpen);
    Press();
    Frames(65);
    EXPECT_NEAR(Signed(leaf->transform().localEulerAngles().y), 20, 0.5f);
    EXPECT_FALSE(door->isDoorOpen);
    // The sound may go out by either operation, so the two counts are added. A total of one after
    // both presses also shows that closing did not play the opening sound again.
    EXPECT_EQ(audio->log().Count(platform::AudioOperation::PlayOneShot, "open") +
                  audio->log().Count(platform::AudioOperation::Play, "open"),
              1u);
    EXPECT_EQ(audio->log().Count(platform::AudioOperation::PlayOneShot, "close") +
                  audio->log().Count(platform::AudioOperation::Play, "close"),
              1u);
}

TEST_F(LegacyInteractables, TheSecretObjectRevealsAndLiftsWithoutTheBaseSteps) {
    auto* secret = Make<SecretObject>("Painting");
    GameObject* hidden = Marker("Safe", false);
    GameObject* lifted = Marker("Frame", true);
    GameObject* listed = Marker("Listed", false);
    secret->HiddenObject = hidden;
    secret->mObject = lifted;
    secret->objectsToEnable = {listed};
    // With no delay, the listed object would be on long before the check at frame 65 if the base's
    // lists ran.
    secret->objectsEnableTime = {0};
    Enter();
    Press();
    Frames(65);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_NEAR(lifted->transform().localPosition().y, 4, 0.01f);
    // This is the trigger on the object itself, not the floor part that objCol points to.
    EXPECT_FALSE(secret->GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_FALSE(listed->activeSelf()) << "the base's lists do not run";
}

TEST_F(LegacyInteractables, TheCupboardSwingsOpenWithoutAHub) {
    auto* chokey = Make<Chokey>("Cupboard");
    GameObject* pics = Marker("Pics", false);
    GameObject* leaf = Marker("CupboardLeaf", true);
    chokey->pics = pics;
    chokey->door = leaf;
    chokey->targetChokey = true;
    // The scene does have a hub, which a plain interactable finds by tag, so the press below shows
    // that this component manages without it.
    EXPECT_FALSE(chokey->gameManager) << "its start-up finds no hub";
    Enter();
    Press();
    Frames(65);
    EXPECT_TRUE(pics->activeSelf());
    EXPECT_NEAR(Signed(leaf->transform().localEulerAngles().y), 90, 0.5f);
    EXPECT_FALSE(chokey->objCol->enabled());
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(LegacyInteractables, TheLightSwitchTwiceReturnsLightsAndPanelToTheirFirstState) {
    GameObject* o = world().CreateGameObject("Switch");
    auto* lights = o->AddComponent<LightOnOFF>();
    lights->pointLight = Marker("Light1", false);
    lights->pointLight2 = Marker("Light2", false);
    lights->panel = Marker("Panel", true);
    // Tilted before the first frame, so coming back to 30 after the second switch means that the
    // starting pose was kept, not a default of zero.
    lights->panel->transform().SetLocalEulerAngles(Vector3{30, 0, 0});
    Frames(1);
    lights->LightOnOff();
    Frames(65);
    EXPECT_TRUE(lights->pointLight->activeSelf());
    EXPECT_TRUE(lights->pointLight2->activeSelf());
    EXPECT_NEAR(Signed(lights->panel->transform().localEulerAngles().x), -38, 0.5f);
    lights->LightOnOff();
    Frames(65);
    EXPECT_FALSE(lights->isOn);
    EXPECT_FALSE(lights->pointLight->activeSelf());
    EXPECT_FALSE(lights->pointLight2->activeSelf());
    EXPECT_NEAR(Signed(lights->panel->transform().localEulerAngles().x), 30, 0.5f);
}

TEST_F(LegacyInteractables, APropFallsAtTheThrowOnlyOnceItSitsOnAHead) {
    GameObject* hat = Box("Hat", Vector3{-30, 5, 0}, Vector3{0.3f, 0.3f, 0.3f}, true);
    auto* body = hat->AddComponent<platform::Rigidbody>();
    // No gravity, kinematic and with its force off, the hat hangs still at height 5 until
    // something releases it.
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    auto* force = hat->AddComponent<platform::ConstantForce>();
    force->SetEnabled(false);
    auto* pick = hat->AddComponent<PickObject>();
    // Tests false once the object is destroyed, which makes it the one to ask at the end, when the
    // plain pointer must no longer be used.
    Ref<GameObject> hatRef(hat);
    Frames(1);

    HUD::ThrowObjectByForce.Invoke();
    // Longer than the 2 s after which a thrown prop is destroyed, so a throw that had been wrongly
    // accepted would show here.
    Frames(130);
    EXPECT_FALSE(pick->IsDestroyed()) << "not on a head: it ignores the throw";
    EXPECT_NEAR(hat->transform().position().y, 5, 0.01f);

    GameObject* head = Box("Head", Vector3{-20, 1.7f, 0}, Vector3{0.3f, 0.3f, 0.3f});
    head->SetTag("Head");
    GameObject* top = world().CreateGameObject("Top", &head->transform());
    top->transform().SetLocalPosition(Vector3{0, 0.2f, 0});
    // The head stands 10 units away from the hat, so the contact is handed in. The hat then
    // becomes its child and moves to the position of the head's own child object.
    pick->OnTriggerEnter(*head->GetComponent<platform::Collider>());
    EXPECT_EQ(pick->val, 1);
    EXPECT_EQ(hat->transform().parent(), &head->transform());
    EXPECT_LT(platform::Distance(hat->transform().position(), top->transform().position()), 0.01f);

    HUD::ThrowObjectByForce.Invoke();
    EXPECT_EQ(hat->transform().parent(), nullptr);
    EXPECT_TRUE(force->enabled());
    EXPECT_TRUE(body->useGravity());
    EXPECT_FALSE(hat->GetComponent<platform::BoxCollider>()->enabled());
    // Two seconds are 120 frames: still there at 115, gone by 125.
    Frames(115);
    EXPECT_TRUE(hatRef) << "destroyed 2 s after the throw, not before";
    Frames(10);
    EXPECT_FALSE(hatRef);
}

TEST_F(LegacyInteractables, TheToolTutorialTurnsTheViewToTheToolAndLeadsIntoTheLookAroundTutorial) {
    GameObject* o = world().CreateGameObject("TutorialTool");
    o->transform().SetPosition(spot + Vector3{0, 1.5f, 0});
    auto* volume = o->AddComponent<platform::SphereCollider>();
    volume->SetIsTrigger(true);
    volume->SetRadius(1.5f);
    auto* tutorial = o->AddComponent<ToolCollectionTutorial>();
    tutorial->interactionBtn = button;
    tutorial->sphere = volume;
    GameObject* pliers = Marker("Pliers", true);
    // Four units along +z from where he stands, so a view turned to the tool has a forward z near
    // 1. The check of 0.85 allows about 32 degrees off that line.
    pliers->transform().SetPosition(spot + Vector3{0, 0.1f, 4});
    GameObject* grip = world().CreateGameObject("Grip", &pliers->transform());
    grip->transform().SetLocalPosition(Vector3{0, 0, 0});
    tutorial->mObject = pliers;
    GameObject* lookHere = world().CreateGameObject("LookHere");
    tutorial->target = lookHere->AddComponent<platform::MeshRenderer>();
    tutorial->target->SetEnabled(false);
    Frames(1);

    // Searches all the events recorded so far, so a false result means that the event has not been
    // sent at any time in this test.
    const auto designed = [&](const std::string& id) {
        for (const auto& e : events())
            if (e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == id) return true;
        return false;
    };
    Enter();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(designed("CollectionTutorial:Start"));
    EXPECT_FLOAT_EQ(volume->radius(), 9);
    EXPECT_FALSE(movement->isActive) << "the player's movement stops";
    Frames(65);
    EXPECT_GT(Pivot().forward().z, 0.85f) << "the view turned to the tool";

    // Stops the look first, so that finding it active at the end shows that the tutorial resumed
    // it.
    player->StopPlayerRotation();
    Press();
    EXPECT_TRUE(designed("CollectionTutorial:End"));
    // The flight ends between frames 88 and 91 after the press, and the pick-up, the next
    // tutorial's start and the mark's appearance all wait for that end.
    Frames(88);
    EXPECT_FALSE(designed("RotateTutorial:Start"));
    EXPECT_TRUE(pliers->activeSelf());
    Frames(3);
    EXPECT_FALSE(pliers->activeSelf()) << "collected by the tool's flight";
    EXPECT_TRUE(designed("RotateTutorial:Start"));
    EXPECT_TRUE(tutorial->target->enabled());
    EXPECT_TRUE(look->isActive) << "the look resumes";
}

TEST_F(LegacyInteractables, CallingTheTeacherSendsHerToTheTargetPointAndItsPressDoesNothing) {
    auto* phone = Make<Apply_Interactable>("Phone");
    GameObject* ringing = Marker("Ringing", true);
    GameObject* point = Box("CallPoint", Vector3{0, 0.5f, 0}, Vector3{1, 1, 1}, true);
    // Switched off so that CallEnemy can be seen switching it on.
    point->GetComponent<platform::BoxCollider>()->SetEnabled(false);
    auto* waypoint = point->AddComponent<WayPoint>();
    phone->TargetObject = ringing;
    phone->PlayAnimation = true;
    phone->TargetPoint = waypoint;
    ASSERT_TRUE(phone->neighbor) << "the teacher is found by her tag";
    Enter();
    EXPECT_TRUE(phone->camObj) << "the camera that entered";
    Press();
    EXPECT_TRUE(phone->objCol->enabled()) << "its interaction does nothing";

    // Called directly, since the press leads nowhere for this component.
    phone->CallEnemy();
    EXPECT_FALSE(ringing->activeSelf());
    EXPECT_TRUE(point->GetComponent<platform::BoxCollider>()->enabled());
    const auto* agent = phone->neighbor->GetComponent<platform::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // The point stands at the origin with its centre 0.5 up, so height is left out and just the
    // ground distance is compared.
    EXPECT_LT(platform::Distance(Vector3{agent->destination().x, 0, agent->destination().z}, Vector3{0, 0, 0}), 0.3f);
}

TEST_F(LegacyInteractables, TheLampSwitchShowsItsButtonToTheCameraAndTiltsItsPanel) {
    GameObject* o = Box("Lamp", spot + Vector3{0, 1.5f, 0}, Vector3{2, 3, 2}, true);
    auto* lamp = o->AddComponent<LightInteraction>();
    lamp->interactionBtn = button;
    lamp->lights = Marker("LampLight", false);
    lamp->panel = Marker("LampPanel", true);
    Frames(1);
    EXPECT_FALSE(lamp->gameManager) << "its start-up finds no hub";
    Enter();
    EXPECT_TRUE(button->activeSelf());
    lamp->lightOnOff();
    Frames(65);
    EXPECT_TRUE(lamp->lights->activeSelf());
    EXPECT_NEAR(Signed(lamp->panel->transform().localEulerAngles().x), -38, 0.5f);
    // Compared before and after, because collecting the lamp must hide the button without granting
    // a key.
    const std::size_t keys = hub->DoorKeys.size();
    lamp->onCollection();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(hub->DoorKeys.size(), keys) << "no key";
    // onCollection has just hidden the button. Without showing it again, the check after Leave
    // would pass even if the exit did nothing.
    button->SetActive(true);
    Leave();
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(LegacyInteractables, TheKeyCardIsTakenByThePlayerWalkingIntoIt) {
    GameObject* o = Box("KeyCard", spot + Vector3{0, 0.5f, 0}, Vector3{0.5f, 1, 0.5f}, true);
    auto* card = o->AddComponent<CardState>();
    Frames(1);
    EXPECT_FALSE(card->cardValue);
    // No button takes part: walking in is enough to set cardValue and hide the card.
    Enter();
    EXPECT_TRUE(card->cardValue);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(LegacyInteractables, TheLegacyPickUpGrantsItsDoorKey) {
    GameObject* o = world().CreateGameObject("GateKey");
    auto* key = o->AddComponent<Collectable>();
    // This number is the key that the hub must hold after the pick-up.
    key->ObjectID = 7;
    Frames(1);
    key->onCollection();
    EXPECT_TRUE(hub->DoorKeys.count(7));
}

}  // namespace
