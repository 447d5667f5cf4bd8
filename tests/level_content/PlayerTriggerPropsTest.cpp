/*
 * Drives the trigger props by hand: instead of walking a body through the physics, the tests pass
 * a collider to a prop's enter or exit handler, press it or switch it on, then step the world
 * clock and read what changed. The shared fixture supplies two colliders, one tagged as the player
 * and one untagged, to separate accepted from ignored contacts. Several delays are bracketed by a
 * step that stops just short of the deadline and a short one that crosses it. Preferences and the
 * time scale are reached through static calls, so tests set the values they depend on themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/state/PreferenceManager.h"
#include "level_content/triggers/ActionsOnPlayerInteraction.h"
#include "level_content/triggers/CoffeeDrink.h"
#include "level_content/triggers/ExitCollider.h"
#include "level_content/triggers/LabObjects.h"
#include "level_content/triggers/OnMouseTrap.h"
#include "level_content/triggers/TurnRadioOn.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "player/items/ItemsHolder.h"
#include "player/pupil/PlayerController.h"
#include "support/GamePlayScene.h"

namespace {

/// The gameplay scene with a stand-in for the player's body: a box tagged "Player".
class PlayerTriggers : public GamePlayScene {
protected:
    void SetUp() override {
        GamePlayScene::SetUp();
        body = world().CreateGameObject("Body");
        body->SetTag("Player");
        bodyCollider = body->AddComponent<platform::BoxCollider>();
        // Gets no tag, so it serves as the contact that player-only handlers must ignore.
        stranger = world().CreateGameObject("Stranger")->AddComponent<platform::BoxCollider>();
        audio = &world().GetOrAddSystem<platform::AudioSystem>();
    }
    // Creates an object already switched off, so a test can see a prop switch it on, or can add
    // and wire a component before activation.
    GameObject* Off(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = world().CreateGameObject(name, parent ? &parent->transform() : nullptr);
        o->SetActive(false);
        return o;
    }
    bool Won() { return hud->isLevelCompleted; }

    GameObject* body = nullptr;
    platform::BoxCollider* bodyCollider = nullptr;
    platform::BoxCollider* stranger = nullptr;
    platform::AudioSystem* audio = nullptr;
};

TEST_F(PlayerTriggers, ActionsSwitchEachObjectAfterItsFirstDelayAndHideTheNamedHandModel) {
    auto* actions = world().CreateGameObject("Actions")->AddComponent<ActionsOnPlayerInteraction>();
    GameObject* lamp = Off("Lamp");
    GameObject* curtain = world().CreateGameObject("Curtain");
    // The lamp is listed twice with different delays, 0.5 s and 3 s, to show how duplicates are
    // resolved: the delay is looked up by the object's first occurrence, so both entries fire at
    // 0.5 s.
    actions->objectsToEnable = {lamp, lamp};
    actions->timeForEnableObjects = {0.5f, 3.0f};
    actions->objectsToDisable = {curtain};
    actions->timeForDisableObjects = {1.0f};
    ItemsHolder& holder = *hub->playerController->itemsHolder;
    GameObject* model = world().CreateGameObject("HeldCake");
    DummyItem cake;
    cake.itemName = ItemName::CAKE;
    cake.itemObjects = {model};
    holder.handItems.push_back(cake);
    actions->itemToOff = ItemName::CAKE;

    actions->OnTriggerEnter(*stranger);
    // 1.2 s outlasts the lamp's 0.5 s delay, so a sequence wrongly started by the stranger would
    // already show.
    world().Step(1.2);
    EXPECT_FALSE(lamp->activeSelf()) << "only the player sets it off";
    EXPECT_TRUE(model->activeSelf());

    actions->OnTriggerEnter(*bodyCollider);
    EXPECT_FALSE(model->activeSelf());
    // At 0.6 s the lamp's 0.5 s has passed but the curtain's 1 s has not; the next step reaches
    // 1.1 s and passes that too.
    world().Step(0.6);
    EXPECT_TRUE(lamp->activeSelf()) << "both entries use the delay of the first occurrence";
    EXPECT_TRUE(curtain->activeSelf());
    world().Step(0.5);
    EXPECT_FALSE(curtain->activeSelf());
}

TEST_F(PlayerTriggers, ActionsNamingAModelNotInHandChangeNoHandModel) {
    auto* actions = world().CreateGameObject("Actions")->AddComponent<ActionsOnPlayerInteraction>();
    actions->itemToOff = ItemName::CAKE;
    ItemsHolder& holder = *hub->playerController->itemsHolder;
    // Flattens the active state of every hand model part into one list. A null part is recorded as
    // false, so the lists taken before and after stay aligned entry by entry.
    std::vector<bool> before;
    for (const DummyItem& item : holder.handItems)
        for (const auto& part : item.itemObjects) before.push_back(part && part->activeSelf());
    // The test needs hands without a cake model; if the scene supplies one, hiding it would be
    // correct and the comparison would mean nothing.
    if (std::find_if(holder.handItems.begin(), holder.handItems.end(),
                     [](const DummyItem& d) { return d.itemName == ItemName::CAKE; }) != holder.handItems.end())
        GTEST_SKIP() << "the shipped hands hold a cake model";
    actions->OnTriggerEnter(*bodyCollider);
    std::vector<bool> after;
    for (const DummyItem& item : holder.handItems)
        for (const auto& part : item.itemObjects) after.push_back(part && part->activeSelf());
    EXPECT_EQ(before, after);
}

/// A lab with its camera child, five card slots along X and the lab's first-entry flag clear.
class Lab : public PlayerTriggers {
protected:
    void SetUp() override {
        PlayerTriggers::SetUp();
        // Cleared before the lab component exists, because a lab that starts with this flag set
        // lays its props out at once, which would spoil the first-entry tests.
        PreferenceManager::setLabColliderChecked(false);
        root = world().CreateGameObject("Lab");
        // The camera is only parented under the lab and never assigned to a field of it.
        camera = Off("LabCamera", root);
        lab = root->AddComponent<LabObjects>();
        lab->Cover = Off("Cover");
        lab->gloves = Off("Gloves");
        lab->mask = Off("Mask");
        lab->card1 = Off("Card1");
        lab->card2 = Off("Card2");
        lab->card3 = Off("Card3");
        for (int i = 0; i < LabObjects::kSlots; ++i) {
            GameObject* slot = world().CreateGameObject("Slot" + std::to_string(i));
            // Slot i stands at x = i + 1, so a card's x equals its 1-based slot number: a card
            // drawn for position 3 lands on the slot with index 2, at x = 3.
            slot->transform().SetPosition(Vector3{static_cast<float>(i + 1), 0, 0});
            lab->cardPos.push_back(slot);
        }
        // Lets the lab start with its fields wired and the flag still clear.
        Frames(1);
    }
    GameObject* root = nullptr;
    GameObject* camera = nullptr;
    LabObjects* lab = nullptr;
};

TEST_F(Lab, TheThreeCardsAlwaysTakeThreeDifferentSlots) {
    // The draw varies from call to call, so it is repeated many times to give a clash between
    // cards a chance to appear.
    for (int draw = 0; draw < 200; ++draw) {
        lab->LabObjectsEnable();
        // A set drops duplicates, so a size of 3 proves that the three positions differ.
        const std::set<int> slots{lab->pos1, lab->pos2, lab->pos3};
        ASSERT_EQ(slots.size(), 3u) << "draw " << draw;
        for (int pos : slots) ASSERT_TRUE(pos >= 1 && pos <= LabObjects::kSlots) << pos;
        EXPECT_FLOAT_EQ(lab->card1->transform().position().x, static_cast<float>(lab->pos1));
        EXPECT_FLOAT_EQ(lab->card3->transform().position().x, static_cast<float>(lab->pos3));
    }
    EXPECT_TRUE(lab->Cover->activeSelf() && lab->gloves->activeSelf() && lab->mask->activeSelf());
    EXPECT_TRUE(lab->card1->activeSelf() && lab->card2->activeSelf() && lab->card3->activeSelf());
}

TEST_F(Lab, TheCameraShowsFourSecondsAfterTheFirstEntryForFourSecondsOnlyOnce) {
    lab->OnTriggerEnter(*bodyCollider);
    EXPECT_TRUE(lab->card1->activeSelf()) << "laid out at once";
    EXPECT_TRUE(PreferenceManager::getLabColliderChecked());
    // The steps run to 3.9 s, 4.1 s and 8.0 s after entry: just before the camera is due, just
    // after it, and at the end of the 4 s wait plus 4 s of display.
    world().Step(3.9);
    EXPECT_FALSE(camera->activeSelf());
    world().Step(0.2);
    EXPECT_TRUE(camera->activeSelf());
    world().Step(3.9);
    EXPECT_FALSE(camera->activeSelf());

    lab->OnTriggerEnter(*bodyCollider);
    // Longer than the 4 s wait, so a second showing would be visible by now.
    world().Step(4.2);
    EXPECT_FALSE(camera->activeSelf()) << "a later entry in the same run shows nothing";
    lab->OnTriggerExit(*bodyCollider);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(Lab, ALaterPlayInTheSameRunStartsLaidOut) {
    // Must be set before the second lab starts, since no trigger is called here and the start
    // alone has to lay the props out.
    PreferenceManager::setLabColliderChecked(true);
    GameObject* again = world().CreateGameObject("LabAgain");
    auto* second = again->AddComponent<LabObjects>();
    // Gloves, mask and the other two cards stay unassigned, so the layout has to manage without
    // them.
    second->Cover = Off("Cover2");
    second->card1 = Off("CardA");
    second->cardPos = lab->cardPos;
    Frames(1);
    EXPECT_TRUE(second->Cover->activeSelf());
    EXPECT_TRUE(second->card1->activeSelf());
}

TEST_F(PlayerTriggers, TheCoffeeCupWinsOnlyWhenTappedFromNearbyWhileTheGameRuns) {
    GameObject* cup = world().CreateGameObject("Coffee");
    auto* coffee = cup->AddComponent<CoffeeDrink>();
    GameObject* player = world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    // 3.5 units is beyond the cup's reach and the later 2.5 is within it; the limit lies somewhere
    // between.
    cup->transform().SetPosition(player->transform().position() + Vector3{3.5f, 0, 0});
    coffee->OnPress();
    EXPECT_FALSE(Won()) << "out of reach";

    cup->transform().SetPosition(player->transform().position() + Vector3{2.5f, 0, 0});
    // The cup is now near enough, so only the zero time scale can be what blocks the win.
    platform::Time::SetTimeScale(0);
    coffee->OnPress();
    EXPECT_FALSE(Won()) << "paused";

    platform::Time::SetTimeScale(1);
    const Vector3 before = cup->transform().position();
    coffee->OnPress();
    EXPECT_TRUE(Won());
    // Winning leaves the game's time stopped.
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_GT(platform::Distance(before, cup->transform().position()), 0.5f) << "the cup tips away";
}

TEST_F(PlayerTriggers, LeavingTheExitAlwaysRestoresTheTimeScale) {
    GameObject* exit = world().CreateGameObject("Exit");
    auto* collider = exit->AddComponent<ExitCollider>();
    GameObject* entrance = Off("Entrance");
    collider->entranceCollider = entrance;
    // Any value other than 1 would do; it shows that the exit handler itself restores the scale,
    // here even for an untagged collider.
    platform::Time::SetTimeScale(0.25f);
    collider->OnTriggerExit(*stranger);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    collider->OnTriggerEnter(*stranger);
    EXPECT_FALSE(entrance->activeSelf()) << "only the player opens the way back";
    // Comes last because the player's entry switches the exit object off.
    collider->OnTriggerEnter(*bodyCollider);
    EXPECT_TRUE(entrance->activeSelf());
    EXPECT_FALSE(exit->activeSelf());
}

TEST_F(PlayerTriggers, TheRadioPlaysTenSecondsAfterItsHolderIsSwitchedOff) {
    // The 60 s clip far outlasts the 10 s wait, so the stop seen later is not the clip running
    // out.
    audio->AddClip("tune", 60);
    GameObject* radio = world().CreateGameObject("Radio");
    auto* source = radio->AddComponent<platform::AudioSource>();
    // Keeps the source silent until the switch starts it, so the single logged play belongs to the
    // switch.
    source->playOnAwake = false;
    source->clip = AudioClip{"tune"};
    GameObject* holder = world().CreateGameObject("Holder");
    GameObject* middle = world().CreateGameObject("Middle", &holder->transform());
    // The switch sits two levels below the holder and starts inactive, so its fields are set
    // before activation triggers it. Switching the holder off also deactivates the switch in the
    // hierarchy, yet the radio must still stop 10 s later.
    GameObject* switcher = Off("Switch", middle);
    GameObject* next = Off("NextPoint");
    auto* turn = switcher->AddComponent<TurnRadioOn>();
    turn->Radio = radio;
    turn->NextPoint = next;
    switcher->SetActive(true);
    EXPECT_EQ(audio->log().Count(platform::AudioOperation::Play, "tune"), 1u);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(holder->activeSelf());
    // 9.8 s falls short of the 10 s mark, and the further 0.4 s carries the clock past it to 10.2
    // s.
    world().Step(9.8);
    EXPECT_EQ(audio->log().Count(platform::AudioOperation::Stop, "tune"), 0u);
    world().Step(0.4);
    EXPECT_EQ(audio->log().Count(platform::AudioOperation::Stop, "tune"), 1u);
}

TEST_F(PlayerTriggers, TheMouseTrapSnapsOntoTheRightHandAndWinsFiveSecondsLater) {
    GameObject* trapObject = world().CreateGameObject("MouseTrap");
    GameObject* onTable = world().CreateGameObject("TrapModel", &trapObject->transform());
    trapObject->AddComponent<OnMouseTrap>();
    GameObject* handObject = world().CreateGameObject("RightHand");
    auto* hand = handObject->AddComponent<platform::BoxCollider>();
    GameObject* onHand = Off("TrapOnHand", handObject);
    // Gives the trap a frame to start, once the hand and its hidden trap model both exist; no
    // field links them to the trap.
    Frames(1);
    auto* trap = trapObject->GetComponent<OnMouseTrap>();
    trap->OnTriggerEnter(*stranger);
    EXPECT_TRUE(onTable->activeSelf());
    trap->OnTriggerEnter(*hand);
    EXPECT_FALSE(onTable->activeSelf());
    EXPECT_TRUE(onHand->activeSelf());
    // The model swap is immediate but the win is delayed: nothing at 4.9 s, won by 5.1 s.
    world().Step(4.9);
    EXPECT_FALSE(Won());
    world().Step(0.2);
    EXPECT_TRUE(Won());
}

}  // namespace
