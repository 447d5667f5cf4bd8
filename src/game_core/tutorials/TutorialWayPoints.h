#pragma once

#include <string>
#include <vector>

#include "game_core/state/TutorialType.h"
#include "platform/ComponentBase.h"

/// A tutorial point: when the player walks in, or after a delay at level start, it completes the
/// running step, starts another and switches scene objects.
class TutorialWayPoints : public Behaviour {
    PL_COMPONENT(TutorialWayPoints, Behaviour)
    PL_FIELDS(eventToLog, CompleteTutorial, tutorialToStart, useTrigger, startEvent, checkPrefsBeforeStart,
              hideInstructionPanels, isEventLogged, waitBeforeTriggerEvent, objectsToEnable, objectsToDisable,
              enableTime, disableTime)
    PL_METHODS(TutorialPointTriggerEvent, StartEvent)

    /// Design event sent on the point's first event; empty sends nothing.
    std::string eventToLog;
    /// The point's event completes the running step first.
    bool CompleteTutorial = false;
    /// The step the point starts.
    Pranklore_5::TutorialType tutorialToStart = Pranklore_5::TutorialType::NONE;
    /// The player entering the trigger volume fires the event.
    bool useTrigger = true;
    /// The point also fires its start event at level start.
    bool startEvent = false;
    /// Skip the start when the done-flag of `tutorialToStart` is stored.
    bool checkPrefsBeforeStart = false;
    bool hideInstructionPanels = false;
    bool isEventLogged = false;
    /// Delay of the start event, and of the trigger event when above 0. [Limit: >= 0]
    float waitBeforeTriggerEvent = 0;
    std::vector<Ref<GameObject>> objectsToEnable, objectsToDisable;
    /// Carried for the authors; the lists switch at once.
    std::vector<float> enableTime, disableTime;

    /// Switches the lists, logs, completes the running step, starts the next and switches the point off.
    virtual void TutorialPointTriggerEvent();
    /// Logs, starts the point's step and switches the lists; completes nothing.
    void StartEvent();
    void EventLogging();
    void CheckForTutoriail();
    void ObjectsManipulation();
    /// Waits `time` seconds and sets `g` active to `status`; nothing starts it.
    Routine MO(Ref<GameObject> g, float time, bool status);

    void Start() override;
    /// The player walking in fires the point's event, at once or after its delay.
    void OnTriggerEnter(platform::Collider& other) override;
};
