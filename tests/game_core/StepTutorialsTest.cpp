/*
 * Exercises step-by-step tutorials inside a gameplay scene: how a step starts, completes, leads to
 * the next and finally gives the HUD and the teacher back. The handler starts its
 * MOVEMENT_TUTORIAL entry as it wakes, so its list has to be filled while its object is inactive.
 * After that, tests advance it by direct calls or by placing a tagged body inside a trigger box.
 * Results are read from the handler, the stored flags, the design events and the visible HUD
 * elements.
 */
#include "game_core/hud/InstructionsManager.h"
#include "game_core/state/Constant.h"
#include "game_core/tutorials/TutorialWayPoints.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "game_core/tutorials/UpdateHintOnPlayerTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "support/GamePlayScene.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

using Pranklore_5::Tutorial;
using Pranklore_5::TutorialsHandler;
using Pranklore_5::TutorialType;
using E = HUDElementsID;

// Builds a plain open step. Tests add markers, HUD elements, a look target or a start event before
// handing it over; a step without a start event sends none.
Tutorial Step(TutorialType type, std::string text = "", std::string completionLog = "") {
    Tutorial t;
    t.tutorialType = type;
    t.isCompleted = false;
    t.tutorialText = std::move(text);
    t.instructionMode = InstructionMode::JOYSTICK_MESSAGE;
    t.completionLog = std::move(completionLog);
    return t;
}

class StepTutorials : public GamePlayScene {
protected:
    /// A handler whose steps are filled before it wakes, as a level template's would be.
    TutorialsHandler* MakeHandler(std::vector<Tutorial> steps) {
        // AddComponent on an active object would wake the handler with an empty list. Activating
        // it last starts the first step at once, so the returned handler may already be in one.
        GameObject* holder = world().CreateGameObject("Tutorials");
        holder->SetActive(false);
        auto* handler = holder->AddComponent<TutorialsHandler>();
        handler->tutorials = std::move(steps);
        holder->SetActive(true);
        return handler;
    }
    // With `complete` set, the point finishes the running step before it starts its own. The
    // fields are filled after the component is added and are read when the point fires.
    TutorialWayPoints* MakePoint(TutorialType toStart, bool complete) {
        GameObject* o = world().CreateGameObject("TutorialPoint");
        auto* point = o->AddComponent<TutorialWayPoints>();
        point->tutorialToStart = toStart;
        point->CompleteTutorial = complete;
        return point;
    }
    // Keeps the order of sending, so comparing the whole list checks order and count together.
    std::vector<std::string> DesignEvents() {
        std::vector<std::string> out;
        for (const auto& e : events())
            if (e.kind == platform::sdk::AnalyticsEventKind::Design) out.push_back(e.eventId);
        return out;
    }
    // Starts switched off, so a marker found active was turned on by a step.
    GameObject* MakeMarker(const char* name) {
        GameObject* o = world().CreateGameObject(name);
        o->SetActive(false);
        return o;
    }
};

TEST_F(StepTutorials, AStepStartsAtCreationHoldsTheTeacherAndFreezesTheHudToItsElements) {
    GameObject* arrow = MakeMarker("Arrow");
    Tutorial walk = Step(TutorialType::MOVEMENT_TUTORIAL, "Walk to the door", "Tutorial:Movement:Done");
    walk.tutorialObjects = {arrow};
    walk.hudElementsToShow = {E::JOYSTICK};
    // Listing an element for focus does not show it: the interact button is missing from the show
    // list and stays hidden.
    walk.hudElementsToFocus = {E::INTERACTION_BTN};
    walk.startLog = "Tutorial:Movement:Start";
    TutorialsHandler* handler = MakeHandler({walk});

    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::MOVEMENT_TUTORIAL));
    EXPECT_TRUE(arrow->activeSelf());
    // The teacher is held by a large remaining time rather than by being stopped, so ending the
    // tutorial has to put the usual value back.
    EXPECT_EQ(hub->wayPointMovement->remainingTimeToMoveToPlayer, 20000);
    EXPECT_TRUE(Shown("HUD/JoyStick"));
    EXPECT_FALSE(Shown("HUD/HUDItems/InteractButton"));
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Tutorial:Movement:Start"}));

    // The instruction is typed on scaled time: a pause holds it.
    Time::SetTimeScale(0);
    // Three seconds would be enough to type the text if time ran, since 2.2 seconds finish it
    // below. The text still being incomplete here shows that the typing waits for scaled time.
    world().Step(3.0);
    EXPECT_NE(hud->instructionPanels[0].instructionText->text, "Walk to the door");
    Time::SetTimeScale(1);
    world().Step(2.2);
    EXPECT_EQ(hud->instructionPanels[0].instructionText->text, "Walk to the door");
}

TEST_F(StepTutorials, ATutorialPointCompletesTheStepStoresItsFlagAndChainsToTheNext) {
    GameObject* arrow = MakeMarker("Arrow");
    Tutorial walk = Step(TutorialType::MOVEMENT_TUTORIAL, "", "Tutorial:Movement:Done");
    walk.tutorialObjects = {arrow};
    TutorialsHandler* handler =
        MakeHandler({walk, Step(TutorialType::LOOK_CAMERA_TUTORIAL), Step(TutorialType::FOOTSTEP_TUTORIAL)});
    TutorialWayPoints* point = MakePoint(TutorialType::LOOK_CAMERA_TUTORIAL, true);

    // Called directly, so neither a collider nor a delay is involved. The running step is closed
    // first, with its marker off, its flag stored and its event sent; then the look step starts
    // and the point switches itself off.
    point->TutorialPointTriggerEvent();
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(handler->tutorials[0].isCompleted);
    // The flag is stored under the name of the step's type, so renaming an enumerator would lose
    // what players have already completed.
    EXPECT_EQ(store().GetInt("MOVEMENT_TUTORIAL", 0), 1);
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::LOOK_CAMERA_TUTORIAL));
    EXPECT_FALSE(point->gameObject().activeSelf()) << "a point fires once";
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Tutorial:Movement:Done"}));

    // Completes the look step and goes straight on to the footstep entry, with no point in
    // between.
    handler->CameraTutorialHandling();
    EXPECT_EQ(store().GetInt("LOOK_CAMERA_TUTORIAL", 0), 1);
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::FOOTSTEP_TUTORIAL));
}

TEST_F(StepTutorials, TheEndOfTheTutorialRestoresTheHudAndTheTeacherAndRemovesTheHandler) {
    Tutorial look = Step(TutorialType::MOVEMENT_TUTORIAL);
    // Showing the joystick alone hides the other elements, so the buttons seen at the end must
    // have been restored.
    look.hudElementsToShow = {E::JOYSTICK};
    MakeHandler({look});
    hud->instructionManager->SetInstructions({"Find the teacher's cake"});
    Constant::InstructionsCount = 0;

    // Ends the tutorial as a whole and destroys the handler, whereas CompleteCurrentTutorial
    // closes one entry and keeps it. The handler is reached through the instance here because a
    // kept pointer would be left dangling.
    TutorialsHandler::instance->CompleteCurrentTutorials();
    EXPECT_FALSE(TutorialsHandler::instance);
    EXPECT_TRUE(Shown("HUD/HUDItems/InteractButton"));
    EXPECT_TRUE(Shown("HUD/HUDItems/HintsButton"));
    EXPECT_EQ(hub->wayPointMovement->remainingTimeToMoveToPlayer, hub->wayPointMovement->remainingTimeValue);
    EXPECT_EQ(store().GetInt("MOVEMENT_TUTORIAL", 0), 1);
    // The line goes back to the level's current instruction, the one at InstructionsCount 0.
    EXPECT_EQ(Object("HUD/InstructionText")->GetComponent<platform::Text>()->text, "Find the teacher's cake");
}

TEST_F(StepTutorials, EntriesOfOneTypeStartInTurnAndSendTheirCompletionEventsTogether) {
    TutorialsHandler* handler = MakeHandler({Step(TutorialType::COLLECT_ITEM_TUTORIAL, "", "Collect:First"),
                                             Step(TutorialType::COLLECT_ITEM_TUTORIAL, "", "Collect:Second")});
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::NONE)) << "no MOVEMENT_TUTORIAL entry to start";
    // The first round opens entry 0. Completing it marks that entry alone but sends the events of
    // both entries of the type; the second round marks entry 1 and sends nothing more.
    handler->StartTutorial(TutorialType::COLLECT_ITEM_TUTORIAL);
    handler->CompleteCurrentTutorial();
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Collect:First", "Collect:Second"}));
    EXPECT_TRUE(handler->tutorials[0].isCompleted);
    EXPECT_FALSE(handler->tutorials[1].isCompleted);

    handler->StartTutorial(TutorialType::COLLECT_ITEM_TUTORIAL);
    handler->CompleteCurrentTutorial();
    EXPECT_EQ(DesignEvents().size(), 2u) << "each entry's event once";
    EXPECT_TRUE(handler->tutorials[1].isCompleted);
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::COLLECT_ITEM_TUTORIAL)) << "kept after completion";
}

TEST_F(StepTutorials, AStartWithoutAnOpenEntryOnlyHoldsTheTeacher) {
    TutorialsHandler* handler = MakeHandler({Step(TutorialType::MOVEMENT_TUTORIAL)});
    // Waking the handler has already set 20000, so another value is put in to show whether the
    // next call writes it again.
    hub->wayPointMovement->remainingTimeToMoveToPlayer = 40;
    // The list has no cupboard entry: the teacher is still held, but the current step stays as it
    // was.
    handler->StartTutorial(TutorialType::CUPBOARD_TUTORIAL);
    EXPECT_EQ(hub->wayPointMovement->remainingTimeToMoveToPlayer, 20000);
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::MOVEMENT_TUTORIAL));

    hub->wayPointMovement->remainingTimeToMoveToPlayer = 40;
    handler->StartTutorial(TutorialType::HINT_TUTORIAL);
    EXPECT_EQ(hub->wayPointMovement->remainingTimeToMoveToPlayer, 40) << "no hint to reveal: nothing changes";
}

TEST_F(StepTutorials, APointThatChecksTheStoredFlagSkipsADoneStep) {
    TutorialsHandler* handler = MakeHandler({Step(TutorialType::MOVEMENT_TUTORIAL), Step(TutorialType::STAR_LEVEL)});
    // The entry is in the list and still open, so the stored flag alone is what keeps it from
    // starting.
    store().SetInt("STAR_LEVEL", 1);
    TutorialWayPoints* point = MakePoint(TutorialType::STAR_LEVEL, false);
    point->checkPrefsBeforeStart = true;
    point->eventToLog = "Point:Reached";
    point->StartEvent();
    // The second call shows that the point's event goes out once, even though the step itself is
    // skipped.
    point->StartEvent();
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::MOVEMENT_TUTORIAL));
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Point:Reached"}));
}

TEST_F(StepTutorials, AStepWithALookTargetTurnsTheViewAndHidesTheLookPad) {
    GameObject* target = world().CreateGameObject("Door");
    // The door is level with the camera and 10 units along x, so facing it means a forward vector
    // close to (1, 0, 0).
    target->transform().SetPosition(hub->playerCam->transform().position() + Vector3{10, 0, 0});
    Tutorial look = Step(TutorialType::MOVEMENT_TUTORIAL);
    // Every element is asked for, so it is the look target that hides the pad.
    look.hudElementsToShow = {E::ALL_ELEMENTS};
    look.objectToLookAt = target;
    MakeHandler({look});
    EXPECT_FALSE(Shown("HUD/TouchPad"));
    world().Step(3.0);
    const Vector3 forward = hub->camObject->transform().forward();
    // A forward x above 0.9 means within about 26 degrees of the door.
    EXPECT_GT(forward.x, 0.9f) << "the pivot faces the door";
}

/// A trigger box at `x` and a player-sized box that is placed into it.
struct Walker {
    GameObject* body;
    // Places the body at once, with no path in between; the overlap is noticed in the frames run
    // afterwards.
    void WalkTo(const Vector3& p) { body->transform().SetPosition(p); }
};

TEST_F(StepTutorials, ThePlayerWalkingIntoAPointFiresItOnceAfterItsDelay) {
    TutorialsHandler* handler = MakeHandler({Step(TutorialType::MOVEMENT_TUTORIAL), Step(TutorialType::CUPBOARD_TUTORIAL)});
    TutorialWayPoints* point = MakePoint(TutorialType::CUPBOARD_TUTORIAL, true);
    point->waitBeforeTriggerEvent = 0.5f;
    point->transform().SetPosition({20, 0, 0});
    point->gameObject().AddComponent<platform::BoxCollider>()->SetIsTrigger(true);

    // The cat has a collider but no tag, and it stays in the box, so the later firing has to come
    // from the player.
    GameObject* cat = world().CreateGameObject("Cat");
    cat->AddComponent<platform::BoxCollider>();
    GameObject* player = world().CreateGameObject("Player");
    ASSERT_TRUE(player->SetTag("Player"));
    player->AddComponent<platform::BoxCollider>();

    Walker{cat}.WalkTo({20, 0, 0});
    Frames(3);
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::MOVEMENT_TUTORIAL)) << "only the player fires it";
    Walker{player}.WalkTo({20, 0, 0});
    Frames(3);
    // The log line shows that the entry was noticed, so the unchanged step is due to the delay and
    // not to a missed trigger.
    EXPECT_TRUE(platform::Log::Contains("On Tr"));
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::MOVEMENT_TUTORIAL)) << "not before its delay";
    world().Step(0.5);
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::CUPBOARD_TUTORIAL));
    EXPECT_TRUE(handler->tutorials[0].isCompleted);
    EXPECT_FALSE(point->gameObject().activeSelf());
}

TEST_F(StepTutorials, AnInstructionTriggerShowsItsStepOnce) {
    // The level number becomes part of the event names, here "Level1".
    Constant::CurrLevel = 1;
    hud->instructionManager->SetInstructions({"zero", "one", "two"});
    GameObject* trigger = world().CreateGameObject("HintTrigger");
    trigger->transform().SetPosition({-20, 0, 0});
    trigger->AddComponent<platform::BoxCollider>()->SetIsTrigger(true);
    trigger->AddComponent<UpdateHintOnPlayerTrigger>()->HintIndex = 2;
    GameObject* player = world().CreateGameObject("Player");
    ASSERT_TRUE(player->SetTag("Player"));
    player->AddComponent<platform::BoxCollider>();

    Walker{player}.WalkTo({-20, 0, 0});
    Frames(2);
    EXPECT_EQ(Constant::InstructionsCount, 2);
    Walker{player}.WalkTo({0, 50, 0});
    Frames(2);
    // Moves the count away from 2, so a second firing of the trigger would be seen as the count
    // going back and as a third event.
    hud->instructionManager->ShowNextInstruction(1);
    Walker{player}.WalkTo({-20, 0, 0});
    Frames(2);
    EXPECT_EQ(Constant::InstructionsCount, 1) << "its box is off after the first entry";
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"GamePlay:Level1:Step2_Done", "GamePlay:Level1:Step1_Done"}));
}

TEST_F(StepTutorials, ASecondHandlerReplacesTheFirst) {
    TutorialsHandler* first = MakeHandler({});
    // Watches the first handler's object. It must be gone as soon as the second wakes, with no
    // frame run, and even though both lists are empty.
    Ref<GameObject> firstObject(&first->gameObject());
    TutorialsHandler* second = MakeHandler({});
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(TutorialsHandler::instance.get(), second);
}

}  // namespace
