/*
 * Runs one tutorial point along two routes. Start can schedule StartEvent, which starts a step and
 * leaves the point active; the player's entry leads to TutorialPointTriggerEvent, which can
 * complete the running step first and switches the point off at the end. Both routes share the
 * same helpers and the isEventLogged flag, so the design event is sent once, whichever route comes
 * first.
 */
#include "game_core/tutorials/TutorialWayPoints.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

PL_REGISTER(TutorialWayPoints)

using Pranklore_5::TutorialsHandler;

void TutorialWayPoints::Start() {
    if (startEvent) Invoke("StartEvent", waitBeforeTriggerEvent);
}

void TutorialWayPoints::StartEvent() {
    EventLogging();
    CheckForTutoriail();
    ObjectsManipulation();
}

void TutorialWayPoints::TutorialPointTriggerEvent() {
    ObjectsManipulation();
    EventLogging();
    // Completion has to come before CheckForTutoriail: the handler completes whatever step is
    // current, and a newly started step would take that place.
    if (CompleteTutorial)
        if (TutorialsHandler* handler = TutorialsHandler::instance.get()) handler->CompleteCurrentTutorial();
    // Hidden before the next step starts, or that step's own instruction text would vanish with
    // the old one.
    if (hideInstructionPanels)
        if (GameManager* hub = GameManager::Instance.get(); hub && hub->mhud) hub->mhud->HideInstructionPanels();
    CheckForTutoriail();
    gameObject().SetActive(false);
}

void TutorialWayPoints::CheckForTutoriail() {
    TutorialsHandler* handler = TutorialsHandler::instance.get();
    if (!handler) return;
    // This tests the stored flag only; the handler separately refuses entries already marked
    // isCompleted.
    if (checkPrefsBeforeStart && PreferenceManager::IsGivenTutorialPerformed(tutorialToStart)) return;
    handler->StartTutorial(tutorialToStart);
}

void TutorialWayPoints::EventLogging() {
    if (eventToLog.empty() || isEventLogged) return;
    Constant::LogDesignEvent(eventToLog);
    isEventLogged = true;
}

void TutorialWayPoints::ObjectsManipulation() {
    for (const Ref<GameObject>& object : objectsToEnable)
        if (object) object->SetActive(true);
    // Disabling comes second, so an object on both lists ends up switched off.
    for (const Ref<GameObject>& object : objectsToDisable)
        if (object) object->SetActive(false);
}

Routine TutorialWayPoints::MO(Ref<GameObject> g, float time, bool status) {
    co_await WaitForSeconds{time};
    if (g) g->SetActive(status);
}

void TutorialWayPoints::OnTriggerEnter(platform::Collider& other) {
    platform::Log::Debug("On Tr");
    if (!useTrigger || !other.CompareTag(Constant::TAG::PLAYER)) return;
    if (waitBeforeTriggerEvent > 0) Invoke("TutorialPointTriggerEvent", waitBeforeTriggerEvent);
    else TutorialPointTriggerEvent();
}
